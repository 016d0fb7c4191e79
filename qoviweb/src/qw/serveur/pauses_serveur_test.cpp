// Paused tournaments as devices see them: refused with the pause flag even when a reply is cached,
// shown in the configuration, served again once the pause is lifted.
#include <gtest/gtest.h>

#include "serveur/essai_serveur.h"

namespace qw {
namespace {

const std::string PAUSE_A =
    "Tournoi A en pause : réessayez plus tard. / Tournament A paused: try again later.";

class Pauses : public essai::ServeurEssai {
 public:
  void SetUp() override {
    ServeurEssai::SetUp();
    sessions.connecter(arbitre);
    demarrer();
  }
  // Player sheets are the referee's.
  essai::ReponseHttp fiche() { return get("/api/joueur/A/" + std::to_string(ref(0)), arbitre); }
  essai::ReponseHttp resultat(const std::string& res = "1-0") {
    return post(
        "/api/resultat",
        {{"tag", "A"}, {"ronde", 1}, {"table", 1}, {"blanc", ref(0)}, {"noir", ref(1)}, {"res", res}});
  }
  // Round page, sheet and entry: every one refused with the pause flag and `message`.
  void attendre_refus(const std::string& message) {
    const std::vector<std::pair<std::string, essai::ReponseHttp>> reponses{
        {"ronde", get("/api/ronde/A")}, {"fiche", fiche()}, {"resultat", resultat("0-1")}};
    for (const auto& [nom, r] : reponses) {
      EXPECT_EQ(r.statut, 503) << nom << " " << r.corps;
      EXPECT_EQ(r.json(), (nlohmann::json{{"erreur", message}, {"reessayer", true}, {"pause", true}})) << nom;
    }
  }

  const std::string arbitre = nouvel_id();
};

TEST_F(Pauses, TournoiEnPauseRefuseMemeEnCache) {
  ASSERT_EQ(get("/api/ronde/A").statut, 200);  // now cached
  ASSERT_EQ(fiche().statut, 200);
  acces.definir_pauses({"A"});
  attendre_refus(PAUSE_A);
  acces.definir_pauses({});
  EXPECT_EQ(get("/api/ronde/A").statut, 200);
  EXPECT_EQ(fiche().statut, 200);
  // Had the paused "0-1" reached the file, this would be a conflict.
  const auto r = resultat();
  EXPECT_EQ(r.statut, 200) << r.corps;
  EXPECT_EQ(r.json(), (nlohmann::json{{"ok", true}, {"res", "1-0"}}));
}

TEST_F(Pauses, ConfigurationMontreLaPause) {
  const auto avant = get("/api/config").json();
  EXPECT_EQ(avant["pause"], false);
  EXPECT_EQ(avant["tournois"][0]["pause"], false);
  acces.definir_pauses({"A"});
  const auto pendant = get("/api/config");
  ASSERT_EQ(pendant.statut, 200) << pendant.corps;
  // Every open tournament paused: the whole server is.
  EXPECT_EQ(pendant.json()["pause"], true);
  EXPECT_EQ(pendant.json()["tournois"][0]["pause"], true);
  acces.definir_pauses({});
  const auto apres = get("/api/config").json();
  EXPECT_EQ(apres["pause"], false);
  EXPECT_EQ(apres["tournois"][0]["pause"], false);
}

TEST_F(Pauses, PauseDuServeurEntier) {
  ASSERT_EQ(get("/api/ronde/A").statut, 200);
  acces.pause(true);
  EXPECT_TRUE(acces.pause());
  EXPECT_EQ(get("/api/config").json()["pause"], true);
  attendre_refus(PAUSE_A);
  acces.pause(false);
  EXPECT_EQ(get("/api/config").json()["pause"], false);
  EXPECT_EQ(get("/api/ronde/A").statut, 200);
  EXPECT_EQ(resultat().statut, 200);
}

TEST_F(Pauses, PauseDUnTournoiNonOuvertSansEffet) {
  acces.definir_pauses({"Z"});
  EXPECT_FALSE(acces.pause());
  EXPECT_EQ(get("/api/ronde/A").statut, 200);
  EXPECT_EQ(get("/api/config").json()["pause"], false);
}

}  // namespace
}  // namespace qw
