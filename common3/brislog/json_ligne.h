#pragma once
// The JSON forms of the log protocol: one record per line, and the tolerant reading of foreign bytes.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace common3 {

// A log record or a command record: members keep the order in which they were added.
using Enregistrement = nlohmann::ordered_json;

// One-line JSON with ", " and ": " separators, non-ASCII characters left as they are.
// Throws nlohmann::json::type_error when a text is not valid UTF-8, std::length_error when arrays and
// objects nest deeper than PROFONDEUR_MAX.
std::string ligne_json(const Enregistrement& valeur);

// Whether arrays and objects nest deeper than `maximum` in a JSON text (texts inside it skipped).
bool trop_imbrique(std::string_view json, int maximum);

// Each invalid UTF-8 sequence replaced by U+FFFD, so a foreign sender's bad bytes cost one character, not the
// record.
std::string reparer_utf8(std::string_view octets);

// The plain text form of a value as the log file and the window show it.
std::string texte_simple(const Enregistrement& valeur);

}  // namespace common3
