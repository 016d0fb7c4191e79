// Reading and writing definitions on real tournament files, through the ODBC driver.
#include "prix/definition/stockage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "departages/essai_tournoi.h"
#include "fichier/stockage/acces.h"
#include "prix/definition/dade.h"
#include "prix/definition/normalisation.h"
#include "reference/complement.h"
#include "fichier/acces_essai.h"

namespace qovi::db::prix {
namespace {

// Gives each test its own tournament, with one helper that reads variables back from the file and
// another that plants raw side-file text.
class Stockage : public ::testing::Test {
 protected:
  db::test::TournoiEssai e{5, {}};

  // Reads through the connection, not from the variables the tournament object holds in memory. A
  // missing variable comes back as "", so proving absence takes a count instead.
  std::string info_fichier(const std::string& variable) {
    return lire_info(db::test::connexion(*e.t))[variable];
  }
  // Replaces the whole side file with raw text, which allows content that is not valid JSON.
  void ecrire_cote(const std::string& texte) {
    std::ofstream(complement::chemin(e.chemin()), std::ios::binary) << texte;
  }
};

// Normalised already, so it can be compared directly with what lire returns. The general prize
// mixes an amount with a trophy: Prix1 receives only 300, and the full text lives in the side
// file.
Objet definition() {
  return normaliser({{"attribution", "Partagé"},
                     {"lignes",
                      {{{"type", "general"}, {"prix", "300 + coupe / 200 / 100"}},
                       {{"type", "comite"}, {"prix", "40"}, {"zone", "67 - Bas-Rhin"}},
                       {{"type", "ligue"}, {"prix", "30"}, {"zone", "IDF"}}}}});
}

TEST_F(Stockage, LireSansCoteDepuisLesVariablesDade) {
  e.t->set_info("Prix1", "150");
  e.t->set_info("PrixAttribution", "Hort");
  const Objet d = lire(*e.t);
  EXPECT_EQ(d["lignes"][0]["prix"], "150");
  EXPECT_EQ(d["attribution"], "Hort");
  // None of these yields an object under "prix", so each read falls back to the Dade variables.
  for (const std::string contenu : {R"({"prix": [1, 2]})", R"({"prix": "x"})", "pas du json"}) {
    ecrire_cote(contenu);
    EXPECT_EQ(lire(*e.t)["lignes"][0]["prix"], "150") << contenu;
  }
}

TEST_F(Stockage, LireLaCoteMemeEtrange) {
  // An object is enough for the side file to be used: the unknown line is dropped and the number
  // 75 becomes text.
  ecrire_cote(R"({"prix": {"lignes": [{"type": "bizarre"}, {"type": "general", "prix": 75}]}})");
  const Objet d = lire(*e.t);
  EXPECT_EQ(d["lignes"][0]["prix"], "75");
  EXPECT_EQ(d, normaliser(d));
}

// Another program that knows only the tournament file changes an amount there: its amount is read, and a
// window opened before it is told at its save; an amount it left empty, or a rule, leaves the side file's.
TEST_F(Stockage, UnMontantChangeDansLeFichierPrendEffet) {
  ecrire(*e.t, definition());
  const Objet ouverte = lire(*e.t);
  struct Cas {
    const char* variable;
    const char* valeur;
    const char* general;  // the general line read afterwards
  };
  // The changes pile up on one tournament. An emptied Prix2 leaves the side file's 200, and
  // PrixAttribution is no amount because its name does not end in a digit. With Prix1 at 999 the
  // definition is rebuilt from the variables: the trophy is lost, but 200 still comes from the
  // side file.
  for (const Cas& c : {Cas{"Prix2", "", "300 + coupe / 200 / 100"}, Cas{"PrixAttribution", "Hort", nullptr},
                       Cas{"Prix1", "999", "999 / 200 / 100"}}) {
    SCOPED_TRACE(c.variable);
    e.t->set_info(c.variable, c.valeur);
    if (c.general) {
      EXPECT_EQ(lire(*e.t)["lignes"][0]["prix"], c.general);
    }
  }
  // The file's prizes now differ both from those read at opening and from those being saved. The
  // exception comes before any write, so 999 remains.
  EXPECT_THROW(ecrire(*e.t, definition(), ouverte), PrixModifies);
  EXPECT_EQ(info_fichier("Prix1"), "999");
  // Without the definition read earlier there is nothing to compare, and the save goes through.
  ecrire(*e.t, definition());  // his answer Oui: his prizes again
  EXPECT_EQ(lire(*e.t), definition());
  EXPECT_EQ(info_fichier("Prix1"), "300");
}

TEST_F(Stockage, EcrireCoteEtVariablesModifiees) {
  // A key of another feature in the same side file must survive the write.
  complement::ecrire(e.chemin(), {{"autre", "garde"}});
  ecrire(*e.t, definition());
  EXPECT_EQ(complement::lire(e.chemin())["autre"], "garde");
  EXPECT_EQ(lire(*e.t), definition());
  EXPECT_EQ(info_fichier("Prix1"), "300");
  EXPECT_EQ(info_fichier("PrixAttribution"), "Partagé");
  EXPECT_EQ(info_fichier("PrixLigueChoisie"), "IDF");
  EXPECT_EQ(e.t->info.at("Prix2"), "200");

  // Judged on the file as the write finds it: a variable changed there by other means follows the
  // definition again.
  {
    auto cur = db::test::connexion(*e.t).cursor();
    // Changes the row behind the tournament object, whose memory still holds 300. The write has to
    // compare with the reloaded file; against the old memory it would see no difference and leave
    // 999.
    cur.execute("UPDATE INFO SET [Value]='999' WHERE Variable='Prix1'");
  }
  ecrire(*e.t, lire(*e.t));
  EXPECT_EQ(info_fichier("Prix1"), "300");
  // A missing variable whose new value is empty is not created.
  EXPECT_EQ(lire_info(db::test::connexion(*e.t)).count("PrixElo10Mini"), 0u);
}

TEST_F(Stockage, EcrireEnLectureSeuleNEcritRien) {
  e.t->close();
  Tournoi lecture(e.chemin(), true);
  // The write check runs before the side file is touched, so a refusal leaves no side file behind.
  EXPECT_THROW(ecrire(lecture, definition()), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(complement::chemin(e.chemin())));
}

// Triggers refuse one variable whether its row is inserted or updated. The amounts written along
// with it must then be undone in the file and in memory alike.
TEST_F(Stockage, VariablesDadeToutesOuAucune) {
  {
    auto cur = db::test::connexion(*e.t).cursor();
    for (const char* quand : {"INSERT", "UPDATE"})
      cur.execute(std::string("CREATE TRIGGER refus_") + quand + " BEFORE " + quand +
                  " ON INFO WHEN NEW.Variable = 'PrixLigueChoisie' BEGIN SELECT RAISE(ABORT, 'refus'); END");
  }
  EXPECT_ANY_THROW(ecrire(*e.t, definition()));
  const auto info = lire_info(db::test::connexion(*e.t));
  EXPECT_EQ(info.count("Prix1") ? info.at("Prix1") : "", "");
  EXPECT_EQ(info.count("PrixAttribution") ? info.at("PrixAttribution") : "", "");
  EXPECT_EQ(e.t->info_de("Prix1").value_or(""), "");
}

TEST(Erreurs, ParLigne) {
  // A blank prize skips the zone and bounds checks, so an unfinished line without a prize raises
  // nothing. A text error does not stop the later checks: the club line reports two. Equal bounds,
  // or a single one, are accepted.
  const Objet d = {{"lignes",
                    {{{"type", "general"}, {"prix", "100 / / 50"}},
                     {{"type", "ligue"}, {"prix", "40"}, {"zone", ""}},
                     {{"type", "ligue"}, {"prix", "  "}, {"zone", ""}},
                     {{"type", "elo"}, {"prix", "30"}, {"min", 1800}, {"max", 1500}},
                     {{"type", "elo"}, {"prix", "30"}, {"min", 1500}, {"max", 1500}},
                     {{"type", "elo"}, {"prix", "30"}, {"min", nullptr}, {"max", nullptr}},
                     {{"type", "elo"}, {"prix", "30"}, {"min", 1500}, {"max", nullptr}},
                     {{"type", "elo"}, {"prix", ""}},
                     {{"type", "club"}, {"prix", "200 +"}}}}};
  const Erreurs attendu{{"Général", "Prix 2 vide (deux « / » de suite)"},
                        {"Ligue ?", "zone à choisir"},
                        {"Elo 1800 à 1500", "minimum supérieur au maximum"},
                        {"Elo (tranche à définir)", "bornes de la tranche à saisir"},
                        {"Club ?", "Prix 1 : objet manquant après « + »"},
                        {"Club ?", "zone à choisir"}};
  EXPECT_EQ(erreurs(d), attendu);
  EXPECT_TRUE(erreurs(defaut()).empty());
}

}  // namespace
}  // namespace qovi::db::prix
