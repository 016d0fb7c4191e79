// Pasted player lines as the paste reads them (`analyser`), against a small federation base: each line
// read gives a player of the base or its reason, never another exception; players found are the base's
// own, those found by a code alone among them; reasons name their line, valid UTF-8 for a paste that is.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "commun/exiger.h"
#include "inscriptions/base_essai.h"
#include "pasted_players/pasted_players.h"
#include "reference/ffe.h"
#include "xni/unicode.h"

using namespace qovi::db;
namespace xni = common3::xni;
using fuzz::exiger;
namespace fs = std::filesystem;

namespace {

constexpr std::int64_t JOUEURS_BASE = 4;

BaseFFE& base() {
  static BaseFFE b = [] {
    const fs::path d = fs::temp_directory_path() / ("fuzz_pasted_players_" + std::to_string(::getpid()));
    fs::create_directories(d / "appdata");
    ::setenv("APPDATA", (d / "appdata").c_str(), 1);
    inscriptions::essai::creer_base_ffe(d / "Data.sqlite",
                                        {{1, "A12345", "DUPONT", "Jean", "SenM", "12345678"},
                                         {2, "B23456", "MARTIN", "Paul", "SenM", "23456789"},
                                         {3, "C34567", "DE LA TOUR", "Anne"},
                                         {4, "D45678", "GRAND", "Luc", "SenM", "123456789012"}},
                                        {});
    return BaseFFE(d / "Data.sqlite");
  }();
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  const pasted_players::Analyse a = pasted_players::analyser(base(), texte);
  exiger(a.code_seul.size() <= a.joueurs.size());
  for (const Fiche& j : a.joueurs) {
    const auto ref = entier(champ(j, "Ref"));
    exiger(ref && *ref >= 1 && *ref <= JOUEURS_BASE);
  }
  // The clipboard gives UTF-8: a reason quotes its line, cut at a character's end.
  const bool utf8 = xni::utf8_valide(texte);
  for (const std::string& r : a.rejets) exiger(r.starts_with("Ligne ") && (!utf8 || xni::utf8_valide(r)));
  return 0;
}
