/*
 * Checks that a path exists before taking its signature, so a missing file, or one whose status
 * cannot be read, throws std::system_error.
 */
#include "registre/evenements/cache.h"

#include <fmt/format.h>

#include <system_error>

namespace qovi::db::registre {

Signature signature_existante(const std::filesystem::path& chemin) {
  std::error_code ec;
  if (!std::filesystem::exists(chemin, ec))
    throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                            fmt::format("Fichier introuvable : {}", chemin.string()));
  return signature_fichier(chemin);
}

}  // namespace qovi::db::registre
