// tolvane on a TRF. First byte even: the file given to one of the jobs the program runs (the
// tie-break checker, the pairing checker's pairing or its check of a round), which ends with its
// result object, never an exception (the program's main catches none). Odd: the text converted to
// its JSON document, which reads back as the tournament and converts again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commun/commande.h"
#include "errors.h"
#include "pairingchecker/pairingchecker.h"
#include "tiebreakchecker/tiebreakchecker.h"
#include "trf/text/writer.h"
#include "trf2json/trf2json.h"

using namespace tolvane;

namespace {

void travail(const std::string& texte, std::uint8_t choix) {
  const auto chemin =
      std::filesystem::temp_directory_path() / ("fuzz_tolvane_" + std::to_string(::getpid()) + ".trf");
  std::ofstream(chemin, std::ios::binary | std::ios::trunc) << texte;
  const std::string ronde = std::to_string(1 + (choix >> 3) % 9);
  std::vector<std::string> argv{"tolvane", "-i", chemin.string(), "-b", "utf-8", "-n", ronde};
  std::ostringstream console;
  switch ((choix >> 1) % 4) {
    case 0:
    case 1:
      argv.insert(argv.end(), {"-t", "PTS", "BH", "SB", "ARO", "DE", "WIN"});
      calculer_departages(argv, console);
      break;
    case 2: {
      static const char* const systemes[] = {"dutch", "berger", "burstein", "dubov", "lim"};
      argv.insert(argv.end(), {"-p", "-m", systemes[(choix >> 5) % 5]});
      verifier_appariement(argv, console);
      break;
    }
    default:
      argv.push_back("-c");
      verifier_appariement(argv, console);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string texte(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    travail(texte, data[0]);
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
