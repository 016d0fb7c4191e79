// What the window reads around it: local addresses, the desktop manager's channel, the recent events,
// and the cause of a failed start.
#include <gtest/gtest.h>

#include <boost/asio/error.hpp>
#include <fstream>

#include "environs/adresses.h"
#include "config.h"
#include "serveur/demarrage.h"
#include "essai/essai_ui.h"
#include "environs/recents.h"
#include "environs/reglages_qovi.h"
#include "reference/modes_menu.h"

namespace qw::fenetre {
namespace {

namespace fs = std::filesystem;
using common3::ui::essai::AppData;

TEST(Adresses, SansBoucleEtRepli) {
  using L = std::vector<std::string>;
  const std::vector<std::pair<L, L>> cas = {
      {{"192.168.1.20", "127.0.1.1"}, {"192.168.1.20"}},
      {{"10.0.0.2", "192.168.1.20"}, {"10.0.0.2", "192.168.1.20"}},
      {{"127.0.0.1", "127.0.1.1"}, {"127.0.0.1"}},
      {{}, {"127.0.0.1"}},
      {{"10.127.0.1"}, {"10.127.0.1"}},
  };
  for (const auto& [entree, attendu] : cas) EXPECT_EQ(sans_boucle(entree), attendu);
  // Holds without a network too, as the fallback fills an empty list.
  EXPECT_FALSE(adresses_locales().empty());
}

// The folders come first because an ofstream creates a file but not its directory. The temporary
// stream closes at the end of its statement, so the text is written out on return.
void ecrire(const fs::path& chemin, const std::string& texte) {
  fs::create_directories(chemin.parent_path());
  std::ofstream(chemin) << texte;
}

TEST(CanalQovi, SeulesLesDeuxValeursExactes) {
  AppData appdata;
  EXPECT_EQ(_canal_qovi(), "standard");  // no file
  const std::vector<std::pair<std::string, std::string>> cas = {
      {R"({"canal": "beta"})", "beta"},     {R"({"canal": "standard"})", "standard"},
      {R"({"canal": "Beta"})", "standard"}, {R"({"canal": 2})", "standard"},
      {R"(["beta"])", "standard"},          {"pas du json", "standard"},
  };
  for (const auto& [contenu, attendu] : cas) {
    ecrire(config::config_qovi(), contenu);
    EXPECT_EQ(_canal_qovi(), attendu) << contenu;
  }
}

// The desktop manager's modes, from the user's own settings file too: an installed program's is not his.
TEST(ModeSupra, FichierDeLUtilisateur) {
  AppData appdata;
  // An installed file could hold the word itself, which would spoil the false expected next.
  ASSERT_FALSE(fs::exists(config::QOVI_XNI));
  EXPECT_FALSE(mode_supra());
  // The capital and the trailing comma must not keep the word from being found.
  ecrire(qovi::db::xni_utilisateur(config::config_qovi()), "[extra]\nmenu = admin, Supra,\n");
  EXPECT_TRUE(mode_supra());
}

TEST(Recents, Libelle) {
  EXPECT_EQ(libelle_recent("/x/Open 2025/event.xni"), "Open 2025 - event.xni");
  // The root folder has no name, so the label begins with the separator.
  EXPECT_EQ(libelle_recent("/event.xni"), " - event.xni");
}

TEST(CauseDemarrage, PortPrisOuReserve) {
  namespace e = boost::asio::error;
  auto cause = [](boost::system::error_code code, int port) {
    return cause_demarrage(boost::system::system_error(code), port, "Fichier > Options...");
  };
  EXPECT_TRUE(cause(e::address_in_use, 8080).ends_with(" (port déjà pris par un autre programme ?)"));
  // Ports below 1024 stay accepted: the refusal says what they need on Linux.
  for (const char* morceau :
       {"CAP_NET_BIND_SERVICE", "utilisateur privilégié", "à partir de 1024", "Fichier > Options"})
    EXPECT_NE(cause(e::access_denied, 80).find(morceau), std::string::npos) << morceau;
  // Port 8080 is not below 1024, so a refusal there must not send the user to the options.
  EXPECT_EQ(cause(e::access_denied, 8080).find("Fichier > Options"), std::string::npos);
  EXPECT_EQ(cause(e::access_denied, 80).find("déjà pris"), std::string::npos);
  // An error of another kind gets no hint in brackets.
  EXPECT_EQ(cause(e::network_down, 80).find('('), std::string::npos);
}

}  // namespace
}  // namespace qw::fenetre
