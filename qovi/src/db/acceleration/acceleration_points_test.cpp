// Groups, EloBase values and fictitious points of the built-in systems, and the same systems
// written as rules giving the same points on generated tournaments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "acceleration/acceleration.h"
#include "acceleration/test_tournoi.h"
#include "reference/complement.h"

namespace qovi::db::acceleration {
namespace {

using Entiers = std::vector<int>;
// Sorted ratings that split evenly at 1500, four on each side, and 3/3/2 at 1600 and 1300; the
// expected proposals below rest on these counts.
const std::vector<int> HUIT = {1100, 1250, 1320, 1480, 1500, 1650, 1720, 1900};

// The reference t is bound to the tournament held by e, so e must stay declared first: members are
// initialised in declaration order. The helpers switch the system in the middle of a test, perso
// by leaving the pairing at "Standard" and recording the group rules under PERSO.
class Groupes : public ::testing::Test {
 protected:
  test::TournoiDEssai e{9};
  Tournoi& t = *e.t;
  void systeme_(const std::string& pairing) { t.info["Pairing"] = pairing; }
  void perso(const std::vector<std::string>& groupes) {
    systeme_("Standard");
    enregistrer_systeme(t.path(), PERSO, custom_acceleration::vers_dict("", groupes, {}));
  }
};

// A zero in the selected rating list counts as no rating, so the player's base rating stands in:
// 1500 with a rapid rating of 0 gives 1500, while a rapid rating of 1700 wins over 1500. With both
// at zero the result is 0, not an error.
TEST_F(Groupes, ClassementDuJoueur) {
  t.info["ClassElo"] = "Rapide";
  ASSERT_EQ(t.classement(), "Rapide");
  int a = e.ajouter(1500, {{"Rapide", std::int64_t{0}}});
  int b = e.ajouter(0, {{"Rapide", std::int64_t{0}}});
  int c = e.ajouter(1500, {{"Rapide", std::int64_t{1700}}});
  EXPECT_EQ(classement_joueur(t, *t.joueur(a)), 1500);
  EXPECT_EQ(classement_joueur(t, *t.joueur(b)), 0);
  EXPECT_EQ(classement_joueur(t, *t.joueur(c)), 1700);
}

TEST_F(Groupes, EloBase) {
  // The value is text: surrounding spaces are accepted, decimals are cut (1650.7 gives 1650), and
  // zero, non-numbers and non-finite values all mean no value. A huge finite number is capped at
  // 1'000'000'000, since converting it straight to int would be undefined.
  const std::pair<std::string, std::optional<int>> cas[] = {
      {"1650.7", 1650},      {" 1600 ", 1600},       {"abc", std::nullopt},
      {"", std::nullopt},    {"0", std::nullopt},    {"nan", std::nullopt},
      {"inf", std::nullopt}, {"-inf", std::nullopt}, {"1e300", 1'000'000'000},
  };
  for (const auto& [texte, attendu] : cas) {
    t.info["EloBase1"] = texte;
    EXPECT_EQ(elo_base(t), attendu) << texte;
  }
  // An absent key must read the same as an empty one.
  t.info.erase("EloBase1");
  EXPECT_EQ(elo_base(t), std::nullopt);

  // Bases are all or nothing: S.A.D. needs two, so one filled value still yields no list. Baku and
  // Standard yield none even though both EloBase keys are still set.
  systeme_("SAD");
  t.info["EloBase1"] = "1800";
  EXPECT_EQ(bases(t), std::nullopt);
  t.info["EloBase2"] = "1500";
  EXPECT_EQ(bases(t), (Entiers{1800, 1500}));
  systeme_("Baku");
  EXPECT_EQ(bases(t), std::nullopt);
  systeme_("Standard");
  EXPECT_EQ(bases(t), std::nullopt);
}

TEST_F(Groupes, GroupeEtRepartition) {
  // Each base is the inclusive lower bound of its group: 1600 against 1600 is "haut", 1599 is
  // "bas".
  EXPECT_EQ(groupe("Haley", 1600, {1600}), "haut");
  EXPECT_EQ(groupe("Haley", 1599, {1600}), "bas");
  EXPECT_EQ(groupe("SAD", 1800, {1800, 1500}), "A");
  EXPECT_EQ(groupe("SAD", 1500, {1800, 1500}), "B");
  EXPECT_EQ(groupe("SAD", 1499, {1800, 1500}), "C");
  EXPECT_EQ(repartition("SAD", HUIT, {1600, 1300}), (Repartition{{"A", 3}, {"B", 3}, {"C", 2}}));

  for (int elo : HUIT) e.ajouter(elo);
  systeme_("Baku");
  EXPECT_EQ(repartition_de(t, {}), (Repartition{{"GA", 0}, {"GB", 8}}));
  // A player goes to the first rule that accepts him. T takes the three best (1900, 1720, 1650),
  // so of the four ratings at or above 1500 only the 1500 itself is left for F, and the other four
  // fall to Reste.
  perso({"T ; rang <= 3", "F ; elo >= base1", "Reste"});
  EXPECT_EQ(repartition_de(t, {1500}), (Repartition{{"T", 3}, {"F", 1}, {"Reste", 4}}));
}

// The size is twice the number of players divided by four, rounded up: 9 / 4 gives 3, hence 6. One
// player gives a size of 2, yet the group can hold only the player who exists, as the check on
// seul shows.
TEST_F(Groupes, GroupeGA) {
  const std::pair<int, int> tailles[] = {{0, 0}, {1, 2}, {4, 2}, {5, 4}, {8, 4}, {9, 6}, {10, 6}, {12, 6}};
  for (auto [n, taille] : tailles) EXPECT_EQ(taille_ga(n), taille) << n;
  EXPECT_TRUE(groupe_ga(t).empty());
  int seul = e.ajouter(1500);
  EXPECT_EQ(groupe_ga(t), std::set<int>{seul});
  std::vector<int> refs{seul};
  for (int i = 1; i < 10; ++i) refs.push_back(e.ajouter(1500 + 100 * i));  // rated higher: lower numbers
  EXPECT_EQ(groupe_ga(t), (std::set<int>(refs.end() - 6, refs.end())));
}

// With no players, fixed defaults are proposed. With players, the bases are hundreds that bring
// the groups closest to equal size, and a tie goes to the lower first base: for S.A.D. 1600/1300
// gives 3/3/2 and 1700/1400 gives 2/3/3, equally far from 8/3 each, so 1600/1300 is expected.
TEST_F(Groupes, ProposerBases) {
  const std::pair<std::string, Entiers> sans_joueurs[] = {
      {"Haley", {1500}},     {"HaleySoft", {1500}},    {"Standard", {1500}},
      {"SAD", {1800, 1500}}, {"Nicois", {1800, 1500}}, {"Baku", {}},
  };
  for (const auto& [code, attendu] : sans_joueurs) {
    systeme_(code);
    EXPECT_EQ(proposer_bases(t), attendu) << code;
  }
  for (int elo : HUIT) e.ajouter(elo);
  systeme_("Haley");
  EXPECT_EQ(proposer_bases(t), (Entiers{1500}));
  EXPECT_EQ(proposer_elo_base(t), 1500);
  systeme_("SAD");
  EXPECT_EQ(proposer_bases(t), (Entiers{1600, 1300}));
  systeme_("Baku");
  EXPECT_EQ(proposer_elo_base(t), std::nullopt);

  // Written rules do not share the built-in proposal: three rating groups give 1600/1500 here
  // where S.A.D. gave 1600/1300. With four groups, 1700/1500/1300 puts two players in each. Rules
  // on rank alone use no base, so the proposal is empty.
  perso({"A ; elo >= base1", "B ; elo >= base2", "C"});
  EXPECT_EQ(proposer_bases(t), (Entiers{1600, 1500}));
  perso({"A ; elo >= base1", "B"});
  EXPECT_EQ(proposer_bases(t), (Entiers{1500}));
  perso({"A ; elo >= base1", "B ; elo >= base2", "C ; elo >= base3", "D"});
  EXPECT_EQ(proposer_bases(t), (Entiers{1700, 1500, 1300}));
  perso({"A ; rang <= 4", "B"});
  EXPECT_EQ(_proposer_bases_perso(t), Entiers{});
}

// With every rating at 0 the only candidate is 100. A two-base system then has no pair with the
// second below the first and repeats the candidate, giving 100/100, whereas written rules give
// 100/0.
TEST_F(Groupes, ProposerBasesSansClassement) {
  for (int i = 0; i < 3; ++i) e.ajouter(0);
  systeme_("Haley");
  EXPECT_EQ(proposer_bases(t), (Entiers{100}));
  systeme_("Nicois");
  EXPECT_EQ(proposer_bases(t), (Entiers{100, 100}));
  perso({"A ; elo >= base1", "B ; elo >= base2", "C"});
  EXPECT_EQ(proposer_bases(t), (Entiers{100, 0}));
}

// Without players, the defaults for written rules start at 1800 and go down by 300 for each
// further base.
TEST_F(Groupes, ProposerBasesPersoSansJoueurs) {
  perso({"A ; elo >= base1", "B ; elo >= base2", "C ; elo >= base3", "D"});
  EXPECT_EQ(proposer_bases(t), (Entiers{1800, 1500, 1200}));
}

// One rating far beyond the others, as high as a file may hold: the search follows the players, not
// the range.
TEST(ProposerBasesNoteExtreme, UneNoteTresHaute) {
  // With a ninth player, Haley can only split 5/4 at 1500 or 4/5 at 1600, and the tie goes to the
  // lower base. S.A.D. reaches an exact 3/3/3 at 1700/1400. The size of the extreme rating must
  // not change either answer.
  for (int extreme : {3'900, 4'000}) {
    test::TournoiDEssai e{9};
    for (int elo : HUIT) e.ajouter(elo);
    e.ajouter(extreme);
    e.t->info["Pairing"] = "Haley";
    EXPECT_EQ(proposer_bases(*e.t), (Entiers{1500})) << extreme;
    e.t->info["Pairing"] = "SAD";
    EXPECT_EQ(proposer_bases(*e.t), (Entiers{1700, 1400})) << extreme;
  }
}

// Every candidate value and pair tried against every rating, as the proposal is defined.
Entiers recherche_complete(const std::string& s, std::vector<int> notes) {
  // After the sort, front and back are the lowest and highest ratings, which bound the candidates;
  // the list must not be empty.
  std::sort(notes.begin(), notes.end());
  auto centaine = [](int v) { return static_cast<int>(std::floor(v / 100.0)) * 100; };
  Entiers c;
  // Candidates start at 100 at the lowest and end one hundred above the top rating's hundred, a
  // value that leaves the upper group empty.
  for (int v = std::max(100, centaine(notes.front())); v <= centaine(notes.back()) + 100; v += 100)
    c.push_back(v);
  // The ideal size is kept as a fraction (8 players in 3 groups give 2.67), and a split is scored
  // by the sum of the distances of its groups from it: 3/3/2 scores 1.33.
  const double cible = static_cast<double>(notes.size()) / static_cast<double>(GROUPES.at(s).size());
  auto ecart = [&](const Entiers& valeurs) {
    double somme = 0;
    for (const auto& [nom, nombre] : repartition(s, notes, valeurs)) somme += std::fabs(nombre - cible);
    return somme;
  };
  // Candidates are tried in ascending order and a later one must be better by more than 1e-9, so
  // rounding noise cannot unseat the first of two equal splits. This is what makes the lowest
  // bases win ties.
  std::optional<Entiers> meilleur;
  double e_min = 0;
  for (int b1 : c) {
    if (nb_bases(s) == 1) {
      if (double e = ecart({b1}); !meilleur || e < e_min - 1e-9) e_min = e, meilleur = Entiers{b1};
      continue;
    }
    for (int b2 : c)
      if (double e = ecart({b1, b2}); b2 < b1 && (!meilleur || e < e_min - 1e-9))
        e_min = e, meilleur = Entiers{b1, b2};
  }
  // Reached without a best pair when there is a single candidate, since the second base must be
  // strictly below the first.
  return meilleur.value_or(Entiers{c.front(), c.front()});
}

// Forty small tournaments of 1 to 12 players, from a fixed seed, compare the proposal with the
// exhaustive search. Small fields produce many equal splits, so the tie rule is tested as much as
// the score.
TEST_F(Groupes, ProposerBasesCommeLaRechercheComplete) {
  std::mt19937 alea(7);
  for (int essai = 0; essai < 40; ++essai) {
    test::TournoiDEssai tournoi{9};
    std::vector<int> notes;
    const int n = 1 + static_cast<int>(alea() % 12);
    for (int i = 0; i < n; ++i) {
      // Ties, unrated players and ratings on and just off the hundreds.
      const int elo =
          alea() % 5 == 0 ? 0 : 1000 + static_cast<int>(alea() % 16) * 50 + static_cast<int>(alea() % 2);
      notes.push_back(elo);
      tournoi.ajouter(elo);
    }
    for (const std::string code : {"Haley", "SAD", "Nicois"}) {
      tournoi.t->info["Pairing"] = code;
      EXPECT_EQ(proposer_bases(*tournoi.t), recherche_complete(code, notes)) << code << " essai " << essai;
    }
  }
}

// Built-in fictitious points.
class Points : public ::testing::Test {
 protected:
  test::TournoiDEssai e{9};
  Tournoi& t = *e.t;
  // The count in memory, within the file's 9 rounds: the one-sided results of `resultat` would not
  // open again.
  void regler(const std::string& pairing, int rondes, const std::string& b1 = "",
              const std::string& b2 = "") {
    t.info["NbrRondes"] = std::to_string(rondes);
    t.info["Pairing"] = pairing;
    t.info["EloBase1"] = b1;
    t.info["EloBase2"] = b2;
  }
};

// The low group gets 0 then 0.5, so bas appears from round 2 only: a list made of zeros is left
// out of the map. For the same reason round 0, whose lists are empty, gives an empty map, and
// plain Haley never lists bas.
TEST_F(Points, HaleyDegressif) {
  regler("HaleySoft", 7, "1600");
  int haut = e.ajouter(1700), bas = e.ajouter(1500), juste = e.ajouter(1600);
  EXPECT_EQ(points_fictifs(t, 2), (PointsFictifs{{haut, {1, 1}}, {bas, {0, 0.5}}, {juste, {1, 1}}}));
  EXPECT_EQ(points_fictifs(t, 1), (PointsFictifs{{haut, {1}}, {juste, {1}}}));
  // Past the accelerated rounds, theirs are kept: the floats of rounds 1 and 2 count on them.
  EXPECT_EQ(points_fictifs(t, 4),
            (PointsFictifs{{haut, {1, 1, 0, 0}}, {bas, {0, 0.5, 0, 0}}, {juste, {1, 1, 0, 0}}}));
  EXPECT_TRUE(points_fictifs(t, 0).empty());
  t.info["Pairing"] = "Haley";
  EXPECT_EQ(points_fictifs(t, 2), (PointsFictifs{{haut, {1, 1}}, {juste, {1, 1}}}));
  t.info["EloBase1"] = "nan";
  EXPECT_TRUE(points_fictifs(t, 1).empty());
}

TEST_F(Points, Baku) {
  // Over 9 rounds the GA group gets 1 for three rounds, 0.5 for two, then 0. Ten players give a GA
  // of six, the six best rated here.
  regler("Standard", 9);
  enregistrer_systeme(t.path(), "Baku");
  EXPECT_TRUE(points_fictifs(t, 1).empty());  // no player with a pairing number
  std::vector<int> refs;
  for (int i = 0; i < 10; ++i) refs.push_back(e.ajouter(2000 - 50 * i));
  PointsFictifs attendu;
  for (int i = 0; i < 6; ++i) attendu[refs[static_cast<std::size_t>(i)]] = {1, 1, 1, 0.5};
  EXPECT_EQ(points_fictifs(t, 4), attendu);
  for (auto& [ref, l] : attendu) l = {1, 1, 1, 0.5, 0.5, 0};
  EXPECT_EQ(points_fictifs(t, 6), attendu);

  // The phases follow the length of the tournament: 4 rounds give one round at 1 and one at 0.5,
  // while a single round is worth 1.
  t.set_info("NbrRondes", "4");
  EXPECT_EQ(points_fictifs(t, 2).at(refs[0]), (std::vector<double>{1, 0.5}));
  EXPECT_EQ(points_fictifs(t, 3).at(refs[0]), (std::vector<double>{1, 0.5, 0}));
  t.set_info("NbrRondes", "1");
  EXPECT_EQ(points_fictifs(t, 1).at(refs[5]), (std::vector<double>{1}));
}

// 39 registered, 3 of them withdrawn or absent before round 1: GA is sized on the 36 players to be
// paired (FIDE C.04.5.1), 18 of them, before round 1 is paired and once it is. A player absent from round
// 1 numbered among them stays in GA by his number, and the group then reaches one number further.
TEST_F(Points, BakuSurLesJoueursAApparier) {
  regler("Standard", 9);
  enregistrer_systeme(t.path(), "Baku");
  std::vector<int> refs;
  for (int i = 0; i < 39; ++i) refs.push_back(e.ajouter(2400 - 10 * i));  // numbers in this order
  t.forfait_general(refs[24], 1);
  t.forfait_general(refs[30], 1);
  t.forfait(refs[37], 1);
  auto premiers = [&](std::size_t n) {
    return std::set<int>(refs.begin(), refs.begin() + static_cast<std::ptrdiff_t>(n));
  };
  EXPECT_EQ(joueurs_ronde_1(t).size(), 36u);
  EXPECT_EQ(groupe_ga(t), premiers(18));
  EXPECT_EQ(points_fictifs(t, 1).size(), 18u);

  // With 35 players to pair the size is still 18, but refs[3] keeps his place among the numbers
  // without counting towards it, so the group ends at the nineteenth.
  t.forfait(refs[3], 1);
  EXPECT_EQ(groupe_ga(t), premiers(19));
  t.rappeler(refs[3], 1);

  std::vector<int> presents;
  for (int ref : refs)
    if (ref != refs[24] && ref != refs[30] && ref != refs[37]) presents.push_back(ref);
  for (std::size_t i = 0; i < 18; ++i) t.apparier(1, presents[i], presents[i + 18]);
  EXPECT_EQ(groupe_ga(t), premiers(18));
  EXPECT_EQ(points_fictifs(t, 2).size(), 18u);
}

TEST_F(Points, SadEtNicois) {
  const std::tuple<std::string, std::string, double, int, double> cas[] = {
      {"SAD", "A", 0, 9, 2},      {"SAD", "B", 1, 9, 1},      {"SAD", "B", 1.5, 9, 1.5},
      {"SAD", "B", 3, 9, 2},      {"SAD", "C", 1, 9, 0},      {"SAD", "C", 1.5, 9, 0.5},
      {"SAD", "C", 3, 9, 1},      {"SAD", "C", 4.5, 9, 2},    {"SAD", "C", 4, 8, 2},
      {"SAD", "C", 4, 9, 1},      {"SAD", "C", 3.5, 7, 2},    {"Nicois", "B", 2.5, 9, 2},
      {"Nicois", "B", 2, 9, 1.5}, {"Nicois", "C", 1, 9, 0.5}, {"Nicois", "C", 3, 9, 1.5},
      {"Nicois", "C", 4, 9, 2},
  };
  // Group A or a score of at least half the rounds gives 2 before any threshold is read. The half
  // is not rounded: 4 points out of 8 rounds give 2, but out of 9 rounds only 1, as 4.5 is not
  // reached.
  for (const auto& [code, g, sr, r, attendu] : cas)
    EXPECT_EQ(pf_groupes(code, g, sr, r), attendu) << code << g << sr;
  EXPECT_EQ(pf_sad("C", 6, 20), 2);

  regler("SAD", 7, "1800", "1500");
  int a = e.ajouter(1900), b = e.ajouter(1600), c = e.ajouter(0);
  e.resultat(c, 1, 3);
  e.resultat(c, 2, 3);
  e.resultat(c, 3, 2);  // 2.5 before round 4
  // Player c, unrated and so in group C, has 0, 1, 2 and 2.5 points before rounds 1 to 4. The 1.5
  // threshold is first met before round 3, hence 0, 0, 0.5, 0.5, and 2.5 stays below half of 7 for
  // round 5.
  auto m = points_fictifs(t, 5);
  EXPECT_EQ(m.at(a), (std::vector<double>{2, 2, 2, 2, 2}));
  EXPECT_EQ(m.at(b), (std::vector<double>{1, 1, 1, 1, 1}));
  EXPECT_EQ(m.at(c), (std::vector<double>{0, 0, 0.5, 0.5, 0.5}));
  // Round 6 is past the last S.A.D. round of 7: nothing of its own, rounds 1 to 5 kept.
  EXPECT_EQ(points_fictifs(t, 6),
            (PointsFictifs{{a, {2, 2, 2, 2, 2, 0}}, {b, {1, 1, 1, 1, 1, 0}}, {c, {0, 0, 0.5, 0.5, 0.5, 0}}}));
  t.info["Pairing"] = "Nicois";
  EXPECT_EQ(points_fictifs(t, 4).at(b), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(points_fictifs(t, 5).at(b), (std::vector<double>{1, 1, 1, 1, 0}));
  // One blank base removes the points of the whole field, not just of the group it bounds. The
  // short tournaments that follow are empty for another reason: they have no accelerated round
  // left.
  t.info["EloBase2"] = "";
  EXPECT_TRUE(points_fictifs(t, 1).empty());
  regler("Nicois", 3, "1800", "1500");
  EXPECT_TRUE(points_fictifs(t, 1).empty());
  regler("SAD", 2, "1800", "1500");
  EXPECT_TRUE(points_fictifs(t, 1).empty());
}

TEST_F(Points, SystemeDeLArbitre) {
  regler("Standard", 7, "1800", "1500");
  enregistrer_systeme(
      t.path(), PERSO,
      custom_acceleration::vers_dict("", {"A ; elo >= base1", "B ; elo >= base2", "C"},
                                     {"A ; 2", "B ; sr >= R/2 ; 2", "B ; sr >= 1.5 ; 1.5", "B ; 1"}, 2));
  int a = e.ajouter(1900), b = e.ajouter(1600);
  e.resultat(b, 1, 3);
  e.resultat(b, 2, 3);
  // Point rules are also taken in order: b has 0, 1 and 2 points before rounds 1 to 3, so 1.5
  // applies only from round 3. The last argument, 2, leaves the final two of the 7 rounds without
  // points, which is why round 6 shows 0.
  EXPECT_EQ(points_fictifs(t, 3), (PointsFictifs{{a, {2, 2, 2}}, {b, {1, 1, 1.5}}}));
  EXPECT_EQ(points_fictifs(t, 6), (PointsFictifs{{a, {2, 2, 2, 2, 2, 0}}, {b, {1, 1, 1.5, 1.5, 1.5, 0}}}));
  t.info["EloBase2"] = "";
  EXPECT_TRUE(points_fictifs(t, 1).empty());
  // A system grouped by rank asks for no EloBase value.
  enregistrer_systeme(t.path(), PERSO,
                      custom_acceleration::vers_dict("", {"T ; rang <= 1", "R"}, {"T ; ronde = 1 ; 1"}));
  EXPECT_EQ(points_fictifs(t, 1), (PointsFictifs{{a, {1}}}));
}

// A late entrant above the field moves the ranks: round 1, paired, keeps its points, and a round kept but
// no longer paired (unpaired since) is computed again on today's field.
TEST_F(Points, UneRondeAppareeGardeSesPoints) {
  regler("Standard", 7);
  enregistrer_systeme(t.path(), PERSO,
                      custom_acceleration::vers_dict("", {"T ; rang <= 1", "R"}, {"T ; ronde = 1-2 ; 1"}));
  int a = e.ajouter(1900), b = e.ajouter(1600);
  // The points must be recorded while a is still ranked first; once tardif is entered, a fresh
  // computation would give him a's place.
  retenir_points(t, 1, points_fictifs(t, 1));
  t.apparier(1, a, b);
  int tardif = e.ajouter(2000);
  // Today's ranking alone would give tardif 1 in both rounds. Round 1 is first cleared for
  // everyone and then filled from the record, so a gets his 1 back and tardif keeps only round 2.
  EXPECT_EQ(points_fictifs(t, 2), (PointsFictifs{{a, {1, 0}}, {tardif, {0, 1}}}));
  EXPECT_EQ(points_fictifs(t, 1), (PointsFictifs{{a, {1}}}));
  // Boards added to round 1: the players paired before keep theirs, the new ones take today's.
  retenir_points(t, 1, PointsFictifs{{a, {0}}, {tardif, {1}}}, {a, b});
  // The 0 offered for a is ignored because he is among the players already paired, and tardif is
  // added beside him.
  EXPECT_EQ(points_fictifs(t, 1), (PointsFictifs{{a, {1}}, {tardif, {1}}}));
  t.desapparier(1, a);
  EXPECT_EQ(points_fictifs(t, 1), (PointsFictifs{{tardif, {1}}}));
}

// The rule forms of the built-in systems give the built-in points, round by round, on
// tournaments played with random results.
class Equivalence : public ::testing::TestWithParam<int> {};

// One fewer round than the tournament's length is played by the caller, so scores exist before
// every round compared. Shuffling may repeat opponents, which does not matter here; with an odd
// field the last player meets EXEMPT_REF.
void jouer(test::TournoiDEssai& e, std::mt19937& hasard, int rondes) {
  std::vector<int> refs;
  for (const Joueur* j : e.t->liste_joueurs()) refs.push_back(j->ref);
  for (int r = 1; r <= rondes; ++r) {
    std::shuffle(refs.begin(), refs.end(), hasard);
    for (std::size_t i = 0; i + 1 < refs.size(); i += 2) {
      e.t->apparier(r, refs[i], refs[i + 1]);
      e.t->set_resultat(r, refs[i], std::uniform_int_distribution<int>(1, 3)(hasard));
    }
    if (refs.size() % 2) e.t->apparier(r, refs.back(), EXEMPT_REF);
  }
}

TEST_P(Equivalence, PointsIdentiques) {
  const int rondes = GetParam();
  std::mt19937 hasard(static_cast<unsigned>(rondes));
  test::TournoiDEssai e(rondes);
  Tournoi& t = *e.t;
  const int nb = 11 + rondes % 3;
  for (int i = 0; i < nb; ++i) e.ajouter(std::uniform_int_distribution<int>(0, 2400)(hasard));
  jouer(e, hasard, rondes - 1);
  t.info["EloBase1"] = "1700";
  t.info["EloBase2"] = "1200";

  int cartes_remplies = 0;
  for (const auto& [code, nom] : custom_acceleration::EQUIVALENTS) {
    auto regle = custom_acceleration::depuis_dict(custom_acceleration::PREDEFINIS.at(nom));
    // Baku is recorded on top of a "Standard" pairing, while the other codes are pairing values
    // themselves.
    t.info["Pairing"] = code == "Baku" ? "Standard" : code;
    enregistrer_systeme(t.path(), code);
    ASSERT_EQ(systeme(t), code);
    // Baku has no bases, and its rule form then receives an empty list.
    std::vector<int> valeurs = bases(t).value_or(std::vector<int>{});
    for (int r = 1; r <= rondes; ++r) {
      auto integre = points_fictifs(t, r);
      EXPECT_EQ(integre, custom_acceleration::points_fictifs(t, r, regle, valeurs, classement_joueur))
          << code << " ronde " << r << " sur " << rondes;
      cartes_remplies += !integre.empty();
    }
    EXPECT_EQ(derniere_ronde(code, rondes), custom_acceleration::derniere_ronde(regle, rondes, nb)) << code;
    for (const Joueur* j : t.liste_joueurs()) {
      // Baku's groups come from the pairing numbers and not from a rating and bases, so the
      // comparison by rating does not apply.
      if (code == "Baku") break;
      EXPECT_EQ(groupe(code, classement_joueur(t, *j), valeurs),
                custom_acceleration::groupe_de(regle, *j, classement_joueur(t, *j), 1, nb, valeurs));
    }
  }
  EXPECT_GE(cartes_remplies, 5);  // the comparison is not between empty maps only
}

// Short, odd and even lengths: Niçois has no accelerated round in 3, and half the rounds is a
// whole number only for 4 and 8.
INSTANTIATE_TEST_SUITE_P(Rondes, Equivalence, ::testing::Values(3, 4, 7, 8, 9));

TEST(Predefinis, DerniereRonde) {
  auto regle = [](const std::string& nom) {
    return custom_acceleration::depuis_dict(custom_acceleration::PREDEFINIS.at(nom));
  };
  // S.A.D. stops two rounds before the end and Niçois three, which leaves none in tournaments of 2
  // and 3 rounds. "Haley 2" stops at round 4 or at the end, whichever comes first.
  const std::tuple<std::string, int, int> cas[] = {
      {"S.A.D.", 9, 7}, {"S.A.D.", 7, 5},  {"S.A.D.", 2, 0},  {"Niçois", 9, 6},          {"Niçois", 7, 4},
      {"Niçois", 3, 0}, {"Haley", 2, 2},   {"Haley", 9, 2},   {"Haley dégressif", 5, 2}, {"Baku", 9, 5},
      {"Baku", 4, 2},   {"Haley 2", 4, 4}, {"Haley 2", 9, 4}, {"Haley 2", 3, 3},
  };
  for (const auto& [nom, r, attendu] : cas)
    EXPECT_EQ(custom_acceleration::derniere_ronde(regle(nom), r), attendu) << nom << r;
  auto baku = regle("Baku");
  EXPECT_EQ(custom_acceleration::pf(baku, "GA", 3, 0, 9, 10), 1);
  EXPECT_EQ(custom_acceleration::pf(baku, "GA", 4, 0, 9, 10), 0.5);
  EXPECT_EQ(custom_acceleration::pf(baku, "GA", 1, 0, 4, 10), 1);
  EXPECT_EQ(custom_acceleration::pf(baku, "GA", 2, 0, 4, 10), 0.5);
  auto sad = regle("S.A.D.");
  EXPECT_EQ(custom_acceleration::pf(sad, "C", 3, 4, 8, 40), 2);
  EXPECT_EQ(custom_acceleration::pf(sad, "C", 3, 4, 9, 40), 1);
}

}  // namespace
}  // namespace qovi::db::acceleration
