// An entry journal of any content, as the replay reads it: its lines, each with valid UTF-8 texts and
// no field holding a line end, or a file error; never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "export/journal.h"
#include "xni/unicode.h"

using namespace qovi::db;

namespace {

bool texte_sain(const std::string& t) {
  return common3::xni::utf8_valide(t) && t.find('\n') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto chemin =
      std::filesystem::temp_directory_path() / ("fuzz_journal_" + std::to_string(::getpid()) + ".log");
  {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const LigneJournal& l : lire_journal(chemin)) {
    for (const std::string* t : {&l.date, &l.source, &l.action, &l.texte})
      if (!texte_sain(*t)) std::abort();
    for (const Valeur* v : {&l.avant, &l.apres})
      if (const auto* s = std::get_if<std::string>(v); s && !texte_sain(*s)) std::abort();
  }
  return 0;
}
