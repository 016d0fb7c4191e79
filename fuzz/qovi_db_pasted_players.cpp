// Pasted player lines as the paste reads each of them, the base aside: cells cut at the line's
// separator, the header told apart, then the codes and name of a line, or its reason (a value error).
// A line read keeps an upper-case FFE code and a FIDE id of digits only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "pasted_players/pasted_players.h"

using namespace qovi::db::pasted_players;

namespace {

bool chiffres(std::string_view v) {
  for (const char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

bool majuscules(std::string_view v) {
  for (const char c : v)
    if (c >= 'a' && c <= 'z') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view reste(reinterpret_cast<const char*>(data), size);
  for (int n = 0; n < 64 && !reste.empty(); ++n) {
    const auto fin = reste.find('\n');
    const auto ligne = reste.substr(0, fin);
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    const auto cellules = _cellules(ligne);
    _est_entete(cellules);
    try {
      const LigneLue lue = lire_ligne(cellules);
      if (!chiffres(lue.fide) || !majuscules(lue.code)) std::abort();
    } catch (const std::invalid_argument&) {
    }
  }
  return 0;
}
