#pragma once
// The engine's JSON text: two-blank indentation, a blank after each colon, shortest numbers without
// exponent between 1e-6 and 1e21, HTML-safe escaping of texts, a line feed at the end.
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace matchloom {

// Key order is part of the output, hence the ordered variant.
using Json = nlohmann::ordered_json;

// Throws Error "json: unsupported value: ..." when a number is not finite.
std::string EncodeJSON(const Json& value);
// Writes EncodeJSON(value); throws Error when encoding or the stream fails (nothing is written when
// encoding fails).
void WriteJSON(std::ostream& out, const Json& value);

// A number in the shortest form that reads back to the same value (3 for 3.0, 2.5, 1e-7, 1e+21);
// throws Error "json: unsupported value: ..." when it is not finite.
std::string FormatNumber(double value);
// The shortest digits that read back to the same finite value, never with an exponent (1e-7 gives
// 0.0000001). Also the text form of the tie-breaks that count board digits.
std::string FormatFixed(double value);
// A text between double quotes, escaped as the engine's JSON writes it.
std::string QuoteJSON(std::string_view text);

}  // namespace matchloom
