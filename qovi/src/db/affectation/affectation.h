// Assignment rules of event registrations: the shared text forms, the rule language, the test of a
// rule against a registrant and the destination of a registration. Refusals are
// std::invalid_argument carrying the message shown to the user.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fichier/odbc/valeur.h"

namespace qovi::db::assignment_reference {
class AssignmentReference;
}

namespace qovi::db::affectation {

using assignment_reference::AssignmentReference;

// ---- Text forms ----

inline constexpr std::string_view PREFIXE_LIBRE = "@";
inline constexpr std::string_view CIBLE_ANNULE = "annule";

// Comparable form: compatibility decomposition without combining marks, case folded, white-space
// runs made single blanks, none at either end.
std::string simplifier(std::string_view texte);

// Name of a free field: `simplifier`, every run outside [a-z0-9_] made "_", no "_" at either end.
std::string nom_libre(std::string_view texte);

// A decimal number typed with a comma or a point ("3,5", "-2", "1e3"); none for anything else,
// infinities and not-a-number included.
std::optional<double> nombre(std::string_view v);

// Dade's three-letter age category ("Ppo" ... "Vet") of a code typed as "U8", "u 08", "S65",
// "PupF" or "Pup"; none for anything else. Never fails.
std::optional<std::string> categorie(std::string_view code);

// True when `cible` is the cancellation word in any spelling, unless it is exactly the short name
// of one of `tournois`.
bool est_annulation(std::string_view cible,
                    const std::optional<std::vector<std::string>>& tournois = std::nullopt);

// Ratcliff-Obershelp ratio 2*M/T of two UTF-8 texts, compared character by character, case and
// accents included: 1 for two empty texts, 0 when only one is empty. The order of the texts can
// matter (ties go to the block met first in `a`).
double similarite(std::string_view a, std::string_view b);

// ---- Rule language ----

// Comparison of the registrant's value (first) with the rule's (second).
struct Operateur {
  std::string_view nom;
  bool (*tient)(std::partial_ordering);
};
inline constexpr std::array<Operateur, 6> OPERATEURS{{
    {"<", [](std::partial_ordering o) { return o < 0; }},
    {"<=", [](std::partial_ordering o) { return o <= 0; }},
    {">", [](std::partial_ordering o) { return o > 0; }},
    {">=", [](std::partial_ordering o) { return o >= 0; }},
    {"=", [](std::partial_ordering o) { return o == 0; }},
    {"!=", [](std::partial_ordering o) { return o != 0; }},
}};
// The entry of `OPERATEURS` for `nom`, none for "~".
const Operateur* operateur(std::string_view nom);

// Rating condition -> rating key of the player card.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> CLASSEMENTS{
    {{"elo", "Elo"}, {"rapide", "Rapide"}, {"blitz", "Blitz"}}};
inline constexpr std::array<std::string_view, 2> TEXTES{"billet", "tournoi"};
inline constexpr std::array<std::string_view, 5> UNIQUES{"cat", "sexe", "billet", "tournoi", "reference"};

// Longest rule line read, in characters: a longer one is refused before it is parsed.
inline constexpr std::size_t LONGUEUR_REGLE_MAX = 1000;
// Digits of a rating value: more would not be a rating and could not be held.
inline constexpr std::size_t CHIFFRES_CLASSEMENT_MAX = 9;

// Free fields of a registration: `nom_libre` name (without "@") -> value.
using Libres = std::map<std::string, std::string, std::less<>>;

// A set of codes ("cat", "sexe", "reference"), a rating, the texts of a text condition, or the
// number of a free field compared as a number.
using ValeurCondition = std::variant<std::set<std::string>, std::int64_t, std::vector<std::string>, double>;

struct Condition {
  std::string champ;      // "cat", "sexe", "elo", "rapide", "blitz", "billet", "tournoi", "reference", "@nom"
  std::string operateur;  // "<", "<=", ">", ">=", "=", "!=", "~"
  ValeurCondition valeur;

  // Absent `libres` or `reference` read as empty; a missing rating counts as 0, any other missing
  // data makes the condition fail.
  bool remplie(const Fiche& fiche, std::string_view billet = {}, std::string_view demande = {},
               const Libres* libres = nullptr, const AssignmentReference* reference = nullptr) const;
  bool operator==(const Condition&) const = default;
};

struct Regle {
  std::string tournoi;
  std::vector<Condition> conditions;
  std::string texte;
  bool annulation = false;

  bool par_reference() const;
  // Every condition holds, tested in order up to the first that does not.
  bool convient(const Fiche& fiche, std::string_view billet = {}, std::string_view demande = {},
                const Libres* libres = nullptr, const AssignmentReference* reference = nullptr) const;
  bool operator==(const Regle&) const = default;
};

// One rule per line, in order. `tournois`: the event's short names; when given, an ordinary rule
// must name one of them exactly. The first faulty line is refused with "Règle <n> : ...".
std::vector<Regle> lire_regles(const std::vector<std::string>& textes,
                               const std::optional<std::vector<std::string>>& tournois = std::nullopt);

// ---- Rule choice and destination ----

// Tournament short name -> the tournament's own name ("A" -> "Open A").
using NomsTournois = std::map<std::string, std::string, std::less<>>;

// The short name of the tournament a registration asks for: one of `courts` as typed (case and the
// blanks at either end aside), else that of the one tournament of `noms` whose name it is by
// `simplifier`; "" when none.
std::string tournoi_demande(std::string_view demande, const std::vector<std::string>& courts,
                            const NomsTournois& noms = {});
// The short names of every tournament of `noms` whose own name the request is, by `simplifier`: more
// than one, and the request names none of them.
std::vector<std::string> tournois_du_nom(std::string_view demande, const NomsTournois& noms);

// Free-field names (without "@") of every rule, cancellation rules included.
std::set<std::string> champs_libres(const std::vector<Regle>& regles);

// Position of the first fitting ordinary rule.
std::optional<std::size_t> regle_pour(const std::vector<Regle>& regles, const Fiche& fiche,
                                      std::string_view billet = {}, std::string_view demande = {},
                                      const Libres* libres = nullptr,
                                      const AssignmentReference* reference = nullptr);

// The first fitting cancellation rule.
std::optional<Regle> regle_annulation(const std::vector<Regle>& regles, const Fiche& fiche,
                                      std::string_view billet = {}, std::string_view demande = {},
                                      const Libres* libres = nullptr,
                                      const AssignmentReference* reference = nullptr);

// Position of the first fitting ordinary rule with a "reference" condition; none at once when the
// reference is absent or holds no code.
std::optional<std::size_t> regle_reference(const std::vector<Regle>& regles, const Fiche& fiche,
                                           std::string_view billet = {}, std::string_view demande = {},
                                           const Libres* libres = nullptr,
                                           const AssignmentReference* reference = nullptr);

struct Destination {
  std::optional<std::string> tournoi;  // none: the registrant waits
  std::optional<Regle> regle;          // the rule that decided, none for the request or no decision
  bool operator==(const Destination&) const = default;
};

// A fitting reference rule, else `souhait` when not empty, else the first fitting ordinary rule.
Destination destination(const std::vector<Regle>& regles, const Fiche& fiche, std::string_view billet = {},
                        std::string_view souhait = {}, std::string_view demande = {},
                        const Libres* libres = nullptr, const AssignmentReference* reference = nullptr);

std::optional<std::string> tournoi_pour(const std::vector<Regle>& regles, const Fiche& fiche,
                                        std::string_view billet = {}, std::string_view souhait = {},
                                        std::string_view demande = {}, const Libres* libres = nullptr,
                                        const AssignmentReference* reference = nullptr);

}  // namespace qovi::db::affectation
