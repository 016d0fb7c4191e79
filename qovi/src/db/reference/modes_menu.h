// The reserved menus' modes ("admin", "supra") that `[extra] menu` of qovi.xni switches on, read the same
// way by the desktop manager and the web companion.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace qovi::db {

// The user's own settings file, beside his preferences `config_json`: an installed program's qovi.xni is
// not his to change.
std::filesystem::path xni_utilisateur(const std::filesystem::path& config_json);
// The mode words (comma separated, in lower case) of `[extra] menu` in `xni_programme` and in the user's
// own file, read anew at each call; a file missing or unreadable gives none.
std::set<std::string> modes_menu(const std::filesystem::path& xni_programme,
                                 const std::filesystem::path& config_json);

}  // namespace qovi::db
