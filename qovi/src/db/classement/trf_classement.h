// The TRF file a standings computation hands to the checker.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "fichier/tournoi.h"

namespace qovi::db {

// Rounds 1 to `jusqua`, every player's tournament rating; `cotes_nc` false leaves unrated players
// without an estimated rating.
std::string texte_trf_classement(const Tournoi& tournoi, int jusqua, bool cotes_nc);

// `texte` with `cote` in the rating field (characters 49 to 52) of every player line that has none.
std::string avec_cote_absente(std::string_view texte, int cote);

// Written beside the target then renamed over it: another computation of the same tournament (the
// desktop manager and a publication run) never reads a half-written file.
void ecrire_trf_classement(const std::filesystem::path& chemin, std::string_view texte);

}  // namespace qovi::db
