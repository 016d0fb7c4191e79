// The support archive through the main window's menu: proposed on the desktop, its members listed in
// the box, and no password or key of the settings in any member; the tournament without private data.
#include "support/support.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/stdpaths.h>
#include <zip.h>

#include <fstream>
#include <map>
#include <set>

#include "brislog/envoi/fichier.h"
#include "essai/essai_ui.h"
#include "outils/options_enfant.h"
#include "services/reglages/config.h"
#include "session_check/session.h"
#include "support/contenu.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::support {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;

std::vector<std::string> items(const wxListBox* l) {
  std::vector<std::string> r;
  for (const auto& s : l->GetStrings()) r.push_back(utf8(s));
  return r;
}

std::map<std::string, std::string> lire_zip(const fs::path& p) {
  std::map<std::string, std::string> r;
  int erreur = 0;
  zip_t* z = zip_open(p.c_str(), ZIP_RDONLY, &erreur);
  if (!z) return r;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    std::string contenu(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, contenu.data(), st.size);
    zip_fclose(f);
    r[st.name] = contenu;
  }
  zip_close(z);
  return r;
}

const char* const SECRETS[] = {"s3cret-xni", "k3y-xni", "s3cret-json", "t0k3n-json", "12 rue des Lilas"};

class Support : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
    ecrire(app::app_xni(),
           "[general]\nengine = INTERNE\n; mot de passe ci-dessous\n[ffe]\npassword = s3cret-xni\n"
           "api_key=k3y-xni\nserveur = https://ffe.example\n");
    ecrire(app::chemin_config(), R"({"langue": "fr", "mot_de_passe_ffe": "s3cret-json",
                                     "web": {"port": 8080, "Token": "t0k3n-json"}})");
    ecrire(common3::fichier_log("qovi"), "12:00:00 [INFO] démarrage\n");
    ecrire(session_check::dossier_session() / "plantage.txt", "SIGSEGV\n");
  }

  ChoixRemplace choix;
};

TEST_F(Support, ZipSansSecretsAvecLeTournoi) {
  const std::string chemin = tournoi("Open");
  {
    db::Tournoi t(chemin);
    t.ajouter_joueur({{"Nom", std::string("LILAS")}, {"Adresse", std::string("12 rue des Lilas")}});
  }
  onglet(chemin);
  const fs::path zip = dossier / "envoi.zip";
  choix->reponses.push_back({zip});
  std::vector<std::string> montres;
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& c = dynamic_cast<ContenuZip&>(d);
    montres = items(c.membres);
    EXPECT_FALSE(c.remarques->IsShown());
    capturer(&c, "qovi", "zip_support");
    return wxID_OK;
  });
  frame->on_menu("MenuAideSupport");

  ASSERT_EQ(choix->demandes.size(), 1u);
  EXPECT_EQ(choix->demandes[0].dossier,
            fs::path(utf8(wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Desktop))));
  EXPECT_TRUE(choix->demandes[0].nom.starts_with("qovi_support_")) << choix->demandes[0].nom;

  const auto membres = lire_zip(zip);
  std::set<std::string> noms;
  for (const auto& [nom, contenu] : membres) noms.insert(nom);
  EXPECT_EQ(noms, (std::set<std::string>{"version.txt", "journaux/qovi.log", "plantage.txt",
                                         "reglages/qovi.xni", "reglages/config.json", "tournoi/Open.dade"}));
  for (const auto& [nom, contenu] : membres)
    for (const char* secret : SECRETS)
      EXPECT_EQ(contenu.find(secret), std::string::npos) << nom << ": " << secret;
  const std::string& xni = membres.at("reglages/qovi.xni");
  EXPECT_NE(xni.find("engine = INTERNE\n"), std::string::npos);
  EXPECT_NE(xni.find("\npassword =\n"), std::string::npos) << xni;
  EXPECT_NE(xni.find("serveur = https://ffe.example"), std::string::npos);
  EXPECT_NE(membres.at("reglages/config.json").find("\"port\": 8080"), std::string::npos);
  EXPECT_NE(membres.at("tournoi/Open.dade").find("LILAS"), std::string::npos);
  EXPECT_TRUE(membres.at("version.txt").starts_with("Qovi "));

  EXPECT_EQ(std::set<std::string>(montres.begin(), montres.end()), noms);
}

TEST_F(Support, SansTournoiNiConfigurationLisible) {
  ecrire(app::chemin_config(), "{pas du json");
  const fs::path zip = dossier / "envoi.zip";
  choix->reponses.push_back({zip});
  std::vector<std::string> remarques;
  Reponses r;
  r.agir([&](wxDialog& d) {
    remarques = items(dynamic_cast<ContenuZip&>(d).remarques);
    return wxID_OK;
  });
  frame->on_menu("MenuAideSupport");
  const auto membres = lire_zip(zip);
  EXPECT_FALSE(membres.contains("reglages/config.json"));
  EXPECT_TRUE(membres.contains("reglages/qovi.xni"));
  EXPECT_FALSE(membres.contains("tournoi/Open.dade"));
  EXPECT_EQ(remarques, std::vector<std::string>{"config.json illisible : non joint"});
}

TEST_F(Support, AnnulerNEcritRien) {
  Reponses r;
  frame->on_menu("MenuAideSupport");
  EXPECT_EQ(choix->demandes.size(), 1u);
  EXPECT_TRUE(r.vues.empty());
  for (const auto& f : fs::recursive_directory_iterator(dossier)) EXPECT_NE(f.path().extension(), ".zip");
}

TEST(SecretsXni, ValeursVidees) {
  struct Cas {
    const char* avant;
    const char* apres;
  };
  const Cas cas[] = {
      {"password = x\n", "password =\n"}, {"Mot_De_Passe=x\r\n", "Mot_De_Passe=\r\n"},
      {"cle_api = x", "cle_api ="},       {"; password = x\n", "; password = x\n"},
      {"[password]\n", "[password]\n"},   {"engine = INTERNE\n", "engine = INTERNE\n"},
  };
  for (const auto& c : cas) EXPECT_EQ(xni_sans_secrets(c.avant), c.apres) << c.avant;
}

}  // namespace
}  // namespace qovi::forms::support

// This program stands for the desktop manager when the stripped copy starts a child of it.
int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
