// Writing one event-site document: one line of ASCII JSON, the whole file or nothing.
#pragma once

#include <filesystem>
#include <string>

#include "publication/documents/valeurs_site.h"

namespace qovi::db::publication {

// ", " and ": " separators, keys in the document's order, non-ASCII as \u escapes.
std::string json_ascii(const Document& contenu);

// Writes `contenu` as `dossier`/`nom` (folders created) through "<nom>.tmp" renamed over the target;
// a private complement (".priv.json") is readable by its owner only. Returns the target's path.
std::filesystem::path ecrire(const std::filesystem::path& dossier, const Document& contenu,
                             const std::string& nom);

}  // namespace qovi::db::publication
