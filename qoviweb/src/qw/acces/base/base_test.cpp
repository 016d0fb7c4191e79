// The vocabulary shared with the server: refusals, lock test, envelope, result texts, next absence.
#include <gtest/gtest.h>

#include "acces/base/constantes.h"
#include "acces/base/enveloppe.h"
#include "acces/base/erreurs.h"
#include "departages/essai_tournoi.h"
#include "fichier/odbc/odbc.h"

namespace qw {
namespace {

// An empty tag gives the general message, any other tag the one naming the tournament.
TEST(Refus, LigneeEtMessages) {
  EXPECT_STREQ(EnPause().what(), "Serveur en pause : réessayez plus tard. / Server paused: try again later.");
  EXPECT_STREQ(EnPause("").what(), EnPause().what());
  EXPECT_STREQ(EnPause("GP2A").what(),
               "Tournoi GP2A en pause : réessayez plus tard. / Tournament GP2A paused: try again later.");
  // Throwing the derived type and catching its base checks the lineage: an exception the handler
  // did not match would escape and fail the test.
  try {
    throw EnPause("A");
  } catch (const Indisponible&) {
    SUCCEED();
  }
  try {
    throw Indisponible("x");
  } catch (const Refus& r) {
    EXPECT_STREQ(r.what(), "x");
  }
}

// The capitals in the second text check that the match with the lower-case entry "verrouill"
// ignores case; an empty text is no lock.
TEST(Refus, Verrou) {
  const struct {
    std::string texte;
    bool verrou;
  } cas[] = {{"[HY000] database is locked", true},
             {"Fichier VERROUILLÉ par un autre utilisateur", true},
             {"Le fichier est en cours d'utilisation", true},
             {"disk I/O error", false},
             {"", false}};
  for (const auto& c : cas) EXPECT_EQ(verrou(std::runtime_error(c.texte)), c.verrou) << c.texte;
  EXPECT_TRUE(verrou(qovi::db::ErreurOdbc("HY000", "database is locked")));
}

TEST(Enveloppe, Params) {
  const auto p = params();
  EXPECT_EQ(p["format"], "1");
  EXPECT_TRUE(p["prg"].is_string());
  const std::string stamp = p["stamp"];
  ASSERT_EQ(stamp.size(), 19u);
  // The date takes ten characters, so the T stands at index 10, and the eight of the time bring
  // the length to 19.
  EXPECT_EQ(stamp[10], 'T');
  EXPECT_EQ(std::vector<std::string>({p.begin().key(), std::next(p.begin()).key()}),
            (std::vector<std::string>{"format", "prg"}));
}

TEST(Constantes, TextesDesResultats) {
  EXPECT_EQ(res_web("1-0"), 3);
  EXPECT_EQ(res_web("F-1"), 4);
  // "0-0" goes one way: code 7 has a text, but that text gives no code.
  EXPECT_FALSE(res_web("0-0"));
  EXPECT_EQ(web_res(7), "0-0");
  EXPECT_EQ(web_res(5), "F-F");
  EXPECT_EQ(web_res(0), "");
  EXPECT_EQ(res_joueur(2), "½");
  EXPECT_EQ(libelle_statut("joker_1"), "joker 1 point");
}

TEST(Absence, Prochaine) {
  using qovi::db::test::carte;
  // Of five rounds, the first player misses 3 to 5, the second misses 3 but is paired in 4, and
  // the third has a joker in 3.
  qovi::db::test::TournoiEssai t(5, {carte("A", 2000), carte("B", 1900), carte("C", 1800)});
  t.t->forfait_general(t.ref(0), 3);  // absent from round 3 to the end
  t.t->forfait(t.ref(1), 3);          // absent in round 3 only
  t.t->apparier(4, t.ref(1), t.ref(2));
  t.t->joker(t.ref(2), 3, 6);
  t.t->forfait(t.ref(2), 5);
  const auto absence = [&](int i, int ronde) { return absence_prochaine(*t.t, t.joueur(i), ronde); };
  // Rounds 0 and 6 fall outside 1 to 5 and give none.
  EXPECT_FALSE(absence(0, 0));
  EXPECT_FALSE(absence(0, 6));
  EXPECT_EQ(*absence(0, 3), (nlohmann::ordered_json{{"statut", "abandon"}, {"ronde", 3}}));
  EXPECT_EQ(*absence(0, 5), (nlohmann::ordered_json{{"statut", "absent"}, {"ronde", 5}}));  // last round
  // The game in round 4 breaks the run of forfeits, so this stays a single absence.
  EXPECT_EQ((*absence(1, 3))["statut"], "absent");
  EXPECT_EQ((*absence(2, 3))["statut"], "joker_1");
  EXPECT_FALSE(absence(2, 4));
}

}  // namespace
}  // namespace qw
