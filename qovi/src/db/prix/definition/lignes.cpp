/*
 * Picks the lines of a definition that are in force, sorts them by group, and builds the titles
 * shown for lines and groups. lignes_actives drops switched-off categories and the "nc" line when
 * it does not stand apart, then ranks the rest by the place of their group in the definition's
 * order. Ranking and group titles both go through groupe, which places "nc" with the Elo bands.
 */
#include "prix/definition/lignes.h"

#include <algorithm>

#include "prix/definition/normalisation.h"
#include "prix/definition/valeurs.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::prix {

namespace {

std::vector<std::string> ordre_groupes(const Objet& definition) {
  std::vector<std::string> ordre;
  const Objet& o = membre(definition, "ordre");
  if (o.is_array())
    for (const auto& g : o) ordre.push_back(texte_de(g));
  // A missing, empty or non-array order falls back to the default one.
  if (ordre.empty()) ordre.assign(ORDRE_DEFAUT.begin(), ORDRE_DEFAUT.end());
  return ordre;
}

// The general line gets -1 and so comes first. A group absent from the order gets the order's
// size, so it sorts after the listed ones instead of being lost.
long rang(const std::vector<std::string>& ordre, const std::string& type) {
  if (type == "general") return -1;
  auto it = std::find(ordre.begin(), ordre.end(), groupe(type));
  return static_cast<long>(it - ordre.begin());
}

std::string borne_texte(const Objet& ligne, std::string_view cle) { return texte_de(membre(ligne, cle)); }

std::string libelle_elo(const Objet& ligne) {
  // Tests for null and not for zero, so a band from 0 to 999 shows both bounds.
  const bool a_min = !membre(ligne, "min").is_null(), a_max = !membre(ligne, "max").is_null();
  if (a_min && a_max) return "Elo " + borne_texte(ligne, "min") + " à " + borne_texte(ligne, "max");
  if (a_max) return "Elo jusqu'à " + borne_texte(ligne, "max");
  if (a_min) return "Elo à partir de " + borne_texte(ligne, "min");
  return "Elo (tranche à définir)";
}

}  // namespace

// A type missing from the table is its own group.
std::string groupe(std::string_view type_) { return std::string(libelle(GROUPE, type_).value_or(type_)); }

std::string libelle_groupe(std::string_view type_) {
  const std::string g = groupe(type_);
  if (g == "general") return "Prix général";
  if (auto t = libelle(LIBELLES_ORDRE, g)) return std::string(*t);
  return std::string(libelle(TYPES, g).value_or(g));
}

bool nc_actif(const Objet& definition) { return membre(definition, "elo_nc").is_null(); }

std::vector<LigneActive> lignes_actives(const Objet& definition) {
  const Objet& lignes = requis(definition, "lignes");
  const auto eteintes = categories_desactivees(lignes);
  const auto ordre = ordre_groupes(definition);
  const bool nc = nc_actif(definition);
  std::vector<std::pair<long, LigneActive>> gardees;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const Objet& l = lignes[i];
    const std::string type = texte_de(requis(l, "type"));
    const Objet& cat = membre(l, "cat");
    if (!cat.is_null() && eteintes.count(texte_de(cat))) continue;
    if (type == "nc" && !nc) continue;
    // Keeps a pointer into the caller's definition, which must outlive the result and stay
    // unchanged.
    gardees.push_back({rang(ordre, type), {i, &l}});
  }
  // Stability keeps the stored order among lines of equal rank; a plain sort could mix the lines
  // of a group.
  std::stable_sort(gardees.begin(), gardees.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<LigneActive> r;
  for (const auto& g : gardees) r.push_back(g.second);
  return r;
}

std::string libelle(const Objet& ligne) {
  const std::string type = texte_de(requis(ligne, "type"));
  if (contient(ZONES, type)) {
    const std::string zone = texte_membre(ligne, "zone");
    // Only the ends of the joined text are trimmed; double spaces inside a name stay.
    return sans_espaces(libelle_requis(TYPES, type) + " " + (zone.empty() ? "?" : zone));
  }
  if (type == "elo") return libelle_elo(ligne);
  if (type == "categorie") {
    const Objet& cat = requis(ligne, "cat");
    std::string t = texte_de(cat) + " " + libelle_requis(LIBELLES_CAT, texte_de(cat));
    const auto couvertes = categories_couvertes(ligne);
    // The covered list runs from young to old, so back comes first: U12 spread to U08 reads "U12 à
    // U08".
    if (couvertes.size() > 1) t += " (" + couvertes.back() + " à " + couvertes.front() + ")";
    return t;
  }
  return libelle_requis(TYPES, type);
}

}  // namespace qovi::db::prix
