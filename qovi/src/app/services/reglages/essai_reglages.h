// Test fixture: a private application-data folder and settings file for the duration of a test, the user's
// qovi.xni read over the program's as the program does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "appariement/configuration/parametres.h"
#include "reference/reglages_xni.h"
#include "services/reglages/config.h"

namespace qovi::app::essai {

class Reglages : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (std::filesystem::temp_directory_path() / "qovi-reglages-XXXXXX").string();
    dossier = ::mkdtemp(modele.data());
    if (const char* ancien = std::getenv("APPDATA")) appdata_avant = ancien;
    ::setenv("APPDATA", (dossier / "appdata").c_str(), 1);
    appariement::definir_app_xni(dossier / "programme" / "qovi.xni");
    recharger_config();
    installer_xni_utilisateur();
  }
  void TearDown() override {
    if (appdata_avant)
      ::setenv("APPDATA", appdata_avant->c_str(), 1);
    else
      ::unsetenv("APPDATA");
    db::definir_xni_utilisateur({});
    std::error_code ignore;
    std::filesystem::remove_all(dossier, ignore);
    recharger_config();
  }

  static std::string lire(const std::filesystem::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << flux.rdbuf();
    return contenu.str();
  }
  static void ecrire(const std::filesystem::path& chemin, const std::string& texte) {
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << texte;
  }

  std::filesystem::path dossier;
  std::optional<std::string> appdata_avant;
};

}  // namespace qovi::app::essai
