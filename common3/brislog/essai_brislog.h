#pragma once
// Test fixtures of the logging service: a private application-data folder per test process, free ports.

#include "brislog/brislog.h"
#include "brislog/liaison/connexion.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace common3::essai {

// Set before any test touches the log folder; no real viewer is ever started by accident. Processes that
// a test starts share its folder.
inline const std::filesystem::path DOSSIER_ESSAI = [] {
  if (const char* herite = std::getenv("BRISLOG_ESSAI_DOSSIER")) return std::filesystem::path(herite);
  std::string modele = (std::filesystem::temp_directory_path() / "brislog-essai-XXXXXX").string();
  const char* dossier = ::mkdtemp(modele.data());
  ::setenv("BRISLOG_ESSAI_DOSSIER", dossier, 1);
  ::setenv("APPDATA", dossier, 1);
  ::unsetenv("BRISLOG_PORT");
  ::setenv("BRISLOG_VISIONNEUSE", "/nonexistent/brisquel_view", 1);
  static const pid_t createur = ::getpid();
  std::atexit([] {
    if (::getpid() != createur) return;  // a forked child leaves the folder to its parent
    std::error_code ignore;
    std::filesystem::remove_all(std::getenv("BRISLOG_ESSAI_DOSSIER"), ignore);
  });
  return std::filesystem::path(dossier);
}();

// Whether `port` can be bound on the loopback address now.
inline bool port_libre_a(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  adresse.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
  ::close(fd);
  return ok;
}

// A port that was free a moment ago, below the range the system hands out to other sockets: a port of that
// range, bound only later, can meanwhile be taken as the source port of any connection (the test's own
// attempts to reach it included). Each call gives another one.
inline int port_libre() {
  static int suivant = 20000 + (::getpid() * 7) % 10000;
  for (;;) {
    const int port = suivant;
    suivant = 20000 + (suivant - 20000 + 1) % 10000;
    if (port_libre_a(port)) return port;
  }
}

// A port whose next one is free too, below that range (where the next port could be taken by any test
// running beside).
inline int deux_ports_libres() {
  for (int port = 20000 + ::getpid() % 9000;; port = 20000 + (port - 20000 + 2) % 10000)
    if (port_libre_a(port) && port_libre_a(port + 1)) return port;
}

inline std::string lire(const std::filesystem::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  std::ostringstream contenu;
  contenu << flux.rdbuf();
  return contenu.str();
}

// Polls `condition` for up to `secondes`.
inline bool attendre(const std::function<bool()>& condition, double secondes = 5.0) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondes);
  while (std::chrono::steady_clock::now() < limite) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

}  // namespace common3::essai
