/*
 * Checks the awarding on four players, mostly with A and B tied for a general prize of 1000 and
 * 100. B, the only woman, also wins the women's prize, so the amount of that prize decides whether
 * she returns to the general one. The tests vary that amount, add an object or a third tied
 * player, and then cover the ratings, unreadable texts and the two helpers that read the gains.
 */
#include "prix/attribution/attribution.h"

#include <gtest/gtest.h>

#include "prix/attribution/essai_prix.h"
#include "prix/definition/normalisation.h"

namespace qovi::db::prix {
namespace {

using Textes = std::vector<std::string>;

class Attribuer : public ::testing::Test {
 protected:
  // The order of adding fixes the indices used by classement: A 0, B 1, E 2, C 3. Each pair there
  // is an index and a score, so E is absent from cl.
  Attribuer() {
    j.ajouter("A", {{"Sexe", "M"}});
    j.ajouter("B", {{"Sexe", "F"}});
    j.ajouter("E", {{"Club", "X"}});
    j.ajouter("C");
    cl = j.classement({{0, 5}, {1, 5}, {3, 4}});
  }
  Objet definition(const std::string& mode, const std::string& feminin, const std::string& club = "") {
    // Indices: general 0, the inserted unrated line 1, women 2, club 3.
    return normaliser({{"attribution", mode},
                       {"lignes",
                        {{{"type", "general"}, {"prix", "1000 / 100"}},
                         {{"type", "feminin"}, {"prix", feminin}},
                         {{"type", "club"}, {"prix", club}, {"zone", "X"}}}}});
  }
  Textes ligne(const Attribution& a, std::size_t indice) { return test::resume(gains_de(a.gains, indice)); }
  test::Joueurs j;
  // A and B tied on points; E only when a club prize is given.
  ClassementPrix cl;
};

// Without sharing, B keeps the women's 300 although a shared general prize would bring her 550.
TEST_F(Attribuer, ALaPlaceUnSeulCalcul) {
  const Objet d = definition("A la Place", "300");
  const auto a = attribuer(d, cl);
  EXPECT_EQ(ligne(a, 0), (Textes{"A:1000", "C:100"}));
  EXPECT_EQ(ligne(a, 2), (Textes{"B:300"}));
  EXPECT_TRUE(a.alertes.empty());
}

TEST_F(Attribuer, RetourAuGeneralQuandIlRapporteVraiment) {
  // Back at the general prize B shares 1100 with A: 550.
  const std::vector<std::pair<std::string, Textes>> cas{
      {"300", {"A:550", "B:550"}},
      {"549,99", {"A:550", "B:550"}},
      {"550", {"A:1000", "C:100"}},
  };
  for (const auto& [feminin, general] : cas) {
    const Objet d = definition("Partagé", feminin);
    const auto a = attribuer(d, cl);
    EXPECT_EQ(ligne(a, 0), general) << feminin;
    // The women's line must be empty exactly when B has returned to the general prize.
    EXPECT_EQ(ligne(a, 2).empty(), general[1] == "B:550") << feminin;
    EXPECT_TRUE(a.alertes.empty());
  }
}

TEST_F(Attribuer, RetourRefuseQuandIlRetireUnObjet) {
  const Objet d = definition("Partagé", "300 + coupe");
  const auto a = attribuer(d, cl);
  EXPECT_EQ(ligne(a, 0), (Textes{"A:1000", "C:100"}));
  EXPECT_EQ(ligne(a, 2), (Textes{"B:300"}));
  // The money alone would justify the return, 550 against 300, but nobody would then receive the
  // cup.
  EXPECT_EQ(a.alertes,
            (Textes{"À vérifier : B reçoit 300 € ; 550 € au général, mais cela retirerait : coupe (B)"}));
}

// B returns first, for 550 instead of 400. E then gains by returning too, 366.66 against 290, and
// the three-way split of 1100 leaves B below the 400 she gave up.
TEST_F(Attribuer, RetourUlterieurSousLePrixSpecial) {
  const ClassementPrix avec_e = j.classement({{0, 5}, {1, 5}, {2, 5}, {3, 4}});
  const Objet d = definition("Partagé", "400", "290");
  const auto a = attribuer(d, avec_e);
  EXPECT_EQ(ligne(a, 0), (Textes{"A:366,66", "B:366,66", "E:366,66"}));
  EXPECT_TRUE(ligne(a, 2).empty());
  EXPECT_TRUE(ligne(a, 3).empty());
  EXPECT_EQ(a.alertes,
            (Textes{"À vérifier : B reçoit 366,66 € au général, moins que son prix spécial (400 €)"}));
}

TEST_F(Attribuer, SansLigneOuSansCote) {
  EXPECT_TRUE(attribuer(defaut(), cl).gains.empty());
  const Objet bandes = normaliser({{"elo_nc", 1500},
                                   {"lignes",
                                    {{{"type", "general"}, {"prix", ""}},
                                     {{"type", "elo"}, {"prix", "20"}, {"min", 1400}, {"max", 1600}}}}});
  // The band has index 2, after the general line and the inserted one. With no rating function
  // nobody falls into it.
  EXPECT_TRUE(gains_de(attribuer(bandes, cl).gains, 2).empty());
  // Unrated players take the definition's rating in the bands.
  const auto a = attribuer(bandes, cl, [&](const Joueur& x) { return x.ref == j[3].ref; });
  EXPECT_EQ(ligne(a, 2), (Textes{"C:20"}));
  // With 1450 for everyone, the single prize goes to A, first in the ranking.
  const auto b = attribuer(bandes, cl, {}, {}, [](const Joueur&) { return std::optional<long long>(1450); });
  EXPECT_EQ(ligne(b, 2), (Textes{"A:20"}));
}

TEST_F(Attribuer, TexteIllisibleEchoue) {
  // The place between the two slashes is empty.
  EXPECT_THROW(attribuer(definition("A la Place", "10 / / 5"), cl), ErreurTextePrix);
}

TEST(Objets, EnsembleDesPaires) {
  test::Joueurs j;
  j.ajouter("A");
  const Objet l = Objet::object();
  Gains g{{0, {{&l, 1, &j[0], Prix(10, "coupe"), 10, ""}}},
          {3, {{&l, 1, &j[0], Prix(std::nullopt, "coupe"), 0, ""}}}};
  EXPECT_EQ(_objets(g), (std::set<std::pair<int, std::string>>{{j[0].ref, "coupe"}}));
  EXPECT_EQ(_recu(g, j[0].ref), 10);
  EXPECT_EQ(_recu(g, 99), 0);
}

}  // namespace
}  // namespace qovi::db::prix
