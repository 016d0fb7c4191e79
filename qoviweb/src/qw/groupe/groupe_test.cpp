// A companion alone: its tournaments list is its own, sorted by place in the event.
#include <future>

#include <gtest/gtest.h>

#include "groupe/groupe.h"

namespace qw::groupe {
namespace {

TEST(Groupe, SeulTournoisLocauxTriesParOrdre) {
  Acces acces;
  Groupe g(acces);
  EXPECT_FALSE(g.actif());
  EXPECT_FALSE(g.proprietaire("A"));
  EXPECT_TRUE(g.tags_distants().empty());
  const Json locaux = {{{"tag", "C"}}, {{"tag", "B"}, {"ordre", 2}}, {{"tag", "A"}, {"ordre", 1}}};
  const Json tries = g.tournois(locaux, {}, false);
  EXPECT_EQ(tries[0]["tag"], "A");
  EXPECT_EQ(tries[1]["tag"], "B");
  EXPECT_EQ(tries[2]["tag"], "C");
}

TEST(Groupe, ResumesLocauxSansEvenement) {
  Acces acces;
  std::promise<Json> resultat;
  Groupe(acces).resumes_locaux([&](std::exception_ptr, Json r) { resultat.set_value(r); });
  EXPECT_EQ(resultat.get_future().get(), Json::array());
}

// The window's snapshot shows this companion like the others: online, with its own tournaments.
TEST(Groupe, InstantaneMoiEnLigneAvecSesTournois) {
  Acces acces;
  Groupe g(acces);
  {
    std::lock_guard verrou(g._verrou);
    g.locaux = Json::array({{{"tag", "A"}, {"nom", "Open"}}});
  }
  const Json moi = g.instantane().at("moi");
  EXPECT_EQ(moi.at("etat"), EN_LIGNE);
  EXPECT_EQ(moi.at("tournois"), Json::array({{{"tag", "A"}, {"nom", "Open"}}}));
}

// A member that has not read its own tournaments since its start lists none in its poll reply: the
// others keep serving (and relaying to) the ones it listed before, instead of "Tournoi inconnu".
TEST(Groupe, UnMembreQuiDemarreNeRetireAucunDeSesTournois) {
  Acces acces_a, acces_c;
  Groupe a(acces_a), c(acces_c);
  a.id = c.id = "0123456789ab";
  Membre m(c.moi.id, "PC-C");
  m.cle = c.moi.cle;
  m.publier(Json::array({{{"tag", "C"}}}), a.horloge());
  a.membres.push_back(m);
  a._resultat_sondage(c.moi.id, c._etat({}, {}, a.moi.id), 1.0, 1.1);
  ASSERT_TRUE(a.proprietaire("C"));
  EXPECT_EQ(a.proprietaire("C")->id, c.moi.id);
  // Once read, its list is its word, an empty one included.
  c.locaux_lus_ = true;
  a._resultat_sondage(c.moi.id, c._etat({}, {}, a.moi.id), 1.0, 1.1);
  EXPECT_FALSE(a.proprietaire("C"));
}

}  // namespace
}  // namespace qw::groupe
