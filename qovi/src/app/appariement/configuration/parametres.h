// Where the program's settings file lies, and the [general] options the runner offers the rest of
// the desktop manager.
#pragma once

#include <filesystem>
#include <string>

namespace qovi::appariement {

// Full path of qovi.xni: beside the program unless the program (or a test) names another place.
std::filesystem::path app_xni();
void definir_app_xni(const std::filesystem::path& chemin);

// Options of qovi.xni, read again only when the file changed.
bool garder_table_trou();
bool indicateur();
std::string affichage_fixe();
bool controle_appariement();
bool controle_ouverture();

// Gives the tournament model and the editions their board-numbering hooks; called once at start.
void installer_reglages();

}  // namespace qovi::appariement
