// Starts the fake outside sites (faux_site.py) for one test and stops them at its end.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "web/reseau/sites.h"
#include "web/reseau/telechargements.h"

extern char** environ;

namespace common3::web::essai {

class FauxSite {
 public:
  FauxSite() {
    int tube[2];
    if (::pipe(tube) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    std::string script = REPO_ROOT "/common3/web/testdata/faux_site.py";
    char* argv[] = {const_cast<char*>("python3"), script.data(), nullptr};
    int e = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    if (e != 0) throw std::runtime_error("python3 introuvable");
    std::string port;
    char c;
    while (::read(tube[0], &c, 1) == 1 && c != '\n') port += c;
    ::close(tube[0]);
    if (port.empty()) throw std::runtime_error("le faux site ne démarre pas");
    base_ = "http://127.0.0.1:" + port;
    AdressesSites a;
    a.federation_admin = base_ + "/admin";
    a.federation_public = base_ + "/pub";
    a.mises_a_jour = base_ + "/maj/normale";
    a.liste_fide = base_ + "/fide/liste.zip";
    a.evenement = base_;
    a.nom_evenement = "site des événements";
    definir_adresses_sites(a);
  }
  ~FauxSite() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  FauxSite(const FauxSite&) = delete;
  FauxSite& operator=(const FauxSite&) = delete;

  const std::string& base() const { return base_; }
  std::string url(const std::string& chemin) const { return base_ + chemin; }
  // Every request the site received, in order.
  nlohmann::json journal() const { return nlohmann::json::parse(lire(url("/journal"))); }

 private:
  pid_t pid_ = -1;
  std::string base_;
};

}  // namespace common3::web::essai
