/*
 * Checks how club teams are formed and ranked, from the split of a club's players into teams to
 * the order of teams with equal scores. The fixture builds cards and standings rows in memory, and
 * calculer reads them through the pointers held by the rows. The tests then compare refs, ranks,
 * names and scores, and the list of players without club. Ranking and tie-break sums are also
 * tested on teams assembled by hand, whose members have no card at all.
 */
#include "club_standings/equipes.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>

namespace qovi::db::club_standings {
namespace {

using V = ValeurDepartage;

// Players made in memory: the computation reads only the card, the standings row and the sex letter.
class Clubs : public ::testing::Test {
 protected:
  // A deque, because the rows keep pointers to these players: adding at the end leaves the
  // existing elements where they are, whereas a growing vector would move them and leave the rows
  // dangling.
  std::deque<Joueur> joueurs;
  std::vector<LigneClassement> lignes;

  // `sexes`: one letter per player in standings order ("F", "M" or "?" for unknown).
  void club(const std::string& nom, const std::string& sexes, double points = 1) {
    // "?" becomes an empty "Sexe" field, which is how an unknown gender reaches the computation.
    for (char s : sexes) ajouter(nom, s == '?' ? "" : std::string(1, s), points);
  }
  const Joueur* ajouter(const std::string& club, const std::string& sexe, double points,
                        std::vector<V> valeurs = {}) {
    Joueur& j = joueurs.emplace_back();
    // The player is already in the deque when its ref is set, so the first one gets ref 2 while
    // its row gets rank 1. In a fresh fixture ref is thus rank + 1, which keeps the two from being
    // confused in the expected values.
    j.ref = static_cast<int>(joueurs.size()) + 1;
    j.fiche = {{"Nom", "J" + std::to_string(j.ref)}, {"Club", club}, {"Sexe", sexe}};
    lignes.push_back({static_cast<int>(lignes.size()) + 1, &j, points, std::nullopt, std::move(valeurs)});
    return &j;
  }
  static std::vector<int> refs(const Equipe& e) {
    std::vector<int> r;
    for (const auto& m : e.membres) r.push_back(m.joueur->ref);
    return r;
  }
};

TEST_F(Clubs, ExempleDuReglementUneEquipeDeSix) {
  club("Échiquier", "FMMFMFMM");  // F1 M1 M2 F2 M3 F3 M4 M5
  const auto res = calculer(lignes, DEFAUT);
  ASSERT_EQ(res.equipes.size(), 1u);
  const auto& e = res.equipes[0];
  // The six best (F1 M1 M2 F2 M3 F3) hold ranks 1 to 6, hence refs 2 to 7. They already count 3
  // female and 3 male players, so the minimums of 2 and 2 bring nobody up from below.
  EXPECT_EQ(refs(e), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(e.conforme());
  EXPECT_EQ(e.nom(), "Échiquier");
  EXPECT_EQ(e.total, 6);
  EXPECT_TRUE(res.sans_club.empty());  // M4 and M5 appear nowhere
}

TEST_F(Clubs, SecondeEquipeIncompleteMaisConforme) {
  club("Tour", "MMFFMMFMFM");  // 10 players, 4 female; after the first team: F, M, F, M
  const auto res = calculer(lignes, DEFAUT);
  ASSERT_EQ(res.equipes.size(), 2u);
  // The number appears in the name only because the club has two teams; the single team of the
  // previous test is named by its club alone.
  EXPECT_EQ(res.equipes[0].nom(), "Tour 1");
  EXPECT_EQ(res.equipes[1].nom(), "Tour 2");
  EXPECT_EQ(res.equipes[1].membres.size(), 4u);
  EXPECT_TRUE(res.equipes[1].conforme());
}

// A club fields two teams at most, however many full conforming teams its players would make: the
// players after the second team are in no team and not among the players without club.
TEST_F(Clubs, DeuxEquipesAuPlusParClub) {
  // Two female and four male players: a full team that conforms under DEFAUT, so repeating the
  // string gives as many full teams as wished.
  const std::string complete = "FFMMMM";
  struct Cas {
    std::string nom;
    std::string sexes;  // club "A", in standings order
    std::vector<std::string> noms;
    std::vector<std::vector<int>> rangs;
  };
  const std::vector<int> premiere{1, 2, 3, 4, 5, 6}, seconde{7, 8, 9, 10, 11, 12};
  const std::vector<Cas> cas{
      {"deux equipes completes", complete + complete, {"A 1", "A 2"}, {premiere, seconde}},
      {"troisieme equipe complete", complete + complete + complete, {"A 1", "A 2"}, {premiere, seconde}},
      {"trois completes et un reste",
       complete + complete + complete + "FM",
       {"A 1", "A 2"},
       {premiere, seconde}},
      {"quatre equipes completes",
       complete + complete + complete + complete,
       {"A 1", "A 2"},
       {premiere, seconde}},
      {"troisieme incomplete conforme", complete + complete + "FFMM", {"A 1", "A 2"}, {premiere, seconde}},
  };
  for (const auto& c : cas) {
    // Both containers are emptied for each case so that ranks start again at 1, as the expected
    // lists require.
    lignes.clear();
    joueurs.clear();
    club("A", c.sexes);
    // The one player who must end up in sans_club. Leftover members of club "A" would make the
    // list longer than 1.
    ajouter("", "M", 1);
    const auto res = calculer(lignes, DEFAUT);
    std::vector<std::string> noms;
    std::vector<std::vector<int>> rangs;
    for (const auto& e : res.equipes) {
      noms.push_back(e.nom());
      rangs.emplace_back();
      for (const auto& m : e.membres) rangs.back().push_back(m.rang);
    }
    EXPECT_EQ(noms, c.noms) << c.nom;
    EXPECT_EQ(rangs, c.rangs) << c.nom;
    ASSERT_EQ(res.sans_club.size(), 1u) << c.nom;
    // Compares addresses: the result points to the fixture's own player, not to a copy.
    EXPECT_EQ(res.sans_club[0], &joueurs.back()) << c.nom;
  }
}

TEST_F(Clubs, ComposerPrendLesMinimumsPuisLesMeilleurs) {
  club("C", "MMMM?MFF");
  std::vector<Membre> membres;
  for (const auto& l : lignes)
    membres.push_back({l.rang, l.joueur, l.points, {}, std::string(texte(champ(l.joueur->fiche, "Sexe")))});
  // At most 4 players, at least 2 female and 1 male. The minimums take ranks 7 and 8 (F) and rank
  // 1 (M), then the last seat goes to the best one left, rank 2. Ranks 3 to 6 remain, the unknown
  // gender at rank 5 among them.
  auto [pris, reste] = composer(membres, {4, 2, 1});
  std::vector<int> rangs;
  for (const auto& m : pris) rangs.push_back(m.rang);
  EXPECT_EQ(rangs, (std::vector<int>{1, 2, 7, 8}));
  EXPECT_EQ(reste.size(), 4u);
}

TEST_F(Clubs, PenalitesSelonLesReglages) {
  club("Garçons", "MMMMMM", 3);  // 18 points, no female player
  club("Mixte", "FFMM", 1);      // 4 points, conforming though incomplete
  auto res = calculer(lignes, DEFAUT);
  ASSERT_EQ(res.equipes.size(), 2u);
  EXPECT_EQ(res.equipes[0].club, "Mixte");  // "apres": conforming teams first whatever the score
  EXPECT_EQ(res.equipes[1].manque_f, 2);
  // Under "apres" the score stays at 6 x 3 = 18: the missing players cost the team its place, not
  // its points.
  EXPECT_EQ(res.equipes[1].score, 18);

  // Under "points" the malus is taken off once per team, not per missing player: two female
  // players are missing, yet 18 - 1 = 17, still ahead of the 4 points of "Mixte".
  res = calculer(lignes, {6, 2, 2, "points", 1.0, "place"});
  EXPECT_EQ(res.equipes[0].club, "Garçons");
  EXPECT_EQ(res.equipes[0].score, 17);
}

TEST_F(Clubs, ClubsReunisSansCasseNiBlancs) {
  ajouter("Club des Écoles", "F", 1);
  ajouter(" club des écoles ", "M", 1);
  ajouter("CLUB DES ÉCOLES", "M", 1);
  ajouter("", "M", 1);
  ajouter("   ", "F", 1);
  const auto res = calculer(lignes, DEFAUT);
  ASSERT_EQ(res.equipes.size(), 1u);
  // The three spellings differ by outer blanks and by case, accented letters included. The team
  // keeps the spelling of the best placed player, and a club made of blanks counts as no club.
  EXPECT_EQ(res.equipes[0].club, "Club des Écoles");
  EXPECT_EQ(res.equipes[0].membres.size(), 3u);
  EXPECT_EQ(res.sans_club.size(), 2u);
}

TEST_F(Clubs, SansAucunClub) {
  ajouter("", "M", 1);
  const auto res = calculer(lignes, DEFAUT);
  EXPECT_TRUE(res.equipes.empty());
  EXPECT_EQ(res.sans_club.size(), 1u);
}

// Two teams of equal score told apart by places, size, or tie-break sums.
TEST(Classer, EgalitesDeScore) {
  // Total and conformity are the same for all these teams, so only the tie-break rules can
  // separate them. `deps`, when given, needs one list per place. The null player means that
  // classer has to work without reading a card.
  auto equipe = [](const std::string& club, std::vector<int> places, std::vector<std::vector<V>> deps = {}) {
    Equipe e;
    e.club = club;
    for (std::size_t i = 0; i < places.size(); ++i)
      e.membres.push_back({places[i], nullptr, 1.0, deps.empty() ? std::vector<V>{} : deps[i], "F"});
    e.total = 6;
    return e;
  };
  const Reglage place{6, 0, 0, "apres", 1.0, "place"};
  const Reglage somme{6, 0, 0, "apres", 1.0, "departages"};
  const auto age = V(departages::ValeurAffichee{1, "01/01/2000"});
  struct Cas {
    std::string nom;
    std::vector<Equipe> equipes;
    Reglage reglage;
    std::vector<std::string> ordre;
    std::vector<int> rangs;
  };
  // Best place: 1 beats 2 even though A's other places are worse. Full team: the first four places
  // are equal, so the longer list wins. Equal keys share rank 1 and the next team is 3rd. Sums: B
  // has 7 + 4 = 11 against 5 + 5 = 10 and passes A despite A's place 1. Ages give no usable sum,
  // so the places decide and B's 1 wins.
  const std::vector<Cas> cas{
      {"meilleure place",
       {equipe("B", {2, 3, 4, 5, 6, 7}), equipe("A", {1, 8, 9, 15, 20, 22})},
       place,
       {"A", "B"},
       {1, 2}},
      {"equipe complete",
       {equipe("B", {1, 2, 3, 4}), equipe("A", {1, 2, 3, 4, 10, 11})},
       place,
       {"A", "B"},
       {1, 2}},
      {"cles egales",
       {equipe("A", {1, 3}), equipe("B", {1, 3}), equipe("C", {2, 4})},
       place,
       {"A", "B", "C"},
       {1, 1, 3}},
      {"somme des departages",
       {equipe("A", {1, 4}, {{V(5.0)}, {V(5.0)}}), equipe("B", {2, 3}, {{V(7.0)}, {V(4.0)}})},
       somme,
       {"B", "A"},
       {1, 2}},
      {"age sans somme",
       {equipe("A", {2, 3}, {{age}, {age}}), equipe("B", {1, 4}, {{age}, {age}})},
       somme,
       {"B", "A"},
       {1, 2}},
  };
  // Taken by value because classer reorders the teams and writes their ranks in place, while the
  // table is const.
  for (auto c : cas) {
    classer(c.equipes, c.reglage);
    std::vector<std::string> ordre;
    std::vector<int> rangs;
    for (const auto& e : c.equipes) ordre.push_back(e.club), rangs.push_back(e.rang);
    EXPECT_EQ(ordre, c.ordre) << c.nom;
    EXPECT_EQ(rangs, c.rangs) << c.nom;
  }
}

TEST(SommeDepartages, AgeEtValeursManquantes) {
  Equipe e;
  EXPECT_TRUE(_somme_departages(e).empty());
  const auto age = V(departages::ValeurAffichee{7, "01/01/2000"});
  e.membres.push_back({1, nullptr, 1.0, {V(2.5), age, V()}, "F"});
  e.membres.push_back({2, nullptr, 1.0, {V(), age, V(1.0)}, "M"});
  // A missing value adds nothing: 2.5 and 1.0 come from one member each. The age column yields 0,
  // not 7 + 7, but keeps its position so that later sums stay under their own heading.
  EXPECT_EQ(_somme_departages(e), (std::vector<double>{2.5, 0, 1.0}));
}

}  // namespace
}  // namespace qovi::db::club_standings
