#include "entiers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qovi::db::coupe {

std::optional<int> entier_json(const nlohmann::ordered_json& v) {
  constexpr double MAX = std::numeric_limits<int>::max();
  if (v.is_number_integer()) {
    auto x = v.get<long long>();
    if (x < -MAX || x > MAX) return std::nullopt;
    return static_cast<int>(x);
  }
  if (v.is_number_float()) {
    double x = v.get<double>();
    if (!std::isfinite(x) || x != std::floor(x) || std::abs(x) > MAX) return std::nullopt;
    return static_cast<int>(x);
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    int x = 0;
    auto [fin, err] = std::from_chars(s.data(), s.data() + s.size(), x);
    if (s.empty() || err != std::errc() || fin != s.data() + s.size()) return std::nullopt;
    return x;
  }
  return std::nullopt;
}

std::map<int, int> entiers_json(const nlohmann::ordered_json& carte) {
  std::map<int, int> r;
  if (!carte.is_object()) return r;
  for (const auto& [cle, valeur] : carte.items()) {
    auto k = entier_json(nlohmann::ordered_json(cle));
    auto v = entier_json(valeur);
    if (k && v) r[*k] = *v;
  }
  return r;
}

std::map<int, int> numeros_des_joueurs(const Tournoi& tournoi, const nlohmann::ordered_json& carte) {
  std::map<int, int> r;
  for (const auto& [ref, numero] : entiers_json(carte))
    if (tournoi.joueurs().count(ref)) r[ref] = numero;
  return r;
}

}  // namespace qovi::db::coupe
