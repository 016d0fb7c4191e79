/*
 * Checks the Dade conversion in both directions: the amounts cut from a text, the names and order
 * of the variables, what is dropped or blanked on the way out, and what is filled in on the way
 * back. Definitions are built from short lines and passed through normaliser, then the results are
 * looked up by name. The central check is a round trip that must give back an equal definition,
 * which works because its sample holds nothing that the variables cannot carry.
 */
#include "prix/definition/dade.h"

#include <gtest/gtest.h>

#include "prix/definition/normalisation.h"

namespace qovi::db::prix {
namespace {

using Textes = std::vector<std::string>;

// Sorting by name loses Dade's order, so the test of the order reads the list itself.
std::map<std::string, std::string> en_map(const VariablesDade& v) { return {v.begin(), v.end()}; }

// The extra members are merged last and would replace "type" or "prix" if they named them. What is
// left out here, such as "cumul", is filled in by normaliser.
Objet ligne(const std::string& type, const std::string& prix, Objet plus = Objet::object()) {
  Objet l = {{"type", type}, {"prix", prix}};
  l.update(plus);
  return l;
}

// The full definition that the variables can hold: 20 general places, 3 special, 10 bands.
Objet complete() {
  // The lines stand in the order in which depuis_dade adds them, because the round trip compares
  // arrays and so the order too.
  Objet lignes = Objet::array({ligne("general",
                                     "500 / 400 / 300 / 250 / 200 / 180 / 160 / 140 / 120 / 100 / "
                                     "90 / 80 / 70 / 60 / 50 / 45 / 40 / 35 / 30 / 25,50"),
                               ligne("feminin", "100 / 60 / 40", {{"cumul", true}}),
                               ligne("pays", "90 / 50 / 30", {{"zone", "FRA"}, {"cumul", true}}),
                               ligne("ligue", "80 / 40 / 20", {{"zone", "IDF"}, {"cumul", true}}),
                               ligne("club", "70 / 35 / 15", {{"zone", "Cercle X"}, {"cumul", true}}),
                               ligne("nc", "60 / 30 / 10")});
  // Band 0 gives "50 / 20 / 10" from 1000 to 1099, and band 9 gives "59 / 20 / 10" from 1900 to
  // 1999.
  for (int i = 0; i < 10; ++i)
    lignes.push_back(ligne("elo", std::to_string(50 + i) + " / 20 / 10",
                           {{"min", 1000 + 100 * i}, {"max", 1099 + 100 * i}}));
  // S50 and U08 stay blank: no variable carries their prizes, so a value here would break the
  // round trip.
  for (auto [cat, p] : {std::pair{"S65", "39 / 19 / 9"},
                        {"S50", ""},
                        {"U20", "45"},
                        {"U18", "44"},
                        {"U16", "43"},
                        {"U14", "42"},
                        {"U12", "41 / 21"},
                        {"U10", "40"},
                        {"U08", ""}})
    lignes.push_back(ligne("categorie", p, {{"cat", cat}}));
  return normaliser({{"attribution", "Hort"}, {"lignes", lignes}});
}

TEST(Montants, PlacesEtObjets) {
  // "5x30" fills places 3 to 7. The cup in place 8 has no amount and reads like the empty places
  // after it, and the cup added to the 200 leaves no trace.
  EXPECT_EQ(_montants("200 + coupe / 100 / 5x30 / coupe", 20),
            (Textes{"200", "100", "30", "30", "30", "30", "30", "", "", "",
                    "",    "",    "",   "",   "",   "",   "",   "", "", ""}));
  EXPECT_EQ(_montants("200 + coupe / 100 / 5x30 / coupe", 3), (Textes{"200", "100", "30"}));
  // A decimal point is accepted on input, but the amount is written with a comma and two decimals.
  EXPECT_EQ(_montants("12.5", 3), (Textes{"12,50", "", ""}));
  EXPECT_EQ(_montants("", 3), (Textes{"", "", ""}));
  // One unreadable part empties the whole text, including the 50 before it.
  EXPECT_EQ(_montants("50 / 2e prix", 3), (Textes{"", "", ""}));
  // The zero is blanked but still holds its place, so the 10 stays second.
  EXPECT_EQ(_montants("0 / 10", 3), (Textes{"", "10", ""}));
}

TEST(VersDade, CentTreizeVariablesDansLOrdreFixe) {
  const auto v = vers_dade(defaut());
  // The sum is 1 attribution, 20 general places, 12 names with 3 places, 10 bands with 5 values
  // and 6 closing variables: 1 + 20 + 36 + 50 + 6 = 113. It is an ASSERT, so a wrong size ends the
  // test here.
  ASSERT_EQ(v.size(), 113u);
  Textes noms;
  for (const auto& [nom, valeur] : v) noms.push_back(nom);
  Textes attendu{"PrixAttribution"};
  for (int k = 1; k <= 20; ++k) attendu.push_back("Prix" + std::to_string(k));
  for (std::string n : {"Feminin", "NC", "Francais", "Ligue", "Club", "Junior", "Cadet", "Minime", "Benjamin",
                        "Pupille", "Poussin", "Veteran"})
    for (int k = 1; k <= 3; ++k) attendu.push_back("Prix" + n + std::to_string(k));
  for (int i = 1; i <= 10; ++i) {
    const std::string b = "PrixElo" + std::to_string(i);
    for (std::string s : {"Mini", "Maxi", "1", "2", "3"}) attendu.push_back(b + s);
  }
  for (std::string n : {"PrixLigueChoisie", "PrixClubChoisi", "PrixSpeciauxCumul", "PrixEloCumul",
                        "PrixCatCumul", "PrixCatInferieur"})
    attendu.push_back(n);
  EXPECT_EQ(noms, attendu);
  const auto m = en_map(v);
  EXPECT_EQ(m.at("PrixAttribution"), "A la Place");
  EXPECT_EQ(m.at("PrixSpeciauxCumul"), "Non Cumulables");
  EXPECT_EQ(m.at("PrixEloCumul"), "Non Cumulables");
  EXPECT_EQ(m.at("PrixCatCumul"), "Non Cumulables");
  EXPECT_EQ(m.at("PrixCatInferieur"), "NON");
  EXPECT_EQ(m.at("Prix1"), "");
}

TEST(VersDade, AllerRetourDUneDefinitionComplete) {
  const Objet d = complete();
  const auto v = vers_dade(d);
  const auto m = en_map(v);
  EXPECT_EQ(m.at("Prix20"), "25,50");
  // Band 10, place 1: the two numbers are run together in the name.
  EXPECT_EQ(m.at("PrixElo101"), "59");
  EXPECT_EQ(m.at("PrixElo10Maxi"), "1999");
  EXPECT_EQ(m.at("PrixSpeciauxCumul"), "Cumulables");
  EXPECT_EQ(m.at("PrixLigueChoisie"), "IDF");
  // Both sides are normalised, so plain equality is enough.
  EXPECT_EQ(depuis_dade(m), d);
}

TEST(VersDade, CasLimites) {
  Objet d = complete();
  // Twenty-five places of 10 against twenty variables: the last five are cut without an error.
  d["lignes"][0]["prix"] = "25x10";
  // Set after normalisation, which works because vers_dade reads the key directly.
  d["elo_nc"] = 1200;
  auto m = en_map(vers_dade(d));
  EXPECT_EQ(m.at("Prix20"), "10");
  EXPECT_EQ(m.at("PrixNC1"), "");  // unrated players count in the bands

  // U12 reaches down to U08 and so switches U10 off: its 20 must not appear under "PrixPoussin1".
  // The Belgian line comes first to show that the French one is found by its zone and not by its
  // position.
  Objet e = normaliser(
      {{"lignes",
        {ligne("categorie", "30", {{"cat", "U12"}, {"etendue", "U08"}}),
         ligne("categorie", "20", {{"cat", "U10"}}), ligne("pays", "15", {{"zone", "BEL"}, {"cumul", true}}),
         ligne("pays", "10", {{"zone", "FRA"}, {"cumul", true}}),
         ligne("comite", "5", {{"zone", "67 - Bas-Rhin"}}), ligne("elo", "7")}}});
  m = en_map(vers_dade(e));
  EXPECT_EQ(m.at("PrixPupille1"), "30");
  EXPECT_EQ(m.at("PrixPoussin1"), "");
  EXPECT_EQ(m.at("PrixCatInferieur"), "OUI");
  EXPECT_EQ(m.at("PrixFrancais1"), "10");
  EXPECT_EQ(m.at("PrixSpeciauxCumul"), "Non Cumulables");  // the committee line counts
  EXPECT_EQ(m.at("PrixElo1Mini"), "");
  EXPECT_EQ(m.at("PrixElo11"), "7");
  EXPECT_EQ(m.at("PrixElo2Mini"), "");

  // Seniors spread upwards in age, and that does not set the flag for lower categories.
  const Objet s50 =
      normaliser({{"lignes", {ligne("categorie", "30", {{"cat", "S50"}, {"etendue", "S65"}})}}});
  EXPECT_EQ(en_map(vers_dade(s50)).at("PrixCatInferieur"), "NON");
  // The definition is passed without normaliser, which would have added the general line whose
  // absence throws.
  EXPECT_THROW(vers_dade({{"attribution", "Hort"}, {"lignes", Objet::array()}}), std::out_of_range);
}

TEST(VersDade, DouzeTranches) {
  Objet lignes = Objet::array();
  // Twelve bands for ten slots: the prize 10 lands in band 10, while 11 and 12 are dropped.
  // "PrixElo111" would be place 1 of band 11.
  for (int i = 0; i < 12; ++i) lignes.push_back(ligne("elo", std::to_string(i + 1), {{"min", i}}));
  const auto m = en_map(vers_dade(normaliser({{"lignes", lignes}})));
  EXPECT_EQ(m.at("PrixElo101"), "10");
  EXPECT_EQ(m.count("PrixElo111"), 0u);
}

TEST(DepuisDade, CasLimites) {
  EXPECT_EQ(depuis_dade({}), normaliser(defaut()));
  // The missing "Prix2" closes up, and the spaces around the 50 are trimmed.
  const auto d = depuis_dade({{"Prix1", "200"}, {"Prix3", " 50 "}, {"PrixAttribution", "A la place"}});
  EXPECT_EQ(d["lignes"][0]["prix"], "200 / 50");
  EXPECT_EQ(d["attribution"], "A la Place");
  EXPECT_EQ(depuis_dade({{"PrixAttribution", "Partage"}})["attribution"], "A la Place");

  // Band 2 has a bound but no amount and must vanish. Band 3 stays with an unreadable upper bound,
  // and the club has a prize but no chosen name.
  const auto e = depuis_dade({{"PrixElo2Mini", "1600"},
                              {"PrixElo3Mini", "1700"},
                              {"PrixElo3Maxi", "x"},
                              {"PrixElo31", "30"},
                              {"PrixClub1", "50"},
                              {"PrixSpeciauxCumul", "Cumulables"},
                              {"PrixEloCumul", "Non Cumulables"},
                              {"PrixNC1", "20"},
                              {"PrixFeminin2", "15"}});
  std::vector<Objet> bandes, clubs, nc, feminin;
  for (const auto& l : e["lignes"]) {
    if (l["type"] == "elo") bandes.push_back(l);
    if (l["type"] == "club") clubs.push_back(l);
    if (l["type"] == "nc") nc.push_back(l);
    if (l["type"] == "feminin") feminin.push_back(l);
  }
  ASSERT_EQ(bandes.size(), 1u);
  EXPECT_EQ(bandes[0]["min"], 1700);
  EXPECT_TRUE(bandes[0]["max"].is_null());
  ASSERT_EQ(clubs.size(), 1u);
  EXPECT_EQ(clubs[0]["zone"], "");
  ASSERT_EQ(nc.size(), 1u);
  EXPECT_EQ(nc[0]["prix"], "20");
  // The special flag was "Cumulables", but "nc" follows the Elo flag, which was not.
  EXPECT_EQ(nc[0]["cumul"], false);
  ASSERT_EQ(feminin.size(), 1u);
  EXPECT_EQ(feminin[0]["cumul"], true);
  EXPECT_EQ(feminin[0]["prix"], "15");
}

}  // namespace
}  // namespace qovi::db::prix
