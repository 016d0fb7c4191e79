// The comparison of pairings on plain data: line order by points then pairing number with the bye last,
// reference colours from the first source, cells, minorities, pairwise differences and groups.
#include "engine_comparison/modele/comparaison.h"

#include <gtest/gtest.h>

#include <memory>

#include "fichier/stockage/schema.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::forms::comparaison {
namespace {

using db::EXEMPT_REF;

// Eight players, pairing numbers in the order of addition; after round 1: 1 point for players 0 and 5,
// ½ for 2, 3, 6 and 7, 0 for 1 and 4.
class Modele : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto chemin = dossier / "Essai.dade";
    db::creer_tournoi(chemin, {{"Nom", "Essai"}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}});
    t = std::make_unique<db::Tournoi>(chemin);
    for (int i = 0; i < 8; ++i)
      refs.push_back(t->ajouter_joueur({{"Nom", "J" + std::to_string(i)},
                                        {"Prenom", std::string("P")},
                                        {"Elo", std::int64_t{2400 - 10 * i}}}));
    jouer(0, 4, 3);
    jouer(1, 5, 1);
    jouer(2, 6, 2);
    jouer(3, 7, 2);
  }
  void jouer(int blanc, int noir, int code) {
    t->apparier(1, r(blanc), r(noir));
    t->set_resultat(1, r(blanc), code);
  }
  int r(int i) const { return refs.at(static_cast<std::size_t>(i)); }
  PaireRefs p(int blanc, int noir) const { return {r(blanc), noir < 0 ? EXEMPT_REF : r(noir)}; }

  db::test::DossierTemporaire dossier;
  std::unique_ptr<db::Tournoi> t;
  std::vector<int> refs;
};

TEST_F(Modele, LignesParPointsPuisNumeroEtExemptALaFin) {
  const Sources sources = {
      {"A", Paires{p(0, -1), p(6, 3), p(2, 1), p(5, 4)}},
      {"casse", std::string("Programme introuvable : x")},
      {"B", Paires{p(3, 6), p(7, 0), p(2, 1)}},
  };
  const auto lignes = _lignes(*t, 2, sources);
  std::vector<PaireRefs> refs_lignes;
  for (const auto& l : lignes) refs_lignes.push_back(l.ref);
  // 1 point (numbers 1 then 5), ½ point (numbers 2 then 4), then the bye of a 1-point player.
  EXPECT_EQ(refs_lignes, (std::vector<PaireRefs>{p(7, 0), p(5, 4), p(2, 1), p(6, 3), p(0, -1)}));
  EXPECT_EQ(lignes[3].cle, cle(p(3, 6)));
  EXPECT_EQ(_case(std::get<Paires>(sources[2].second), lignes[3].cle, lignes[3].ref), INVERSE);
  EXPECT_EQ(_case(std::get<Paires>(sources[0].second), lignes[3].cle, lignes[3].ref), MEME);
  EXPECT_EQ(_case(std::get<Paires>(sources[2].second), lignes[4].cle, lignes[4].ref), "");
  EXPECT_EQ(_case(std::get<Paires>(sources[0].second), lignes[4].cle, lignes[4].ref), MEME);
}

TEST_F(Modele, SansPaireNiSourceRienDuTout) {
  EXPECT_TRUE(_lignes(*t, 2, {}).empty());
  const Sources echecs = {{"A", std::string("x")}, {"B", std::string("y")}};
  EXPECT_TRUE(_lignes(*t, 2, echecs).empty());
  EXPECT_TRUE(groupes_identiques(echecs).empty());
  EXPECT_TRUE(groupes_identiques({}).empty());
}

TEST(Minoritaires, SeulementQuandUneValeurDomine) {
  struct Cas {
    std::vector<std::string> cases;
    std::set<std::size_t> attendu;
  };
  const std::vector<Cas> cas = {
      {{}, {}},
      {{MEME, MEME, MEME}, {}},
      {{MEME, ""}, {}},
      {{MEME, MEME, INVERSE}, {2}},
      {{MEME, INVERSE, ""}, {}},
      {{MEME, MEME, MEME, INVERSE, INVERSE}, {3, 4}},
      {{MEME, "", ""}, {0}},
  };
  for (const auto& c : cas) EXPECT_EQ(minoritaires(c.cases), c.attendu) << c.cases.size();
}

TEST(Ecarts, AbsentesEtCouleursInversees) {
  const Paires a = {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 1}};
  const Paires b = {{11, 10}, {13, 12}, {14, 15}, {16, 18}, {17, 19}, {21, 1}};
  EXPECT_EQ(ecarts(a, b), std::make_pair(3, 2));
  const Paires melange = {{20, 1}, {14, 15}, {10, 11}, {18, 19}, {16, 17}, {12, 13}};
  EXPECT_EQ(ecarts(a, melange), std::make_pair(0, 0));
  EXPECT_EQ(ecarts(melange, a), std::make_pair(0, 0));
  // Not symmetric: a source holding one more game sees nothing missing in the larger one.
  EXPECT_EQ(ecarts({{10, 11}}, a), std::make_pair(0, 0));
  EXPECT_EQ(ecarts(a, {{10, 11}}), std::make_pair(5, 0));
}

TEST(Groupes, MemesPartiesMemesCouleursOrdreIgnore) {
  const Sources sources = {
      {ACTUEL, Paires{{2, 3}, {4, 5}}}, {"INTERNE", Paires{{3, 2}, {4, 5}}}, {"mort", std::string("échec")},
      {"A", Paires{{2, 4}, {3, 5}}},    {"B", Paires{{4, 5}, {3, 2}}},       {"vide", Paires{}},
  };
  EXPECT_EQ(groupes_identiques(sources),
            (std::vector<std::vector<std::string>>{{ACTUEL}, {"INTERNE", "B"}, {"A"}, {"vide"}}));
}

}  // namespace
}  // namespace qovi::forms::comparaison
