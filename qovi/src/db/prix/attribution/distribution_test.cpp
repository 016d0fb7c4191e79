/*
 * Checks the distribution on four players, A to D, ranked in that order with A and C women, and a
 * general line competing with a women's line. The expected lists read "name:amount" in place
 * order, so they show both who wins and which place was handed out first. The last fixture test
 * covers empty input and Elo bands, and a separate test checks the text of a single prize.
 */
#include "prix/attribution/distribution.h"

#include <gtest/gtest.h>

#include "prix/attribution/essai_prix.h"
#include "prix/definition/normalisation.h"

namespace qovi::db::prix {
namespace {

using Textes = std::vector<std::string>;
const EstNc PERSONNE = [](const Joueur&) { return false; };

class Distribution : public ::testing::Test {
 protected:
  Distribution() {
    for (auto [nom, sexe] : {std::pair{"A", "F"}, {"B", "M"}, {"C", "F"}, {"D", "M"}})
      j.ajouter(nom, {{"Sexe", sexe}});
    // Distinct points leave no ties, so the walk through the standings is the same in every test.
    cl = j.classement({{0, 4}, {1, 3}, {2, 2}, {3, 1}});
  }
  // Indices: general 0, the inserted unrated line 1, women 2.
  Objet definition(const std::string& general, const std::string& feminin, bool cumul) {
    return normaliser({{"lignes",
                        {{{"type", "general"}, {"prix", general}},
                         {{"type", "feminin"}, {"prix", feminin}, {"cumul", cumul}}}}});
  }
  std::pair<Gains, NonCumul> distribuer(const Objet& d, const std::set<int>& reserves = {}) {
    // The general line is passed as index 0, which exempts it from `reserves` and makes it
    // non-cumulative.
    return _distribuer(test::actives(d), cl, PERSONNE, {}, reserves, 0);
  }
  test::Joueurs j;
  ClassementPrix cl;
};

TEST_F(Distribution, ExempleDesPlacesParMontantDecroissant) {
  // A takes 200, then the women's 150 skips A, who holds a prize, and B, and goes to C. B takes
  // 100. The women's 80 finds no free woman and closes the line, and the general 50 skips C for D.
  const Objet d = definition("200 / 100 / 50", "150 / 80", false);
  auto [gains, non_cumul] = distribuer(d);
  EXPECT_EQ(test::resume(gains_de(gains, 0)), (Textes{"A:200", "B:100", "D:50"}));
  EXPECT_EQ(test::resume(gains_de(gains, 2)), (Textes{"C:150"}));
  EXPECT_EQ(non_cumul, (NonCumul{{j[0].ref, 0}, {j[1].ref, 0}, {j[2].ref, 2}, {j[3].ref, 0}}));
  EXPECT_EQ(gains.front().first, 0u);  // the global order, general first

  // Reserving C bars her from the women's line but not from the general one, so she takes the 50
  // there.
  auto [reserve, nc2] = distribuer(d, {j[2].ref});
  EXPECT_EQ(test::resume(gains_de(reserve, 0)), (Textes{"A:200", "B:100", "C:50"}));
  EXPECT_TRUE(gains_de(reserve, 2).empty());

  // A cumulative line neither looks at prizes held elsewhere nor records its own, so A and C win
  // in both lines.
  auto [cumul, nc3] = distribuer(definition("200 / 100 / 50", "150 / 80", true));
  EXPECT_EQ(test::resume(gains_de(cumul, 0)), (Textes{"A:200", "B:100", "C:50"}));
  EXPECT_EQ(test::resume(gains_de(cumul, 2)), (Textes{"A:150", "C:80"}));
}

TEST_F(Distribution, MontantsEgauxEtPlacesDansLOrdre) {
  // Special 100 first, then general place 1 (50), then place 2 (100).
  auto [gains, nc] = distribuer(definition("50 / 100", "100", false));
  EXPECT_EQ(test::resume(gains_de(gains, 2)), (Textes{"A:100"}));
  EXPECT_EQ(test::resume(gains_de(gains, 0)), (Textes{"B:50", "C:100"}));
  // Equal amounts: the general place before the special one.
  auto [egaux, nc2] = distribuer(definition("100", "100", false));
  EXPECT_EQ(test::resume(gains_de(egaux, 0)), (Textes{"A:100"}));
  EXPECT_EQ(test::resume(gains_de(egaux, 2)), (Textes{"C:100"}));
}

TEST_F(Distribution, ObjetsEnDernierEtLignesFermees) {
  // The cup counts as 0 and holds back the 10 behind it, so the women's places of 5 go first. The
  // third 5 has no taker.
  auto [gains, nc] = distribuer(definition("coupe / 10", "5 / 5 / 5", false));
  EXPECT_EQ(test::resume(gains_de(gains, 2)), (Textes{"A:5", "C:5"}));  // two women only
  const auto& general = gains_de(gains, 0);
  ASSERT_EQ(general.size(), 2u);
  EXPECT_EQ(general[0].joueur, &j[1]);  // the object of place 1 goes out last, still before place 2
  EXPECT_EQ(general[0].montant, 0);
  EXPECT_EQ(general[0].texte(), "coupe");
  EXPECT_EQ(*general[1].place, 2);
}

TEST_F(Distribution, SansLigneNiCote) {
  auto [rien, nc] = _distribuer({}, cl, PERSONNE, {}, {}, std::nullopt);
  EXPECT_TRUE(rien.empty());
  EXPECT_TRUE(nc.empty());
  const Objet d = normaliser({{"lignes", {{{"type", "elo"}, {"prix", "10"}, {"min", 0}}}}});
  // Without a ratings table each player reaches the band unrated, and a band accepts no unrated
  // player even with a minimum of 0.
  auto [bandes, nc2] = _distribuer(test::actives(d), cl, PERSONNE, {}, {}, std::nullopt);
  EXPECT_TRUE(bandes.front().second.empty());
  const Cotes cotes{{j[3].ref, 1200}};
  auto [avec, nc3] = _distribuer(test::actives(d), cl, PERSONNE, {}, {}, std::nullopt, &cotes);
  EXPECT_EQ(test::resume(avec.front().second), (Textes{"D:10"}));
}

TEST(GainTexte, MontantRecuEtObjetPrevu) {
  const Objet l = Objet::object();
  const Joueur* p = nullptr;
  EXPECT_EQ((Gain{&l, 1, p, Prix(150, "coupe"), 150, ""}).texte(), "150 € + coupe");
  EXPECT_EQ((Gain{&l, 1, p, Prix(12.5), 12.5, ""}).texte(), "12,50 €");
  // The amount received is 0 while 100 was planned: the text follows the former and still names
  // the object.
  EXPECT_EQ((Gain{&l, 1, p, Prix(100, "coupe"), 0, ""}).texte(), "coupe");
  EXPECT_EQ((Gain{&l, 1, p, Prix(100), 0, ""}).texte(), "-");
  EXPECT_EQ((Gain{&l, std::nullopt, p, std::nullopt, 33, ""}).texte(), "33 €");
}

}  // namespace
}  // namespace qovi::db::prix
