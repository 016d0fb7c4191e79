// For the tests that run the real web companion: `qoviweb --sans-fenetre` on one event as a child process,
// and results posted to it over loopback HTTP as a phone does.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this variable; the constructor copies the child's
// environment from it.
extern char** environ;

namespace qovi::forms::essai {

using namespace std::chrono_literals;

// `qoviweb --sans-fenetre` on one event, stopped with the test.
class Compagnon {
 public:
  Compagnon(const std::filesystem::path& evenement, const std::filesystem::path& appdata,
            const std::filesystem::path& journal)
      : journal_(journal) {
    std::filesystem::create_directories(appdata);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 of the child goes to the journal, which port() reads. O_TRUNC empties it first,
    // so a port left by an earlier run is not picked up.
    posix_spawn_file_actions_addopen(&actions, 2, journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The test's APPDATA replaces the inherited one, which the loop skips, so the child does not
    // see two values.
    std::vector<std::string> env = {"APPDATA=" + appdata.string()};
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("APPDATA=", 0) != 0) env.emplace_back(*e);
    // These pointers lead into the strings of `env`, so they are taken once it has stopped
    // growing. The list must end with a null pointer.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Port 0 is not one to connect to; the real port has to be read back through port().
    std::string prog = QOVIWEB_PROGRAMME, a1 = "--sans-fenetre", a2 = "--evenement", a3 = evenement.string(),
                a4 = "--port", a5 = "0";
    char* argv[] = {prog.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
    if (posix_spawn(&pid_, prog.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Compagnon() {
    // After a failed start pid_ is -1, and kill() with -1 would signal every process it may reach.
    // Otherwise the child is asked to end and then waited for, so that no zombie remains.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // The port it announced on standard error; none after `delai`.
  std::optional<int> port(std::chrono::milliseconds delai = 20s) {
    const auto fin = std::chrono::steady_clock::now() + delai;
    const std::regex motif("port (\\d+)");
    while (std::chrono::steady_clock::now() < fin) {
      // The journal is opened again on each pass, every 50 ms, because the child may still be
      // writing it.
      std::ifstream f(journal_);
      std::stringstream s;
      s << f.rdbuf();
      const std::string texte = s.str();
      std::smatch m;
      if (std::regex_search(texte, m, motif)) return std::stoi(m[1]);
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path journal_;
  pid_t pid_ = -1;
};

// One HTTP/1.1 request over loopback; the status code, and the whole answer in `reponse` when given.
inline int poster(int port, const std::string& chemin, const std::string& corps,
                  std::string* texte = nullptr) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(static_cast<uint16_t>(port));
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
    ::close(s);
    // No connection: -1, and `texte` is left as it was.
    return -1;
  }
  const std::string requete =
      "POST " + chemin + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(corps.size()) +
      "\r\nConnection: close\r\n\r\n" + corps;
  [[maybe_unused]] auto ecrits = ::write(s, requete.data(), requete.size());
  std::string reponse;
  char tampon[4096];
  // Reads until the server closes the connection, as the "Connection: close" header asks, so the
  // length of the answer need not be parsed.
  for (ssize_t n; (n = ::read(s, tampon, sizeof tampon)) > 0;)
    reponse.append(tampon, static_cast<std::size_t>(n));
  ::close(s);
  std::smatch m;
  if (texte) *texte = reponse;
  // "HTTP/1.1 200 OK" gives 200; an empty answer or another protocol version gives -1, with
  // `texte` already filled in.
  return std::regex_search(reponse, m, std::regex("^HTTP/1\\.1 (\\d+)")) ? std::stoi(m[1]) : -1;
}

}  // namespace qovi::forms::essai
