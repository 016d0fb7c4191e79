// Typed values exchanged with tournament files: what a column holds, what a "?" receives.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qovi::db {

struct Date {
  int annee = 0;
  int mois = 0;
  int jour = 0;
  auto operator<=>(const Date&) const = default;
};

struct DateHeure {
  Date date;
  int heure = 0;
  int minute = 0;
  int seconde = 0;
  auto operator<=>(const DateHeure&) const = default;
};

// NULL, integer, real, text, date, date-time.
using Valeur = std::variant<std::monostate, std::int64_t, double, std::string, Date, DateHeure>;

inline Valeur nul() { return Valeur{}; }
inline bool est_nul(const Valeur& v) { return std::holds_alternative<std::monostate>(v); }

// Text of a value as it would be stored ("" for NULL, dates ISO).
std::string texte(const Valeur& v);
// Integer of a value: integers, whole reals and texts holding a whole number; none otherwise.
std::optional<std::int64_t> entier(const Valeur& v);
// Real of a value: numbers and numeric texts; none otherwise.
std::optional<double> reel(const Valeur& v);
// Truth in the Access sense: non-zero numbers, non-empty texts other than "0"/"false".
bool vrai(const Valeur& v);

// A player's card: JOUEUR column -> value. A missing key reads as NULL.
using Fiche = std::map<std::string, Valeur, std::less<>>;
const Valeur& champ(const Fiche& f, std::string_view nom);

std::string texte_iso(const Date& d);
std::string texte_iso(const DateHeure& d);

}  // namespace qovi::db
