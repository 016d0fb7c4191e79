/*
 * Reads values from a JSON definition without assuming their type. `membre` is the tolerant access
 * on which the typed readers build, giving null for what is absent; `requis` is the strict one and
 * throws.
 */
#include "prix/definition/valeurs.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace qovi::db::prix {

namespace {
// `membre` returns a reference, so its null must outlive the call.
const Objet NUL{};
}

bool est_vide(const Objet& v) {
  if (v.is_null()) return true;
  if (v.is_boolean()) return !v.get<bool>();
  if (v.is_number_integer() || v.is_number_unsigned()) return v.get<long long>() == 0;
  if (v.is_number_float()) return v.get<double>() == 0.0;
  if (v.is_string()) return v.get_ref<const std::string&>().empty();
  // Lists and maps end up here, empty when they hold no element.
  return v.empty();
}

std::string texte_de(const Objet& v) {
  if (v.is_string()) return v.get<std::string>();
  // The unsigned test comes first because `is_number_integer` is also true for unsigned values,
  // and the largest do not fit a `long long`.
  if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Whole decimals keep one digit, 1500.0 giving "1500.0"; 2.5 takes the shortest form below.
    if (std::isfinite(d) && d == std::trunc(d)) return fmt::format("{:.1f}", d);
    return fmt::format("{}", d);
  }
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  if (v.is_null()) return "None";
  return v.dump();
}

const Objet& membre(const Objet& o, std::string_view cle) {
  if (!o.is_object()) return NUL;
  auto it = o.find(cle);
  return it == o.end() ? NUL : *it;
}

const Objet& requis(const Objet& o, std::string_view cle) {
  if (o.is_object())
    if (auto it = o.find(cle); it != o.end()) return *it;
  throw std::out_of_range("Clé absente : « " + std::string(cle) + " »");
}

std::string texte_membre(const Objet& o, std::string_view cle) {
  const Objet& v = membre(o, cle);
  // Null is caught first, since `texte_de` would write it as "None".
  return v.is_null() ? "" : texte_de(v);
}

std::optional<long long> entier_membre(const Objet& o, std::string_view cle) {
  const Objet& v = membre(o, cle);
  // A decimal such as 2.0 gives none, even though its value is whole.
  if (v.is_number_integer() || v.is_number_unsigned()) return v.get<long long>();
  return std::nullopt;
}

std::string joindre(const std::vector<std::string>& morceaux, std::string_view separateur) {
  std::string t;
  for (std::size_t k = 0; k < morceaux.size(); ++k) t += (k ? std::string(separateur) : "") + morceaux[k];
  return t;
}

}  // namespace qovi::db::prix
