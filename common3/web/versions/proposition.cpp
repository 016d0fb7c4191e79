#include "web/versions/proposition.h"

#include "web/reseau/http.h"

namespace common3::web::program_update {

namespace {

std::string texte(const nlohmann::ordered_json& info, const char* cle) {
  auto it = info.find(cle);
  return it != info.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

std::string titre(std::string_view titre_programme) {
  return "Mise à jour de " + std::string(titre_programme);
}

std::string libelle(const nlohmann::ordered_json& info) {
  std::string canal = texte(info, "canal");
  std::string version = texte(info, "version");
  return canal == "beta" ? version + " (" + canal + ")" : version;
}

std::optional<std::string> url_notes(const nlohmann::ordered_json& info, std::string_view numero_installe) {
  std::string notes = texte(info, "notes");
  // Opened by the desktop like the zip: a file or a program named by the site never is.
  if (notes.empty() || !adresse_web(notes)) return std::nullopt;
  return notes + (notes.find('?') != std::string::npos ? "&" : "?") +
         "depuis=" + pourcent(numero_installe, true) + "&canal=" + pourcent(texte(info, "canal"), true);
}

bool installable() { return false; }

std::optional<std::string> adresse_a_ouvrir(const nlohmann::ordered_json& info) {
  std::string zip = texte(info, "zip");
  if (!adresse_web(zip)) return std::nullopt;
  return zip;
}

}  // namespace common3::web::program_update
