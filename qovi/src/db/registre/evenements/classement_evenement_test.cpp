// The rating type of an event's tournaments and its copy into the waiting-list file.
#include "registre/evenements/classement_evenement.h"

#include <fmt/format.h>

#include <thread>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"
#include "registre/attente/fichier_attente.h"

namespace qovi::db::registre {
namespace {

namespace fs = std::filesystem;

class ClassementTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  common3::Evenement ev = common3::nouveau();

  void tournois(const std::vector<std::optional<std::string>>& valeurs) {
    ev.tournois.clear();
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
      const std::string nom = fmt::format("t{}.dade", i);
      ev.tournois.emplace_back(fmt::format("T{}", i), nom);
      fs::remove(dossier / nom);
      if (valeurs[i]) creer_tournoi(dossier / nom, {{"ClassElo", *valeurs[i]}});
    }
    ev.enregistrer((dossier / "event.xni").string());
  }
};

TEST_F(ClassementTest, LePlusFrequent) {
  struct Cas {
    std::vector<std::optional<std::string>> valeurs;  // none: no file
    std::string attendu;
  } cas[] = {
      {{"Rapide", "Elo", "Elo", "Rapide"}, "Rapide"},  // a tie goes to the first met
      {{" Elo ", "elo", "Elo"}, "Elo"},                // trimmed, case kept
      {{"", std::nullopt, ""}, ""},
      {{std::nullopt, "Blitz"}, "Blitz"},
      {{}, ""},
  };
  for (const auto& c : cas) {
    tournois(c.valeurs);
    EXPECT_EQ(classement_evenement(ev, {}), c.attendu);
  }
}

TEST_F(ClassementTest, OuvertEtCache) {
  tournois({"Elo"});
  const fs::path t0 = dossier / "t0.dade";
  EXPECT_EQ(classement_de(t0, {}), "Elo");
  Tournoi ouvert(t0);
  ouvert.info["ClassElo"] = "Blitz";  // not yet in the file
  EXPECT_EQ(classement_de(t0, {{chemin_normalise(t0), &ouvert}}), "Blitz");
  EXPECT_EQ(classement_de(t0, {}), "Elo");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ouvert.set_info("ClassElo", "Rapide");
  EXPECT_EQ(classement_de(t0, {}), "Rapide");
  // A file gone counts as no value, even while a tournament object for it is open.
  fs::remove(t0);
  EXPECT_EQ(classement_evenement(ev, {{chemin_normalise(t0), &ouvert}}), "");
  EXPECT_THROW(classement_de(t0, {}), std::system_error);
}

TEST_F(ClassementTest, Aligner) {
  tournois({"Rapide", "Rapide", ""});
  creer_tournoi(dossier / "attente.dade", {{"ClassElo", " Rapide "}});
  Registre reg(dossier / "attente.dade");
  EXPECT_FALSE(aligner_classement(reg, ev, {}));
  reg.t->set_info("ClassElo", "Elo");
  EXPECT_TRUE(aligner_classement(reg, ev, {}));
  EXPECT_EQ(Tournoi(dossier / "attente.dade", true).info_de("ClassElo"), "Rapide");
  tournois({""});
  EXPECT_FALSE(aligner_classement(reg, ev, {}));
}

}  // namespace
}  // namespace qovi::db::registre
