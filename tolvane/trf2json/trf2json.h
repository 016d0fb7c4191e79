#pragma once
// The TRF-to-JSON converter: the whole tournament of a TRF-26 text as a JSON document, and back
// (docs/tolvane-json.md).
#include <string>

#include "commun/verificateur.h"
#include "trf/document.h"

namespace tolvane {

class trf2json {
 public:
  // {"status": {"code", "error"}, "format", "version", "tournament"}; after a failure "code" is above 400,
  // "error" holds the text and there is no "tournament".
  Json chessjson = Json::object();

  // Converts `source`: the TRF text itself, or with `est_chemin` the path of the file to read.
  // The reader counts columns in characters of a UTF-8 file and in bytes of any other. `en_caracteres`
  // false puts the texts into the JSON byte by byte, each read as Latin-1, to come back the same.
  void parse_file(const std::string& source, bool est_chemin, bool en_caracteres = true);
};

// The tournament of a converter document; throws Erreur when the document is not one.
matchloom::trf::Document lire_chessjson(const Json& chessjson);

}  // namespace tolvane
