/*
 * Checks how a tournament's information becomes a type code, a label, a proposed file name, and
 * how a form field's name becomes an INFO variable. Most cases are small tables of inputs and
 * expected strings, run in a loop that prints the input on failure. One test needs a real
 * tournament in a temporary folder, because a cup or an acceleration system is recorded outside
 * the INFO values. The last test walks the form's own list of controls, so a text field without a
 * variable, or sharing one, shows up there.
 */
#include "tournament_create/tables/types.h"

#include <gtest/gtest.h>

#include <set>

#include "acceleration/acceleration.h"
#include "coupe/coupe.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "tournament_create/formulaire/tournament_create_form.h"

namespace qovi::forms::tournament_create {
namespace {

TEST(CodeType, SansTournoi) {
  // The spaces and the tab around the stored pairing are dropped before the code is compared.
  EXPECT_EQ(code_type({{"Genre", "Suisse"}, {"Pairing", "  Haley \t"}}), CodeType("Suisse", "Haley"));
  // Missing keys read as empty strings, and two empty parts give an empty label without a
  // separator.
  EXPECT_EQ(code_type({}), CodeType("", ""));
  EXPECT_EQ(libelle_type({}), "");
}

TEST(CodeType, CoupeEtSystemeDuFichierAnnexe) {
  db::test::DossierTemporaire dossier;
  const auto chemin = dossier / "t.dade";
  db::creer_tournoi(chemin, {{"Genre", "Suisse"}, {"Pairing", "Standard"}});
  db::Tournoi t(chemin);
  db::acceleration::enregistrer_systeme(chemin, "Baku");
  // INFO still says Standard at this point; Baku comes from the system recorded for the file.
  EXPECT_EQ(code_type(t.info, &t), CodeType("Suisse", "Baku"));
  EXPECT_EQ(libelle_type(t.info, &t), "Suisse - Accéléré Baku");
  // A pairing other than Standard, here Haley, is not replaced by the recorded Baku.
  EXPECT_EQ(code_type({{"Genre", "Suisse"}, {"Pairing", "Haley"}}, &t), CodeType("Suisse", "Haley"));

  db::coupe::definir(t, true, true);
  EXPECT_EQ(code_type(t.info, &t), CodeType("Coupe", "AR"));
  EXPECT_EQ(libelle_type(t.info, &t), "Coupe - aller-retour");
  db::coupe::definir(t, true, false);
  // Even an empty Info gives the cup, since that answer comes from the tournament alone.
  EXPECT_EQ(code_type({}, &t), CodeType("Coupe", "Simple"));
  EXPECT_EQ(libelle_type(t.info, &t), "Coupe - aller simple");
  EXPECT_EQ(code_type(t.info), CodeType("Suisse", "Standard")) << "sans le tournoi, INFO seul";
}

TEST(LibelleType, TablesPuisParties) {
  struct Cas {
    const char* genre;
    const char* pairing;
    const char* libelle;
  };
  for (const Cas& c : {
           // SAD has a different label under each kind, so the lookup needs the pair and not the
           // method alone. A pair without a label falls back to its parts joined by " - ", and an
           // empty part takes its separator with it.
           Cas{"Suisse", "SAD", "Suisse - S.A.D"},
           Cas{"ToutesRondes", "SAD", "Toute Ronde - S.A.D."},
           Cas{"Suisse", "Perso", "Suisse - Système de l'arbitre"},
           Cas{"ToutesRondes", "Standard", "Toute Ronde - Standard"},
           Cas{"Suisse", "", "Suisse"},
           Cas{"", "HaleySoft", "Haley Dégressif"},
           Cas{"suisse", "Haley", "suisse - Haley"},
           Cas{"Xyz", "Abc", "Xyz - Abc"},
       })
    EXPECT_EQ(libelle_type({{"Genre", c.genre}, {"Pairing", c.pairing}}), c.libelle)
        << c.genre << "/" << c.pairing;
}

TEST(Slug, TexteReduit) {
  struct Cas {
    std::optional<std::string_view> texte;
    const char* slug;
  };
  for (const Cas& c : {
           // Characters are split into their compatible parts first: "½" gives 1, a fraction slash
           // and 2, and the slash vanishes, leaving "12". "Œ" and "ß" have no such parts and
           // vanish without leaving a "-".
           Cas{"Saint-Étienne (42)", "saint-etienne-42"},
           Cas{"Nîmes", "nimes"},
           Cas{"--Paris--", "paris"},
           Cas{" 72 652 ", "72-652"},
           Cas{"open_rapide", "open-rapide"},
           Cas{"½", "12"},
           Cas{"Œuvre Straße", "uvre-strae"},
           Cas{"ﬁnale x²", "finale-x2"},
           Cas{"   ", ""},
           Cas{std::nullopt, ""},
       })
    EXPECT_EQ(slug(c.texte), c.slug) << c.texte.value_or("(rien)");
}

TEST(NomFichierPropose, HomologationEtLieu) {
  EXPECT_EQ(nom_fichier_propose({{"Homologation", "72652"}, {"Lieu", "Paris"}}), "72652_paris");
  EXPECT_EQ(nom_fichier_propose({{"Lieu", "Saint-Étienne (42)"}}), "saint-etienne-42");
  EXPECT_EQ(nom_fichier_propose({{"Homologation", "72652"}}), "72652");
  EXPECT_EQ(nom_fichier_propose({}), "tournoi");
  // Parts that slug to nothing count as absent, so no lone "_" remains.
  EXPECT_EQ(nom_fichier_propose({{"Homologation", "--"}, {"Lieu", "?!"}}), "tournoi");
}

TEST(VariableTexte, Motifs) {
  struct Cas {
    const char* nom;
    std::optional<std::string> variable;
  };
  for (const Cas& c : {
           // The last two digits are a zero-padded number that loses its zero. TextPrixElo1001
           // reads as 10 then 01, giving PrixElo101, while TextPrixElo101 reads as 1 then 01,
           // giving PrixElo11. TextDateRd1 lacks the second digit and has no variable.
           Cas{"TextNom", "Nom"},
           Cas{"TextUser", "UserRef"},
           Cas{"TextPrixGeneral07", "Prix7"},
           Cas{"TextPrixGeneral20", "Prix20"},
           Cas{"TextPrixEloNC02", "PrixNC2"},
           Cas{"TextPrixElo10Maxi", "PrixElo10Maxi"},
           Cas{"TextPrixElo3Mini", "PrixElo3Mini"},
           Cas{"TextPrixElo1001", "PrixElo101"},
           Cas{"TextPrixElo101", "PrixElo11"},
           Cas{"TextPrixFeminin01", "PrixFeminin1"},
           Cas{"TextDateRd01", "DateRd1"},
           Cas{"TextDateRd24", "DateRd24"},
           Cas{"TextInscriptionDefaut", "InscriptionDefaut"},
           Cas{"TextPrixTotal", std::nullopt},
           Cas{"TextCtrl", std::nullopt},
           Cas{"TextNbrRondes", std::nullopt},
           Cas{"TextInscription", std::nullopt},
           Cas{"TextDateRd1", std::nullopt},
           Cas{"FTPURL", std::nullopt},
       })
    EXPECT_EQ(variable_texte(c.nom), c.variable) << c.nom;
}

// Every text field of the form but the total has a variable of its own; the unrated players' prizes
// are the PrixNC1..3 the prizes read.
TEST(VariableTexte, ChaqueChampDuFormulaire) {
  std::set<std::string> variables;
  int champs = 0;
  for (const Controle& c : TournamentCreate::FORMULAIRE.controles) {
    if (c.sorte != Sorte::texte) continue;
    const std::string nom = c.nom;
    const auto variable = variable_texte(nom);
    if (nom == "TextPrixTotal" || nom.starts_with("FTP")) {
      EXPECT_FALSE(variable) << nom;
      continue;
    }
    ++champs;
    ASSERT_TRUE(variable) << nom;
    // Two fields with one variable would overwrite each other when the dialog is read back.
    EXPECT_TRUE(variables.insert(*variable).second) << "variable en double : " << *variable;
  }
  EXPECT_EQ(variables.size(), static_cast<std::size_t>(champs));
  for (const char* v : {"PrixNC1", "PrixNC2", "PrixNC3", "Prix1", "Prix20", "PrixElo101", "PrixElo11",
                        "DateRd24", "PrixClub3", "InscriptionMajoreeDefaut"})
    EXPECT_TRUE(variables.count(v)) << v;
}

}  // namespace
}  // namespace qovi::forms::tournament_create
