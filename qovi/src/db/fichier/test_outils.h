// Test helpers: a private temporary folder per test.
#pragma once

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "attente_du_fil.h"

namespace qovi::db::test {

class DossierTemporaire {
 public:
  DossierTemporaire() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nom =
        std::string("qovi-db-") + (info ? info->name() : "test") + "-" + std::to_string(::getpid());
    chemin_ = std::filesystem::temp_directory_path() / nom;
    std::filesystem::remove_all(chemin_);
    std::filesystem::create_directories(chemin_);
  }
  ~DossierTemporaire() {
    std::error_code ec;
    std::filesystem::remove_all(chemin_, ec);
  }
  const std::filesystem::path& chemin() const { return chemin_; }
  std::filesystem::path operator/(const std::string& nom) const { return chemin_ / nom; }

 private:
  std::filesystem::path chemin_;
};

// A waiting that does each work on a thread of its own, noted in `fils`, and raises its error here.
inline common3::Attente sur_un_autre_fil(std::vector<std::thread::id>& fils) {
  return [&fils](const common3::Travail& travail) {
    std::exception_ptr erreur;
    std::thread fil([&] {
      fils.push_back(std::this_thread::get_id());
      try {
        travail();
      } catch (...) {
        erreur = std::current_exception();
      }
    });
    fil.join();
    if (erreur) std::rethrow_exception(erreur);
  };
}

}  // namespace qovi::db::test
