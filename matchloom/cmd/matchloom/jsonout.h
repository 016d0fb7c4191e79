#pragma once
// JSON output of the command line: two-blank indentation, a blank after each colon, shortest number
// form, HTML-safe string escaping, a line feed at the end.
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace matchloom::cmd {

using Json = nlohmann::ordered_json;

// Throws Error when a number is not finite ("json: unsupported value: ...").
std::string EncodeJSON(const Json& value);
// Writes EncodeJSON(value); throws Error when the stream fails.
void WriteJSON(std::ostream& out, const Json& value);

}  // namespace matchloom::cmd
