#pragma once
// The JSON form of a TRF document and its records: the field keys of the format, fields left out when
// empty, colours and result codes as one-character strings.
#include <nlohmann/json.hpp>

#include "trf/document.h"

namespace matchloom::trf {

using Json = nlohmann::ordered_json;

// Throws Error "trf: cannot marshal unknown ResultCode %d" for a result code outside 0..12.
Json ToJSON(const Document& doc);
// Throws Error for a colour or result code that does not decode (see the messages of ColorFromJSON and
// ResultCodeFromJSON) and for values of the wrong kind.
Document DocumentFromJSON(const Json& j);

Json ColorToJSON(Color c);
Json ResultCodeToJSON(ResultCode r);
Color ColorFromJSON(const Json& j);
ResultCode ResultCodeFromJSON(const Json& j);

}  // namespace matchloom::trf
