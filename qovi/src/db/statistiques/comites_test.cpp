/*
 * Runs `comites` on a small base of four clubs and one player, with one tournament player per way
 * of finding a club code or failing to. The labels are compared by position, so the cases must be
 * added to the tournament in the order of the table.
 */
#include "statistiques/comites.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "departages/essai_tournoi.h"
#include "fichier/stockage/fichier_sqlite.h"

namespace qovi::db {
namespace {

// Clubs 11 and 12 differ only by case and outer spaces, so their shared name cannot settle a code.
// Player K12345 belongs to club 10, which makes a lookup through the player visible as "67 -
// Bas-Rhin".
class Comites : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("APPDATA", (e.dossier / "appdata").c_str(), 1);
    creer_base(
        base,
        {"CREATE TABLE JOUEUR (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(50), Prenom TEXT(50), Sexe "
         "TEXT(1), NeLe DATETIME, Cat TEXT(4), Federation TEXT(3), ClubRef INTEGER, Elo INTEGER, Rapide "
         "INTEGER, Blitz INTEGER, Fide TEXT(1), RapideFide TEXT(1), BlitzFide TEXT(1), FideCode TEXT(12), "
         "FideTitre TEXT(2), AffType TEXT(1), Actif BIT)",
         "CREATE TABLE CLUB (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(80), Ligue TEXT(3), Commune "
         "TEXT(50))",
         "INSERT INTO JOUEUR VALUES (1, 'K12345', 'DUPONT', 'Jean', 'M', NULL, 'SenM', 'FRA', 10, 1800, "
         "NULL, "
         "NULL, 'F', NULL, NULL, NULL, NULL, 'A', 1)",
         "INSERT INTO CLUB VALUES (10, 'B67068', 'Échiquier Strasbourgeois', 'EST', 'STRASBOURG')",
         "INSERT INTO CLUB VALUES (11, 'C75001', 'Cercle de Paris', 'IDF', 'PARIS')",
         "INSERT INTO CLUB VALUES (12, 'C75002', ' cercle de PARIS ', 'IDF', 'PARIS')",
         "INSERT INTO CLUB VALUES (13, '1ABC', 'Bizarre', 'IDF', 'PARIS')"});
  }
  // Declared before `base`, whose initializer reads `e.dossier`; members are initialized in
  // declaration order, and both exist before `SetUp` runs.
  test::TournoiEssai e{5, {}};
  std::filesystem::path base = e.dossier / "Data.sqlite";
};

TEST_F(Comites, UnLibelleParJoueur) {
  using I = std::int64_t;
  const std::vector<std::pair<Fiche, std::string>> cas{
      {{{"ClubRef", I{10}}, {"Club", "Autre nom"}}, "67 - Bas-Rhin"},
      {{{"Club", " ÉCHIQUIER strasbourgeois "}}, "67 - Bas-Rhin"},  // by name, case folded
      {{{"Club", "Cercle de Paris"}, {"NrFFE", "K12345"}},
       "67 - Bas-Rhin"},  // ambiguous name: the base's player
      {{{"Club", "  "}}, "Sans club"},
      {{{"Club", "Inconnu"}}, "Comité inconnu"},
      {{{"NrFFE", "K12345"}}, "67 - Bas-Rhin"},  // no club here, a current club in the base
      {{{"Club", "X"}, {"RefFFE", I{99999999}}}, "Comité inconnu"},  // unknown to the base
      {{{"ClubRef", I{13}}}, "Comité inconnu"},                      // a code of unexpected form
  };
  for (const auto& [carte, attendu] : cas) {
    Fiche f = carte;
    // `f` is a copy because the cases are const; the name is the same for all, so it cannot tell
    // the players apart.
    f.emplace("Nom", "N");
    e.t->ajouter_joueur(f);
  }
  BaseFFE b(base);
  const auto labels = comites(*e.t, b);
  // An assertion that stops the test, since the loop below indexes `labels` by the positions of
  // `cas`.
  ASSERT_EQ(labels.size(), cas.size());
  for (std::size_t i = 0; i < cas.size(); ++i) EXPECT_EQ(labels[i], cas[i].second) << i;
}

TEST_F(Comites, TournoiSansJoueur) {
  BaseFFE b(base);
  EXPECT_TRUE(comites(*e.t, b).empty());
}

}  // namespace
}  // namespace qovi::db
