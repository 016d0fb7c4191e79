// The engine settings without a window: what is read from qovi.xni, and the text of qovi.xni after each
// kind of change, compared with the whole file.
#include "appariement/reglages/reglages_moteurs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace qovi::appariement {
namespace {

namespace fs = std::filesystem;
using common3::XniFile;

// Each test works in its own temporary tree, with `programme` (holding qovi.xni) and `engine` side
// by side, so that a program in a shipped engine's folder reads `../engine/...` from qovi.xni.
class Moteurs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "qovi-moteurs-XXXXXX").string();
    // `mkdtemp` replaces the final XXXXXX inside the buffer it is given, hence the writable string
    // and its `data()`.
    dossier = ::mkdtemp(modele.data());
    fs::create_directories(dossier / "programme");
    fs::create_directories(dossier / "engine");
  }
  void TearDown() override { fs::remove_all(dossier); }

  fs::path xni() const { return dossier / "programme" / "qovi.xni"; }
  // Binary mode keeps line feeds as they are, which the comparisons of whole files rely on; an
  // existing file is replaced.
  static void ecrire(const fs::path& chemin, const std::string& texte) {
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << texte;
  }
  // Goes through the disk rather than parsing the text, because the document is later saved to
  // this same path and read back.
  XniFile ouvrir(const std::string& texte) const {
    ecrire(xni(), texte);
    return XniFile(xni().string());
  }
  // The choices of a dialog saved untouched: the values as read, in the positional order of the
  // fields of `Choix`. Swapping two of its booleans would still compile.
  static Choix choix_de(const ReglagesMoteurs& r) {
    return {r.actuel, r.controle, r.apres_initial, r.ouverture_initial, r.trou_initial, r.fixe_initial};
  }

  fs::path dossier;
};

// Mixes the spellings a save has to handle: the built-in engine in lower case, a command under
// `command` for bbp and under `engine_cmd` for javafo, and a tie-break command on javafo alone.
const std::string BASE =
    "# Réglages\n"
    "[general]\n"
    "engine = interne\n"
    "\n"
    "[var]\n"
    "ext = .exe\n"
    "\n"
    "[bbp]\n"
    "program = bbp${ext}\n"
    "command = \"${program}\" --dutch %1 -p\n"
    "\n"
    "[javafo]\n"
    "program = javafo.jar\n"
    "engine_cmd = java -jar \"${program}\" %1 -p\n"
    "departages_cmd = java -jar x %1 %2\n";

TEST_F(Moteurs, LectureDesSectionsEtDesChoix) {
  struct Cas {
    std::string texte;
    std::vector<std::string> noms;
    std::string actuel, controle;
    bool apres, ouverture, trou;
    std::string fixe;
  };
  // Sections without a usable command are not listed: `seul` has only a program, and `arobase`
  // points to @INTERNE under another name. A blank `engine_cmd` falls back to `command`, which
  // keeps bbp in the third case. INTERNE takes the place of its section, or comes last without
  // one. Names match by exact case, so `engine = Bbp` does not select [bbp] and gives INTERNE,
  // while Tolvane and @INTERNE are read as the built-in engine. An unknown `affichage_fixe` such
  // as `table` gives `numero`.
  const std::vector<Cas> cas = {
      {"", {"INTERNE"}, "INTERNE", "Aucun", true, false, true, "numero"},
      {"[general]\nengine = Bbp\n[bbp]\ncommand = x\n[bbpPairings6]\nengine_cmd = y\n",
       {"bbp", "bbpPairings6", "INTERNE"},
       "INTERNE",
       "bbpPairings6",
       true,
       false,
       true,
       "numero"},
      {"[general]\nengine = bbp\nengine_controle = Tolvane\ncontrole_appariement =  NON \n"
       "controle_ouverture = oui\ngarder_table_trou = Off\naffichage_fixe =  DOUBLE \n"
       "[INTERNE]\nengine_cmd = z\n[bbp]\nengine_cmd =  \ncommand = x\n[seul]\nprogram = p\n"
       "[arobase]\nengine_cmd =  @INTERNE\ncommand = x\n",
       {"INTERNE", "bbp"},
       "bbp",
       "INTERNE",
       false,
       true,
       false,
       "double"},
      {"[general]\nengine = @INTERNE\nengine_controle = aucun\ncontrole_appariement = 2\n"
       "affichage_fixe = table\n[bbp]\nengine_cmd = x\n",
       {"bbp", "INTERNE"},
       "INTERNE",
       "Aucun",
       true,
       false,
       true,
       "numero"},
  };
  for (const auto& c : cas) {
    const XniFile doc = ouvrir(c.texte);
    const ReglagesMoteurs r(doc, xni(), dossier / "engine");
    EXPECT_EQ(r.noms(), c.noms) << c.texte;
    EXPECT_EQ(r.actuel, c.actuel) << c.texte;
    EXPECT_EQ(r.controle, c.controle) << c.texte;
    EXPECT_EQ(r.apres_initial, c.apres) << c.texte;
    EXPECT_EQ(r.ouverture_initial, c.ouverture) << c.texte;
    EXPECT_EQ(r.trou_initial, c.trou) << c.texte;
    EXPECT_EQ(r.fixe_initial, c.fixe) << c.texte;
  }
  const XniFile doc = ouvrir(BASE);
  const ReglagesMoteurs r(doc, xni(), dossier / "engine");
  // `${ext}` stays unreplaced in the settings, since they are written back as text; only `chemin`
  // resolves it.
  EXPECT_EQ(r.reglage("bbp"), (Reglage{"bbp${ext}", "\"${program}\" --dutch %1 -p", ""}));
  EXPECT_EQ(r.reglage("INTERNE"), (Reglage{"", "@INTERNE", ""}));
}

TEST_F(Moteurs, ChaqueChangementNeToucheQueSesLignes) {
  // The [general] section must not be imported, `output` and `note` must be copied though the page
  // has no field for them, and [Bbp] differs from the document's [bbp] by case only, so it arrives
  // as a second engine.
  ecrire(dossier / "engine" / "matchloom" / "install.xni",
         "[general]\nformat = 1\n[matchloom]\nprogram = matchloom\nengine_cmd = \"${program}\" %1 -p\n"
         "output = %1.out\nnote = ${ext}\n[Bbp]\nengine_cmd = autre %1\n");
  ecrire(dossier / "engine" / "matchloom" / "matchloom", "#!/bin/sh\n");
  const std::string fin_javafo =
      "[javafo]\nprogram = javafo.jar\nengine_cmd = java -jar \"${program}\" %1 -p\n";
  struct Cas {
    std::string quoi;
    std::function<void(ReglagesMoteurs&, Choix&)> action;
    std::string attendu;
  };
  // Even a save without changes rewrites `interne` as INTERNE and adds `engine_controle = aucun`;
  // bbp's `command` likewise becomes `engine_cmd`. The comment, [var] and the blank lines stay.
  const std::string tete =
      "# Réglages\n[general]\nengine = INTERNE\nengine_controle = aucun\n\n[var]\next = .exe\n\n";
  // The writer quotes a new value that begins with a quote, so that it reads back as written.
  const std::string bbp = "[bbp]\nprogram = bbp${ext}\nengine_cmd = '\"${program}\" --dutch %1 -p'\n\n";
  const std::string javafo = fin_javafo + "departages_cmd = java -jar x %1 %2\n";
  const std::vector<Cas> cas = {
      {"rien", [](ReglagesMoteurs&, Choix&) {}, tete + bbp + javafo},
      {"options",
       [](ReglagesMoteurs&, Choix& c) {
         // Only the two options that differ from the values read gain a line; the gap and opening
         // options, left alone, are not written.
         c.apres = false;
         c.fixe = "initial";
       },
       "# Réglages\n[general]\nengine = INTERNE\nengine_controle = aucun\ncontrole_appariement = 0\n"
       "affichage_fixe = initial\n\n[var]\next = .exe\n\n" +
           bbp + javafo},
      {"controle",
       [](ReglagesMoteurs&, Choix& c) {
         c.moteur = "javafo";
         c.controle = "bbp";
       },
       "# Réglages\n[general]\nengine = javafo\nengine_controle = bbp\n\n[var]\next = .exe\n\n" + bbp +
           javafo},
      {"suppression",
       [](ReglagesMoteurs& r, Choix& c) {
         r.supprimer("bbp");
         // The control still names the engine just deleted: the save must write `aucun` rather
         // than a reference to a missing section.
         c.controle = "bbp";
       },
       tete + javafo},
      {"suppression puis ajout",
       [](ReglagesMoteurs& r, Choix&) {
         // The section keeps its place between [var] and [javafo] but restarts from the default
         // command: the old program must not come back.
         r.supprimer("bbp");
         r.ajouter("bbp");
       },
       tete + "[bbp]\nengine_cmd = '\"${program}\" \"%1\" -p \"%1.out\"'\n\n" + javafo},
      {"ajout",
       [](ReglagesMoteurs& r, Choix& c) {
         EXPECT_TRUE(r.ajouter(nom_moteur_valide("  neuf ")));
         // INTERNE is listed even without a section of its own, so adding it reports nothing new.
         EXPECT_FALSE(r.ajouter("INTERNE"));
         c.moteur = "neuf";
       },
       "# Réglages\n[general]\nengine = neuf\nengine_controle = aucun\n\n[var]\next = .exe\n\n" + bbp +
           javafo + "\n[neuf]\nengine_cmd = '\"${program}\" \"%1\" -p \"%1.out\"'\n"},
      {"champs effacés",
       [](ReglagesMoteurs& r, Choix&) {
         // Blank fields remove their keys, here `program` and `departages_cmd`, and the command is
         // trimmed on saving, not in `modifier`.
         r.modifier("javafo", {"  ", " java -jar j.jar %1 ", ""});
       },
       tete + bbp + "[javafo]\nengine_cmd = java -jar j.jar %1\n"},
      {"import",
       [this](ReglagesMoteurs& r, Choix&) {
         const fs::path f = dossier / "engine" / "matchloom" / "install.xni";
         const XniFile source(f.string());
         EXPECT_EQ(sections_moteur(source), (std::vector<std::string>{"matchloom", "Bbp"}));
         // The program `matchloom`, relative to the installation file, must be written relative to
         // qovi.xni, as `../engine/matchloom/matchloom`.
         for (const auto& nom : sections_moteur(source)) r.installer(source, f, nom);
       },
       tete + bbp + javafo +
           "\n[matchloom]\nprogram = ../engine/matchloom/matchloom\nengine_cmd = '\"${program}\" %1 -p'\n"
           "output = %1.out\nnote = ${ext}\n\n[Bbp]\nengine_cmd = autre %1\n"},
      {"réinstallation",
       [this](ReglagesMoteurs& r, Choix&) {
         ecrire(dossier / "engine" / "javafo" / "install.xni", "[javafo]\nengine_cmd = java -jar %1\n");
         const fs::path f = r.install_xni("javafo");
         EXPECT_EQ(f, dossier / "engine" / "javafo" / "install.xni");
         // The source is a temporary destroyed at the end of this statement, so what is installed
         // has to be held by `r` until the save. The installed section replaces the old one in
         // place: `program` and `departages_cmd`, absent from the source, disappear.
         r.installer(XniFile(f.string()), f, "javafo");
       },
       tete + bbp + "[javafo]\nengine_cmd = java -jar %1\n"},
  };
  for (const auto& c : cas) {
    // Declared before `r`, which keeps a reference to it; the save then writes into this same
    // document.
    XniFile doc = ouvrir(BASE);
    ReglagesMoteurs r(doc, xni(), dossier / "engine");
    Choix choix = choix_de(r);
    c.action(r, choix);
    r.verifier(choix.moteur);
    r.enregistrer(doc, choix);
    doc.save();
    std::ifstream flux(xni(), std::ios::binary);
    std::ostringstream texte;
    texte << flux.rdbuf();
    EXPECT_EQ(texte.str(), c.attendu) << c.quoi;
    const XniFile relu(xni().string());
    // The file read back must list as many engines as the page did, which catches a section
    // written without a command or left behind after a deletion.
    EXPECT_EQ(ReglagesMoteurs(relu, xni(), dossier / "engine").noms().size(), r.noms().size()) << c.quoi;
  }
}

TEST_F(Moteurs, NomsComparesExactementALImport) {
  ecrire(dossier / "engine" / "m" / "install.xni", "[Matchloom]\nengine_cmd = m %1\n");
  XniFile doc = ouvrir("[matchloom]\nengine_cmd = ancien %1\n");
  ReglagesMoteurs r(doc, xni(), dossier / "engine");
  const fs::path f = dossier / "engine" / "m" / "install.xni";
  r.installer(XniFile(f.string()), f, "Matchloom");
  // INTERNE joined the list when the document was read, so the engine installed afterwards comes
  // behind it.
  EXPECT_EQ(r.noms(), (std::vector<std::string>{"matchloom", "INTERNE", "Matchloom"}));
  EXPECT_EQ(r.reglage("matchloom").commande, "ancien %1");
  EXPECT_EQ(r.reglage("Matchloom").commande, "m %1");
}

TEST_F(Moteurs, RefusDeLaCommandeEtDesNoms) {
  XniFile doc = ouvrir(BASE);
  ReglagesMoteurs r(doc, xni(), dossier / "engine");
  r.modifier("bbp", {"", "   ", ""});
  // Only the engine named is checked: bbp's blank command does not block a save made with javafo
  // shown.
  EXPECT_NO_THROW(r.verifier("javafo"));
  EXPECT_NO_THROW(r.verifier("INTERNE"));
  try {
    r.verifier("bbp");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[bbp] : la commande est obligatoire");
  }
  // The name is quoted in the message with its line feed escaped, and in double quotes when it
  // holds an apostrophe. Reserved names are refused in any case, as GENERAL and Var show.
  const std::vector<std::pair<std::string, std::string>> refus = {
      {"", "''"},
      {"a=b", "'a=b'"},
      {"a;b", "'a;b'"},
      {"[x]", "'[x]'"},
      {"#x", "'#x'"},
      {"GENERAL", "'GENERAL'"},
      {"Var", "'Var'"},
      {"serveur_FFE", "'serveur_FFE'"},
      {"l'x\ny", "\"l'x\\ny\""},
  };
  for (const auto& [nom, cite] : refus) {
    try {
      nom_moteur_valide(nom);
      ADD_FAILURE() << nom;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Nom de moteur invalide : " + cite);
    }
  }
}

TEST_F(Moteurs, CheminsEtFichiersDInstallation) {
  XniFile doc = ouvrir(BASE);
  ReglagesMoteurs r(doc, xni(), dossier / "engine");
  EXPECT_EQ(r.chemin("", "bbp"), "");
  EXPECT_EQ(r.chemin("bbp${ext}", "bbp"), (dossier / "programme" / "bbp.exe").string());
  EXPECT_EQ(r.chemin("../engine/x/./p", "bbp"), (dossier / "engine" / "x" / "p").string());
  EXPECT_EQ(r.chemin("/opt/p", "bbp"), "/opt/p");
  // Beside the program first, then the shipped engines in name order.
  ecrire(dossier / "engine" / "b" / "install.xni", "[bbp]\nengine_cmd = b\n");
  ecrire(dossier / "engine" / "a" / "install.xni", "[bbp]\nengine_cmd = a\n");
  // Its header is not closed: although `0` sorts before `a`, this unreadable file must be passed
  // over without stopping the search.
  ecrire(dossier / "engine" / "0" / "install.xni", "[bbp\n");
  EXPECT_EQ(r.install_xni("bbp"), dossier / "engine" / "a" / "install.xni");
  // With its program now in `engine/b`, bbp finds that folder's file first, although `a` precedes
  // it by name.
  r.modifier("bbp", {"../engine/b/bbp", "x", ""});
  EXPECT_EQ(r.install_xni("bbp"), dossier / "engine" / "b" / "install.xni");
  EXPECT_EQ(r.install_xni("javafo"), fs::path());
  EXPECT_EQ(r.install_xni("INTERNE"), fs::path());
  // The other reserved names are excluded in any case, but INTERNE only in capitals: [interne] is
  // kept. [p] has no command, and [c] counts through `command` because its `engine_cmd` is empty.
  const XniFile source = common3::loads(
      "[General]\nengine_cmd = x\n[VAR]\ncommand = x\n[INTERNE]\nengine_cmd = x\n[interne]\nengine_cmd = x\n"
      "[p]\nprogram = x\n[c]\nengine_cmd = \ncommand = y\n");
  EXPECT_EQ(sections_moteur(source), (std::vector<std::string>{"interne", "c"}));
}

}  // namespace
}  // namespace qovi::appariement
