/*
 * Checks the sharing from its rounding up to whole awards. The fixture chains the real
 * distribution, the search for tied groups and the sharing over a single general line, so the
 * expected lists show what each player finally receives. Worked examples cover the rounding steps,
 * the three uses of the remainder, the minimum and the cases where nothing is shared. The last
 * test compares the total paid with the pool under many settings.
 */
#include "prix/attribution/partage.h"

#include <gtest/gtest.h>

#include "prix/attribution/essai_prix.h"
#include "prix/definition/normalisation.h"

namespace qovi::db::prix {
namespace {

using Textes = std::vector<std::string>;
const EstNc PERSONNE_NC = [](const Joueur&) { return false; };

// The step 0 means the cent. 285 by tens gives 280, not the nearest ten, and 0.29 must survive its
// binary form, which lies slightly low once divided.
TEST(Arrondir, VersLeBas) {
  const std::vector<std::tuple<double, double, double>> cas{{33.333, 0, 33.33}, {285, 10, 280},
                                                            {0.29, 0, 0.29},    {1.005, 0, 1.00},
                                                            {100.0 / 3, 1, 33}, {56.666, 0, 56.66}};
  for (const auto& [v, pas, attendu] : cas) EXPECT_EQ(_arrondir(v, pas), attendu) << v << " " << pas;
}

// An absent or empty "partage" falls back on the defaults, which is why a bare "Hort" still shows
// its 50 %.
TEST(TexteAttribution, ModeEtReglages) {
  const std::vector<std::pair<Objet, std::string>> cas{
      {{{"attribution", "A la Place"}}, "À la place"},
      {{{"attribution", "Partagé"}}, "Partagé"},
      {{{"attribution", "Partagé"}, {"partage", Objet::object()}}, "Partagé"},
      {{{"attribution", "Partagé"}, {"partage", {{"arrondi", 1}}}}, "Partagé (arrondi à l'euro)"},
      {{{"attribution", "Hort"}}, "Hort (50 % à la place)"},
      {{{"attribution", "Hort"},
        {"partage", {{"taux", 70}, {"arrondi", 10}, {"minimum", 100}, {"reste", "premier"}}}},
       "Hort (70 % à la place, arrondi à la dizaine, minimum 100 €, reste au meilleur ex æquo)"},
      {{{"attribution", "Partagé"}, {"partage", {{"minimum", 12.5}, {"reste", "repartir"}}}},
       "Partagé (minimum 12,50 €, reste réparti dans l'ordre des ex æquo)"},
  };
  for (const auto& [d, texte] : cas) EXPECT_EQ(texte_attribution(d), texte) << d;
  EXPECT_THROW(texte_attribution({{"attribution", "autre"}}), std::out_of_range);
}

// A general line over players tied as the worked examples put them.
class Partage : public ::testing::Test {
 protected:
  Objet definition(const std::string& mode, const std::string& prix, Objet partage) {
    return normaliser(
        {{"attribution", mode}, {"partage", partage}, {"lignes", {{{"type", "general"}, {"prix", prix}}}}});
  }
  // Distribution then sharing of the general line (index 0).
  std::vector<Gain> partager(const Objet& d, const ClassementPrix& cl) {
    // No committees, reservations or ratings are needed, since a general line accepts everyone.
    auto [gains, non_cumul] = _distribuer(test::actives(d), cl, PERSONNE_NC, {}, {}, 0);
    const auto& general = gains_de(gains, 0);
    // `non_cumul` must come from the same distribution, so that the general order matches the
    // places.
    return _partager(general, _groupes_general(general, cl, non_cumul, 0), _reglages_partage(d));
  }
  test::Joueurs j;
};

TEST_F(Partage, ExemplesPartage) {
  for (auto nom : {"A", "B", "C", "D", "E"}) j.ajouter(nom);
  const auto cl = j.classement({{0, 5}, {1, 4}, {2, 4}, {3, 4}, {4, 1}});
  struct Cas {
    Objet partage;
    Textes attendu;
  };
  const std::vector<Cas> cas{
      {{{"arrondi", 1}}, {"A:100", "B:33", "C:33", "D:33"}},
      {{{"arrondi", 1}, {"reste", "premier"}}, {"A:100", "B:34", "C:33", "D:33"}},
      {{{"arrondi", 1}, {"reste", "repartir"}}, {"A:100", "B:34", "C:33", "D:33"}},
      {{{"arrondi", 0}}, {"A:100", "B:33,33", "C:33,33", "D:33,33"}},
      {{{"arrondi", 0}, {"reste", "premier"}}, {"A:100", "B:33,34", "C:33,33", "D:33,33"}},
  };
  for (const auto& c : cas) {
    const auto g = partager(definition("Partagé", "100 / 60 / 40", c.partage), cl);
    EXPECT_EQ(test::resume(g), c.attendu) << c.partage;
    // Three places give four gains, because D shares in the tie.
    ASSERT_EQ(g.size(), 4u);
    EXPECT_FALSE(g[3].place);  // D, beyond the places, has a share without place or prize
    EXPECT_FALSE(g[3].prix);
  }
}

// The pool is 170. By cents each share is 56.66 and the 0.02 left goes to A and B; by tens each is
// 50 and the 20 left lifts A and B to 60.
TEST_F(Partage, RepartirParPas) {
  for (auto nom : {"A", "B", "C"}) j.ajouter(nom);
  const auto cl = j.classement({{0, 3}, {1, 3}, {2, 3}});
  EXPECT_EQ(test::resume(partager(definition("Partagé", "100 / 50 / 20", {{"reste", "repartir"}}), cl)),
            (Textes{"A:56,67", "B:56,67", "C:56,66"}));
  EXPECT_EQ(test::resume(partager(
                definition("Partagé", "100 / 50 / 20", {{"reste", "repartir"}, {"arrondi", 10}}), cl)),
            (Textes{"A:60", "B:60", "C:50"}));
}

TEST_F(Partage, HortAvecMinimum) {
  for (auto nom : {"A", "B", "C"}) j.ajouter(nom);
  const Objet reglages = {{"taux", 70}, {"arrondi", 10}, {"minimum", 100}, {"reste", "premier"}};
  // Of the 500, A keeps 210 and B 140, and the other 150 is split into 75 each. 285 and 215 round
  // down to 280 and 210, and the first player takes the 10 left.
  EXPECT_EQ(test::resume(partager(definition("Hort", "300 / 200", reglages), j.classement({{0, 3}, {1, 3}}))),
            (Textes{"A:290", "B:210"}));

  Objet aucun = reglages;
  aucun["reste"] = "aucun";
  // With three players the lowest share is 40, under the minimum, so C is set aside and A and B
  // share the whole 270. The 10 that rounding leaves stays unpaid.
  const auto g = partager(definition("Hort", "150 + coupe / 100 / 20 + livre", aucun),
                          j.classement({{0, 3}, {1, 3}, {2, 3}}));
  EXPECT_EQ(test::resume(g), (Textes{"A:150", "B:110", "C:0"}));
  EXPECT_EQ(g[2].note, "part sous le minimum de 100 €");
  EXPECT_EQ(g[2].texte(), "livre");  // the dropped player keeps his object
  EXPECT_EQ(g[0].texte(), "150 € + coupe");
}

TEST_F(Partage, Groupes) {
  for (auto nom : {"A", "B", "C", "D"}) j.ajouter(nom);
  // A tie between players without a general place, and a single player: no group.
  const Objet d = definition("Partagé", "100", Objet::object());
  // B and C tie behind the only place, so no group starts there and neither of them appears.
  EXPECT_EQ(test::resume(partager(d, j.classement({{0, 3}, {1, 2}, {2, 2}}))), (Textes{"A:100"}));
  // Places carrying objects only: no group.
  const Objet objets = definition("Partagé", "coupe / livre", Objet::object());
  EXPECT_EQ(test::resume(partager(objets, j.classement({{0, 2}, {1, 2}}))), (Textes{"A:0", "B:0"}));
  // Shrunk to one player: the whole pool rounded down, even under the minimum.
  const Objet seul = definition("Partagé", "50 / 10", {{"minimum", 100}});
  // Two shares of 30 miss the minimum of 100, so B is set aside and A receives the 60.
  EXPECT_EQ(test::resume(partager(seul, j.classement({{0, 2}, {1, 2}}))), (Textes{"A:60", "B:0"}));
}

TEST_F(Partage, LesPartsNeDepassentJamaisLArgent) {
  for (auto nom : {"A", "B", "C", "D", "E", "F", "G"}) j.ajouter(nom);
  // Seven players tie for five places, so two of them have a share without a place.
  const auto cl = j.classement({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}});
  for (std::string reste : {"aucun", "premier", "repartir"})
    for (int arrondi : {0, 1, 10}) {
      const auto g = partager(definition("Hort", "101 / 77,77 / 33,33 / 10,01 / 9,99",
                                         {{"taux", 33}, {"arrondi", arrondi}, {"reste", reste}}),
                              cl);
      double somme = 0;
      for (const auto& x : g) somme += x.montant;
      const double argent = 101 + 77.77 + 33.33 + 10.01 + 9.99;
      if (reste == "aucun") {
        // Rounding down may leave money unpaid but must never pay more than the pool; the
        // tolerance only absorbs the error of adding doubles.
        EXPECT_LE(somme, argent + 1e-9);
      } else {
        // Both other settings must pay out the whole 232.10, whatever the step.
        EXPECT_NEAR(somme, argent, 1e-6) << reste << " " << arrondi;
      }
    }
}

}  // namespace
}  // namespace qovi::db::prix
