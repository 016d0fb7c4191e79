// Comparable forms, identity keys, the candidate index and the same-player verdict.
#include "registre/identite/identite.h"

#include <gtest/gtest.h>

namespace qovi::db::registre {
namespace {

using Mots = std::vector<std::string>;

// The two names are assigned last, so a Nom or Prenom already in `autres` is overwritten.
Fiche carte(std::string nom, std::string prenom, Fiche autres = {}) {
  autres["Nom"] = std::move(nom);
  autres["Prenom"] = std::move(prenom);
  return autres;
}

// An apostrophe or hyphen ends a word just as a space does, and a letter without a form in a to z
// does too: "Cœur" becomes "c" and "ur", whereas ß gives "ss". Digits and punctuation alone leave
// no word, and a Prenom of zero counts as empty.
TEST(Identite, NomNormalise) {
  struct Cas {
    Valeur nom, prenom;
    Mots mots;
  } cas[] = {
      {"Dupont-Lévêque", "Jean Pierre", {"dupont", "leveque", "jean", "pierre"}},
      {"D'Alembert", "Émile", {"d", "alembert", "emile"}},
      {"Jean-Pierre", nul(), {"jean", "pierre"}},
      {"Cœur", "", {"c", "ur"}},
      {"STRAßE", "", {"strasse"}},
      {"123", "--", {}},
      {nul(), std::int64_t{0}, {}},
  };
  for (const auto& c : cas) EXPECT_EQ(nom_normalise(c.nom, c.prenom), c.mots) << texte(c.nom);
}

// The extractors bring the text and number forms of one field to a single value, so that identity
// keys from differently typed cards can be equal.
TEST(Identite, Extracteurs) {
  EXPECT_EQ(_fide(std::string(" 0012 ")), 12);
  EXPECT_EQ(_fide(std::int64_t{12}), 12);
  // Zero, a negative number and text that is not wholly digits count as no FIDE ID, so two cards
  // holding "0" do not meet on it.
  for (Valeur v : {Valeur(std::string("0")), Valeur(std::string("")), Valeur(std::string("-5")),
                   Valeur(std::string("12a")), Valeur(std::string("1.5")), nul()})
    EXPECT_FALSE(_fide(v)) << texte(v);

  EXPECT_EQ(_ref(std::string(" 15 ")), 15);
  EXPECT_EQ(_ref(std::int64_t{15}), 15);
  // A floating-point reference loses its fraction, 15.7 giving 15, while the text "15.0" below is
  // refused: text must read as a whole number.
  EXPECT_EQ(_ref(15.7), 15);
  for (Valeur v : {Valeur(std::string("15.0")), Valeur(std::string("abc")), Valeur(std::int64_t{0}),
                   Valeur(std::int64_t{-3}), Valeur(std::string("")), Valeur(Date{2000, 1, 1}), nul()})
    EXPECT_FALSE(_ref(v)) << texte(v);

  // Codes are trimmed and put in upper case. An absent code is the empty text, not an empty
  // optional as for the other extractors.
  EXPECT_EQ(_code(std::string("  a12345 ")), "A12345");
  EXPECT_EQ(_code(nul()), "");
  EXPECT_EQ(_code(std::int64_t{0}), "");

  // The time of day is dropped, so a date and a date-time of the same day compare equal. In text
  // the day comes first: "04/03/1990" is 4 March.
  EXPECT_EQ(_date(DateHeure{{1990, 3, 4}, 10, 0, 0}), (Date{1990, 3, 4}));
  EXPECT_EQ(_date(std::string("04/03/1990")), (Date{1990, 3, 4}));
  EXPECT_FALSE(_date(std::string("pas une date")));
  EXPECT_FALSE(_date(std::string("")));
}

// Keys come out in a fixed order, code, FIDE ID, reference, then name, and a field without a
// usable value adds none.
TEST(Identite, Cles) {
  // The values are given in raw form on purpose: " a123 " must become "A123" and "0042" the
  // integer 42 before they serve as keys.
  Fiche f = carte(
      "Dupont", "Jean",
      {{"NrFFE", std::string(" a123 ")}, {"FideCode", std::string("0042")}, {"RefFFE", std::int64_t{7}}});
  auto c = cles(f);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0], (Cle{"nr", std::string("A123")}));
  EXPECT_EQ(c[1], (Cle{"fide", std::int64_t{42}}));
  EXPECT_EQ(c[2], (Cle{"ref", std::int64_t{7}}));
  EXPECT_EQ(c[3], (Cle{"nom", Mots{"dupont", "jean"}}));
  // Swapped names, the number and the text of a reference: the same keys.
  EXPECT_EQ(cles(carte("Jean", "Dupont", {{"RefFFE", std::string("7")}})), (std::vector<Cle>{c[2], c[3]}));
  // A name without a letter gives no key; otherwise all such cards would meet under one empty word
  // list.
  EXPECT_TRUE(cles(carte("12", ".")).empty());
}

// The ratio is twice the matched characters over the total length, on sorted words joined by a
// space. "li wu" and "li xu" match on "li " and "u", so 2 * 4 / 10 = 0.8, just enough. "Vupont"
// differs from "Dupont" by one letter but sorts after "jean" instead of before it: only "upont"
// matches, 10 / 22, about 0.45. Names without letters are not close, even to themselves.
TEST(Identite, NomsProches) {
  struct Cas {
    Fiche a, b;
    bool proches;
  } cas[] = {
      {carte("Dupont", "Jean"), carte("Dupond", "Jean"), true},
      {carte("Dupont", "Jean"), carte("Jean", "Dupont"), true},
      {carte("Martin", "Jean"), carte("Martin", "Jeanne"), true},
      {carte("Li", "Wu"), carte("Li", "Xu"), true},  // exactly 0.8
      {carte("Dupont", "Jean"), carte("Vupont", "Jean"), false},
      {carte("Lévêque-Dupont", "Jean"), carte("leveque dupont", "JEAN"), true},
      {carte("", ""), carte("", ""), false},
      {carte("12", "?"), carte("12", "?"), false},
  };
  for (const auto& c : cas) EXPECT_EQ(_noms_proches(c.a, c.b), c.proches) << texte(champ(c.a, "Nom"));
}

// The table sets strong evidence against weak. A shared base reference wins over differing codes;
// a shared hand reference gives way when the codes differ and the names are far apart. Without a
// shared reference, two codes decide, then two FIDE IDs, and last the names, which need equal
// birth dates to reach OUI. The digits of a name still count here, although the name key leaves
// them out: NOUVEAU00 and NOUVEAU01 are two players even with one birth date.
TEST(Identite, MemeJoueur) {
  auto ref = [](std::int64_t r) { return Valeur(r); };
  // The helpers choose the type of the value, not the field: `ref` gives an integer and `nr` a
  // text. FideCode takes either, so the text "77" is checked against the integer 77.
  auto nr = [](const char* c) { return Valeur(std::string(c)); };
  struct Cas {
    const char* quoi;
    Fiche a, b;
    std::string_view verdict;
  } cas[] = {
      {"same base reference, codes differ", carte("A", "B", {{"RefFFE", ref(1234)}, {"NrFFE", nr("A1")}}),
       carte("C", "D", {{"RefFFE", ref(1234)}, {"NrFFE", nr("B2")}}), OUI},
      {"hand reference, close names",
       carte("Dupont", "Jean", {{"RefFFE", ref(10'000'123)}, {"NrFFE", nr("A1")}}),
       carte("Dupond", "Jean", {{"RefFFE", ref(10'000'123)}, {"NrFFE", nr("B2")}}), OUI},
      {"hand reference, far names, codes differ",
       carte("Jean", "Pierre", {{"RefFFE", ref(10'000'123)}, {"NrFFE", nr("A1")}}),
       carte("Jean", "Paul", {{"RefFFE", ref(10'000'123)}, {"NrFFE", nr("B2")}}), NON},
      {"hand reference, far names, nothing else", carte("Jean", "Pierre", {{"RefFFE", ref(10'000'123)}}),
       carte("Jean", "Paul", {{"RefFFE", ref(10'000'123)}}), OUI},
      {"same code in two forms", carte("X", "Y", {{"RefFFE", ref(1)}, {"NrFFE", nr(" a123")}}),
       carte("Z", "W", {{"RefFFE", ref(2)}, {"NrFFE", nr("A123")}}), OUI},
      {"codes differ, same names", carte("X", "Y", {{"NrFFE", nr("A1")}}),
       carte("X", "Y", {{"NrFFE", nr("A2")}}), NON},
      {"code on one side, same FIDE ID", carte("X", "Y", {{"NrFFE", nr("A1")}, {"FideCode", nr("77")}}),
       carte("Z", "W", {{"FideCode", ref(77)}}), OUI},
      {"FIDE ID 0 is absent", carte("X", "Y", {{"FideCode", nr("0")}}),
       carte("X", "Y", {{"FideCode", nr("5")}}), PEUT_ETRE},
      {"reference not a number", carte("X", "Y", {{"RefFFE", nr("abc")}}),
       carte("X", "Y", {{"RefFFE", nr("abc")}}), PEUT_ETRE},
      {"swapped names, same birth", carte("Dupont", "Jean", {{"NeLe", Date{1990, 1, 2}}}),
       carte("Jean", "Dupont", {{"NeLe", DateHeure{{1990, 1, 2}, 0, 0, 0}}}), OUI},
      {"swapped names, one birth", carte("Dupont", "Jean", {{"NeLe", Date{1990, 1, 2}}}),
       carte("Jean", "Dupont"), PEUT_ETRE},
      {"swapped names, births differ", carte("Dupont", "Jean", {{"NeLe", Date{1990, 1, 2}}}),
       carte("Jean", "Dupont", {{"NeLe", Date{1991, 1, 2}}}), NON},
      {"accents and hyphen", carte("Lévêque", "Jean-Pierre"), carte("LEVEQUE", "jean pierre"), PEUT_ETRE},
      {"two words against one", carte("Le Gall", "Yann"), carte("Legall", "Yann"), NON},
      {"names that differ in their digits only", carte("NOUVEAU00", "Yann", {{"NeLe", Date{1990, 1, 1}}}),
       carte("NOUVEAU01", "Yann", {{"NeLe", Date{1990, 1, 1}}}), NON},
      {"the same digits written apart", carte("Joueur 1", "Yann", {{"NeLe", Date{1990, 1, 1}}}),
       carte("JOUEUR1", "yann", {{"NeLe", Date{1990, 1, 1}}}), OUI},
      {"nothing at all", Fiche{}, Fiche{}, NON},
  };
  for (const auto& c : cas) EXPECT_EQ(meme_joueur(c.a, c.b), c.verdict) << c.quoi;
  const Fiche nom_seul = carte("Dupont", "Jean");
  // Even a card compared with itself is only PEUT_ETRE when it holds nothing but a name: equal
  // cards are no shortcut to OUI.
  EXPECT_EQ(meme_joueur(nom_seul, nom_seul), PEUT_ETRE);
}

TEST(Identite, Index) {
  Index<std::string> index;
  index.ajouter("premier", carte("Dupont", "Jean", {{"NrFFE", std::string("A1")}}));
  // Shares only the name key with the card sought and has no code to confirm or refute it, hence
  // PEUT_ETRE.
  index.ajouter("doute", carte("Jean", "Dupont"));
  // Another name, but the same code and reference as the card sought, so it is reached through two
  // keys and must still come out once.
  index.ajouter("autre",
                carte("Martin", "Paul", {{"NrFFE", std::string("A1")}, {"RefFFE", std::int64_t{9}}}));
  // The same object added again takes a second position: the index merges positions, not equal
  // objects.
  index.ajouter("premier", carte("Dupont", "Jean", {{"NrFFE", std::string("A1")}}));
  index.ajouter("faute", carte("Dupond", "Jean"));
  // The code is in lower case here and matches "A1" only because keys are built from the
  // normalised form.
  const Fiche cherchee = carte("Dupont", "Jean", {{"NrFFE", std::string("a1")}, {"RefFFE", std::int64_t{9}}});
  // Found through two keys, returned once per addition, in order of addition.
  EXPECT_EQ(index.candidats(cherchee), (std::vector<std::string>{"premier", "autre", "premier"}));
  EXPECT_EQ(index.candidats(cherchee, PEUT_ETRE), (std::vector<std::string>{"doute"}));
  // A typo shares no key: never compared, never returned.
  EXPECT_TRUE(index.candidats(carte("Dupond", "Jeanne")).empty());
  // An empty card has no key, so the lookup ends without a comparison.
  EXPECT_TRUE(index.candidats(Fiche{}).empty());
}

}  // namespace
}  // namespace qovi::db::registre
