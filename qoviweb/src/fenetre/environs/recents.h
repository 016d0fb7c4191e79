// How the window names a recent event (the list itself is kept by the settings module).
#pragma once

#include <string>

namespace qw::fenetre {

// "Open 2025 - event.xni": the folder holding the file, then the file's name.
std::string libelle_recent(const std::string& chemin);

}  // namespace qw::fenetre
