/*
 * Turns tie-break values into cell text. The `_texte` overloads send numbers through the same
 * formatting, so an engine's "12.50" and the program's 12.5 both read "12.5".
 */
#include "tiebreak_comparison/textes_comparaison.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

#include "tiebreak_comparison/moteur.h"

namespace qovi::forms::compare_tiebreaks {

namespace {

std::string nombre(double x) {
  std::string t = x == std::trunc(x) ? fmt::format("{:.0f}", x) : fmt::format("{:.2f}", x);
  // Zeros are cut only after a point, or "10" would become "1". 0.001 goes from "0.00" to "0." to
  // "0", and -0.001 ends as "-0", hence the last test.
  if (t.find('.') != std::string::npos) {
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
  }
  return t == "-0" ? "0" : t;
}

// The usual decimal syntax with a point, blanks around allowed; none otherwise.
std::optional<double> lire_nombre(std::string_view v) {
  constexpr std::string_view BLANCS = " \t\n\r\f\v";
  const auto debut = v.find_first_not_of(BLANCS);
  if (debut == std::string_view::npos) return std::nullopt;
  v = v.substr(debut, v.find_last_not_of(BLANCS) - debut + 1);
  // `from_chars` rejects a leading plus. "+-5" keeps its plus and so remains text.
  if (v.size() > 1 && v[0] == '+' && v[1] != '-') v.remove_prefix(1);
  // Not strtod: the user interface's locale may want a decimal comma.
  double x = 0;
  const auto [fin, erreur] = std::from_chars(v.data(), v.data() + v.size(), x);
  // The whole text must be consumed: "12abc" or "1,5" is no number.
  if (erreur != std::errc() || fin != v.data() + v.size()) return std::nullopt;
  return x;
}

}  // namespace

std::string _texte(const db::ValeurDepartage& v) {
  if (const auto* t = db::texte_departage(v)) return *t;
  const auto x = db::nombre_departage(v);
  return x ? nombre(*x) : std::string();
}

std::string _texte(std::optional<double> v) { return v ? nombre(*v) : std::string(); }

std::string _texte(std::string_view v) {
  if (v.empty()) return {};
  const auto x = lire_nombre(v);
  return x ? nombre(*x) : std::string(v);
}

std::string _court(std::string_view nom) { return db::tiebreak_comparison::_debut_texte(nom, 12); }

}  // namespace qovi::forms::compare_tiebreaks
