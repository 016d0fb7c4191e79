// The pair list an engine hands back: a count, then "white black" lines in TRF numbers, 0 for the bye.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qovi::appariement {

// (White's number, Black's number); Black 0 is the bye.
using Paire = std::pair<int, int>;

// The pairs as they stand, announced ones then bye lines. AppariementError for an engine's "###"
// message, an unreadable list or a count that does not match; a missing file is the system's error.
std::vector<Paire> _lire_paires(const std::filesystem::path& chemin);

// What an engine's pairs become once mapped: the text that reports numbers no player can hold.
std::string _incoherents(const std::filesystem::path& chemin);

}  // namespace qovi::appariement
