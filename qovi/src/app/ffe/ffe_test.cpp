// The program's player base as the preferences choose it: the local file, the server from the
// settings of qovi.xni, the failures kept for the user.
#include "ffe/ffe.h"

#include <gtest/gtest.h>

#include "inscriptions/base_essai.h"
#include "services/reglages/essai_reglages.h"

namespace qovi::app::ffe {
namespace {

namespace ins_essai = db::inscriptions::essai;

struct BaseFfe : app::essai::Reglages {
  void SetUp() override {
    app::essai::Reglages::SetUp();
    ins_essai::creer_base_ffe(base_locale(), {{1, "A11111", "DUPONT", "Jean"}}, {});
  }
  void TearDown() override {
    fermer();
    app::essai::Reglages::TearDown();
  }
  std::filesystem::path base_locale() const { return dossier / "Data.sqlite"; }
  void serveur(const std::string& section) { ecrire(app_xni(), "[serveur_ffe]\n" + section); }
  static std::string erreur_de(const std::string& source) {
    try {
      ouvrir_base(source);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(BaseFfe, BaseLocaleOuverteUneFois) {
  config().set("ffe_path", base_locale().string());
  const auto base = base_ffe();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(derniere_erreur(), "");
  EXPECT_EQ(base_ffe(), base);
  EXPECT_TRUE(est_active(*base));
  EXPECT_EQ(base->chercher_joueurs("Dupont").size(), 1u);

  // A base opened for a caller is his own, never the program's.
  const auto autre = ouvrir_base("local");
  EXPECT_NE(autre, base);
  EXPECT_FALSE(est_active(*autre));
  autre->close();
  EXPECT_EQ(base->chercher_joueurs("Dupont").size(), 1u);

  // New preferences: the next call opens the base they name; the former one is no longer current.
  changer_base();
  EXPECT_FALSE(est_active(*base));
  const auto suivante = base_ffe();
  ASSERT_NE(suivante, nullptr);
  EXPECT_NE(suivante, base);

  fermer();
  EXPECT_THROW(suivante->chercher_joueurs("Dupont"), std::exception);
  EXPECT_NE(base_ffe(), nullptr);
}

TEST_F(BaseFfe, EchecsGardesPourLUtilisateur) {
  EXPECT_EQ(base_ffe(), nullptr);  // no file named
  EXPECT_NE(derniere_erreur().find("Aucune Base Locale choisie"), std::string::npos) << derniere_erreur();

  // A failure is tried again at the next call: the file may have come.
  config().set("ffe_path", base_locale().string());
  EXPECT_NE(base_ffe(), nullptr);
  EXPECT_EQ(derniere_erreur(), "");

  config().set("ffe_provider", "net");
  changer_base();
  EXPECT_EQ(base_ffe(), nullptr);
  EXPECT_EQ(derniere_erreur(), "Serveur FFE non configuré");
  serveur("database = FFE\nuser = arbitre\n");
  EXPECT_EQ(erreur_de("net"), "Serveur FFE non configuré");
  EXPECT_NE(erreur_de("ailleurs"), "");
}

TEST_F(BaseFfe, MotDePasseJamaisMontre) {
  // Nothing listens there: the connection fails, and its message keeps the password to itself.
  serveur("server = 127.0.0.1,9\nuser = arbitre\npassword = secret-7f3a\n");
  config().set("ffe_provider", "net");
  EXPECT_EQ(base_ffe(), nullptr);
  EXPECT_FALSE(derniere_erreur().empty());
  EXPECT_EQ(derniere_erreur().find("secret-7f3a"), std::string::npos) << derniere_erreur();
  EXPECT_EQ(erreur_de("net").find("secret-7f3a"), std::string::npos);
}

}  // namespace
}  // namespace qovi::app::ffe
