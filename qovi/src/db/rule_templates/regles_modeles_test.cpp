/*
 * Checks the path of a rule model without touching the disk: finding the tournaments a target
 * names, applying a model to an event, generalising an event's rules back into a model, and
 * writing and reading one section. The tournament lists are built by hand, and their order matters
 * because ranks count from it.
 */
#include <gtest/gtest.h>

#include "rule_templates/rule_templates.h"
#include "rule_templates/modele_essai.h"

namespace qovi::db::rule_templates {

namespace {

using V = std::vector<std::string>;

// "Rapide" differs from its file name on purpose, so a match on "u08" can come from the path
// alone.
const Tournois QUATRE = {{"GP2A", "/ev/gp2a.dade"},
                         {"Open U08", "/ev/a.dade"},
                         {"Rapide", "C:\\ev\\open_u08.v2.dade"},
                         {"U8", "/ev/u8.dade"}};

TEST(TournoisDe, RanksPatternsAndNames) {
  struct Cas {
    const char* cible;
    V attendu;
  };
  // The empty results come by different ways: "#0" and "#5" are out of range, the long number does
  // not fit 64 bits, and "#2a" and "# 2" are no ranks and are compared as names. "gp2a" fails
  // because a plain name is compared exactly, whereas wildcard targets ignore case and accents.
  const Cas cas[] = {
      {"#0", {}},
      {"#5", {}},
      {"#01", {"GP2A"}},
      {"  #2  ", {"Open U08"}},
      {"#99999999999999999999999", {}},
      {"#2a", {}},
      {"# 2", {}},
      {"*u08*", {"Open U08", "Rapide"}},  // Rapide by its file stem open_u08.v2
      {"*U08*", {"Open U08", "Rapide"}},
      {"*Ü08*", {"Open U08", "Rapide"}},
      {"?P2?", {"GP2A"}},
      {"GP2A", {"GP2A"}},
      {"gp2a", {}},
      {"U8", {"U8"}},
  };
  for (const auto& c : cas) EXPECT_EQ(tournois_de(c.cible, QUATRE), c.attendu) << c.cible;
}

// With three tournaments "#4" finds nothing, so its rule becomes a remark and the following "#3"
// still applies.
TEST(Appliquer, GrandPrixOnThreeTournaments) {
  const Tournois trois = {{"A", ""}, {"B", ""}, {"C", ""}};
  const Application a = appliquer(PREDEFINIS().at("Grand Prix"), trois);
  EXPECT_EQ(a.regles, (V{"A ; rapide >= 1600", "B ; rapide >= 1200", "C ; rapide >= 1000", "C"}));
  EXPECT_EQ(
      a.remarques,
      V{"« #4 ; cat = U08, U10, U12 » : aucun tournoi de l'événement ne correspond (règle laissée de côté)"});
}

TEST(Appliquer, AmbiguousPatternCancellationAndEmptyEvent) {
  const Tournois ev = {{"Open U12", ""}, {"GP U12", ""}, {"Blitz U12", ""}};
  // "Annulé" names no tournament but is kept as a cancellation target; "ANNULEE" is not recognised
  // as one and is reported.
  const Modele m = _modele("m", {"*U12* ;elo<1000", "Annulé ; billet = remboursé", "ANNULEE ; x = 1"});
  const Application a = appliquer(m, ev);
  EXPECT_EQ(a.regles, (V{"Open U12 ;elo<1000", "Annulé ; billet = remboursé"}));
  EXPECT_EQ(a.remarques,
            (V{"« *U12* ;elo<1000 » : plusieurs tournois (Open U12, GP U12, Blitz U12), Open U12 retenu",
               "« ANNULEE ; x = 1 » : aucun tournoi de l'événement ne correspond (règle laissée de côté)"}));

  // Without tournaments the wildcard rule fails too, hence two remarks and the cancellation line
  // alone.
  const Application vide = appliquer(m, {});
  EXPECT_EQ(vide.regles, V{"Annulé ; billet = remboursé"});
  EXPECT_EQ(vide.remarques.size(), 2u);
}

TEST(Appliquer, BuiltInModels) {
  const Tournois ev = {{"GP2A", ""}, {"Open", ""}};
  EXPECT_EQ(appliquer(PREDEFINIS().at("Deux tournois cadence lente (seuil Elo)"), ev).regles,
            (V{"GP2A ; elo >= 1800", "Open"}));
  const Modele& jeunes = PREDEFINIS().at("Jeunes par catégorie");
  ASSERT_EQ(jeunes.regles.size(), 7u);
  EXPECT_EQ(jeunes.regles.front(), "*U08* ; cat = U08");
  EXPECT_EQ(jeunes.regles.back(), "*U20* ; cat = U20");
  // Two of the seven age rules find a tournament, which leaves five remarks.
  const Application a = appliquer(jeunes, {{"Open U10", ""}, {"Open U20", ""}});
  EXPECT_EQ(a.regles, (V{"Open U10 ; cat = U10", "Open U20 ; cat = U20"}));
  EXPECT_EQ(a.remarques.size(), 5u);
}

// Goes to a model and back to show what is lost: "GP U12" becomes "*U12*", which then picks "Open
// U12", the first match.
TEST(Generaliser, RanksAndCategoriesThenBack) {
  const Tournois ev = {{"GP2A", ""}, {"Open U12", ""}, {"GP U12", ""}, {"Open u 8", ""}, {"U123", ""}};
  const Modele m = generaliser("Mon modèle",
                               {"GP2A;elo>=1800", "Open U12 ; cat = U12", "  GP U12;x", "Open u 8", "U123",
                                "Annulé ; billet = x", "Ailleurs;y", "   "},
                               ev);
  EXPECT_EQ(m.nom, "Mon modèle");
  // "U123" gets its rank because no word boundary follows two of its digits. Targets outside the
  // event stay as they are, and the blank line disappears.
  EXPECT_EQ(m.regles, (V{"#1 ;elo>=1800", "*U12* ; cat = U12", "*U12* ;x", "*U08*", "#5",
                         "Annulé ; billet = x", "Ailleurs ;y"}));

  const Application a = appliquer(m, ev);
  // *U08* needs two digits: it no longer finds "Open u 8".
  EXPECT_EQ(a.regles,
            (V{"GP2A ;elo>=1800", "Open U12 ; cat = U12", "Open U12 ;x", "U123", "Annulé ; billet = x"}));
  EXPECT_EQ(a.remarques.size(), 4u);  // both *U12* lines, *U08* and Ailleurs
}

// Each later entry overwrites the rank stored for the name, so "A" at places 1 and 3 gives "#3".
TEST(Generaliser, NameListedTwiceKeepsItsLastRank) {
  EXPECT_EQ(generaliser("m", {"A"}, {{"A", ""}, {"B", ""}, {"A", ""}}).regles, V{"#3"});
}

TEST(SectionModele, WrittenAndReadBack) {
  common3::XniFile doc;
  // The spaces around the name are dropped in the section title, and the ${...} texts have to come
  // back unexpanded.
  _ecrire_modele(doc, _modele("  Grand Prix  ", {"#1 ; a = ${HOME}", "#2 ; @x = ${env:HOME}"}));
  EXPECT_EQ(doc.sections(), V{"regles Grand Prix"});
  const common3::XniFile relu = common3::loads(doc.dumps());
  EXPECT_EQ(_lire_modele(relu, "regles Grand Prix"),
            _modele("Grand Prix", {"#1 ; a = ${HOME}", "#2 ; @x = ${env:HOME}"}));

  // Writing the same name again replaces the section, so the two earlier rules must not survive.
  _ecrire_modele(doc, _modele("Grand Prix", {}));
  EXPECT_EQ(_lire_modele(common3::loads(doc.dumps()), "regles Grand Prix").regles, V{});
}

// A "regles" key holding plain text and a missing key both read as a model without rules; blank
// list items are dropped.
TEST(SectionModele, RegleKeyThatIsNoListGivesNoLines) {
  const common3::XniFile doc = common3::loads(
      "[regles Texte]\nregles = #1 ; elo > 1\nautre = 1\n"
      "[regles Absente]\nx = 1\n"
      "[regles   Liste  ]\nregles = [\n  - \"#1\"\n  - \"  \"\n  - \"#2 ; a = b\"\n]\n");
  EXPECT_EQ(_lire_modele(doc, "regles Texte"), _modele("Texte", {}));
  EXPECT_EQ(_lire_modele(doc, "regles Absente"), _modele("Absente", {}));
  EXPECT_EQ(_lire_modele(doc, "regles   Liste"), _modele("Liste", {"#1", "#2 ; a = b"}));
}

}  // namespace
}  // namespace qovi::db::rule_templates
