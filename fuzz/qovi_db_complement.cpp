// A tournament's side file of any content: the private file (first byte odd), the side file under
// its name, or under its old name (bit 1), which is taken over only when it is one of ours. Reading
// gives an object, empty for what is not a JSON object; setting a key, removing it and copying
// the files keep every other member as it was, "ATTENTION" first.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "reference/complement.h"

using namespace qovi::db;
namespace fs = std::filesystem;
using complement::Objet;

namespace {

const fs::path& dossier() {
  static const fs::path d = [] {
    auto p = fs::temp_directory_path() / ("fuzz_complement_" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return d;
}

// What a write leaves of `avant` with `changer` applied: the warning first, then the members in order.
Objet attendu(Objet avant, void (*changer)(Objet&)) {
  changer(avant);
  Objet r = Objet::object();
  r["ATTENTION"] = complement::AVERTISSEMENT;
  for (const auto& [cle, valeur] : avant.items())
    if (cle != "ATTENTION") r[cle] = valeur;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool prive = data[0] & 1;
  const bool ancien = !prive && (data[0] & 2);
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(dossier())) fs::remove(f.path(), ec);
  const fs::path tournoi = dossier() / "open.dade";
  const fs::path copie = dossier() / "copie.dade";
  fs::path fichier = tournoi;
  fichier.replace_extension(prive    ? complement::EXTENSION_PRIVE
                            : ancien ? complement::ANCIENNE_EXTENSION
                                     : complement::EXTENSION);
  std::ofstream(fichier, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

  const Objet avant = complement::lire(tournoi, prive);
  if (!avant.is_object()) std::abort();

  complement::ecrire(tournoi, {{"fuzz", 1}}, prive);
  const Objet ecrit = complement::lire(tournoi, prive);
  if (ecrit != attendu(avant, [](Objet& o) {
        o["fuzz"] = 1;
        o["version"] = complement::VERSION;
      }))
    std::abort();

  complement::retirer(tournoi, "fuzz", prive);
  if (complement::lire(tournoi, prive) != attendu(ecrit, [](Objet& o) { o.erase("fuzz"); })) std::abort();

  complement::copier(tournoi, copie, complement::AnnexesAbsentes::retirees);
  if (complement::lire(copie, prive) != complement::lire(tournoi, prive)) std::abort();
  return 0;
}
