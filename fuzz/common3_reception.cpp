// What a program sends the log viewer over its loopback connection, read by the viewer's receiver
// (`lire_connexion`) from a socket, line by line, each record written to its program's log file.
// Every record taken is an object; every file written is a ".log" file of the log folder itself,
// whatever the record's program name; the receiver ends when the sender closes.
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "brislog/liaison/rendezvous.h"
#include "brislog/reception/reception.h"

namespace fs = std::filesystem;

namespace {

const fs::path& racine() {
  static const fs::path d = [] {
    std::string modele = (fs::temp_directory_path() / "fuzz-journaux-XXXXXX").string();
    if (!::mkdtemp(modele.data())) std::abort();
    ::setenv("APPDATA", modele.c_str(), 1);
    return fs::path(modele);
  }();
  return d;
}

// Only the log folder's own ".log" files, and the folders down to it.
void verifier_fichiers() {
  const auto& journaux = common3::dossier_secours();
  for (const auto& e : fs::recursive_directory_iterator(racine())) {
    if (e.is_directory()) {
      if (!journaux.string().starts_with(e.path().string())) std::abort();
      continue;
    }
    if (e.path().parent_path() != journaux || e.path().extension() != ".log") std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  racine();
  static common3::Reception reception(common3::Bornes{4, 1u << 21, 1u << 30, 64});
  int paire[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, paire) != 0) std::abort();
  std::thread envoi([&] {
    for (std::size_t fait = 0; fait < size;) {
      const auto n = ::send(paire[0], data + fait, size - fait, MSG_NOSIGNAL);
      if (n <= 0) break;
      fait += static_cast<std::size_t>(n);
    }
    ::shutdown(paire[0], SHUT_WR);
  });
  reception.lire_connexion(paire[1]);
  envoi.join();
  ::close(paire[0]);
  ::close(paire[1]);
  while (auto r = reception.recus().essayer_prendre())
    if (!r->is_object()) std::abort();
  verifier_fichiers();
  // The files only grow: emptied now and then, so that a long run keeps its disk.
  static unsigned entrees = 0;
  // No record may have come yet, and with none the folder does not exist.
  if (std::error_code ec; ++entrees % 256 == 0)
    for (const auto& e : fs::directory_iterator(common3::dossier_secours(), ec)) fs::remove(e.path());
  return 0;
}
