// Tests only: the stand-in of the federation's administration site, started for
// one test.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "web/reseau/sites.h"

namespace qovi::db::publication::test {

// The stand-in of the federation's administration site (a Python program of the
// test data) on 127.0.0.1, which the federation client is pointed to; stopped
// with the object.
class FauxSiteFederal {
 public:
  FauxSiteFederal(const std::filesystem::path& dossier, const std::vector<std::string>& comptes)
      : recus(dossier / "recus") {
    std::filesystem::create_directories(recus);
    const std::filesystem::path port = dossier / "port";
    std::vector<std::string> argv = {
        "python3", std::string(REPO_ROOT) + "/qovi/src/db/publication/testdata/faux_site_federal.py",
        port.string(), recus.string()};
    argv.insert(argv.end(), comptes.begin(), comptes.end());
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      // The site ends with the test, even a test that crashes.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::execvp("python3", args.data());
      ::_exit(127);
    }
    for (int i = 0; i < 3000 && !std::filesystem::exists(port); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream f(port);
    int n = 0;
    f >> n;
    if (n <= 0) throw std::runtime_error("le faux site fédéral n'a pas démarré");
    auto a = common3::web::adresses_sites();
    avant_ = a;
    a.federation_admin = "http://127.0.0.1:" + std::to_string(n);
    common3::web::definir_adresses_sites(a);
  }
  ~FauxSiteFederal() {
    common3::web::definir_adresses_sites(avant_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  FauxSiteFederal(const FauxSiteFederal&) = delete;
  FauxSiteFederal& operator=(const FauxSiteFederal&) = delete;

  const std::filesystem::path recus;  // the files the site received

 private:
  pid_t pid_ = -1;
  common3::web::AdressesSites avant_;
};

}  // namespace qovi::db::publication::test
