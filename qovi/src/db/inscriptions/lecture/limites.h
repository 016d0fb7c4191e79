// Caps on registration files: whatever a file declares, reading one stays quick and small.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qovi::db::inscriptions {

inline constexpr std::uintmax_t TAILLE_FICHIER_MAX = 50u << 20;
// Per zip part, counted while inflating: declared sizes are not trusted.
inline constexpr std::size_t TAILLE_PARTIE_MAX = 100u << 20;
inline constexpr std::int64_t ENTREES_ZIP_MAX = 1000;
inline constexpr std::size_t LIGNES_MAX = 100000;
inline constexpr std::size_t PROFONDEUR_JSON_MAX = 64;
// The widest sheet a spreadsheet program makes (column XFD).
inline constexpr std::size_t COLONNES_MAX = 16384;

}  // namespace qovi::db::inscriptions
