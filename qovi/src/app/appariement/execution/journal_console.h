// The run record out/console.log: one record appended per engine run, never rewritten.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qovi::appariement {

// Appends one record to console.log in the folder of `trf`; a file-system failure loses the record
// silently.
void _journal(const std::filesystem::path& trf, std::string_view titre, std::string_view texte);

// A text without its white space at both ends.
std::string _net(std::string_view texte);

}  // namespace qovi::appariement
