// A registration file of any content, as a delimited text, a JSON file or a workbook by the first
// byte: the reader gives a table within the caps, or refuses it with a value error; the column
// guess then runs on whatever header it read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "inscriptions/correspondance.h"
#include "inscriptions/lecture/lecture.h"
#include "inscriptions/lecture/limites.h"

using namespace qovi::db::inscriptions;

namespace {

const char* extension(std::uint8_t genre) {
  switch (genre % 3) {
    case 0:
      return ".csv";
    case 1:
      return ".json";
    default:
      return ".xlsx";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto chemin = std::filesystem::temp_directory_path() /
                      ("fuzz_inscriptions_" + std::to_string(::getpid()) + extension(data[0]));
  {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  Table table;
  try {
    table = lire_fichier(chemin);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  if (table.lignes.size() > LIGNES_MAX || table.colonnes.size() > COLONNES_MAX) std::abort();
  for (const auto& ligne : table.lignes)
    if (ligne.size() > table.colonnes.size()) std::abort();
  deviner_correspondance(table.colonnes);
  return 0;
}
