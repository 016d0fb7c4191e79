// A tournament file's identity: drawn when the tournament is created and kept in the file's header, in
// SQLite's application id (bytes 68-71 of the first page), which no table shows and the Dade tables leave
// alone. A copy keeps it; a tournament made again under the same name gets another. Our write notes and
// journal lines carry it, so that they are told from those of another tournament.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fichier/odbc/odbc.h"

namespace qovi::db {

using Identite = std::uint32_t;
// A file made before identities were given: it gets one at its first write of ours.
inline constexpr Identite SANS_IDENTITE = 0;

// From the 100-byte header of the file (or a first page saved in a journal); SANS_IDENTITE when too short.
Identite identite_de_l_entete(std::string_view entete);
// Eight hexadecimal digits, as notes and journal lines hold it.
std::string texte_identite(Identite id);
std::optional<Identite> identite_du_texte(std::string_view texte);
// Never SANS_IDENTITE.
Identite identite_nouvelle();

// The identity the file on disk bears now, read from its header.
Identite identite_du_fichier(const std::filesystem::path& chemin);
Identite lire_identite(Connexion& c);
// Inside the caller's transaction when one is open.
void donner_identite(Connexion& c, Identite id);

// Where a file lies on its disk: a file changed in place keeps it, one renamed over it does not.
struct Lieu {
  std::uint64_t peripherique = 0;
  std::uint64_t inode = 0;  // 0: unknown
  auto operator<=>(const Lieu&) const = default;
};
Lieu lieu_du_fichier(const std::filesystem::path& chemin);

}  // namespace qovi::db
