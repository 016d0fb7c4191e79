// A registration file of any content, as a delimited text, a JSON file, a workbook as raw bytes or a
// workbook the harness writes from fuzzed parts, by the first byte: the reader gives a table within
// the caps, or refuses it with a value error; the column guess then runs on whatever header it read.
// With bit 2 of the first byte, the bytes are first expanded by repetition, so that the caps are met.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "commun/classeur_stocke.h"
#include "commun/repetition.h"
#include "inscriptions/correspondance.h"
#include "inscriptions/lecture/lecture.h"
#include "inscriptions/lecture/limites.h"

using namespace qovi::db::inscriptions;

namespace {

// Enough to pass every cap of these readers (a row holds every column: a wide header and short rows pass
// the cells' cap), small enough that an input stays a few seconds under the sanitizers on a busy machine.
constexpr std::size_t TAILLE_REPETEE = 1536u << 10;

const char* extension(std::uint8_t genre) {
  switch (genre % 4) {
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
  const std::string_view brut(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string repete = data[0] & 4 ? fuzz::repeter(brut, TAILLE_REPETEE) : std::string();
  const std::string_view octets = data[0] & 4 ? std::string_view(repete) : brut;
  if (data[0] % 4 == 3)
    fuzz::ecrire_classeur_stocke(chemin, octets);
  else
    std::ofstream(chemin, std::ios::binary | std::ios::trunc)
        .write(octets.data(), static_cast<std::streamsize>(octets.size()));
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
