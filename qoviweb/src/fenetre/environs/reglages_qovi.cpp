#include "environs/reglages_qovi.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config.h"
#include "xni_document.h"

namespace qw::fenetre {

std::string _canal_qovi() {
  std::ifstream flux(config::config_qovi(), std::ios::binary);
  if (!flux) return "standard";
  std::stringstream contenu;
  contenu << flux.rdbuf();
  const auto json = nlohmann::json::parse(contenu.str(), nullptr, false);
  if (!json.is_object()) return "standard";
  const auto canal = json.find("canal");
  if (canal != json.end() && canal->is_string() && (*canal == "standard" || *canal == "beta"))
    return canal->get<std::string>();
  return "standard";
}

bool mode_supra() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(config::QOVI_XNI, ec)) return false;
  try {
    const auto valeur =
        common3::XniFile(config::QOVI_XNI.string()).get("extra", "menu", common3::XniValue(""));
    if (!valeur.is_text()) return false;
    std::string liste = valeur.text();
    std::replace(liste.begin(), liste.end(), ',', ' ');
    std::istringstream mots(liste);
    for (std::string mot; mots >> mot;)
      if (mot == "supra") return true;
  } catch (const std::runtime_error&) {  // unreadable file or bytes that are not UTF-8
  }
  return false;
}

}  // namespace qw::fenetre
