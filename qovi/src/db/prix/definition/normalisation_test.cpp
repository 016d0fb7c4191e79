/*
 * Feeds hand-built JSON values to the normalisation functions and compares the rebuilt definition
 * with the expected one, as whole values or as a flat list of line codes. Small helpers build
 * partial category lines and find a line again after it has moved. The cases cover replaced
 * settings, dropped and added lines, reordering and the cumulative flags, then the helper
 * functions on category extents, Elo bounds and new lines. The tests share constants only, so each
 * stands alone.
 */
#include "prix/definition/normalisation.h"

#include <gtest/gtest.h>

namespace qovi::db::prix {
namespace {

using Liste = std::vector<std::string>;

// Flattens the lines into one list, using the category code for category lines and the type for
// the others, so a single comparison checks both which lines exist and their order.
Liste types_et_cats(const Objet& d) {
  Liste r;
  for (const auto& l : d["lignes"])
    r.push_back(l["type"] == "categorie" ? l["cat"].get<std::string>() : l["type"].get<std::string>());
  return r;
}

// Line order of the empty definition: the general and nc lines first, then the nine categories
// from oldest to youngest.
const Liste VIDE{"general", "nc", "S65", "S50", "U20", "U18", "U16", "U14", "U12", "U10", "U08"};

// Leaves out prize, extent and cumul unless `plus` gives them, so normaliser has to fill the gaps.
Objet cat(const std::string& c, const Objet& plus = Objet::object()) {
  Objet l = {{"type", "categorie"}, {"cat", c}};
  l.update(plus);
  return l;
}

// Lines without a category read as "" and are passed over. The reference points into `d`, which
// must outlive it; a category that is not found throws instead of returning a blank line.
const Objet& ligne_cat(const Objet& d, const std::string& c) {
  for (const auto& l : d["lignes"])
    if (l.value("cat", "") == c) return l;
  throw std::out_of_range(c);
}

TEST(Defaut, OnzeLignesEtReglages) {
  const Objet d = defaut();
  EXPECT_EQ(types_et_cats(d), VIDE);
  for (const auto& l : d["lignes"]) EXPECT_EQ(l["prix"], "");
  // Comparing text rather than values also fixes the key order and the integer form of minimum.
  // The cut falls just after the opening bracket of the lines.
  EXPECT_EQ(d.dump().substr(0, 219),
            R"({"attribution":"A la Place","partage":{"taux":50,"arrondi":0,"minimum":0,"reste":"aucun"},)"
            R"("elo_nc":null,"elo_cumul":false,"cat_cumul":false,)"
            R"("ordre":["feminin","pays","ligue","comite","club","elo","categorie"],"lignes":[)");
  // Index 2 is the first category line, after general and nc; its extent starts as its own code.
  EXPECT_EQ(d["lignes"][2].dump(),
            R"({"type":"categorie","prix":"","cumul":false,"cat":"S65","etendue":"S65"})");
}

TEST(Normaliser, ValeursQuiNeSontPasDesDefinitions) {
  for (const Objet& v : {Objet::array({1, 2}), Objet("texte"), Objet()}) EXPECT_EQ(normaliser(v), defaut());
  // An empty object does count as a definition, so its settings are worked out and minimum becomes
  // 0.0, where defaut() holds the integer 0. Only that number type sets the two apart.
  Objet vide = normaliser(Objet::object());
  EXPECT_EQ(types_et_cats(vide), VIDE);
  EXPECT_TRUE(vide["partage"]["minimum"].is_number_float());
  vide["partage"]["minimum"] = 0;
  EXPECT_EQ(vide, defaut());
}

TEST(Normaliser, LignesUniquesEtCategories) {
  // The first general and the first U12 win over their duplicates. S20, the category line without
  // a code, the unknown type and the bare 3 are dropped. General moves to the front, nc is added
  // behind it, and the categories not stored follow at the end in display order.
  const Objet d = normaliser({{"lignes",
                               {{{"type", "feminin"}, {"prix", "50"}},
                                {{"type", "general"}, {"prix", "100"}},
                                {{"type", "general"}, {"prix", "999"}},
                                cat("U12", {{"prix", "10"}}),
                                cat("U12", {{"prix", "20"}}),
                                cat("S20"),
                                {{"type", "categorie"}},
                                {{"type", "inconnu"}},
                                3,
                                {{"type", "ligue"}, {"zone", 67}, {"autre", 1}},
                                {{"type", "pays"}}}}});
  EXPECT_EQ(d["lignes"][0], Objet({{"type", "general"}, {"prix", "100"}}));
  EXPECT_EQ(types_et_cats(d), (Liste{"general", "nc", "feminin", "U12", "ligue", "pays", "S65", "S50", "U20",
                                     "U18", "U16", "U14", "U10", "U08"}));
  EXPECT_EQ(ligne_cat(d, "U12")["prix"], "10");
  // The numeric zone becomes text and the unknown key "autre" disappears; the pays line, stored
  // without a zone, gets an empty one.
  EXPECT_EQ(d["lignes"][4], Objet({{"type", "ligue"}, {"prix", ""}, {"cumul", false}, {"zone", "67"}}));
  EXPECT_EQ(d["lignes"][5]["zone"], "");
}

TEST(Normaliser, NcInsereApresLeGeneral) {
  // No nc line is stored: the one created takes its cumul from the definition's elo_cumul.
  const Objet d = normaliser({{"elo_cumul", true}, {"lignes", {{{"type", "feminin"}}}}});
  EXPECT_EQ(types_et_cats(d)[1], "nc");
  EXPECT_EQ(d["lignes"][1]["cumul"], true);
  EXPECT_EQ(types_et_cats(d)[2], "feminin");
}

TEST(Normaliser, Etendues) {
  // U12 may extend to itself, to a younger category or to "*". An older one (U14), a senior one
  // (S65), null or a number falls back to the line's own code.
  const std::vector<std::pair<Objet, std::string>> cas{{"U14", "U12"}, {nullptr, "U12"}, {"*", "*"},
                                                       {"U08", "U08"}, {"S65", "U12"},   {7, "U12"}};
  for (const auto& [etendue, attendu] : cas) {
    const Objet d = normaliser({{"lignes", {cat("U12", {{"etendue", etendue}})}}});
    EXPECT_EQ(ligne_cat(d, "U12")["etendue"], attendu) << etendue;
  }
}

// Category lines stored youngest first are dealt out again, oldest first, into the places category
// lines already held. Four stood before feminin, so S65, S50, U20 and U18 now do, and feminin
// keeps its place.
TEST(Normaliser, CategoriesStockeesDesPlusJeunesPrennentLOrdreDAffichage) {
  Objet lignes = Objet::array();
  for (std::string c : {"U08", "U10", "U12", "U14"}) lignes.push_back(cat(c));
  lignes.push_back({{"type", "feminin"}});
  for (std::string c : {"U16", "U18", "U20", "S50", "S65"}) lignes.push_back(cat(c));
  EXPECT_EQ(
      types_et_cats(normaliser({{"lignes", lignes}})),
      (Liste{"general", "nc", "S65", "S50", "U20", "U18", "feminin", "U16", "U14", "U12", "U10", "U08"}));
  // Without S50 and S65 the full order differs from the young-first one: nothing moves.
  Objet jeunes = Objet::array();
  // The missing S65 and S50 are appended in that order, while a young-first list would end in S50,
  // S65. The sequence is therefore not recognised as young-first and stays as stored.
  for (std::string c : {"U08", "U10", "U12", "U14", "U16", "U18", "U20"}) jeunes.push_back(cat(c));
  EXPECT_EQ(types_et_cats(normaliser({{"lignes", jeunes}})),
            (Liste{"general", "nc", "U08", "U10", "U12", "U14", "U16", "U18", "U20", "S65", "S50"}));
}

TEST(Normaliser, CumulDesCategoriesLuAvantLeReordonnancement) {
  Objet lignes = Objet::array();
  // CATEGORIES_PRIX runs from the youngest, so index 0 is U08 and index 8 is S65. Their flags
  // disagree on purpose: U08 comes first as stored and gives false, whereas after reordering S65
  // would come first and give true.
  for (auto c : CATEGORIES_PRIX) lignes.push_back(cat(std::string(c)));
  lignes[0]["prix"] = "30";  // U08, not cumulative
  lignes[8]["prix"] = "40";  // S65, cumulative
  lignes[8]["cumul"] = true;
  const Objet d = normaliser({{"lignes", lignes}});
  EXPECT_EQ(d["cat_cumul"], false);
  EXPECT_EQ(types_et_cats(d), VIDE);

  // U10's true comes before U12's false and decides for the whole group, including the category
  // lines that normalisation adds.
  Objet une = {{"lignes", {cat("U10", {{"prix", "5"}, {"cumul", true}}), cat("U12", {{"cumul", false}})}}};
  const Objet e = normaliser(une);
  EXPECT_EQ(e["cat_cumul"], true);
  for (const auto& l : e["lignes"])
    if (l["type"] == "categorie") {
      EXPECT_EQ(l["cumul"], true);
    }
}

TEST(Normaliser, CumulDesTranchesElo) {
  // One flag governs the elo and nc lines together: the first elo line's true spreads to the
  // second and to nc.
  Objet d =
      normaliser({{"lignes", {{{"type", "elo"}, {"cumul", true}}, {{"type", "elo"}}, {{"type", "nc"}}}}});
  EXPECT_EQ(d["elo_cumul"], true);
  for (const auto& l : d["lignes"])
    if (l["type"] == "elo" || l["type"] == "nc") {
      EXPECT_EQ(l["cumul"], true);
    }
  EXPECT_EQ(normaliser({{"lignes", {{{"type", "nc"}, {"cumul", true}}}}})["elo_cumul"], true);
  // An elo_cumul that is present but null counts as false and hides the nc line's flag; the line
  // is consulted only when the key is absent, as in the check above.
  EXPECT_EQ(
      normaliser({{"elo_cumul", nullptr}, {"lignes", {{{"type", "nc"}, {"cumul", true}}}}})["elo_cumul"],
      false);
}

TEST(Normaliser, ReglagesDePartage) {
  struct Cas {
    Objet partage;
    Objet attendu;
  };
  // The rate is cut to a whole number and held within 0 to 100, so 70.9 gives 70 and 150 gives
  // 100. An unreadable rate also discards the minimum of 100 beside it, while an unreadable
  // minimum leaves the rate of 70 alone. An integer 0 in the expected minimum marks the default
  // left in place, 0.0 a minimum that was worked out.
  const std::vector<Cas> cas{
      {{{"taux", 150}}, {{"taux", 100}, {"arrondi", 0}, {"minimum", 0.0}, {"reste", "aucun"}}},
      {{{"taux", -5}}, {{"taux", 0}, {"arrondi", 0}, {"minimum", 0.0}, {"reste", "aucun"}}},
      {{{"taux", 70.9}}, {{"taux", 70}, {"arrondi", 0}, {"minimum", 0.0}, {"reste", "aucun"}}},
      {{{"taux", " 70 "}, {"minimum", " 12.5"}},
       {{"taux", 70}, {"arrondi", 0}, {"minimum", 12.5}, {"reste", "aucun"}}},
      {{{"taux", "abc"}, {"minimum", 100}},
       {{"taux", 50}, {"arrondi", 0}, {"minimum", 0}, {"reste", "aucun"}}},
      {{{"taux", 70}, {"minimum", "abc"}},
       {{"taux", 70}, {"arrondi", 0}, {"minimum", 0}, {"reste", "aucun"}}},
      {{{"minimum", -10}}, {{"taux", 50}, {"arrondi", 0}, {"minimum", 0.0}, {"reste", "aucun"}}},
      {{{"arrondi", 5}, {"reste", "x"}},
       {{"taux", 50}, {"arrondi", 0}, {"minimum", 0.0}, {"reste", "aucun"}}},
      {{{"arrondi", 10}, {"reste", "repartir"}},
       {{"taux", 50}, {"arrondi", 10}, {"minimum", 0.0}, {"reste", "repartir"}}},
  };
  for (const auto& c : cas) {
    const Objet p = normaliser({{"partage", c.partage}})["partage"];
    EXPECT_EQ(p, c.attendu) << c.partage;
    // JSON equality treats 0 and 0.0 as the same number, so the type needs its own check.
    EXPECT_EQ(p["minimum"].is_number_float(), c.attendu["minimum"].is_number_float()) << c.partage;
  }
  // "hort" supplies the sharing settings only when "partage" is absent. A "partage" that is
  // present wins even when it is not an object, which gives the default 50 and not 70.
  EXPECT_EQ(normaliser({{"hort", {{"taux", 70}}}})["partage"]["taux"], 70);
  EXPECT_EQ(normaliser({{"hort", {{"taux", 70}}}, {"partage", {{"taux", 60}}}})["partage"]["taux"], 60);
  EXPECT_EQ(normaliser({{"hort", {{"taux", 70}}}, {"partage", "x"}})["partage"]["taux"], 50);
}

TEST(Normaliser, OrdreEloNcEtTextes) {
  // Repeated and unknown codes leave the order, and the missing ones follow in default order. Elo
  // bounds become numbers, or null when empty, and a numeric prize becomes text.
  const Objet d = normaliser({{"ordre", {"elo", "elo", "x", "categorie"}},
                              {"elo_nc", " 1200 "},
                              {"lignes", {{{"type", "elo"}, {"min", ""}, {"max", "1799"}, {"prix", 200}}}}});
  EXPECT_EQ(d["ordre"], Objet({"elo", "categorie", "feminin", "pays", "ligue", "comite", "club"}));
  EXPECT_EQ(d["elo_nc"], 1200);
  EXPECT_EQ(d["lignes"][2],
            Objet({{"type", "elo"}, {"prix", "200"}, {"cumul", false}, {"min", nullptr}, {"max", 1799}}));
  EXPECT_TRUE(normaliser({{"elo_nc", "abc"}})["elo_nc"].is_null());
  EXPECT_EQ(normaliser({{"attribution", "Hort"}})["attribution"], "Hort");
  // Codes match exactly, case included; this one is unknown and yields the default.
  EXPECT_EQ(normaliser({{"attribution", "a la place"}})["attribution"], "A la Place");
}

TEST(Normaliser, NeChangePasSonArgument) {
  // U14 is not a valid extent for U12, so a correction made in place would show in the comparison.
  const Objet d = {{"lignes", {cat("U12", {{"prix", "10"}, {"etendue", "U14"}})}}};
  const Objet copie = d;
  normaliser(d);
  EXPECT_EQ(d, copie);
}

TEST(Entier, BornesElo) {
  EXPECT_EQ(_entier(" 1500 "), 1500);
  EXPECT_EQ(_entier(1500), 1500);
  EXPECT_EQ(_entier("-3"), -3);
  // A floating 1500.0 is refused although it is whole, and true does not pass for 1.
  for (const Objet& v : {Objet(""), Objet("abc"), Objet(1500.0), Objet(), Objet(true)})
    EXPECT_FALSE(_entier(v)) << v;
}

TEST(Categories, CouvertesChoixEtDesactivees) {
  // Youth categories extend downwards in age and senior ones upwards: "*" on U12 reaches U08, on
  // S50 it reaches S65. An extent in the wrong direction covers the line's own category only.
  const std::vector<std::pair<Objet, Liste>> couvertes{
      {cat("U12", {{"etendue", "U08"}}), {"U08", "U10", "U12"}},
      {cat("U12", {{"etendue", "*"}}), {"U08", "U10", "U12"}},
      {cat("U12", {{"etendue", "U14"}}), {"U12"}},
      {cat("U12"), {"U12"}},
      {cat("S50", {{"etendue", "*"}}), {"S50", "S65"}},
      {cat("S65", {{"etendue", "S50"}}), {"S65"}},
      {cat("U08", {{"etendue", "*"}}), {"U08"}},
  };
  for (const auto& [l, attendu] : couvertes) EXPECT_EQ(categories_couvertes(l), attendu) << l;

  EXPECT_EQ(choix_etendue("U12"), (Liste{"U12", "U10", "U08", "*"}));
  EXPECT_EQ(choix_etendue("U08"), (Liste{"U08", "*"}));
  EXPECT_EQ(choix_etendue("S50"), (Liste{"S50", "S65", "*"}));
  EXPECT_EQ(choix_etendue("S65"), (Liste{"S65", "*"}));
  EXPECT_THROW(choix_etendue("S20"), std::invalid_argument);

  using Ens = std::set<std::string>;
  EXPECT_EQ(categories_desactivees(Objet::array({cat("U12", {{"etendue", "U08"}}), cat("U14")})),
            (Ens{"U08", "U10"}));
  // U14 reaches down to U10 and so switches U12 off. U12's own extent then has no effect, which is
  // why U08 stays active.
  EXPECT_EQ(categories_desactivees(
                Objet::array({cat("U14", {{"etendue", "U10"}}), cat("U12", {{"etendue", "U08"}})})),
            (Ens{"U12", "U10"}));
  EXPECT_EQ(categories_desactivees(Objet::array({cat("S50", {{"etendue", "*"}})})), (Ens{"S65"}));
}

TEST(LigneVide, ClesParType) {
  EXPECT_EQ(ligne_vide("general"), Objet({{"type", "general"}, {"prix", ""}}));
  // Criteria that do not belong to the type are ignored, here the category on a club line.
  EXPECT_EQ(ligne_vide("club", {{"zone", "X"}, {"cat", "U12"}}),
            Objet({{"type", "club"}, {"prix", ""}, {"cumul", false}, {"zone", "X"}}));
  EXPECT_EQ(ligne_vide("elo", {{"min", 1500}}),
            Objet({{"type", "elo"}, {"prix", ""}, {"cumul", false}, {"min", 1500}, {"max", nullptr}}));
  EXPECT_EQ(
      ligne_vide("categorie", {{"cat", "U12"}}),
      Objet({{"type", "categorie"}, {"prix", ""}, {"cumul", false}, {"cat", "U12"}, {"etendue", "U12"}}));
  // A category line cannot be made without its category, so the missing key throws.
  EXPECT_THROW(ligne_vide("categorie"), std::out_of_range);
}

}  // namespace
}  // namespace qovi::db::prix
