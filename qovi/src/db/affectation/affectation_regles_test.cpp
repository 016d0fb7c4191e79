/*
 * Fixes the grammar of rule lines: what lire_regles makes of a valid line, and the exact message
 * when it refuses one. Valid lines go through une, which returns the single rule; refused ones go
 * through refus, which turns the exception into its text. Both use the tournaments of TOURNOIS
 * unless a test passes other names or none, as this list decides whether a first part is a
 * tournament, a cancellation word or an error. The messages are compared whole, so a change of
 * wording in the parser has to be made here too.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "affectation/affectation.h"

namespace qovi::db::affectation {
namespace {

using Codes = std::set<std::string>;
using Textes = std::vector<std::string>;

// Names are compared exactly as written here: "a" is refused although "A" exists.
const std::vector<std::string> TOURNOIS = {"A", "B", "Open"};

// The refusal of a list of lines, "" when it is read.
std::string refus(const std::vector<std::string>& lignes,
                  const std::optional<std::vector<std::string>>& tournois = TOURNOIS) {
  // Only invalid_argument counts as a refusal; another exception type leaves the helper and fails
  // the test.
  try {
    lire_regles(lignes, tournois);
    // No expected message is empty, so a line wrongly accepted shows up as a mismatch.
    return "";
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
}

Regle une(const std::string& ligne, const std::optional<std::vector<std::string>>& tournois = TOURNOIS) {
  // A refused line throws from here, so this helper is for lines expected to be valid.
  return lire_regles({ligne}, tournois).at(0);
}

TEST(Regles, LignesLues) {
  struct Cas {
    std::string ligne;
    std::vector<Condition> conditions;
  };
  // Conditions are stored ready for comparison. "U8 U010 PpoM" yields two codes, since U8 and PpoM
  // both give Ppo and a set keeps one. Texts are simplified and empty choices dropped: "fille, ,
  // Féminin" becomes fille and feminin. In "billet => 12" the operator is "=" and the text "> 12".
  // Ratings and free fields may be repeated, which gives a range such as 1200 to 1599 for rapide.
  const std::vector<Cas> cas = {
      {"A", {}},
      {"A ; ; ", {}},
      {"A; cat = U08, U10", {{"cat", "=", Codes{"Ppo", "Pou"}}}},
      {"A; cat=U8 U010 PpoM", {{"cat", "=", Codes{"Ppo", "Pou"}}}},
      {"A; Cat = S50", {{"cat", "=", Codes{"Sep"}}}},
      {"A; sexe = F", {{"sexe", "=", Codes{"F"}}}},
      {"A; SEXE = Féminin, m", {{"sexe", "=", Codes{"F", "M"}}}},
      {"A; elo >= 1600", {{"elo", ">=", std::int64_t{1600}}}},
      {"A; ELO != 0016", {{"elo", "!=", std::int64_t{16}}}},
      {"A; Élo<999999999", {{"elo", "<", std::int64_t{999999999}}}},
      {"A; rapide >= 1200 ; rapide < 1600",
       {{"rapide", ">=", std::int64_t{1200}}, {"rapide", "<", std::int64_t{1600}}}},
      {"A; blitz = 0", {{"blitz", "=", std::int64_t{0}}}},
      {"A; billet ~ U10", {{"billet", "~", Textes{"u10"}}}},
      {"A; billet ~ fille, , Féminin ", {{"billet", "~", Textes{"fille", "feminin"}}}},
      {"A; Tournoi = Open  A", {{"tournoi", "=", Textes{"open a"}}}},
      {"A; billet => 12", {{"billet", "=", Textes{"> 12"}}}},
      {"A; reference = A, b", {{"reference", "=", Codes{"A", "B"}}}},
      {"A; Référence = é", {{"reference", "=", Codes{"É"}}}},
      {"A; @jour ~ samedi", {{"@jour", "~", Textes{"samedi"}}}},
      {"A; @Hébergement = Hôtel", {{"@hebergement", "=", Textes{"hotel"}}}},
      {"A; @age >= 12", {{"@age", ">=", 12.0}}},
      {"A; @note = 3,5", {{"@note", "=", 3.5}}},
      {"A; @jour ~ samedi ; @jour ~ dimanche",
       {{"@jour", "~", Textes{"samedi"}}, {"@jour", "~", Textes{"dimanche"}}}},
      {"A; elo > 1000; elo < 2000", {{"elo", ">", std::int64_t{1000}}, {"elo", "<", std::int64_t{2000}}}},
  };
  for (const auto& c : cas) {
    const Regle r = une(c.ligne);
    EXPECT_EQ(r.tournoi, "A") << c.ligne;
    // The type held is compared along with the value: a rating bound must be an int64, while the
    // bound of a numeric free field must be a double.
    EXPECT_EQ(r.conditions, c.conditions) << c.ligne;
    EXPECT_FALSE(r.annulation) << c.ligne;
  }
}

TEST(Regles, TexteEtTournoi) {
  // The outer spaces go, while the inner spacing and the final semicolon stay in texte, so the
  // rule can be shown as it was typed. The empty part after that semicolon adds no condition.
  const Regle r = une("  Open ;  billet ~ a  ;  ");
  EXPECT_EQ(r.tournoi, "Open");
  EXPECT_EQ(r.texte, "Open ;  billet ~ a  ;");
  // Without the event's names any first part names a tournament.
  EXPECT_EQ(une("Inconnu; elo > 1", std::nullopt).tournoi, "Inconnu");
}

TEST(Regles, Annulation) {
  // ANNULE is not in TOURNOIS, so it is read as the cancellation word; tournoi still keeps the
  // word as typed.
  const Regle r = une("ANNULE ; @details ~ annulation");
  EXPECT_TRUE(r.annulation);
  EXPECT_EQ(r.tournoi, "ANNULE");
  EXPECT_TRUE(une(" Annulé ; billet ~ x", std::nullopt).annulation);
  // An event whose tournament is called ANNULE: the word names it, and it may have no condition.
  const std::vector<std::string> avec_annule = {"A", "ANNULE"};
  // The exact spelling decides: ANNULE is a tournament of this event, but "Annulé", checked below,
  // is not one of its names and still cancels.
  EXPECT_FALSE(une("ANNULE ; billet ~ x", avec_annule).annulation);
  // The refusal of a cancellation without conditions does not apply, because this line names a
  // tournament.
  EXPECT_FALSE(une("ANNULE", avec_annule).annulation);
  EXPECT_TRUE(une("Annulé ; billet ~ x", avec_annule).annulation);
  // No tournament at all: only cancellation rules pass.
  EXPECT_TRUE(une("annule; billet = r", std::vector<std::string>{}).annulation);
  // An empty list is not the same as no list: here every tournament name is unknown, whereas
  // nullopt accepts them unchecked.
  EXPECT_EQ(refus({"A"}, std::vector<std::string>{}), "Règle 1 : tournoi « A » absent de l'événement");
}

TEST(Regles, Refus) {
  // {0} stands for the field name, which the message shows twice: once in front of this text and
  // once inside it.
  const std::string repete =
      " répété : une seule condition {0}, les choix séparés par des virgules (par exemple « cat = U08, U10 » "
      "pour U08 ou U10)";
  auto rep = [&](const std::string& champ) {
    std::string m = "Règle 1 : « " + champ + " »" + repete;
    // The search restarts from the beginning after each replacement and ends because a field name
    // does not contain {0}; 3 is the length of that mark.
    for (auto p = m.find("{0}"); p != std::string::npos; p = m.find("{0}")) m.replace(p, 3, champ);
    return m;
  };
  // Besides the wording, the table fixes which error is reported when a line has several. The
  // tournament comes first: Z is refused before its two bad conditions. The operator comes before
  // the value: "cat != Xyz" complains about != and not about Xyz. Among several categories the
  // first unknown one is named, pup rather than U22. Spaces separate categories, so "U 8" is
  // refused for "U" alone. "référence" and "reference" count as the same field when looking for
  // repetitions.
  const std::pair<std::string, std::string> cas[] = {
      {"", "Règle 1 : nom court du tournoi manquant"},
      {"  ", "Règle 1 : nom court du tournoi manquant"},
      {"; elo > 1", "Règle 1 : nom court du tournoi manquant"},
      {"ANNULE", "Règle 1 : ANNULE sans condition annulerait tous les billets"},
      {" Annulé ; ;", "Règle 1 : Annulé sans condition annulerait tous les billets"},
      {"a; elo > 1", "Règle 1 : tournoi « a » absent de l'événement"},
      {"Z; elo ~ x; n'importe quoi", "Règle 1 : tournoi « Z » absent de l'événement"},
      {"A; n'importe quoi", "Règle 1 : condition incomprise : « n'importe quoi »"},
      {"A; elo2 > 3", "Règle 1 : condition incomprise : « elo2 > 3 »"},
      {"A; @ = x", "Règle 1 : condition incomprise : « @ = x »"},
      {"A; @- = x", "Règle 1 : nom de champ libre manquant (« @- = x »)"},
      {"A; @Repas du soir = oui", "Règle 1 : condition incomprise : « @Repas du soir = oui »"},
      {"A; @jour ~ , ", "Règle 1 : @jour : un texte après ~ (« @jour ~ , »)"},
      {"A; @jour =", "Règle 1 : @jour : un texte après = (« @jour = »)"},
      {"A; @age >= douze", "Règle 1 : @age : un nombre après >= (« @age >= douze »)"},
      {"A; @age != samedi", "Règle 1 : @age : un nombre après != (« @age != samedi »)"},
      {"A; reference ~ A",
       "Règle 1 : reference : « reference = A » ou « reference = A, B » (« reference ~ A »)"},
      {"A; reference = ,",
       "Règle 1 : reference : « reference = A » ou « reference = A, B » (« reference = , »)"},
      {"A; cat ~ U10", "Règle 1 : cat : seulement « = » (« cat ~ U10 »)"},
      {"A; cat != Xyz", "Règle 1 : cat : seulement « = » (« cat != Xyz »)"},
      {"A; cat = U 8", "Règle 1 : catégorie inconnue : « U »"},
      {"A; cat = U10, pup, U22", "Règle 1 : catégorie inconnue : « pup »"},
      {"A; cat = U00", "Règle 1 : catégorie inconnue : « U00 »"},
      {"A; cat = , ", "Règle 1 : cat : aucune catégorie (« cat = , »)"},
      {"A; sexe = X", "Règle 1 : sexe : « sexe = F » ou « sexe = M » (« sexe = X »)"},
      {"A; sexe = F, homme", "Règle 1 : sexe : « sexe = F » ou « sexe = M » (« sexe = F, homme »)"},
      {"A; sexe ~ F", "Règle 1 : sexe : « sexe = F » ou « sexe = M » (« sexe ~ F »)"},
      {"A; sexe =", "Règle 1 : sexe : « sexe = F » ou « sexe = M » (« sexe = »)"},
      {"A; elo ~ 1600", "Règle 1 : elo : opérateur < <= > >= = != et un nombre (« elo ~ 1600 »)"},
      {"A; elo > -1", "Règle 1 : elo : opérateur < <= > >= = != et un nombre (« elo > -1 »)"},
      {"A; elo > 1600.5", "Règle 1 : elo : opérateur < <= > >= = != et un nombre (« elo > 1600.5 »)"},
      {"A; Elo > 1 600", "Règle 1 : elo : opérateur < <= > >= = != et un nombre (« Elo > 1 600 »)"},
      {"A; elo >", "Règle 1 : elo : opérateur < <= > >= = != et un nombre (« elo > »)"},
      {"A; elo => 1600", "Règle 1 : elo : opérateur < <= > >= = != et un nombre (« elo => 1600 »)"},
      // Ten digits would not be a rating; the value is never converted.
      {"A; rapide < 1234567890",
       "Règle 1 : rapide : opérateur < <= > >= = != et un nombre (« rapide < 1234567890 »)"},
      {"A; blitz < 99999999999999999999999",
       "Règle 1 : blitz : opérateur < <= > >= = != et un nombre (« blitz < 99999999999999999999999 »)"},
      {"A; billet > 3", "Règle 1 : billet : « billet ~ texte » ou « billet = texte » (« billet > 3 »)"},
      {"A; tournoi ~ ,", "Règle 1 : tournoi : « tournoi ~ texte » ou « tournoi = texte » (« tournoi ~ , »)"},
      {"A; hebergement = oui",
       "Règle 1 : condition inconnue : « hebergement » (cat, sexe, elo, rapide, blitz, billet, tournoi, "
       "reference, @champ libre)"},
      {"A; Hébergement = oui",
       "Règle 1 : condition inconnue : « hebergement » (cat, sexe, elo, rapide, blitz, billet, tournoi, "
       "reference, @champ libre)"},
      {"A; cat = U10; Cat = U12", rep("cat")},
      {"A; sexe = F; sexe = M", rep("sexe")},
      {"A; billet ~ a; billet ~ b", rep("billet")},
      {"A; tournoi = a; tournoi ~ b", rep("tournoi")},
      {"A; reference = A; référence = B", rep("reference")},
      // A bad condition is reported before a repetition.
      {"A; cat = U10; cat = U12; elo ~ 3",
       "Règle 1 : elo : opérateur < <= > >= = != et un nombre (« elo ~ 3 »)"},
  };
  // Each line is read alone, hence "Règle 1" in all the messages.
  for (const auto& [ligne, message] : cas) EXPECT_EQ(refus({ligne}), message) << ligne;
}

TEST(Regles, NumeroEtArret) {
  // An empty line is an error and not skipped, and reading stops at the first refusal: the bad
  // third line is not mentioned.
  EXPECT_EQ(refus({"A", "", "B; elo ~ 1"}), "Règle 2 : nom court du tournoi manquant");
  // Numbers count from 1, so the last of three lines is number 3.
  EXPECT_EQ(refus({"A", "B", "Open; sexe = X"}),
            "Règle 3 : sexe : « sexe = F » ou « sexe = M » (« sexe = X »)");
  // No lines is a valid input and gives no rules.
  EXPECT_EQ(lire_regles({}).size(), 0u);
  EXPECT_EQ(lire_regles({"A; elo > 1", "B", "Open; billet ~ x"}, TOURNOIS).size(), 3u);
}

TEST(Regles, LigneBornee) {
  // "A; billet ~ " is 12 characters long, so the filler brings the line to exactly the maximum,
  // 1000.
  const std::string longue = "A; billet ~ " + std::string(LONGUEUR_REGLE_MAX - 12, 'x');
  EXPECT_EQ(une(longue).conditions.size(), 1u);
  // Counted in characters: a thousand accented letters fit.
  EXPECT_EQ(une("A; billet ~ " +
                [] {
                  // "é" takes two bytes in UTF-8 and cannot be repeated as a single char. The line
                  // has 12 + 988 = 1000 characters but 12 + 1976 = 1988 bytes, so a limit counted
                  // in bytes would refuse it.
                  std::string s;
                  for (std::size_t i = 0; i < LONGUEUR_REGLE_MAX - 12; ++i) s += "é";
                  return s;
                }())
                .conditions.size(),
            1u);
  // One character more, 1001, is refused, and the number in the message is that of the long line.
  EXPECT_EQ(refus({"A", longue + "x"}), "Règle 2 : règle de plus de 1000 caractères");
}

}  // namespace
}  // namespace qovi::db::affectation
