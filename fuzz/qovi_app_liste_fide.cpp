// The FIDE rating list as downloaded, read for the players' FIDE IDs (`classements_fide`): first byte
// even, the rest is the zip itself; odd, the rest is the text of the list's entry, stored in a zip made
// here (beside another entry, so that the right one must be found).
// The entries found or the unreadable list's value error; only wanted IDs are found, each rating is 0
// (none) or within the federation's range, and no name holds a line end.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "commun/classeur_stocke.h"
#include "tournament_update/liste_fide.h"
#include "web/reseau/erreurs.h"

namespace fs = std::filesystem;
namespace maj = qovi::app::tournament_update;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const fs::path liste = [] {
    std::string modele = (fs::temp_directory_path() / "fuzz-fide-XXXXXX").string();
    if (!::mkdtemp(modele.data())) std::abort();
    return fs::path(modele) / maj::NOM_LISTE;
  }();
  static const std::set<std::string> ids{"651001", "2201003", "1503014", "4100018"};
  const std::string_view reste(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2)
    fuzz::ecrire_zip_stocke(liste, {{"lisez-moi.txt", "FIDE"}, {maj::ENTREE_LISTE, reste}});
  else
    std::ofstream(liste, std::ios::binary | std::ios::trunc)
        .write(reste.data(), static_cast<std::streamsize>(reste.size()));
  maj::ClassementsFide trouves;
  try {
    trouves = maj::classements_fide(liste, ids, {});
  } catch (const common3::web::ErreurValeur&) {
    return 0;
  }
  for (const auto& [id, c] : trouves) {
    if (!ids.contains(id)) std::abort();
    for (const int elo : {c.standard, c.rapide, c.blitz})
      if (elo < 0 || elo > 4000) std::abort();
    if (c.nom.find_first_of("\r\n") != std::string::npos) std::abort();
  }
  return 0;
}
