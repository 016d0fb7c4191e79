// Texts between the engine's documents, whose names keep the bytes of their file, and JSON, which is UTF-8.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// Each UTF-8 character becomes one byte: its Latin-1 code, or "?" beyond Latin-1. Bytes that are not UTF-8
// (a file already in Latin-1) are kept as they are.
std::string un_octet_par_caractere(std::string_view texte);
// The reverse for what goes out as JSON: each byte is one Latin-1 character.
std::string latin1_vers_utf8(std::string_view octets);

// Every text of a JSON value, converted in place.
void textes_vers_utf8(nlohmann::ordered_json& j);
void textes_vers_un_octet(nlohmann::ordered_json& j);

}  // namespace tolvane
