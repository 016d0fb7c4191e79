#include "web/site_brisquel/client.h"

#include <gtest/gtest.h>

#include <fstream>

#include "web/site_brisquel/cible.h"
#include "web/testdata/faux_site.h"
#include "xni/fichier.h"

namespace common3::web::site_brisquel {
namespace {

namespace fs = std::filesystem;

class ClientEvenement : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("qovi-client-" + std::to_string(::getpid()));
    fs::remove_all(dossier_);
    fs::create_directories(dossier_ / "docs");
    ecrire("t_U12.json", R"({"rang": 2, "maj": "2026-07-04T10:00:00", "info": {"nom": "Open U12"}})");
    ecrire("t_A.json", R"({"rang": 1, "info": {"nom": "Open A"}})");
    ecrire("t_refus.json", R"({"info": {"nom": "R"}})");
    ecrire("t_muet.json", R"({"info": {"nom": "M"}})");
    ecrire("t_bavard.json", R"({"rang": 3, "info": {"nom": "B"}})");
    definir_site(site_.base());
  }
  void TearDown() override {
    definir_site();
    fs::remove_all(dossier_);
  }
  void ecrire(const std::string& nom, const std::string& texte) {
    std::ofstream(dossier_ / "docs" / nom, std::ios::binary) << texte;
  }
  fs::path doc(const std::string& nom) const { return dossier_ / "docs" / nom; }

  template <typename F>
  static std::string message(F&& f) {
    try {
      f();
    } catch (const ErreurEntreeSortie& e) {
      return e.what();
    }
    return "(rien)";
  }

  essai::FauxSite site_;
  fs::path dossier_;
};

TEST_F(ClientEvenement, PublierListerRetirer) {
  EXPECT_EQ(publier("12.3", "secret", std::vector<fs::path>{doc("t_U12.json"), doc("t_A.json")}), "");
  // The site received the documents byte for byte, after one login.
  auto journal = site_.journal();
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(lire(site_.url("/doc?ev=12.3&tag=U12")), xni::lire_octets(doc("t_U12.json").string()));
  EXPECT_EQ(tournois("12.3", "secret"),
            (std::vector<EntreeTournoi>{{"A", "Open A", ""}, {"U12", "Open U12", "2026-07-04T10:00:00"}}));
  EXPECT_EQ(publier("12.3", "secret", doc("t_bavard.json")), "Reçu t_bavard.json");
  EXPECT_EQ(retirer("12.3", "secret", {"A"}).size(), 2u);
  EXPECT_EQ(retirer("12.3", "secret", {}).size(), 2u);
  EXPECT_EQ(message([&] { retirer("12.3", "secret", {"U12", "A", "bavard"}); }), "Tournoi inconnu");
  EXPECT_EQ(tournois("12.3", "secret").size(), 1u) << "the removal before the refused one stays done";
  EXPECT_EQ(publier("12.3", "secret", std::vector<fs::path>{}), "");
}

TEST_F(ClientEvenement, RefusDuSite) {
  EXPECT_THROW(tournois("12.3", "faux"), ConnexionRefusee);
  try {
    publier("12.4", "secret", doc("t_A.json"));
    ADD_FAILURE();
  } catch (const EnvoiNonPropose& e) {
    EXPECT_STREQ(e.what(), "12.4");
  }
  EXPECT_EQ(message([&] {
              publier("12.3", "secret", std::vector<fs::path>{doc("t_refus.json"), doc("t_A.json")});
            }),
            "Fichier refusé");
  EXPECT_TRUE(tournois("12.3", "secret").empty()) << "nothing after the refused file";
  EXPECT_EQ(message([&] { publier("12.3", "secret", doc("t_muet.json")); }),
            "site des événements n'a pas confirmé l'envoi de t_muet.json.");
}

TEST_F(ClientEvenement, TailleMaximale) {
  ecrire("t_gros.json", std::string(TAILLE_MAX + 1, ' '));
  EXPECT_EQ(message([&] { publier("12.3", "secret", doc("t_gros.json")); }),
            "t_gros.json : fichier trop gros pour site des événements (5000001 octets, 5000000 au plus)");
  EXPECT_TRUE(site_.journal().empty()) << "refused before any exchange";
}

TEST_F(ClientEvenement, SiteNonSecuriseRefusePourLeMotDePasse) {
  definir_site("http://site.example");
  EXPECT_THROW(tournois("12.3", "secret"), ErreurEntreeSortie);
}

TEST_F(ClientEvenement, DossierLocal) {
  fs::path evenements = dossier_ / "evenements";
  fs::create_directories(evenements / "12" / "3");
  definir_site("file://" + evenements.string());
  EXPECT_EQ(publier("12.3", "", std::vector<fs::path>{doc("t_U12.json"), doc("t_A.json")}),
            "copié dans " + (evenements / "12" / "3").string());
  fs::path ev = evenements / "12" / "3";
  EXPECT_EQ(xni::lire_octets((ev / "t_A.json").string()), xni::lire_octets(doc("t_A.json").string()));
  std::ofstream(ev / "t_Z.priv.json") << "{}";
  std::ofstream(ev / ".envoi_t_X.json") << "{}";
  std::ofstream(ev / "t_casse.json") << "{ pas du json";
  EXPECT_EQ(tournois("12.3", ""),
            (std::vector<EntreeTournoi>{
                {"casse", "casse", ""}, {"A", "Open A", ""}, {"U12", "Open U12", "2026-07-04T10:00:00"}}));
  EXPECT_EQ(retirer("12.3", "", {"casse"}).size(), 2u);
  EXPECT_THROW(retirer("12.3", "", {"A", "absent", "U12"}), ErreurEntreeSortie);
  EXPECT_FALSE(fs::exists(ev / "t_A.json"));
  EXPECT_TRUE(fs::exists(ev / "t_U12.json"));
  EXPECT_THROW(retirer("12.3", "", {"../../x"}), ErreurEntreeSortie);
  EXPECT_THROW(publier("9.9", "", doc("t_A.json")), ErreurEntreeSortie);
}

}  // namespace
}  // namespace common3::web::site_brisquel
