// Pasted player lines as the paste takes them (`analyser`), against a small federation base: cells
// cut at the line's separator, the header told apart, each line identified or given its reason. Only
// a failure of the base may pass through, and this base does not fail: nothing else may be thrown.
// Every player found carries an upper-case FFE code and a FIDE id of digits only; those found by one
// code alone are among them.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "inscriptions/base_essai.h"
#include "pasted_players/pasted_players.h"

namespace fs = std::filesystem;
using namespace qovi::db;
using namespace qovi::db::pasted_players;

namespace {

bool chiffres(std::string_view v) {
  return std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool majuscules(std::string_view v) {
  return std::none_of(v.begin(), v.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

BaseFFE& base() {
  static BaseFFE b = [] {
    const fs::path dossier = fs::temp_directory_path() / ("fuzz_colles_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    const fs::path chemin = dossier / "Data.sqlite";
    fs::remove(chemin);
    inscriptions::essai::creer_base_ffe(chemin,
                                        {{2, "A22222", "DUPONT", "Paul", "SenM", "20012345"},
                                         {3, "B33333", "MARTIN", "Jean-Pierre"},
                                         {4, "C44444", "ÉLODIE", "Zoé", "PupF", "7"}},
                                        {});
    return BaseFFE(chemin);
  }();
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string_view colle(reinterpret_cast<const char*>(data), size);
  const Analyse a = analyser(base(), colle);
  if (a.code_seul.size() > a.joueurs.size()) std::abort();
  for (const Fiche& j : a.joueurs)
    if (!majuscules(qovi::db::texte(champ(j, "NrFFE"))) || !chiffres(qovi::db::texte(champ(j, "FideCode"))))
      std::abort();
  return 0;
}
