/*
 * Builds the label from the path's text alone, so the file need not exist.
 */
#include "environs/recents.h"

#include <filesystem>

namespace qw::fenetre {

std::string libelle_recent(const std::string& chemin) {
  const std::filesystem::path p(chemin);
  return p.parent_path().filename().string() + " - " + p.filename().string();
}

}  // namespace qw::fenetre
