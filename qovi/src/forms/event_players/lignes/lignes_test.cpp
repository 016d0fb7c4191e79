// The row's texts and tests, its sort key, and the names of several rows.
#include "event_players/lignes/lignes.h"

#include <gtest/gtest.h>

namespace qovi::forms::event_players {
namespace {

// The third field is fixed at 12, which the Ref text shows as "12". The path stays the same even
// for a row placed in "B", since the tests here look only at the tournament name and the card.
std::shared_ptr<reg::Presence> presence_fiche(db::Fiche fiche, std::string tournoi = "A") {
  return std::make_shared<reg::Presence>(reg::Presence{tournoi, "/e/a.dade", 12, std::move(fiche)});
}

std::shared_ptr<reg::Inscription> inscription_saisie(std::string code_saisi = "") {
  auto ins = std::make_shared<reg::Inscription>();
  ins->Nom = "ROUX";
  ins->Prenom = "Anne";
  // Without a code the typed data stays unset, so a test can tell a registration where nothing was
  // typed from one that carries a code.
  if (!code_saisi.empty()) ins->Saisie = {{"code", code_saisi}};
  return ins;
}

TEST(Ligne, ValeursDUnJoueur) {
  const Ligne lg("A",
                 presence_fiche({{"Nom", "MARTIN"},
                                 {"Prenom", "Léa"},
                                 {"NrFFE", "T57178"},
                                 {"AffType", " a "},
                                 {"Elo", std::int64_t{0}},
                                 {"Rapide", std::int64_t{1830}},
                                 {"RapideFide", " F "},
                                 {"Cat", "SenF"},
                                 {"InscriptionRegle", std::int64_t{0}},
                                 {"Commentaire", "  repas\n  samedi\tsoir "}}),
                 nullptr, "", "vu");
  // Called without an argument, `valeurs` reads the Elo fields. Index i is column i + 1 of the
  // list, because the row number has no text here: index 6 is column 7.
  const auto elo = lg.valeurs();
  EXPECT_EQ(elo[0], "A");
  EXPECT_EQ(elo[1], "12");
  // The stored " a " is trimmed and put in upper case.
  EXPECT_EQ(elo[5], "A");
  EXPECT_EQ(elo[6], "");  // a zero rating shows nothing
  // "SenF" is shared between two columns: "Sen" here, and the final F in the next text.
  EXPECT_EQ(elo[8], "Sen");
  EXPECT_EQ(elo[9], "F");
  EXPECT_EQ(elo[10], "0");  // a zero paid shows
  // Line breaks, tabs and runs of spaces each become one space and the ends are trimmed, so the
  // comment fits on one list line.
  EXPECT_EQ(elo[11], "repas samedi soir");
  EXPECT_EQ(elo[12], "vu");
  const auto rapide = lg.valeurs("Rapide");
  // The same row with another rating kind: the rating now comes from Rapide and its type from
  // RapideFide, trimmed from " F ".
  EXPECT_EQ(rapide[6], "1830");
  EXPECT_EQ(rapide[7], "F");
}

TEST(Ligne, InscriptionSansJoueur) {
  auto ins = inscription_saisie();
  // The copy has no Nom, so the row falls back to the registration's ROUX, but its Prenom wins
  // over the registration's "Anne". The telephone must not come through `fiche`.
  ins->Fiche = {{"Prenom", "Anne-Marie"}, {"Telephone", "06"}, {"Elo", 1500}};
  ins->Extra = {{"manquant", "v2.csv"}, {"place_main", "A"}};
  ins->Etat = reg::AFFECTE;
  ins->Tournoi = "A";
  ins->Saisie = {{"code", "X99999"}};
  const Ligne lg("", nullptr, ins);
  EXPECT_EQ(lg.fiche().count("Telephone"), 0u);
  const auto v = lg.valeurs();
  EXPECT_EQ(v[0], "—");
  EXPECT_EQ(v[1], "");
  EXPECT_EQ(v[2], "ROUX");  // from the registration when the copy has none
  EXPECT_EQ(v[3], "Anne-Marie");
  EXPECT_EQ(v[6], "1500");
  // The marks in Extra, the state and the tournament are those that answer true in the next test;
  // what differs is the row, which has no player and no tournament.
  EXPECT_FALSE(lg.manquant());
  EXPECT_FALSE(lg.place_a_la_main());
  EXPECT_EQ(lg.ecart_code(), "");

  // With neither player nor registration, only the dash and the remark remain, so the loop stops
  // before index 12.
  const Ligne vide("", nullptr, nullptr, "", "s");
  const auto rien = vide.valeurs();
  EXPECT_EQ(rien[0], "—");
  for (std::size_t i = 1; i < 12; ++i) EXPECT_EQ(rien[i], "") << i;
  EXPECT_EQ(rien[12], "s");
}

TEST(Ligne, ManquantEtPlaceALaMain) {
  auto ins = inscription_saisie();
  ins->Etat = reg::AFFECTE;
  ins->Tournoi = "A";
  ins->Extra = {{"manquant", "v2.csv"}, {"place_main", "A"}};
  const Ligne lg("A", presence_fiche({{"Nom", "ROUX"}}), ins);
  EXPECT_TRUE(lg.manquant());
  EXPECT_TRUE(lg.place_a_la_main());
  // The registration was placed by hand in A, so the same registration on a row of B does not
  // count.
  const Ligne ailleurs("B", presence_fiche({{"Nom", "ROUX"}}, "B"), ins);
  EXPECT_FALSE(ailleurs.place_a_la_main());
  // The row shares the registration instead of copying it, so this change is seen by `lg`, built
  // earlier. An empty file name means not missing.
  ins->Extra = {{"manquant", ""}};
  EXPECT_FALSE(lg.manquant());
}

TEST(Ligne, EcartDeCode) {
  struct Cas {
    std::string saisi;
    db::Fiche fiche;
    std::string attendu;
  };
  // Each typed code is compared with its own field of the card. Case is ignored (x57178 equals
  // X57178), and so are leading zeros of the FIDE id (0123456789 equals 123456789). A field absent
  // from the card gives no remark.
  const std::vector<Cas> cas = {
      {"X57178", {{"NrFFE", "T57178"}}, "code saisi X57178 (base : T57178)"},
      {"x57178", {{"NrFFE", "X57178"}}, ""},
      {"X57178", {{"FideCode", "123"}}, ""},  // no NrFFE: only the FIDE id is compared
      {"Z12345 / 123456789", {{"NrFFE", "Z12345"}, {"FideCode", "0123456789"}}, ""},
      {"Z12345 / 123456789",
       {{"NrFFE", "Z12345"}, {"FideCode", "987654321"}},
       "FIDE ID saisi 123456789 (base : 987654321)"},
      {"", {{"NrFFE", "Z12345"}}, ""},
  };
  for (const auto& c : cas)
    EXPECT_EQ(Ligne("A", presence_fiche(c.fiche), inscription_saisie(c.saisi)).ecart_code(), c.attendu)
        << c.saisi;
  // With no player there is no card to compare with, whatever was typed.
  EXPECT_EQ(Ligne("", nullptr, inscription_saisie("X1")).ecart_code(), "");
}

TEST(Ligne, AIdentifier) {
  auto probable = inscription_saisie();
  probable->Confiance = "probable";
  // The registration's level decides here: "probable" leaves the player to identify although the
  // card has a federation code.
  EXPECT_TRUE(
      Ligne(std::string(reg::NOM_REGISTRE), presence_fiche({{"NrFFE", "Z12345"}}), probable).a_identifier());
  auto sur = inscription_saisie();
  sur->Confiance = "sur";
  EXPECT_FALSE(Ligne("A", presence_fiche({{"NrFFE", "Z12345"}}), sur).a_identifier());
  // Without a registration the card decides. The bound is inclusive: 10,000,000 is to identify,
  // 9,999,999 is not. A RefFFE that is not a number does not count, and a FIDE id settles the
  // matter even at 20,000,000.
  EXPECT_TRUE(Ligne("A", presence_fiche({{"RefFFE", std::int64_t{10'000'000}}}), nullptr).a_identifier());
  EXPECT_FALSE(Ligne("A", presence_fiche({{"RefFFE", std::int64_t{9'999'999}}}), nullptr).a_identifier());
  EXPECT_FALSE(Ligne("A", presence_fiche({{"RefFFE", "abc"}}), nullptr).a_identifier());
  EXPECT_FALSE(Ligne("A", presence_fiche({{"RefFFE", std::int64_t{20'000'000}}, {"FideCode", "5"}}), nullptr)
                   .a_identifier());
}

TEST(CleTri, NombresPuisTextes) {
  // Compared as plain texts, "10" would come before "2".
  EXPECT_LT(_cle_tri("2"), _cle_tri("10"));
  // Both values exceed a 64-bit integer, so the key has to compare the digits themselves: 20
  // digits come before 21.
  EXPECT_LT(_cle_tri("99999999999999999999"), _cle_tri("100000000000000000000"));  // past 64 bits
  // An empty text is not a number: it falls in the second group, after the numbers and ahead of
  // the other texts.
  EXPECT_LT(_cle_tri("10"), _cle_tri(""));
  EXPECT_LT(_cle_tri(""), _cle_tri("a"));
  EXPECT_EQ(_cle_tri("Élodie  MARTIN"), _cle_tri("elodie martin"));
  EXPECT_EQ(_cle_tri("12a").genre, 1);
  EXPECT_EQ(_cle_tri("007"), _cle_tri("7"));
}

TEST(NomsLignes, MaximumEtAutres) {
  std::vector<Ligne> lignes;
  EXPECT_EQ(noms_lignes(lignes), "");
  lignes.emplace_back("A", presence_fiche({{"Nom", "SEUL"}}), nullptr);
  EXPECT_EQ(noms_lignes(lignes), "SEUL");
  // Eight more rows make nine. With the default maximum of 8, the names stop at "N 7" and one is
  // left over.
  for (int i = 1; i < 9; ++i)
    lignes.emplace_back("A", presence_fiche({{"Nom", "N"}, {"Prenom", std::to_string(i)}}), nullptr);
  EXPECT_EQ(noms_lignes(lignes), "SEUL, N 1, N 2, N 3, N 4, N 5, N 6, N 7 et 1 autre(s)");
  lignes.emplace_back("A", nullptr, nullptr);
  // The row with neither player nor registration is counted too: ten rows less the two named leave
  // 8.
  EXPECT_EQ(noms_lignes(lignes, 2), "SEUL, N 1 et 8 autre(s)");
}

TEST(LibresDe, CopieDesChamps) {
  // Without a registration, or without imported fields, the result is an empty object and not a
  // null value.
  EXPECT_EQ(libres_de(Ligne("A", nullptr, nullptr)), reg::Carte::object());
  auto ins = inscription_saisie();
  EXPECT_EQ(libres_de(Ligne("A", nullptr, ins)), reg::Carte::object());
  ins->Extra = {{"champs", {{"repas", "oui"}}}};
  auto libres = libres_de(Ligne("A", nullptr, ins));
  // Writing to the result must leave the registration's own fields as they were.
  libres["repas"] = "non";
  EXPECT_EQ(ins->Extra["champs"]["repas"], "oui");
}

}  // namespace
}  // namespace qovi::forms::event_players
