// Play-off rules: canonical form, description, and the qualifier a play-off record designates.
#include "cup_tiebreak.h"

#include <gtest/gtest.h>

namespace qovi::db::cup_tiebreak {
namespace {

// Two games, then an Armageddon: a 1 - 0 lead with one game left is not enough to qualify.
const Objet UNE_ETAPE = Objet::parse(R"({"etapes":[{"libelle":"Rapide","parties":2,"mort_subite":false}],
                                          "final":"armageddon"})");
// Sudden death over up to three games, then the arbiter, for the cases where reading order
// matters.
const Objet MORT_SUBITE = Objet::parse(R"({"etapes":[{"libelle":"Blitz","parties":3,"mort_subite":true}],
                                           "final":"arbitre"})");

// Leaves "mort_subite" out, so normaliser() must supply false. Three games allow a 2 - 0 lead to
// decide with one still missing.
const Objet MORT_SUBITE_NON =
    Objet::parse(R"({"etapes":[{"libelle":"Blitz","parties":3}], "final":"arbitre"})");

// Covers the null default argument, a non-object and an empty object, and checks that normalising
// a canonical rule changes nothing.
TEST(CupTiebreak, NormaliserCompleteEtCorrige) {
  Objet defaut = normaliser();
  EXPECT_EQ(normaliser(Objet("n'importe quoi")), defaut);
  EXPECT_EQ(normaliser(Objet::object()), defaut);
  EXPECT_EQ(normaliser(defaut), defaut);
  ASSERT_FALSE(defaut["etapes"].empty());

  // Covers several repairs at once: a count given as text, a non-object stage, a count of 0, an
  // unknown final and an extra key.
  Objet r = normaliser(Objet::parse(R"({"etapes":[{"parties":"3"}, 7, {"libelle":"Blitz","parties":0,
                                        "mort_subite":true}], "final":"inconnu", "autre": 1})"));
  // ordered_json compares objects in key order, so the expected text must list the keys in the
  // order normaliser() writes them. The second stage keeps its own name, and the extra key is
  // gone.
  EXPECT_EQ(r, Objet::parse(R"({"etapes":[{"libelle":"Étape 1","parties":3,"mort_subite":false},
                                          {"libelle":"Blitz","parties":1,"mort_subite":true}],
                                "final":"armageddon"})"));
  // A rule may have no stage at all.
  EXPECT_TRUE(normaliser(Objet::parse(R"({"etapes":[],"final":"arbitre"})"))["etapes"].empty());
}

TEST(CupTiebreak, Decrire) {
  EXPECT_EQ(decrire(UNE_ETAPE), "Rapide en 2 parties, puis Armageddon");
  EXPECT_EQ(decrire(MORT_SUBITE), "Blitz en 3 parties (mort subite), puis désignation par l'arbitre");
  EXPECT_EQ(decrire(Objet::parse(R"({"etapes":[],"final":"arbitre"})")), "Désignation par l'arbitre");
  // A null rule is described through the default rule; its wording is deliberately left open here.
  EXPECT_FALSE(decrire(nullptr).empty());
}

// Builds one entered game; the result is seen from White, so the same text favours a or b
// depending on the first argument.
Objet jeu(int blanc, const char* res) { return Objet{{"blanc", blanc}, {"res", res}}; }

// One row of the evaluation table. A null `etapes` or `final` means the key is left out of the
// record.
struct Cas {
  const char* nom;
  Objet regle;
  Objet etapes;
  Objet final;
  std::optional<int> qualifie;
};

TEST(CupTiebreak, Evaluer) {
  // Any two distinct numbers would do; 3 and 99 below belong to neither player and stand for
  // strangers to the match.
  const int a = 12, b = 57;
  const Objet rien;
  const Cas cas[] = {
      {"rien de saisi", UNE_ETAPE, rien, rien, std::nullopt},
      {"étape gagnée", UNE_ETAPE, Objet::array({Objet::array({jeu(a, "1-0"), jeu(b, "1/2")})}), rien, a},
      {"une partie d'avance, une à jouer", UNE_ETAPE,
       Objet::array({Objet::array({jeu(a, "1-0"), jeu(b, "")})}), rien, std::nullopt},
      {"avance décisive avant la fin", MORT_SUBITE_NON,
       Objet::array({Objet::array({jeu(b, "1-0"), jeu(a, "0-1")})}), rien, b},
      {"blanc inconnu : partie non saisie", UNE_ETAPE, Objet::array({Objet::array({jeu(3, "1-0")})}), rien,
       std::nullopt},
      {"égalité puis Armageddon gagné par les Noirs", UNE_ETAPE,
       Objet::array({Objet::array({jeu(a, "1-0"), jeu(b, "1-0")})}), jeu(a, "0-1"), b},
      {"Armageddon nul : les Noirs", UNE_ETAPE, Objet::array({Objet::array({jeu(a, "1/2"), jeu(b, "1/2")})}),
       jeu(b, "1/2"), a},
      {"Armageddon à jouer", UNE_ETAPE, Objet::array({Objet::array({jeu(a, "1/2"), jeu(b, "1/2")})}), rien,
       std::nullopt},
      {"mort subite : première partie gagnée", MORT_SUBITE,
       Objet::array({Objet::array({jeu(a, "1/2"), jeu(b, "1-0"), jeu(a, "")})}), rien, b},
      {"mort subite : trou dans les saisies", MORT_SUBITE,
       Objet::array({Objet::array({jeu(a, ""), jeu(b, "1-0")})}), rien, std::nullopt},
      {"désignation par l'arbitre", MORT_SUBITE,
       Objet::array({Objet::array({jeu(a, "1/2"), jeu(b, "1/2"), jeu(a, "1/2")})}),
       Objet{{"qualifie", a}, {"motif", "tirage au sort"}}, a},
      {"désignation d'un joueur étranger au match", MORT_SUBITE,
       Objet::array({Objet::array({jeu(a, "1/2"), jeu(b, "1/2"), jeu(a, "1/2")})}), Objet{{"qualifie", 99}},
       std::nullopt},
  };
  for (const auto& c : cas) {
    Objet depart = {{"regle", c.regle}};
    // Skipping null values makes evaluer() meet records that lack the key altogether, not just
    // ones holding null.
    if (!c.etapes.is_null()) depart["etapes"] = c.etapes;
    if (!c.final.is_null()) depart["final"] = c.final;
    Evaluation e = evaluer(depart, a, b);
    EXPECT_EQ(e.qualifie, c.qualifie) << c.nom << " : " << e.explication;
    // An explanation is required in every case, including those where nobody qualifies.
    EXPECT_FALSE(e.explication.empty()) << c.nom;
  }
}

TEST(CupTiebreak, CommenceALaPremiereSaisie) {
  const int a = 10, b = 20;
  // Unlike the evaluation test, this sets both keys even when the value is null, so commence()
  // also sees present but empty fields.
  const auto avec = [](Objet etapes, Objet final) {
    return Objet{{"regle", UNE_ETAPE}, {"etapes", std::move(etapes)}, {"final", std::move(final)}};
  };
  // White is filled in but no result is, which must leave the rule open to change.
  const Objet lignes_vides = Objet::array({Objet::array({jeu(a, ""), jeu(b, "")})});
  const struct {
    const char* nom;
    Objet depart;
    bool commence;
  } cas[] = {
      {"rien", Objet(), false},
      {"la règle seule", Objet{{"regle", UNE_ETAPE}}, false},
      {"des lignes sans résultat", avec(lignes_vides, jeu(a, "")), false},
      {"personne de désigné", avec(Objet::array(), Objet{{"qualifie", nullptr}}), false},
      {"saisies malformées", avec("texte", 3), false},
      {"un résultat", avec(Objet::array({Objet::array({jeu(a, ""), jeu(b, "1/2")})}), Objet()), true},
      {"l'Armageddon joué", avec(lignes_vides, jeu(a, "1-0")), true},
      {"un qualifié désigné", avec(Objet::array(), Objet{{"qualifie", a}}), true},
      {"un motif seul", avec(Objet::array(), Objet{{"qualifie", nullptr}, {"motif", "règlement"}}), true},
  };
  // The malformed row, text for the stages and a number for the final, must give false without
  // throwing.
  for (const auto& c : cas) EXPECT_EQ(commence(c.depart), c.commence) << c.nom;
}

}  // namespace
}  // namespace qovi::db::cup_tiebreak
