// What the program's module table installs besides the modules themselves: the type labels of the status
// bar and the Infos page, the event page's translation, and the daily look for a new version at launch.
#include "tournoi/onglet/modules_onglet.h"

#include <gtest/gtest.h>
#include <wx/translation.h>

#include <fmt/chrono.h>

#include <ctime>

#include "acceleration/acceleration.h"
#include "coupe/coupe.h"
#include "essai/essai_ui.h"
#include "evenement/hote.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "program_update/program_update.h"
#include "services/langues/essai_langues.h"
#include "services/langues/langues.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "status_strip/tournoi_status_strip.h"

namespace qovi::forms {
namespace {

// Takes back the hooks these tests set, which belong to the whole process and would otherwise
// change what later tests see.
class ModulesProgramme : public app::essai::Reglages {
 protected:
  // The base class is torn down last, once this program's own hooks are out.
  void TearDown() override {
    app::definir_libelle_type(nullptr);
    common3::ui::definir_traduction(nullptr);
    app::mainframe::definir_modules(app::mainframe::modules_provisoires());
    app::essai::Reglages::TearDown();
  }
};

TEST_F(ModulesProgramme, LibelleDuTypeDeTournoi) {
  // Removes any hook left by an earlier test, so that the first expectation really sees the label
  // without the table.
  app::definir_libelle_type(nullptr);
  db::test::DossierTemporaire d;
  const auto chemin = d / "t.dade";
  db::creer_tournoi(chemin, {{"Genre", "Suisse"}, {"Pairing", "Standard"}});
  db::Tournoi t(chemin);
  db::coupe::definir(t, true, false);
  // The tournament is already a cup, yet without the hook the label is just Genre and Pairing
  // joined: "Suisse" and "Standard".
  EXPECT_EQ(app::libelle_type(t.info, &t), "Suisse - Standard") << "sans la table du programme";

  modules_fenetre();
  EXPECT_EQ(app::libelle_type(t.info, &t), "Coupe - aller simple");
  db::coupe::definir(t, false, false);
  // The system is recorded by file path while t stays open; the next label must show it without t
  // being opened again.
  db::acceleration::enregistrer_systeme(chemin, "Baku");
  EXPECT_EQ(app::libelle_type(t.info, &t), "Suisse - Accéléré Baku");
  struct Cas {
    const char* genre;
    const char* pairing;
    const char* libelle;
  };
  // Here the label is asked from the two INFO values alone, with no tournament given.
  for (const Cas& c : {Cas{"ToutesRondes", "Standard", "Toute Ronde - Standard"},
                       Cas{"Suisse", "HaleySoft", "Suisse - Haley Dégressif"}})
    EXPECT_EQ(app::libelle_type({{"Genre", c.genre}, {"Pairing", c.pairing}}), c.libelle) << c.pairing;
}

TEST_F(ModulesProgramme, PageEvenementTraduite) {
  common3::ui::essai::demarrer();
  app::i18n::definir_dossier_catalogues(dossier / "locale");
  // The catalogue has to exist before installer_traductions looks for it.
  app::i18n::essai::compiler_catalogue(dossier / "locale", "en", {{"Infos", "Info"}});
  app::config().set("langue", "en");
  ASSERT_TRUE(app::i18n::installer_traductions());
  // With the catalogue loaded but no hook, "Infos" comes back unchanged, which proves that the
  // translation after modules_fenetre comes from the hook.
  common3::ui::definir_traduction(nullptr);
  EXPECT_EQ(common3::ui::traduit("Infos"), "Infos");
  modules_fenetre();
  EXPECT_EQ(common3::ui::traduit("Infos"), "Info");
  // Drops the English catalogue, which is global to wxWidgets.
  wxTranslations::Set(nullptr);
}

TEST_F(ModulesProgramme, RechercheDeVersionAuLancement) {
  const auto maj = modules_fenetre().programme_maj;
  EXPECT_TRUE(maj.verifier) << "la recherche est fournie";
  struct Cas {
    const char* quoi;
    nlohmann::ordered_json voulue;
    std::string derniere;
    bool due;
  };
  // The local date, in the same year-month-day form as the stored setting.
  const std::string aujourd_hui = fmt::format("{:%Y-%m-%d}", fmt::localtime(std::time(nullptr)));
  // The null value stands for a setting never made and counts as a yes. The refused case has no
  // date either, so only the refusal can keep the search from being due.
  for (const Cas& c :
       {Cas{"jamais faite", nlohmann::ordered_json(), "", true},
        Cas{"faite un autre jour", true, "2020-01-01", true},
        Cas{"déjà faite aujourd'hui", true, aujourd_hui, false}, Cas{"non voulue", false, "", false}}) {
    app::config().set("verif_maj", c.voulue);
    app::config().set("derniere_verif_maj", c.derniere);
    EXPECT_EQ(maj.verification_due(), c.due) << c.quoi;
  }
  app::config().set("verif_maj", true);
  app::config().set("derniere_verif_maj", "");
  // The date was just emptied, which alone would make a search due, so only this call can turn the
  // answer to false.
  program_update::noter_verification(std::nullopt);
  EXPECT_FALSE(maj.verification_due()) << "une recherche faite compte pour la journée";
}

}  // namespace
}  // namespace qovi::forms
