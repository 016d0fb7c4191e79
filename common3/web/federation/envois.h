// The record of federation uploads: for each tournament file, its last successful upload, kept in
// out/publication.json beside it and shared by both programs.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace common3::web::federation_uploads {

inline constexpr std::string_view NOM_FICHIER = "publication.json";

// Modification time in nanoseconds, then size in bytes.
using SignatureEnvoi = std::array<std::int64_t, 2>;
using Enregistrement = nlohmann::ordered_json;

// None when the file cannot be examined.
std::optional<SignatureEnvoi> signature(const std::filesystem::path& chemin);
// {"signature", "envoi", "par"} of the last upload; none when none is recorded or readable.
std::optional<Enregistrement> dernier_envoi(const std::filesystem::path& chemin);
// True when no upload is recorded or the file changed since.
bool modifie(const std::filesystem::path& chemin);
// Records an upload with the signature taken before it; ErreurEntreeSortie when the record cannot be
// written.
void noter_envoi(const std::filesystem::path& chemin, const std::optional<SignatureEnvoi>& sig,
                 std::string_view par);

// Where the record of `chemin` is kept.
std::filesystem::path _fichier_etat(const std::filesystem::path& chemin);

}  // namespace common3::web::federation_uploads
