/*
 * Keeps named acceleration models as sections of an XNI file found from the tournament's path, and
 * offers them together with the predefined ones. Reading turns each prefixed section into the Json
 * form built by custom_acceleration::vers_dict, and tous lays the result over PREDEFINIS. Saving
 * and deleting go through qovidata::modifier, while an export writes one model to a file of its
 * own. Saving and exporting share one section writer, so lire_fichier reads both kinds of file.
 */
#include "acceleration/acceleration_templates.h"

#include <stdexcept>
#include <system_error>

#include "affectation/affectation.h"
#include "reference/qovidata.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::acceleration_templates {

namespace fs = std::filesystem;

namespace {

// An absent key or a value that is not a list gives no lines.
std::vector<std::string> lignes(const common3::XniFile& doc, const std::string& section,
                                const std::string& cle) {
  common3::XniValue v = doc.get(section, cle, common3::XniValue());
  return v.is_list() ? v.texts() : std::vector<std::string>{};
}

std::vector<std::string> textes(const Json& m, const char* cle) {
  std::vector<std::string> r;
  if (m.contains(cle) && m.at(cle).is_array())
    for (const auto& e : m.at(cle)) r.push_back(custom_acceleration::texte_de(e));
  return r;
}

std::string nom_de(const Json& m) {
  return m.is_object() && m.contains("nom") ? custom_acceleration::texte_de(m.at("nom")) : std::string();
}

}  // namespace

fs::path chemin_fichier(const fs::path& xni) { return qovidata::dossier(xni) / FICHIER; }

// The name becomes part of a section header, so brackets and line breaks are refused. Predefined
// names are refused too, or a saved model would replace the built-in one in tous.
bool nom_valide(std::string_view nom) {
  std::string n = sans_espaces(nom);
  if (n.empty() || n.find_first_of("[]\r\n") != std::string::npos) return false;
  return !PREDEFINIS.contains(n);
}

// Each run of other characters becomes one underscore, added only when a kept character follows:
// "a  b!" gives "a_b" if simplifier leaves it unchanged.
std::string slug(std::string_view nom) {
  std::string s;
  bool separateur = false;
  for (char c : affectation::simplifier(nom)) {
    bool garde =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!garde) {
      separateur = true;
      continue;
    }
    if (separateur) s += '_';
    separateur = false;
    s += c;
  }
  while (!s.empty() && s.front() == '_') s.erase(s.begin());
  while (!s.empty() && s.back() == '_') s.pop_back();
  return s.empty() ? "acceleration" : s;
}

// The section must start with PREFIXE, since the name is whatever follows it. An unreadable
// sans_points counts as 0, so the model is still loaded.
Json _lire_modele(const common3::XniFile& doc, const std::string& section) {
  std::string nom = sans_espaces(std::string_view(section).substr(PREFIXE.size()));
  std::int64_t sans_points = 0;
  try {
    sans_points = doc.get_int(section, "sans_points", 0);
  } catch (const common3::XniError&) {
  }
  return custom_acceleration::vers_dict(nom, lignes(doc, section, "groupes"), lignes(doc, section, "points"),
                                        sans_points);
}

// A missing file means no models; errors in an existing one reach the caller.
Json lire_fichier(const fs::path& chemin) {
  Json modeles = Json::object();
  std::error_code ec;
  if (!fs::is_regular_file(chemin, ec)) return modeles;
  common3::XniFile doc(chemin.string());
  for (const auto& section : doc.sections()) {
    if (!section.starts_with(PREFIXE)) continue;
    Json m = _lire_modele(doc, section);
    std::string nom = m["nom"];
    if (!nom.empty()) modeles[nom] = std::move(m);
  }
  return modeles;
}

Json lire(const fs::path& xni) { return lire_fichier(chemin_fichier(xni)); }

// If the file cannot be read, the predefined models are still returned.
Json tous(const fs::path& xni) {
  Json modeles = PREDEFINIS;
  Json propres;
  try {
    propres = lire(xni);
  } catch (const common3::XniError&) {
    return modeles;
  } catch (const std::system_error&) {
    return modeles;
  }
  for (const auto& [nom, m] : propres.items()) modeles[nom] = m;
  return modeles;
}

void _ecrire_modele(common3::XniFile& doc, const Json& m) {
  std::string section = std::string(PREFIXE) + sans_espaces(nom_de(m));
  // Removing the old section first keeps none of its keys.
  if (doc.has_section(section)) doc.remove_section(section);
  doc.set(section, "groupes", common3::XniValue(textes(m, "groupes")));
  doc.set(section, "points", common3::XniValue(textes(m, "points")));
  std::int64_t sans_points = 0;
  // Passing through vers_dict applies the same conversion as on reading.
  if (m.contains("sans_points")) {
    Json v = custom_acceleration::vers_dict("", {}, {}, m.at("sans_points"))["sans_points"];
    sans_points = v.get<std::int64_t>();
  }
  doc.set(section, "sans_points", sans_points);
}

// The name is checked before the file is touched.
void enregistrer(const fs::path& xni, const Json& modele) {
  std::string nom = nom_de(modele);
  if (!nom_valide(nom)) throw std::invalid_argument("Nom de modèle invalide : « " + nom + " »");
  qovidata::modifier(
      chemin_fichier(xni), [&](common3::XniFile& doc) { _ecrire_modele(doc, modele); }, FORMAT);
}

void supprimer(const fs::path& xni, const std::string& nom) {
  qovidata::modifier(
      chemin_fichier(xni),
      [&](common3::XniFile& doc) {
        std::string section = std::string(PREFIXE) + nom;
        if (doc.has_section(section)) doc.remove_section(section);
      },
      FORMAT);
}

void exporter(const Json& modele, const fs::path& chemin) {
  common3::XniFile doc;
  // The format is set by hand because this document does not pass through qovidata::modifier.
  doc.set("general", "format", std::to_string(FORMAT));
  _ecrire_modele(doc, modele);
  qovidata::ecrire_texte(chemin, doc.dumps());
}

}  // namespace qovi::db::acceleration_templates
