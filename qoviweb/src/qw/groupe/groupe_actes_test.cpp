// The group's changes between members, in process: handed on in each author's order, signed by their
// author, applied only under the same referee password, and what a member has not taken shown.
#include <gtest/gtest.h>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"

namespace qw::groupe {
namespace {

class GroupeActes : public ::testing::Test {
 protected:
  GroupeActes() {
    for (auto* g : {&a, &b, &c}) g->id = "0123456789ab";
    for (auto* g : {&a, &b, &c})
      for (auto* autre : {&a, &b, &c})
        if (autre != g) {
          Membre m(autre->moi.id, autre == &a ? "PC-A" : autre == &b ? "PC-B" : "PC-C");
          m.cle = autre->moi.cle;
          m.tournois = Json::array({{{"tag", "T"}}});
          g->membres.push_back(m);
        }
  }
  // What `source`'s poll reply hands `lecteur`, taken by it under `cle`.
  static void sonder(Groupe& lecteur, const Groupe& source, const std::string& cle) {
    const auto r = source._etat({}, {}, lecteur.moi.id);
    std::lock_guard verrou(lecteur._verrou);
    lecteur._prendre_actes(source.moi.id, r["actes"], r["vus_actes"], cle);
  }

  Acces acces;
  Groupe a{acces}, b{acces}, c{acces};
  const std::string cle = cle_arbitre("secret", "0123456789ab");
};

TEST_F(GroupeActes, DansLOrdreSigneesParLeurAuteurAppliqueesSousLeMemeMotDePasse) {
  const auto premier = a._nouvel_acte("tournoi", {{"tag", "T"}, {"membre", b.moi.id}}, cle);
  const auto second = a._nouvel_acte("tournoi", {{"tag", "T"}, {"membre", c.moi.id}}, cle);
  ASSERT_FALSE(second.is_null());
  EXPECT_TRUE(a._nouvel_acte("tournoi", {{"tag", "T"}, {"membre", b.moi.id}}, "").is_null());

  // Handed on by another member, an entry comes only after the one before it; the author may skip.
  // Meanwhile B shows itself behind: C holds an entry it has not taken.
  {
    std::lock_guard verrou(b._verrou);
    b._prendre_actes(c.moi.id, Json::array({second}), Json{{a.moi.id, 2}}, cle);
    EXPECT_EQ(b.actes_.size(), 0u);
  }
  EXPECT_EQ(b._pas_a_jour(), std::set<std::string>{b.moi.id});
  // Changed on the way, it is not its author's.
  auto faux = premier;
  faux["membre"] = c.moi.id;
  {
    std::lock_guard verrou(b._verrou);
    b._prendre_actes(c.moi.id, Json::array({faux}), Json(), cle);
    EXPECT_EQ(b.actes_.size(), 0u);
    b._prendre_actes(a.moi.id, Json::array({second}), Json(), cle);
    EXPECT_EQ(b.vus_actes_[a.moi.id], 2);
  }
  EXPECT_TRUE(b._pas_a_jour().empty());
  EXPECT_EQ(b.attributions_.at("T").first, c.moi.id);

  // C, under another password, keeps and hands them on but applies none.
  sonder(c, a, cle_arbitre("autre", "0123456789ab"));
  EXPECT_EQ(c.actes_.size(), 2u);
  EXPECT_TRUE(c.attributions_.empty());

  // Until B's reply tells A what it holds, A does not know; then it shows who is behind.
  EXPECT_TRUE(a._pas_a_jour().empty());
  {
    std::lock_guard verrou(a._verrou);
    a._prendre_actes(b.moi.id, Json::array(), Json{{a.moi.id, 1}}, cle);
  }
  EXPECT_EQ(a._pas_a_jour(), std::set<std::string>{b.moi.id});
  EXPECT_EQ(a._actes_pour(b.moi.id), Json::array({second}));
  {
    std::lock_guard verrou(a._verrou);
    a._prendre_actes(b.moi.id, Json::array(), b._vus_actes(), cle);
  }
  EXPECT_TRUE(a._pas_a_jour().empty());
  EXPECT_EQ(a._actes_pour(b.moi.id), Json::array());
}

// Two code changes made on two PCs: one behind takes the later one (in the group's order) first, and the
// earlier one met afterwards does not bring its code back.
TEST_F(GroupeActes, CodePlusAncienMetApresNeRemplacePasLeSuivant) {
  for (auto* g : {&a, &b, &c}) g->code = "code 1";
  const auto pour_c = [this](const std::string& code) {
    return Json{{"nom", "Open"},
                {"codes", {{c.moi.id, sceller_code(c.moi.chiffrement, c.id, c.moi.id, code)}}}};
  };
  const auto de_a = a._nouvel_acte("code", pour_c("code 2"), cle);
  sonder(b, a, cle);
  const auto de_b = b._nouvel_acte("code", pour_c("code 3"), cle);
  ASSERT_GT(de_b["ordre"].get<long long>(), de_a["ordre"].get<long long>());
  std::lock_guard verrou(c._verrou);
  c._prendre_actes(b.moi.id, Json::array({de_b}), Json(), cle);
  EXPECT_EQ(c.code, "code 3");
  c._prendre_actes(a.moi.id, Json::array({de_a}), Json(), cle);
  EXPECT_EQ(c.code, "code 3");
  EXPECT_EQ(c.actes_.size(), 2u);
}

}  // namespace
}  // namespace qw::groupe
