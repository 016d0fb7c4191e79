/*
 * Answers two questions about the desktop manager's settings, the channel and the presence of one
 * menu word.
 */
#include "environs/reglages_qovi.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config.h"
#include "reference/modes_menu.h"

namespace qw::fenetre {

std::string _canal_qovi() {
  std::ifstream flux(config::config_qovi(), std::ios::binary);
  if (!flux) return "standard";
  std::stringstream contenu;
  contenu << flux.rdbuf();
  // Parsed without exceptions: broken text gives a discarded value, which is no object and so
  // falls to "standard", as an array does.
  const auto json = nlohmann::json::parse(contenu.str(), nullptr, false);
  if (!json.is_object()) return "standard";
  const auto canal = json.find("canal");
  if (canal != json.end() && canal->is_string() && (*canal == "standard" || *canal == "beta"))
    return canal->get<std::string>();
  return "standard";
}

bool mode_supra() { return qovi::db::modes_menu(config::QOVI_XNI, config::config_qovi()).contains("supra"); }

}  // namespace qw::fenetre
