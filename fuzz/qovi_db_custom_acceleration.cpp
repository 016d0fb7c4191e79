// An accelerated system as the programs read it: the arbiter's group and points lines made its
// stored form (`vers_dict`), or the stored form kept in tournaments and model files, read by
// `depuis_dict` (which reads each line with `lire`), then evaluated as the pairing does (groups,
// fictitious points, the table, the last round with points). The first byte chooses: bit 0 set, the
// rest is the stored form's JSON; else the rest is the lines, groups up to a blank line and points
// after it, with `sans_points` from the first byte. A system or the arbiter's refusal
// (std::invalid_argument), never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "acceleration/custom_acceleration.h"

using namespace qovi::db;
using namespace qovi::db::custom_acceleration;

namespace {

std::vector<std::string> lignes(std::string_view texte) {
  std::vector<std::string> r;
  for (std::size_t debut = 0; debut < texte.size();) {
    const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
    r.emplace_back(texte.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return r;
}

// As the system's dialog reads it: the lines made its stored form, then read. The stored form's own
// lines, stored again, read the same system: a model file exported and imported gives it back.
std::optional<Systeme> depuis_lignes(std::string_view texte, int sans_points) {
  const std::size_t blanc = std::min(texte.find("\n\n"), texte.size());
  const auto groupes = lignes(texte.substr(0, blanc));
  const auto points = lignes(blanc < texte.size() ? texte.substr(blanc + 2) : std::string_view());
  Json d;
  Systeme s;
  try {
    d = vers_dict("essai", groupes, points, sans_points);
    s = depuis_dict(d);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  const Json encore = vers_dict("essai", d.at("groupes").get<std::vector<std::string>>(),
                                d.at("points").get<std::vector<std::string>>(), d.at("sans_points"));
  if (encore != d || depuis_dict(encore) != s) std::abort();
  return s;
}

std::optional<Systeme> depuis_json(std::string_view texte) {
  const Json d = Json::parse(texte, nullptr, false);
  if (d.is_discarded()) return std::nullopt;
  try {
    return depuis_dict(d);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

// What pairing a round asks of a system: each player's group, his fictitious points, the table shown.
void evaluer_systeme(const Systeme& s, std::uint8_t choix) {
  const int nbr_rondes = 1 + choix % 13;
  const int n = 2 + choix % 61;
  std::vector<int> bases;
  for (int k = 0; k < s.nb_bases(); ++k) bases.push_back(2200 - 200 * k);
  Joueur joueur;
  joueur.fiche = {{"Cat", std::string("U12")}, {"Sexe", std::string("F")}, {"Elo", std::int64_t{1650}}};
  try {
    for (int rang = 1; rang <= n; rang += 7) {
      const std::string groupe = groupe_de(s, joueur, 2400 - 20 * rang, rang, n, bases);
      for (int ronde = 1; ronde <= nbr_rondes; ++ronde) pf(s, groupe, ronde, ronde / 2.0, nbr_rondes, n);
    }
    derniere_ronde(s, nbr_rondes, n);
    tableau(s, nbr_rondes, n);
  } catch (const std::invalid_argument&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view texte(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto systeme = data[0] & 1 ? depuis_json(texte) : depuis_lignes(texte, (data[0] >> 1) % 4);
  if (systeme) evaluer_systeme(*systeme, data[0]);
  return 0;
}
