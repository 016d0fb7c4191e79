// Any event.xni either reads or fails with a message; what reads is written back, and from the first
// rewrite on (which may tidy what the hand-made file held) writing and reading again change nothing.
// References are resolved on reading and the format has no escape for "${": a rewritten file that still
// holds one may resolve it again, so such files are read and written but not compared.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "evenement.h"
#include "xni_document.h"

namespace {

namespace fs = std::filesystem;

const fs::path& dossier() {
  static const fs::path d = [] {
    fs::path p = fs::temp_directory_path() / ("fuzz_evenement_" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return d;
}

common3::Evenement relu(const common3::Evenement& ev) {
  common3::Evenement copie = ev;
  copie.enregistrer();
  return common3::lire(copie.chemin);
}

bool memes_champs(common3::Evenement a, common3::Evenement b) {
  a.doc = b.doc = nullptr;
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string chemin = (dossier() / "event.xni").string();
  std::ofstream(chemin, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  common3::Evenement premier;
  try {
    premier = common3::lire(chemin);
  } catch (const std::runtime_error&) {
    return 0;  // XniError, or a text that is not in its encoding: a clear message either way
  }
  common3::Evenement deuxieme;
  try {
    deuxieme = relu(premier);
  } catch (const common3::XniError&) {
    return 0;  // a field the writer refuses (a bad short name): said, nothing written
  }
  const common3::Evenement troisieme = relu(deuxieme);
  std::ifstream ecrit(chemin, std::ios::binary);
  const std::string texte{std::istreambuf_iterator<char>(ecrit), {}};
  if (texte.find("${") == std::string::npos && !memes_champs(deuxieme, troisieme)) std::abort();
  return 0;
}
