// The registration records an import writes: filled from the imported lines without wiping what an
// earlier, fuller file brought, and the tickets of earlier imports that a new file no longer holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inscriptions/import/vocabulaire.h"
#include "registre/attente/fichier_attente.h"

namespace qovi::forms::registration_import {

// Records whose source begins with this came from an import.
inline constexpr std::string_view PREFIXE_SOURCE_IMPORT = "import ";

// Changes `ins` in memory only; an empty value of the request keeps the stored one.
void _remplir_inscription(reg::Inscription& ins, const ins::Demande& d, std::string_view source);

// Marks, and stores at once, the imported registrations still placed or waiting whose ticket the
// file no longer holds, and unmarks those whose ticket is back. `inscriptions`: all records of the
// registry as read before the file was applied. One text per record newly marked.
std::vector<std::string> noter_manquants(reg::Registre& registre,
                                         const std::vector<reg::Inscription>& inscriptions,
                                         const std::vector<Ligne>& lignes, std::string_view nom_fichier);

}  // namespace qovi::forms::registration_import
