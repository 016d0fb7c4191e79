// Engine choice and engine list read from qovi.xni files written for each case.
#include "appariement/configuration/choix_moteur.h"

#include <gtest/gtest.h>

#include "appariement/configuration/liste_moteurs.h"
#include "appariement/essai_appariement.h"

namespace qovi::appariement {
namespace {

using test::EssaiAppariement;

// Flattens the engine to "name | command | output", with "-" for no output, and an error to "! "
// plus its text, so one table can hold both outcomes.
class ChoixMoteur : public EssaiAppariement {
 protected:
  // The engine, or the text of its error.
  std::string decrire() {
    try {
      auto m = moteur();
      return m.nom + " | " + m.commande + " | " + m.output.value_or("-");
    } catch (const AppariementError& e) {
      return std::string("! ") + e.what();
    }
  }
};

// No settings are written here, so each function has to answer from its built-in default.
TEST_F(ChoixMoteur, SansFichierLeMoteurInternePaire) {
  EXPECT_EQ(decrire(), "INTERNE (défaut : qovi.xni absent) | @INTERNE | -");
  EXPECT_EQ(nom_moteur(), "INTERNE");
  EXPECT_FALSE(moteur_controle());
  EXPECT_EQ(libelle_moteurs(), "INTERNE");
  EXPECT_EQ(moteurs(), (std::vector<Moteur>{{INTERNE, MOTEUR_DEFAUT, {}}}));
  EXPECT_TRUE(moteurs_departages().empty());
  EXPECT_EQ(format_exempt("bbpPairings"), "162");
  EXPECT_EQ(format_departages("bbpPairings"), "matchloom");
}

TEST_F(ChoixMoteur, MoteurPrincipal) {
  // An empty file is enough, since the engine choice only checks that the program is a regular
  // file and does not run it.
  test::ecrire(dossier / "bbp", "");
  const std::string prog = (dossier / "bbp").string();
  struct Cas {
    std::string xni, attendu;
  };
  // The cases follow the order of the decisions: no engine name, an alias, an alias with its own
  // section, a missing section, then the command and the program. A blank engine_cmd falls back to
  // the older "command" key, and a reference that cannot be resolved stays in the command as
  // written.
  const std::vector<Cas> cas = {
      {"[general]\n", "INTERNE (défaut : [general] engine absent) | @INTERNE | -"},
      {"[general]\nengine =\n", "INTERNE (défaut : [general] engine absent) | @INTERNE | -"},
      {"[general]\nengine =  Interne \n", "INTERNE | @INTERNE | -"},
      {"[general]\nengine = TOLVANE\n", "INTERNE | @INTERNE | -"},
      {"[general]\nengine = Interne\n[Interne]\nengine_cmd = @INTERNE -m berger\n",
       "Interne | @INTERNE -m berger | -"},
      {"[general]\nengine = bbpPairings\n",
       "INTERNE (défaut : section [bbpPairings] absente) | @INTERNE | -"},
      {"[general]\nengine = b\n[b]\nengine_cmd =   \ncommand = ancien %1 \n", "b | ancien %1 | -"},
      {"[general]\nengine = b\n[b]\noutput = %1.res\n",
       "! Entrée [b] engine_cmd absente de " + xni().string()},
      {"[general]\nengine = b\n[b]\nprogram = manque\nengine_cmd = x\n",
       "! [b] program : fichier introuvable\n" + (dossier / "manque").string()},
      {"[general]\nengine = b\n[b]\nprogram = bbp\nengine_cmd = '\"${program}\" \"%1\" -p "
       "\"%1.out\"'\noutput = %1.res\n",
       "b | \"" + prog + "\" \"%1\" -p \"%1.out\" | %1.res"},
      {"[general]\nengine = b\n[b]\nengine_cmd = ${inconnu:x:y}\n", "b | ${inconnu:x:y} | -"},
  };
  for (const auto& c : cas) {
    // Each case overwrites the settings; this works because moteur() reads the file again at every
    // call.
    reglages(c.xni);
    EXPECT_EQ(decrire(), c.attendu) << c.xni;
  }
}

TEST_F(ChoixMoteur, FichierIllisible) {
  // The header "[b" is never closed, so the reader rejects the whole document and not just one
  // section.
  reglages("[general]\nengine = b\n[b\n");
  const std::string debut = xni().string() + " :\n";
  // Only the path and " :" are compared, as the rest is the reader's own text; the 2 counts the "!
  // " put in front by decrire().
  EXPECT_EQ(decrire().substr(0, debut.size() + 2), "! " + debut);
  // The functions that give a name or a format absorb the error, whereas the two lists checked
  // below must let it through.
  EXPECT_EQ(nom_moteur(), "?");
  EXPECT_FALSE(moteur_controle());
  EXPECT_EQ(libelle_moteurs(), "?");
  EXPECT_EQ(format_acceleration("b", "x"), "XXA");
  EXPECT_EQ(format_exempt("b"), "162");
  EXPECT_EQ(format_departages("b"), "matchloom");
  // The unary plus turns both lambdas into plain function pointers, giving the list a single
  // element type.
  for (auto liste : {+[] { moteurs(); }, +[] { moteurs_departages(); }}) {
    try {
      liste();
      // Reached only when the list function did not throw.
      ADD_FAILURE();
    } catch (const AppariementError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, debut.size()), debut);
    }
  }
}

TEST_F(ChoixMoteur, ProgrammeRelatifAuDossierDesReglages) {
  reglages(
      "[java]\nprogram = ..\\engine\\javafo.jar\nengine_cmd = java -jar ..\\engine\\javafo.jar %1 -p x "
      "..\\engine\\javafo.jar\n"
      "[abs]\nprogram = /opt/x\nengine_cmd = \"${program}\" %1\n");
  // Opened directly rather than through moteur(), so the programs need not exist: only the
  // building of paths is tested.
  common3::XniFile doc(xni().string());
  // One level above the settings folder, because of the "..". The same path must replace both
  // places where the command names the jar.
  const auto jar = (dossier.chemin().parent_path() / "engine/javafo.jar").string();
  EXPECT_EQ(programme_moteur(doc, "java"), jar);
  EXPECT_EQ(commande_moteur(doc, "java"), "java -jar " + jar + " %1 -p x " + jar);
  EXPECT_EQ(commande_moteur(doc, "abs"), "\"/opt/x\" %1");
  // In raw form the reference stays unresolved, while the line before expects it replaced by the
  // program.
  EXPECT_EQ(commande_moteur(doc, "abs", true), "\"${program}\" %1");
  EXPECT_FALSE(commande_moteur(doc, "absente"));
  EXPECT_FALSE(programme_moteur(doc, "absente"));
}

TEST_F(ChoixMoteur, MoteurDeControle) {
  test::ecrire(dossier / "bbp", "");
  const std::string bbp = "engine_cmd = x %1\n";
  struct Cas {
    std::string xni, attendu;
  };
  // "-" stands for no control. With no engine_controle key the default bbpPairings6 is tried, and
  // it counts only if its section exists. A control without a command, with a missing program, or
  // with the main engine's name is dropped without an error; the last case compares "b (x)" cut to
  // "b".
  const std::vector<Cas> cas = {
      {"[general]\nengine = INTERNE\n", "-"},
      {"[general]\nengine = INTERNE\n[bbpPairings6]\n" + bbp, "bbpPairings6"},
      {"[general]\nengine_controle =\n[bbpPairings6]\n" + bbp, "-"},
      {"[general]\nengine_controle = AUCUN\n[bbpPairings6]\n" + bbp, "-"},
      {"[general]\nengine = b\nengine_controle = b\n[b]\n" + bbp, "-"},
      {"[general]\nengine = INTERNE\nengine_controle = interne\n", "INTERNE"},
      {"[general]\nengine_controle = c\n[c]\noutput = x\n", "-"},
      {"[general]\nengine_controle = c\n[c]\nprogram = manque\n" + bbp, "-"},
      {"[general]\nengine_controle = c\n[c]\nprogram = bbp\n" + bbp, "c"},
      {"[general]\nengine = b (x)\nengine_controle = b\n[b (x)]\n" + bbp + "[b]\n" + bbp, "-"},
  };
  for (const auto& c : cas) {
    reglages(c.xni);
    auto m = moteur_controle();
    EXPECT_EQ(m ? m->nom : "-", c.attendu) << c.xni;
  }
  // The in-process engine may both pair and control, unlike a section named in both places.
  reglages("[general]\nengine = INTERNE\nengine_controle = INTERNE\n");
  EXPECT_EQ(libelle_moteurs(), "INTERNE / INTERNE");
  common3::XniFile doc(xni().string());
  EXPECT_EQ(nom_controle(doc), "INTERNE");
}

TEST_F(ChoixMoteur, FormeDesPointsFictifs) {
  reglages(
      "[a]\nacceleration =  xxa \n[b]\nacceleration = oui\n[c]\nacceleration = baku\n[INTERNE]\nacceleration "
      "= NON\n"
      "[d]\nacceleration = 250\n");
  struct Cas {
    std::string nom, commande, attendu;
  };
  // Values match whatever their case and outer spaces. "oui" is no known form, so the command
  // decides: "x" gives XXA and "@INTERNE -m berger" gives 250. The NON set under [INTERNE] has no
  // effect.
  const std::vector<Cas> cas = {
      {"a", "x", "XXA"},
      {"a", "@INTERNE", "XXA"},
      {"b", "x", "XXA"},
      {"b", "@INTERNE -m berger", "250"},
      {"c", "x", "BAKU"},
      {"INTERNE", "x", "XXA"},
      {"INTERNE", "@INTERNE", "250"},
      {"d", "x", "250"},
      {"INTERNE (défaut : x)", "@INTERNE", "250"},
  };
  for (const auto& c : cas) EXPECT_EQ(format_acceleration(c.nom, c.commande), c.attendu) << c.nom;
}

TEST_F(ChoixMoteur, ListeDesMoteurs) {
  // The first line comes before any header, so it belongs to a section with an empty name, listed
  // below as "".
  reglages(
      "engine_cmd = sans_nom\n[general]\nengine = x\n[bbpPairings]\nengine_cmd = bbp %1 \noutput = %1.out\n"
      "points_exempt =  bbu \n[ancien]\ncommand = ancien %1\npoints_exempt = BBU5\n[notes]\nx = 1\n"
      "[Interne]\nengine_cmd = @INTERNE -m berger\n[vide]\nengine_cmd =    \n"
      "[dep]\ndepartages_cmd = dep %1 %2\ndepartages_codes = FIDE\n[INTERNE]\nengine_cmd = y\npoints_exempt "
      "= BBU\n"
      "departages_cmd = z\n");
  // The in-process engine comes first, with its default command. Sections without a usable command
  // ([notes], [vide], [dep]) are left out, and so are [Interne] and [INTERNE], whose names are
  // aliases of it.
  EXPECT_EQ(moteurs(), (std::vector<Moteur>{{INTERNE, MOTEUR_DEFAUT, {}},
                                            {"", "sans_nom", {}},
                                            {"bbpPairings", "bbp %1", "%1.out"},
                                            {"ancien", "ancien %1", {}}}));
  // Here [INTERNE] does count: a tie-break command is listed under the section's own name, alias
  // or not.
  EXPECT_EQ(moteurs_departages(),
            (std::vector<std::pair<std::string, std::string>>{{"dep", "dep %1 %2"}, {"INTERNE", "z"}}));
  // " bbu " is trimmed and put in upper case; the unknown "BBU5" and the value under [INTERNE]
  // both leave the default 162.
  EXPECT_EQ(format_exempt("bbpPairings"), "BBU");
  EXPECT_EQ(format_exempt("ancien"), "162");
  EXPECT_EQ(format_exempt("INTERNE"), "162");
  EXPECT_EQ(format_departages("dep"), "fide");
  EXPECT_EQ(format_departages("bbpPairings"), "matchloom");
  EXPECT_EQ(format_departages("absente"), "matchloom");
}

// The settings the program ships: matchloom pairs, in its positional form, with the Baku rule; no
// entry names a program that is not shipped with it.
TEST_F(ChoixMoteur, ReglagesLivres) {
  fs::copy_file(fs::path(REPO_ROOT) / "qovi/share/qovi.xni", xni());
  // The program is looked up beside the settings file, so the link must be there before moteur()
  // checks it; is_regular_file follows the link.
  fs::create_symlink(test::matchloom(), dossier / "matchloom");
  const auto prog = (dossier / "matchloom").string();
  EXPECT_EQ(decrire(), "matchloom | \"" + prog + "\" --dutch \"%1\" -p \"%1.out\" | -");
  EXPECT_EQ(format_acceleration("matchloom", moteur().commande), "BAKU");
  EXPECT_EQ(libelle_moteurs(), "matchloom / INTERNE");
  std::vector<std::string> noms;
  for (const auto& m : moteurs()) noms.push_back(m.nom);
  EXPECT_EQ(noms, (std::vector<std::string>{"INTERNE", "matchloom"}));
  for (const auto& m : moteurs()) {
    // An engine with no program setting is skipped, as there is no path to check.
    if (auto programme = programme_moteur(common3::XniFile(xni().string()), m.nom)) {
      EXPECT_TRUE(fs::exists(*programme)) << m.nom;
    }
  }
  // at(0) throws on an empty list, so a missing tie-break entry fails the test instead of reading
  // out of bounds.
  EXPECT_EQ(moteurs_departages().at(0).second, "\"" + prog + "\" standings \"%1\" --tiebreakers %2 --json");
}

}  // namespace
}  // namespace qovi::appariement
