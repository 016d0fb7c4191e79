// The system of a tournament, where it is kept, and the readable scales.
#include "acceleration/acceleration.h"

#include <gtest/gtest.h>

#include "acceleration/test_tournoi.h"
#include "reference/complement.h"

namespace qovi::db::acceleration {
namespace {

using Textes = std::vector<std::string>;

// Group B lists its lines from the highest demand to the lowest because the first true line wins.
// Over 9 rounds, a real score of 4.5 gives 2 points, 1.5 to 4 gives 1.5 and less gives 1; rounds 8
// and 9 give none. "base2" makes the system ask for two Elo limits.
Json definition_exemple(const std::string& nom = "Open rapide") {
  return custom_acceleration::vers_dict(
      nom, {"A ; elo >= base1", "B ; elo >= base2", "C"},
      {"A ; ronde = 1-2 ; 1", "B ; sr >= R/2 ; 2", "B ; sr >= 1.5 ; 1.5", "B ; 1"}, 2);
}

// Two sources feed the choice of a system: info changes the INFO map in memory, cote writes to the
// side file on disk. The reference t is bound to e, so e has to be declared first.
class Systeme_ : public ::testing::Test {
 protected:
  test::TournoiDEssai e{9};
  Tournoi& t = *e.t;
  // Genre is rewritten on every call, so a test that set "ToutesRondes" is back to an empty Genre
  // at its next call without the second argument.
  void info(const std::string& pairing, const std::string& genre = "") {
    t.info["Pairing"] = pairing;
    t.info["Genre"] = genre;
  }
  void cote(const complement::Valeurs& v) { complement::ecrire(t.path(), v); }
};

// The code is trimmed before it is looked up. Its label differs from it, and the one Elo limit it
// needs is what makes par_rang_de false.
TEST_F(Systeme_, CodeDansPairing) {
  info(" HaleySoft ");
  EXPECT_EQ(systeme(t), "HaleySoft");
  EXPECT_EQ(libelle(t), "Haley dégressif");
  EXPECT_EQ(noms_groupes(t), (Textes{"haut", "bas"}));
  EXPECT_EQ(nb_bases_de(t), 1);
  EXPECT_FALSE(par_rang_de(t));
}

// The side file is consulted when Pairing is "Standard", blank or absent. A real code in Pairing
// wins over it, as "Nicois" does here over the stored "Baku".
TEST_F(Systeme_, CodeDuFichierAnnexe) {
  cote({{"acceleration", "Baku"}});
  for (std::string p : {"Standard", "", "  "}) {
    info(p);
    EXPECT_EQ(pairing(t), "Baku") << p;
    EXPECT_EQ(systeme(t), "Baku");
    EXPECT_EQ(noms_groupes(t), (Textes{"GA", "GB"}));
    EXPECT_EQ(nb_bases_de(t), 0);
    EXPECT_TRUE(par_rang_de(t));
  }
  t.info.erase("Pairing");
  EXPECT_EQ(systeme(t), "Baku");
  info("Nicois");
  EXPECT_EQ(systeme(t), "Nicois");
  // The settings dialog's own values are read instead of the tournament's.
  EXPECT_EQ(pairing(t, Info{{"Pairing", "SAD"}}), "SAD");
  EXPECT_EQ(pairing(t, Info{}), "Baku");
  // A file that is not open: its path and its INFO map.
  EXPECT_EQ(pairing(t.path(), Info{{"Pairing", " Standard "}}), "Baku");
  EXPECT_EQ(pairing(t.path(), Info{{"Pairing", "Haley"}}), "Haley");
  // With no side file beside the path, the value of Pairing comes back unchanged.
  EXPECT_EQ(pairing(t.path().parent_path() / "absent.dade", Info{{"Pairing", "Standard"}}), "Standard");
}

TEST_F(Systeme_, PasDeSysteme) {
  // "Haley" belongs in Pairing, so finding it in the side file has no effect, whereas "Baku" is
  // honoured there.
  cote({{"acceleration", "Haley"}});
  info("Standard");
  EXPECT_EQ(pairing(t), "Standard");
  EXPECT_EQ(systeme(t), std::nullopt);
  EXPECT_EQ(libelle(t), "");
  EXPECT_TRUE(noms_groupes(t).empty());
  EXPECT_EQ(nb_bases_de(t), 0);
  // Without a system no Elo limit is asked for, so this answers true; it can't serve to tell
  // whether a system is in use.
  EXPECT_TRUE(par_rang_de(t));
  // A round robin has no acceleration even when Pairing holds a valid code. The next two cases are
  // an unknown code and a known one in the wrong case.
  info("SAD", "ToutesRondes");
  EXPECT_EQ(systeme(t), std::nullopt);
  info("Dubov");
  EXPECT_EQ(systeme(t), std::nullopt);
  info("haley");
  EXPECT_EQ(systeme(t), std::nullopt);
}

TEST_F(Systeme_, SystemeDeLArbitre) {
  info("Standard");
  enregistrer_systeme(t.path(), "Perso", definition_exemple());
  EXPECT_EQ(systeme(t), "Perso");
  EXPECT_EQ(libelle(t), "Open rapide");
  EXPECT_EQ(noms_groupes(t), (Textes{"A", "B", "C"}));
  EXPECT_EQ(nb_bases_de(t), 2);

  enregistrer_systeme(t.path(), "Perso", definition_exemple(""));
  // An empty name is allowed in a definition, and a general label then stands in for it.
  EXPECT_EQ(libelle(t), "système de l'arbitre");

  // A definition that no longer reads: no acceleration, no message.
  Json fautive = definition_exemple();
  // Group X isn't among the groups, so this one line makes the whole definition unreadable. Saving
  // accepts it all the same: the check takes place on reading, and systeme then answers as if
  // nothing were chosen.
  fautive["points"].push_back("X ; 1");
  enregistrer_systeme(t.path(), "Perso", fautive);
  EXPECT_EQ(systeme(t), std::nullopt);
  EXPECT_EQ(libelle(t), "");
  EXPECT_TRUE(points_fictifs(t, 1).empty());

  // A text where an object is expected counts as no definition, and so does a missing key below.
  cote({{"custom_acceleration", "A ; 1"}});
  EXPECT_EQ(definition_perso(t), std::nullopt);
  complement::retirer(t.path(), "custom_acceleration");
  EXPECT_EQ(systeme(t), std::nullopt);
}

// The unrelated key "autre" has to outlive each change of system, since the side file holds more
// than the acceleration.
TEST_F(Systeme_, EnregistrerSysteme) {
  cote({{"autre", 1}});
  enregistrer_systeme(t.path(), "Perso", definition_exemple());
  // Without a definition the stored one stays.
  enregistrer_systeme(t.path(), "Perso");
  auto c = complement::lire(t.path());
  EXPECT_EQ(c["acceleration"], "Perso");
  EXPECT_EQ(c["custom_acceleration"], definition_exemple());

  enregistrer_systeme(t.path(), "Baku");
  c = complement::lire(t.path());
  EXPECT_EQ(c["acceleration"], "Baku");
  // Leaving "Perso" for another code drops the stored definition, so going back to it later needs
  // a new one.
  EXPECT_FALSE(c.contains("custom_acceleration"));

  for (std::string code : {"SAD", "Standard", ""}) {
    // The definition is saved again on each turn so that every code in the list has both keys to
    // remove.
    enregistrer_systeme(t.path(), "Perso", definition_exemple());
    enregistrer_systeme(t.path(), code);
    c = complement::lire(t.path());
    EXPECT_FALSE(c.contains("acceleration")) << code;
    EXPECT_FALSE(c.contains("custom_acceleration")) << code;
    EXPECT_EQ(c["autre"], 1);
  }
  // Before the tournament file exists.
  auto neuf = e.dossier / "neuf.dade";
  enregistrer_systeme(neuf, "Baku");
  EXPECT_EQ(complement::lire(neuf)["acceleration"], "Baku");
}

// SAD stops two rounds before the end and Nicois three, with 0 as the floor for short tournaments.
// Haley and HaleySoft answer 2 whatever the number of rounds, even 0. Baku covers half the rounds,
// rounded up.
TEST(Tables, DerniereRondeEtBaku) {
  const std::tuple<std::string, int, int> cas[] = {
      {"SAD", 9, 7},    {"SAD", 2, 0},   {"SAD", 1, 0},   {"Nicois", 9, 6},
      {"Nicois", 3, 0}, {"Haley", 0, 2}, {"Haley", 9, 2}, {"HaleySoft", 1, 2},
      {"Baku", 9, 5},   {"Baku", 1, 1},  {"Baku", 0, 0},
  };
  for (const auto& [code, rondes, attendu] : cas)
    EXPECT_EQ(derniere_ronde(code, rondes), attendu) << code << rondes;
  // Each case gives the rounds, those worth a full point, then the last accelerated one. Both
  // halvings round up: 9 rounds give 5 accelerated, of which 3 are worth a full point and 2 half a
  // point.
  const std::tuple<int, int, int> baku[] = {{9, 3, 5}, {8, 2, 4}, {7, 2, 4}, {5, 2, 3}, {2, 1, 1}};
  for (const auto& [r, un, acc] : baku) EXPECT_EQ(_rondes_baku(r), std::pair(un, acc)) << r;
  const std::pair<std::string, int> bases_[] = {
      {"Haley", 1}, {"HaleySoft", 1}, {"SAD", 2}, {"Nicois", 2}, {"Baku", 0}};
  for (const auto& [code, n] : bases_) EXPECT_EQ(nb_bases(code), n) << code;
  // The tables know the built-in codes only. A caller that may hold "Perso" has to branch before
  // asking them.
  EXPECT_THROW(nb_bases("Perso"), std::out_of_range);
  EXPECT_THROW(derniere_ronde("Perso", 9), std::out_of_range);
}

TEST(Descriptions, Morceaux) {
  // Only exactly one half gets the fraction sign; 2.5 and 0.25 are written with a decimal comma.
  const std::pair<double, std::string> nombres[] = {{0.5, "½"},   {2.5, "2,5"}, {3.0, "3"}, {0.25, "0,25"},
                                                    {1.5, "1,5"}, {1, "1"},     {0, "0"}};
  for (const auto& [v, t] : nombres) EXPECT_EQ(_pf_texte(v), t) << v;
  EXPECT_EQ(_rondes(1, 1), "ronde 1");
  EXPECT_EQ(_rondes(1, 2), "rondes 1 et 2");
  EXPECT_EQ(_rondes(1, 3), "rondes 1 à 3");
  EXPECT_EQ(_rondes(4, 5), "rondes 4 et 5");
  EXPECT_EQ(_texte_condition({"ronde", "<=", std::string("ceil(R/2)")}), "ronde <= ceil(moitié des rondes)");
  // The limit keeps the arbiter's own spelling, so the point in 1.5 stays, unlike in numbers that
  // pass through _pf_texte.
  EXPECT_EQ(_texte_condition({"sr", ">=", std::string("1.5")}), "score réel >= 1.5");
  EXPECT_EQ(_texte_condition({"ronde", "entre", std::pair{1, 2}}), "rondes 1 et 2");
}

// With 0 rounds, the parts that depend on the length are left out: the threshold at half the
// rounds and the closing "jusqu'à la ronde". With 8 rounds that threshold is 4, and it is still
// written when it equals the fixed one, as for Nicois C. Baku names its half-point rounds only if
// there are any: 5 rounds leave round 3 alone, 2 rounds leave none.
TEST(Descriptions, SystemesIntegres) {
  const std::tuple<std::string, std::string, int, std::string> cas[] = {
      {"Haley", "haut", 9, "rondes 1 et 2 : 1 point fictif"},
      {"Haley", "bas", 9, ""},
      {"HaleySoft", "haut", 9, "rondes 1 et 2 : 1 point fictif"},
      {"HaleySoft", "bas", 9, "ronde 2 : ½ point fictif"},
      {"SAD", "A", 9, "2 points fictifs - jusqu'à la ronde 7"},
      {"SAD", "B", 9,
       "1 point fictif ; 1,5 dès 1,5 point réel ; 2 dès 3 ou dès 4,5 (moitié des rondes) - jusqu'à la ronde "
       "7"},
      {"SAD", "C", 9,
       "0 point fictif ; ½ dès 1,5 point réel ; 1 dès 3 ; 1,5 dès 4,5 ; 2 dès 6 ou dès 4,5 (moitié des "
       "rondes) - jusqu'à la ronde 7"},
      {"Nicois", "A", 9, "2 points fictifs - jusqu'à la ronde 6"},
      {"Nicois", "B", 9,
       "1 point fictif ; 1,5 dès 1,5 point réel ; 2 dès 2,5 ou dès 4,5 (moitié des rondes) - jusqu'à la "
       "ronde 6"},
      {"Nicois", "C", 9,
       "0 point fictif ; ½ dès 1 point réel ; 1 dès 2 ; 1,5 dès 3 ; 2 dès 4 ou dès 4,5 (moitié des rondes) - "
       "jusqu'à la ronde 6"},
      {"Baku", "GA", 9, "rondes 1 à 3 : 1 point fictif ; rondes 4 et 5 : ½ point fictif"},
      {"Baku", "GB", 9, ""},
      {"SAD", "B", 0, "1 point fictif ; 1,5 dès 1,5 point réel ; 2 dès 3"},
      {"SAD", "A", 0, "2 points fictifs"},
      {"SAD", "B", 8,
       "1 point fictif ; 1,5 dès 1,5 point réel ; 2 dès 3 ou dès 4 (moitié des rondes) - jusqu'à la ronde 6"},
      {"Nicois", "C", 8,
       "0 point fictif ; ½ dès 1 point réel ; 1 dès 2 ; 1,5 dès 3 ; 2 dès 4 ou dès 4 (moitié des rondes) - "
       "jusqu'à la ronde 5"},
      {"Baku", "GA", 8, "rondes 1 et 2 : 1 point fictif ; rondes 3 et 4 : ½ point fictif"},
      {"Baku", "GA", 5, "rondes 1 et 2 : 1 point fictif ; ronde 3 : ½ point fictif"},
      {"Baku", "GA", 2, "ronde 1 : 1 point fictif"},
      {"HaleySoft", "bas", 0, "ronde 2 : ½ point fictif"},
  };
  for (const auto& [code, g, r, texte] : cas) EXPECT_EQ(description(code, g, r), texte) << code << g << r;
  EXPECT_EQ(_texte_seuils("Nicois", "B"), "1 point fictif ; 1,5 dès 1,5 point réel ; 2 dès 2,5");
  // A group that the built-in system doesn't have raises an error here, while description_de
  // answers an empty text for an arbiter's system.
  EXPECT_THROW(description("Haley", "A", 9), std::out_of_range);
}

TEST_F(Systeme_, DescriptionDUnSystemeDeLArbitre) {
  info("Standard");
  Json d = custom_acceleration::vers_dict("", {"A", "B", "C", "D"},
                                          {"A ; ronde = 1-2 ; 1", "B ; sr >= R/2 ; 2", "B ; sr >= 1.5 ; 1.5",
                                           "B ; 1", "C ; 0", "D ; ronde <= 2 ; 2"},
                                          2);
  enregistrer_systeme(t.path(), "Perso", d);
  // The parts follow the order of the points lines, which is also the order in which they are
  // tried, and the rounds without points close the text.
  EXPECT_EQ(description_de(t, "B"),
            "score réel >= moitié des rondes : 2 point fictif ; score réel >= 1.5 : 1,5 point fictif ; 1 "
            "point fictif ; aucun dans les 2 dernières rondes");
  EXPECT_EQ(description_de(t, "A"), "rondes 1 et 2 : 1 point fictif ; aucun dans les 2 dernières rondes");
  // The one line of group C is worth 0, so the whole text is empty, without even the closing words
  // on the last rounds.
  EXPECT_EQ(description_de(t, "C"), "");
  EXPECT_EQ(description_de(t, "Z"), "");
  EXPECT_EQ(description_de(t, "D"), "ronde <= 2 : 2 point fictif ; aucun dans les 2 dernières rondes");
  // The definition is still in the side file, but a code in Pairing takes precedence, so the
  // built-in description comes back.
  info("SAD");
  EXPECT_EQ(description_de(t, "A"), "2 points fictifs - jusqu'à la ronde 7");
}

}  // namespace
}  // namespace qovi::db::acceleration
