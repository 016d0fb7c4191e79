#pragma once
// The TRF-to-JSON converter: the whole tournament of a TRF-26 text as a JSON document, and back
// (docs/tolvane-json.md).
#include <string>

#include "trf/document.h"
#include "verificateur.h"

namespace tolvane {

class trf2json {
 public:
  // {"status": {"code", "error"}, "format", "version", "tournament"}; after a failure "code" is above 400,
  // "error" holds the text and there is no "tournament".
  Json chessjson = Json::object();

  // Converts `source`: the TRF text itself, or with `est_chemin` the path of the file to read.
  void parse_file(const std::string& source, bool est_chemin);
};

// The tournament of a converter document; throws Erreur when the document is not one.
matchloom::trf::Document lire_chessjson(const Json& chessjson);

}  // namespace tolvane
