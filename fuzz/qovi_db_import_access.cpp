// An Access file, whole, cut short or altered, converted as the programs convert one: by the
// converter program in a child process under the conversion limits (a shorter delay, so that an
// input fits the fuzzer's time per input). The caller gets a sound SQLite file, or an error for the
// user with no file left, within the delay. libmdb may fail in the child: that is what the child is
// for; a sanitizer report naming the converter's own code is a fault.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "fichier/mdb/import_access.h"
#include "fichier/stockage/acces.h"

using namespace qovi::db;
namespace fs = std::filesystem;

namespace {

const LimitesConversion LIMITES{std::chrono::seconds(2), 2ull << 30};

const fs::path& dossier() {
  static const fs::path d = [] {
    auto p = fs::temp_directory_path() / ("fuzz_import_access_" + std::to_string(::getpid()));
    fs::create_directories(p / "rapports");
    return p;
  }();
  return d;
}

bool base_saine(const fs::path& chemin) {
  sqlite3* db = nullptr;
  bool saine = false;
  if (sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
      saine = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return saine;
}

// The child's sanitizer reports: a fault when one names the converter's source.
void lire_rapports() {
  for (const auto& f : fs::directory_iterator(dossier() / "rapports")) {
    std::ifstream in(f.path());
    const std::string texte{std::istreambuf_iterator<char>(in), {}};
    fs::remove(f.path());
    if (texte.find("fichier/mdb/lecture_mdb.cpp") != std::string::npos ||
        texte.find("fichier/odbc/valeur.cpp") != std::string::npos) {
      std::fputs(texte.c_str(), stderr);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The converter of this tree, instrumented like the rest: its reports go to files read after each run,
  // and its memory is bounded by the sanitizer (an address-space limit cannot hold its shadow memory).
  ::setenv("QOVI_IMPORT_ACCESS", FUZZ_IMPORT_ACCESS, 1);
  const std::string rapports = (dossier() / "rapports" / "rapport").string();
  const std::string options =
      "hard_rss_limit_mb=" + std::to_string(LIMITES.memoire >> 20) + ":detect_leaks=0:log_path=" + rapports;
  ::setenv("ASAN_OPTIONS", options.c_str(), 1);
  ::setenv("UBSAN_OPTIONS", ("print_stacktrace=1:log_path=" + rapports).c_str(), 1);
  // The bound must let a sound file through.
  const fs::path dest = dossier() / "echantillon.dade";
  convertir_access(FUZZ_ECHANTILLON_ACCESS, dest, LIMITES);
  if (!base_saine(dest)) std::abort();
  fs::remove(dest);
  lire_rapports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path source = dossier() / "tournoi.mdb";
  const fs::path dest = dossier() / "converti.dade";
  std::error_code ec;
  fs::remove(dest, ec);
  std::ofstream(source, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const bool access = format_fichier(source) == FormatFichier::Access;

  const auto debut = std::chrono::steady_clock::now();
  try {
    convertir_access(source, dest, LIMITES);
    if (!access || !base_saine(dest)) std::abort();
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    if (message.empty() || fs::exists(dest)) std::abort();
  }
  if (std::chrono::steady_clock::now() - debut > LIMITES.delai + std::chrono::seconds(2)) std::abort();
  lire_rapports();
  return 0;
}
