/*
 * Checks the page as a whole against a stored model, then its special cases on small standings
 * made in memory, and last the text helpers on their own. The in-memory fixture forms the teams
 * again at each call of page(), so a test can add players between two looks at the result.
 */
#include "club_standings/page_clubs.h"

#include <gtest/gtest.h>

#include <deque>

#include "classement/classement_essai.h"
#include "export/editions/pages_test_outils.h"
#include "fichier/formats.h"

namespace qovi::db::club_standings {
namespace {

using V = ValeurDepartage;

class PageClubs : public test::ReglagesParDefaut {
 protected:
  test::TournoiComplet e;
  // Built from the tournament in `e`, which therefore has to be declared first: members are
  // initialised in the order of their declaration.
  Classement cl = test::classement_essai(*e.t, 3, {"Solkoff", "AgeJeune"});
};

TEST_F(PageClubs, PageConformeAuModele) {
  test::comparer_golden(_club_standings_html(*e.t, cl, DEFAUT), "clubs.htm");
}

// Players made in memory: the page reads only their cards.
class PageClubsMemoire : public test::ReglagesParDefaut {
 protected:
  test::TournoiEssai e{5, {}};
  // The rows of `cl` point into this deque, which does not move its elements when it grows.
  std::deque<Joueur> joueurs;
  Classement cl{5, {}, {}};
  void ajouter(const std::string& club, const std::string& sexe) {
    Joueur& j = joueurs.emplace_back();
    // Refs start at 2, so "J2" is the player of rank 1 and, in general, "Jn" has rank n - 1.
    j.ref = static_cast<int>(joueurs.size()) + 1;
    j.fiche = {{"Nom", "J" + std::to_string(j.ref)}, {"Club", club}, {"Sexe", sexe}};
    cl.lignes.push_back({static_cast<int>(cl.lignes.size()) + 1, &j, 1.0, std::nullopt, {}});
  }
  std::string page() { return test::page_sans_style(_club_standings_html(*e.t, cl, DEFAUT)); }
};

TEST_F(PageClubsMemoire, AucunClubRienAEditer) {
  ajouter("", "F");
  // A try block instead of EXPECT_THROW, because the message itself is checked; ADD_FAILURE is
  // reached only if nothing was thrown.
  try {
    _club_standings_html(*e.t, cl, DEFAUT);
    ADD_FAILURE();
  } catch (const RienAEditer& err) {
    EXPECT_STREQ(err.what(), "Classement par clubs : aucun joueur n'a de club");
  }
  // The refusal must come before any writing.
  EXPECT_FALSE(std::filesystem::exists(e.dossier / "out" / "Essai_Clubs.htm"));
}

TEST_F(PageClubsMemoire, JoueursSansClubEtGenreInconnu) {
  // A player of unknown gender still gives the club a team; only the remark column tells.
  ajouter("A", "");
  EXPECT_EQ(page().find("sans club"), std::string::npos);
  EXPECT_NE(page().find("<td>genre inconnu</td>"), std::string::npos);
  EXPECT_EQ(page().find("INCOMPLET"), std::string::npos);
  // One player: both the noun and the adjective stay in the singular.
  ajouter("", "F");
  EXPECT_NE(page().find(">1 joueur sans club, non classé<"), std::string::npos);
  // A club of one blank counts as none: 1 + 4 = 5 players, and both words take the plural.
  for (int i = 0; i < 4; ++i) ajouter(" ", "M");
  EXPECT_NE(page().find(">5 joueurs sans club, non classés<"), std::string::npos);
}

TEST_F(PageClubsMemoire, TroisiemeEquipeNiClasseeNiSansClub) {
  // Three full conforming teams of six, ranks 1 to 18, followed by one player without club at rank
  // 19.
  for (int equipe = 0; equipe < 3; ++equipe)
    for (const char* sexe : {"F", "F", "M", "M", "M", "M"}) ajouter("A", sexe);
  ajouter("", "M");
  const auto p = page();
  EXPECT_NE(p.find("<td>A 1</td>"), std::string::npos);
  EXPECT_NE(p.find("<td>A 2</td>"), std::string::npos);
  EXPECT_EQ(p.find("A 3"), std::string::npos);
  // Still 1 and not 7: the six players of the third team are not counted as being without club.
  EXPECT_NE(p.find(">1 joueur sans club, non classé<"), std::string::npos);
  // The third team's players (ranks 13 to 18) have no row.
  EXPECT_EQ(p.find("<td>J14<"), std::string::npos);
  // J13 has rank 12, the last of the second team, so the cut falls exactly between the two.
  EXPECT_NE(p.find("<td>J13<"), std::string::npos);
}

TEST(TexteReglage, ParDefautEtPoints) {
  EXPECT_EQ(
      _texte_reglage(DEFAUT),
      "6 joueurs au plus, au moins 2 F et 2 G ; non conformes après les conformes ; égalité : meilleure "
      "place individuelle");
  // The settings are given as max, min_f, min_m, penalty, malus, tie-break. The expected malus
  // goes through format_points so that the test does not depend on how a half is written.
  EXPECT_EQ(_texte_reglage({4, 1, 0, "points", 1.5, "departages"}),
            "4 joueurs au plus, au moins 1 F et 0 G ; non conformes : -" + format_points(1.5) +
                " pt ; égalité : somme des départages");
}

TEST(Remarque, TableDeCas) {
  // The members are left at their defaults, since _remarque only reads how many there are.
  auto equipe = [](std::size_t taille, int manque_f, int manque_m) {
    Equipe e;
    e.membres.resize(taille);
    e.manque_f = manque_f;
    e.manque_m = manque_m;
    return e;
  };
  const Reglage points{6, 2, 2, "points", 1.5, "place"};
  struct Cas {
    Equipe equipe;
    Reglage reglage;
    std::string attendu;
  };
  // The remark lists its parts in a fixed order: size, female, male, penalty. The last case lacks
  // three players yet shows the malus of 1.5 once; the two cases with DEFAUT lack players but show
  // no penalty.
  const std::vector<Cas> cas{
      {equipe(6, 0, 0), DEFAUT, ""},
      {equipe(4, 1, 0), points, "incomplète (4/6), manque 1 fille, pénalité -" + format_points(1.5)},
      {equipe(6, 2, 0), DEFAUT, "manque 2 filles"},
      {equipe(5, 0, 1), DEFAUT, "incomplète (5/6), manque 1 garçon"},
      {equipe(6, 1, 2), points, "manque 1 fille, manque 2 garçons, pénalité -" + format_points(1.5)},
  };
  for (const auto& c : cas) EXPECT_EQ(_remarque(c.equipe, c.reglage), c.attendu);
}

TEST(PointsEtSommes, NegatifsEtAge) {
  EXPECT_EQ(_points(-0.5), "-" + format_points(0.5));
  EXPECT_EQ(_points(7.5), format_points(7.5));
  Equipe e;
  const auto age = V(departages::ValeurAffichee{3, "01/01/2000"});
  e.membres.push_back({1, nullptr, 1.0, {V(1.0), age, V(3.5)}, "F"});
  e.membres.push_back({2, nullptr, 1.0, {V(1.0), V(), V(4.0)}, "M"});
  // 1 + 1 = 2 and 3.5 + 4 = 7.5. The middle cell is blank although only the first member has an
  // age there.
  EXPECT_EQ(_cellules_somme(e), (Cellules{{"n", "2"}, {"n", ""}, {"n", format_points(7.5)}}));
}

}  // namespace
}  // namespace qovi::db::club_standings
