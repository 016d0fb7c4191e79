#include "appariement/configuration/liste_moteurs.h"

#include "appariement/configuration/choix_moteur.h"
#include "reference/referentiel_texte.h"

namespace qovi::appariement {

using common3::XniError;

namespace {

// The key of a section, trimmed; empty when anything prevents reading it.
std::string cle_ou_vide(const std::string& nom, const std::string& cle) {
  try {
    if (auto doc = _ouvrir_xni()) return db::sans_espaces(_texte(doc->get_value(nom, cle)));
  } catch (const std::exception&) {
  }
  return "";
}

}  // namespace

std::vector<Moteur> moteurs() {
  std::vector<Moteur> liste{{INTERNE, MOTEUR_DEFAUT, {}}};
  try {
    auto doc = _ouvrir_xni();
    if (!doc) return liste;
    for (const auto& section : doc->sections()) {
      auto commande = commande_moteur(*doc, section);
      if (!commande || db::sans_espaces(*commande).empty()) continue;
      if (db::minuscules(section) == db::minuscules(INTERNE)) continue;
      auto output = doc->get_value(section, "output");
      liste.push_back({section, db::sans_espaces(*commande),
                       output.is_absent() ? std::nullopt : std::optional(_texte(output))});
    }
  } catch (const XniError& e) {
    throw _erreur_xni(e);
  }
  return liste;
}

std::vector<std::pair<std::string, std::string>> moteurs_departages() {
  std::vector<std::pair<std::string, std::string>> liste;
  try {
    auto doc = _ouvrir_xni();
    if (!doc) return liste;
    for (const auto& section : doc->sections()) {
      if (section.empty()) continue;
      auto commande = commande_moteur(*doc, section, false, {CLE_DEPARTAGES});
      if (!commande || db::sans_espaces(*commande).empty()) continue;
      liste.emplace_back(section, db::sans_espaces(*commande));
    }
  } catch (const XniError& e) {
    throw _erreur_xni(e);
  }
  return liste;
}

std::string format_exempt(const std::string& nom) {
  if (nom == INTERNE) return "162";
  return db::majuscules(cle_ou_vide(nom, "points_exempt")) == "BBU" ? "BBU" : "162";
}

std::string format_departages(const std::string& nom) {
  return db::minuscules(cle_ou_vide(nom, CLE_CODES_DEPARTAGES)) == "fide" ? "fide" : "matchloom";
}

}  // namespace qovi::appariement
