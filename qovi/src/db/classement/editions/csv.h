// CSV files that arbiters open in a spreadsheet: UTF-8 with a byte-order mark, ";" separated, CR LF.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qovi::db {

// Quoted only when it holds ";", a double quote or a line break. Text that a spreadsheet would read
// as a formula gets a leading "'" (names and clubs come from online sign-up forms).
std::string champ_csv(std::string_view texte);

// Replaces the file. Errors of opening or writing reach the caller.
void ecrire_csv(const std::filesystem::path& chemin, const std::vector<std::vector<std::string>>& lignes);

}  // namespace qovi::db
