// tolvane's readers: a TRF text converted to its JSON document, which reads back as the tournament;
// any JSON text given to the chessjson reader yields a document or tolvane's error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "commun/commande.h"
#include "errors.h"
#include "trf/text/writer.h"
#include "trf2json/trf2json.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string texte(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    const auto document = Json::parse(texte, nullptr, false);
    if (document.is_discarded()) return 0;
    try {
      lire_chessjson(document);
    } catch (const Erreur&) {
    } catch (const matchloom::Error&) {
    }
    return 0;
  }
  trf2json conversion;
  conversion.parse_file(texte, false, data[0] % 4 == 1);
  const auto& statut = conversion.chessjson.at("status");
  if (statut.at("code") != 0) {
    if (!statut.contains("error") || conversion.chessjson.contains("tournament")) std::abort();
    return 0;
  }
  // A tournament converted byte by byte reads back, and what it writes converts again.
  const auto relu = lire_chessjson(conversion.chessjson);
  if (data[0] % 4 == 1) return 0;
  std::string ecrit;
  try {
    ecrit = matchloom::trf::WriteString(relu);
  } catch (const matchloom::Error&) {
    return 0;  // a value the fixed columns cannot hold: a reported error
  }
  trf2json encore;
  encore.parse_file(ecrit, false, false);
  if (encore.chessjson.at("status").at("code") != 0) std::abort();
  return 0;
}
