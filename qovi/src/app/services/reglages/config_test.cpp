// The preferences survive a save and a new reading, in the folder the web companion reads; absent keys
// give their defaults; the icon size is one of the sizes offered.
#include "services/reglages/config.h"

#include <gtest/gtest.h>

#include <system_error>

#include "fichier/tournoi.h"
#include "fichiers.h"
#include "services/reglages/essai_reglages.h"

namespace qovi::app {
namespace {

using nlohmann::ordered_json;

using Config_ = essai::Reglages;

TEST_F(Config_, AllerRetourDansLeDossierDeDonnees) {
  EXPECT_EQ(chemin_config(), dossier / "appdata" / "brisquel" / "qovi" / "config.json");
  EXPECT_EQ(config().chemin(), chemin_config());

  config().set("affichage_tournois", "fenetres");
  config().set("window", ordered_json::array({10, 20, 800, 600, false}));
  config().set("rapport_css", "C:/styles/é.css");
  config().set("raccourcis", {{"permuter", "X"}});
  config().save();

  Config relue(chemin_config());
  EXPECT_EQ(relue.get("affichage_tournois"), "fenetres");
  EXPECT_EQ(relue.get("window"), ordered_json::array({10, 20, 800, 600, false}));
  EXPECT_EQ(relue.get("rapport_css"), "C:/styles/é.css");
  EXPECT_EQ(relue.get("raccourcis")["permuter"], "X");
  // The program's own object reads the same after a reload.
  EXPECT_EQ(recharger_config().get("affichage_tournois"), "fenetres");
}

TEST_F(Config_, ChangementsEnMemoireJusquALaSauvegarde) {
  config().set("zones_superposees", true);
  EXPECT_FALSE(std::filesystem::exists(chemin_config()));
  EXPECT_EQ(recharger_config().get("zones_superposees"), ordered_json());
}

TEST_F(Config_, ValeursParDefaut) {
  ecrire(chemin_config(), R"({"performance": null, "rapport_grise": 3})");
  Config& c = recharger_config();
  EXPECT_TRUE(c.get("absente").is_null());
  EXPECT_EQ(c.get("absente", 2), 2);
  EXPECT_EQ(c.get("performance", "dade"), "dade");  // a stored null counts as absent
  EXPECT_EQ(c.get("rapport_grise", 2), 3);
  EXPECT_EQ(c["last_files"], ordered_json::array());
  EXPECT_EQ(c["modele_path"], db::modele_vierge().string());
  c.set("modele_path", "/tournois/modele.dade");
  EXPECT_EQ(c["modele_path"], "/tournois/modele.dade");
  EXPECT_TRUE(c["window"].is_null());
}

TEST_F(Config_, ValeurPriseCommeVerite) {
  const std::pair<ordered_json, bool> cas[] = {{ordered_json(), false},
                                               {true, true},
                                               {false, false},
                                               {0, false},
                                               {2, true},
                                               {"", false},
                                               {"oui", true},
                                               {ordered_json::array(), false}};
  for (const auto& [valeur, attendu] : cas) {
    config().set("cle", valeur);
    EXPECT_EQ(config().vrai("cle"), attendu) << valeur.dump();
  }
  EXPECT_FALSE(config().vrai("absente"));
}

TEST_F(Config_, FichierIlliblePreferencesVidesPuisReecrit) {
  ecrire(chemin_config(), "{ pas du json");
  Config& c = recharger_config();
  EXPECT_TRUE(c.get("langue").is_null());
  c.set("langue", "fr");
  c.save();
  EXPECT_EQ(Config(chemin_config()).get("langue"), "fr");
}

TEST_F(Config_, EchecDEcritureSignale) {
  ecrire(dossier / "appdata" / "brisquel", "un fichier à la place du dossier");
  Config& c = recharger_config();
  c.set("langue", "fr");
  EXPECT_THROW(c.save(), std::system_error);
}

TEST_F(Config_, TailleIcones) {
  const struct {
    ordered_json valeur;
    int attendue;
  } cas[] = {{ordered_json(), 16}, {16, 16}, {24, 24}, {32, 32}, {20, 16}, {"24", 16}, {-1, 16}, {48, 16}};
  for (const auto& c : cas) {
    config().set("taille_icones", c.valeur);
    EXPECT_EQ(taille_icones(), c.attendue) << c.valeur.dump();
  }
}

TEST_F(Config_, CheminsDuProgramme) {
  EXPECT_EQ(app_xni(), dossier / "programme" / "qovi.xni");
  EXPECT_EQ(dossier_moteurs().filename(), "moteurs");
}

}  // namespace
}  // namespace qovi::app
