// Test helpers: a private temporary folder per test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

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

}  // namespace qovi::db::test
