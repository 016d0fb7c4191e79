/*
 * Converts a Valeur to the text, integer, real or truth a caller needs. In entier and reel, a
 * value that does not fit gives none rather than a partial number. Their texts go through
 * sans_espaces and then from_chars, which ignores the locale and must consume the whole string.
 * vrai builds on reel, so both agree on which texts are numbers.
 */
#include "fichier/odbc/valeur.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace qovi::db {

namespace {

std::string_view sans_espaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Merges several lambdas into one overload set, from which std::visit picks by the type held. A
// new alternative of Valeur that no lambda accepts fails to compile.
template <typename... F>
struct Visiteur : F... {
  using F::operator()...;
};
// Spelt out for compilers without class template argument deduction of aggregates (clang 14).
template <typename... F>
Visiteur(F...) -> Visiteur<F...>;

}  // namespace

std::string texte_iso(const Date& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.annee, d.mois, d.jour);
  return buf;
}

std::string texte_iso(const DateHeure& d) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d", texte_iso(d.date).c_str(), d.heure, d.minute,
                d.seconde);
  return buf;
}

std::string texte(const Valeur& v) {
  return std::visit(Visiteur{
                        [](std::monostate) { return std::string(); },
                        [](std::int64_t i) { return std::to_string(i); },
                        [](double x) {
                          // Whole reals print like integers: 5.0 gives "5". The bound keeps the
                          // cast well inside 64 bits; 1e15 itself goes to %.15g and gives "1e+15".
                          if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15)
                            return std::to_string(static_cast<std::int64_t>(x));
                          char buf[64];
                          std::snprintf(buf, sizeof buf, "%.15g", x);
                          return std::string(buf);
                        },
                        [](const std::string& s) { return s; },
                        [](const Date& d) { return texte_iso(d); },
                        [](const DateHeure& d) { return texte_iso(d); },
                    },
                    v);
}

std::optional<std::int64_t> entier(const Valeur& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto x = std::get_if<double>(&v)) {
    // The range test comes first: converting a double beyond 64 bits is undefined.
    if (std::isfinite(*x) && std::fabs(*x) < 9.2e18 && *x == std::trunc(*x))
      return static_cast<std::int64_t>(*x);
    return std::nullopt;
  }
  if (auto s = std::get_if<std::string>(&v)) {
    auto t = sans_espaces(*s);
    // from_chars rejects a leading plus, so " +12 " is cut down to "12" here.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t n = 0;
    auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // "12a" and "12.0" both stop before the end and give none, though the real 12.0 gives 12. A
    // number beyond 64 bits sets ec.
    if (ec == std::errc() && fin == t.data() + t.size() && !t.empty()) return n;
  }
  return std::nullopt;
}

std::optional<double> reel(const Valeur& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto x = std::get_if<double>(&v)) return *x;
  if (auto s = std::get_if<std::string>(&v)) {
    std::string t(sans_espaces(*s));
    // A decimal comma is accepted: "1,5" reads as 1.5. "1,234.5" becomes "1.234.5", stops at the
    // second point and gives none.
    for (auto& c : t)
      if (c == ',') c = '.';
    double x = 0;
    auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
    if (ec == std::errc() && fin == t.data() + t.size() && !t.empty()) return x;
  }
  return std::nullopt;
}

bool vrai(const Valeur& v) {
  if (est_nul(v)) return false;
  // Numbers are settled first, so the texts "0" and "0,0" are false without being in the word list
  // below. Dates are neither number nor text and reach the final true.
  if (auto x = reel(v)) return *x != 0;
  if (auto s = std::get_if<std::string>(&v)) {
    auto t = sans_espaces(*s);
    return !t.empty() && t != "false" && t != "False" && t != "Faux";
  }
  return true;
}

const Valeur& champ(const Fiche& f, std::string_view nom) {
  // Static because a reference to it is returned. A reference to a found value lasts only as long
  // as its entry in the card.
  static const Valeur vide;
  auto it = f.find(nom);
  return it == f.end() ? vide : it->second;
}

}  // namespace qovi::db
