// Unicode text rules shared by the reference tables and the federation base: what "trimmed",
// "upper-cased" and "case-folded" mean for their texts (UTF-8 in, UTF-8 out).
#pragma once

#include <string>
#include <string_view>

namespace qovi::db {

// White space removed at both ends (Unicode white space).
std::string sans_espaces(std::string_view s);
// Full Unicode upper-casing ("straße" -> "STRASSE").
std::string majuscules(std::string_view s);
// Full Unicode lower-casing.
std::string minuscules(std::string_view s);
// Full Unicode case folding: two texts that differ only by case fold to the same text,
// accented letters included ("Élodie" and "ÉLODIE"); accents themselves are kept.
std::string plier_casse(std::string_view s);

}  // namespace qovi::db
