// The group's changes between members, in process: handed on in each author's order, signed by their
// author, applied only under the same referee password, and what a member has not taken shown.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "evenement.h"

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"
#include "horloges.h"
#include "sessions.h"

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
          // Their referee passwords compared equal: each may lift another's hold alone.
          m.fiable = true;
          g->membres.push_back(m);
        }
  }
  // What `source`'s poll reply hands `lecteur`, taken by it under `cle`.
  static void sonder(Groupe& lecteur, const Groupe& source, const std::string& cle) {
    const auto r = source._etat({}, {}, lecteur.moi.id);
    std::lock_guard verrou(lecteur._verrou);
    lecteur._prendre_actes(source.moi.id, r["actes"], r["vus_actes"], cle);
  }

  // A referee login or logout of device `client` on `g`, as its routes enter it.
  Json arbitre(Groupe& g, const std::string& client, bool connecte) const {
    const auto k = mac(g.cle_privee, "session arbitre\n" + client);
    return g._nouvel_acte("arbitre",
                          {{"connecte", connecte},
                           {"cle", connecte ? k : std::string()},
                           {"empreintes", Json::array({mac(k, client)})},
                           {"appareil", empreinte_appareil(cle, client)},
                           {"fin", g.horloge() + 3600}},
                          cle);
  }
  // The event loaded holds the referee password of `cle`: what the polls take is checked under it.
  void charger_mot_de_passe() {
    const auto dossier = std::filesystem::temp_directory_path() / fmt::format("qw_actes_{}", ::getpid());
    std::filesystem::create_directories(dossier);
    const auto chemin = (dossier / "event.xni").string();
    auto ev = common3::nouveau(chemin);
    ev.groupe_mot_de_passe = "secret";
    ev.enregistrer(chemin);
    acces.charger(chemin);
    std::filesystem::remove_all(dossier);
  }
  // B made a login and a logout that A took, then was put back on a state file from before them.
  void remettre_b_avant_deux_changements() {
    charger_mot_de_passe();
    ASSERT_FALSE(arbitre(b, "qw-0123456789ab", true).is_null());
    ASSERT_FALSE(arbitre(b, "qw-0123456789ab", false).is_null());
    sonder(a, b, cle);
    {
      std::lock_guard verrou(b._verrou);
      b.actes_.clear();
      b.vus_actes_.clear();
    }
  }
  static void connaitre(Groupe& g, const Groupe& autre, const std::string& nom) {
    Membre m(autre.moi.id, nom);
    m.cle = autre.moi.cle;
    g.membres.push_back(m);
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
  // Meanwhile B shows itself behind, naming C that handed it; C's claims alone mark no one but C.
  {
    std::lock_guard verrou(b._verrou);
    b._prendre_actes(c.moi.id, Json::array(), Json{{a.moi.id, 999}, {b.moi.id, 999}}, cle);
  }
  EXPECT_TRUE(b._pas_a_jour(cle).empty());
  {
    std::lock_guard verrou(b._verrou);
    b._prendre_actes(c.moi.id, Json::array({second}), Json{{a.moi.id, 2}}, cle);
    EXPECT_EQ(b.actes_.size(), 0u);
  }
  EXPECT_EQ(b._pas_a_jour(cle), std::set<std::string>{b.moi.id});
  EXPECT_EQ(b._en_avance(), std::vector<std::string>{"PC-C"});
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
  EXPECT_TRUE(b._pas_a_jour(cle).empty());
  EXPECT_EQ(b.attributions_.at("T").first, c.moi.id);

  // C, under another password, cannot check them: it neither applies nor keeps them. Without a
  // password, it keeps them to hand on.
  sonder(c, a, cle_arbitre("autre", "0123456789ab"));
  EXPECT_EQ(c.actes_.size(), 0u);
  EXPECT_TRUE(c.attributions_.empty());
  sonder(c, a, "");
  EXPECT_EQ(c.actes_.size(), 2u);
  EXPECT_TRUE(c.attributions_.empty());
  // A removed author's entries go with it.
  {
    Groupe d{acces};
    d.id = c.id;
    d.membres = c.membres;
    sonder(d, a, cle);
    ASSERT_EQ(d.actes_.size(), 2u);
    const auto retrait = b._nouvel_acte("retrait",
                                        {{"nom", "Open"},
                                         {"codes", Json::object()},
                                         {"retires", Json::array({empreinte_retrait(a.id, a.moi.id)})}},
                                        cle);
    std::lock_guard verrou(d._verrou);
    d._prendre_actes(b.moi.id, Json::array({retrait}), Json(), cle);
    EXPECT_EQ(d.actes_, std::vector<Json>{retrait});
    EXPECT_FALSE(d.vus_actes_.contains(a.moi.id));
  }

  // Until B's reply tells A what it holds, A does not know; then it shows who is behind.
  EXPECT_TRUE(a._pas_a_jour(cle).empty());
  {
    std::lock_guard verrou(a._verrou);
    a._prendre_actes(b.moi.id, Json::array(), Json{{a.moi.id, 1}}, cle);
  }
  EXPECT_EQ(a._pas_a_jour(cle), std::set<std::string>{b.moi.id});
  EXPECT_EQ(a._actes_pour(b.moi.id), Json::array({second}));
  {
    std::lock_guard verrou(a._verrou);
    a._prendre_actes(b.moi.id, Json::array(), b._vus_actes(), cle);
  }
  EXPECT_TRUE(a._pas_a_jour(cle).empty());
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

// A newcomer goes on from the numbers and order of the entries the member that let it in holds, and
// takes no order past them by more than a small step.
TEST_F(GroupeActes, ReponseDEntreeBornee) {
  a._nouvel_acte("tournoi", {{"tag", "T"}, {"membre", b.moi.id}}, cle);
  const auto dernier = a._nouvel_acte("tournoi", {{"tag", "T"}, {"membre", c.moi.id}}, cle);
  for (const auto& [annonce, attendu] :
       {std::pair{NUMERO_MAX, 2LL}, std::pair{2LL + ECART_ORDRE, 2 + ECART_ORDRE}}) {
    Acces ac;
    Groupe n{ac};
    n.id = a.id;
    Membre m(a.moi.id, "PC-A");
    m.cle = a.moi.cle;
    n.membres = {m};
    std::lock_guard verrou(n._verrou);
    n._prendre_numeros({{"actes", a._derniers_actes()}, {"ordre_actes", annonce}}, a.moi.id, cle);
    EXPECT_EQ(n.ordre_actes_, attendu);
    EXPECT_EQ(n.vus_actes_[a.moi.id], 2);
    EXPECT_EQ(n.actes_, std::vector<Json>{dernier});
    EXPECT_TRUE(n.attributions_.empty());
  }
}

// An entry counts (order, numbers, state file, the logout check) only once checked: proved under our
// password, or, without one, within bounds an honest group keeps. Each case beside its honest twin.
TEST_F(GroupeActes, EntreeInvérifiableNeBougeRien) {
  const auto autre = cle_arbitre("autre", "0123456789ab");
  const auto tournoi = Json{{"tag", "T"}, {"membre", c.moi.id}};
  struct Cas {
    const char* nom;
    std::function<Json(const std::string& cle_auteur)> faire;
    std::string cle_lecteur;
  };
  const Cas cas[] = {
      {"ordre à NUMERO_MAX, lu avec le mot de passe",
       [&](const std::string& k) {
         c.ordre_actes_ = NUMERO_MAX - 1;
         return c._nouvel_acte("tournoi", tournoi, k);
       },
       cle},
      {"ordre à NUMERO_MAX, lu sans mot de passe",
       [&](const std::string& k) {
         c.ordre_actes_ = NUMERO_MAX - 1;
         return c._nouvel_acte("tournoi", tournoi, k);
       },
       ""},
      {"preuve fausse", [&](const std::string& k) { return c._nouvel_acte("tournoi", tournoi, k); }, cle},
      {"numéro sauté, lu sans mot de passe",
       [&](const std::string& k) {
         c.vus_actes_[c.moi.id] = 9;
         return c._nouvel_acte("tournoi", tournoi, k);
       },
       ""},
  };
  for (const auto& un : cas) {
    for (const bool honnete : {false, true}) {
      SCOPED_TRACE(std::string(un.nom) + (honnete ? " (témoin)" : ""));
      Acces a_lecteur, a_auteur;
      Groupe lecteur{a_lecteur};
      lecteur.id = c.id;
      Membre m(c.moi.id, "PC-C");
      m.cle = c.moi.cle;
      lecteur.membres = {m};
      c.ordre_actes_ = 0;
      c.vus_actes_.clear();
      c.actes_.clear();
      Json acte = un.faire(honnete || un.cle_lecteur.empty() ? cle : autre);
      ASSERT_FALSE(acte.is_null());
      if (honnete) {
        // The same entry as an honest PC makes it: its next number, an order in step.
        c.ordre_actes_ = 0;
        c.vus_actes_.clear();
        c.actes_.clear();
        acte = c._nouvel_acte("tournoi", tournoi, cle);
      }
      std::lock_guard verrou(lecteur._verrou);
      lecteur._prendre_actes(c.moi.id, Json::array({acte}), Json(), un.cle_lecteur);
      EXPECT_EQ(lecteur.actes_.size(), honnete ? 1u : 0u);
      EXPECT_EQ(lecteur.ordre_actes_, honnete ? 1 : 0);
      EXPECT_EQ(lecteur.vus_actes_[c.moi.id], honnete ? 1 : 0);
      EXPECT_EQ(lecteur.attributions_.size(), honnete && !un.cle_lecteur.empty() ? 1u : 0u);
      // It can still make its own.
      EXPECT_FALSE(lecteur._nouvel_acte("tournoi", {{"tag", "U"}, {"membre", c.moi.id}}, cle).is_null());
    }
  }
}

// Past its kind's bound (one sealed code per member kept, a code of at most CODE_GROUPE_MAX bytes), an
// entry is no entry, whatever its proof, and a PC that can make none says so.
TEST_F(GroupeActes, EntreeTropGrandeRefusee) {
  const auto code = [this](std::size_t membres, std::size_t longueur) {
    Json codes = Json::object();
    for (std::size_t i = 0; i < membres; ++i)
      codes[fmt::format("{:012x}", i)] =
          sceller_code(c.moi.chiffrement, c.id, c.moi.id, std::string(longueur, 'x'));
    return Json{{"nom", "Open"}, {"codes", codes}};
  };
  EXPECT_FALSE(a._nouvel_acte("code", code(MEMBRES_PAR_ACTE, CODE_GROUPE_MAX), cle).is_null());
  for (const auto& [membres, longueur] :
       {std::pair{MEMBRES_PAR_ACTE + 1, std::size_t{8}}, std::pair{std::size_t{1}, CODE_GROUPE_MAX + 1}}) {
    EXPECT_TRUE(a._nouvel_acte("code", code(membres, longueur), cle).is_null());
    EXPECT_FALSE(a.actes_impossibles_.empty());
    EXPECT_EQ(a.instantane()["actes_impossibles"], a.actes_impossibles_);
  }
  // Within the bounds, an author's entries together weigh at most 512 kB on a PC that keeps them
  // unchecked: the oldest go first.
  {
    std::lock_guard verrou(c._verrou);
    c._prendre_actes(a.moi.id, Json(a.actes_), Json(), "");
    for (int i = 0; i < 15; ++i)
      c._prendre_actes(a.moi.id,
                       Json::array({a._nouvel_acte("code", code(MEMBRES_PAR_ACTE, CODE_GROUPE_MAX), cle)}),
                       Json(), "");
    std::size_t octets = 0;
    for (const auto& e : c.actes_) octets += e.dump().size();
    EXPECT_LE(octets, 512u * 1024);
    EXPECT_GT(c.actes_.size(), 5u);
    EXPECT_EQ(c.actes_.back()["numero"], c.vus_actes_[a.moi.id]);
  }
  // Read back or handed on the same (a state file spoilt by hand, a member's list).
  auto gros = a.actes_.back();
  gros["codes"] = code(MEMBRES_PAR_ACTE + 1, 8)["codes"];
  EXPECT_FALSE(acte_lu(gros));
  std::lock_guard verrou(b._verrou);
  b._prendre_actes(a.moi.id, Json::array({gros}), Json(), cle);
  EXPECT_TRUE(b.actes_.empty());
}

// A referee logout on any PC ends the device's login on every PC, whichever made it, and wins over a
// login of that device met afterwards.
TEST_F(GroupeActes, DeconnexionAilleursEtAvantLaConnexion) {
  Sessions sa, sb, sc;
  a.sessions_ = &sa;
  b.sessions_ = &sb;
  c.sessions_ = &sc;
  const std::string client = "qw-0123456789ab";
  const auto arbitre = [this, &client](Groupe& g, bool connecte, Json empreintes) {
    const auto k = mac(g.cle_privee, "session arbitre\n" + client);
    empreintes.push_back(mac(k, client));
    return g._nouvel_acte("arbitre",
                          {{"connecte", connecte},
                           {"cle", connecte ? k : std::string()},
                           {"empreintes", empreintes},
                           {"appareil", empreinte_appareil(cle, client)},
                           {"fin", g.horloge() + 3600}},
                          cle);
  };
  sa.connecter(client);
  const auto entree = arbitre(a, true, Json::array());
  // B logs the device out before it took A's login; C meets the logout first too.
  const auto sortie = arbitre(b, false, Json::array());
  ASSERT_FALSE(entree.is_null());
  ASSERT_FALSE(sortie.is_null());
  for (auto* g : {&a, &c}) {
    std::lock_guard verrou(g->_verrou);
    g->_prendre_actes(b.moi.id, Json::array({sortie}), Json(), cle);
  }
  EXPECT_FALSE(sa.est_arbitre(client));
  {
    std::lock_guard verrou(b._verrou);
    b._prendre_actes(a.moi.id, Json::array({entree}), Json(), cle);
  }
  {
    std::lock_guard verrou(c._verrou);
    c._prendre_actes(a.moi.id, Json::array({entree}), Json(), cle);
  }
  EXPECT_FALSE(sb.est_arbitre(client));
  EXPECT_FALSE(sc.est_arbitre(client));
  // A token for that login, redeemed late, grants nothing either where the logout is held.
  for (auto* g : {&a, &b, &c}) EXPECT_TRUE(g->_appareil_sorti(empreinte_appareil(cle, client), cle));
  EXPECT_FALSE(a._appareil_sorti(empreinte_appareil(cle, "qw-000000000000"), cle));

  // C took A's login first: B's logout, naming the device only by its digest, ends it there too.
  Sessions sd;
  Acces ad;
  Groupe d{ad};
  d.id = a.id;
  d.sessions_ = &sd;
  for (auto* g : {&a, &b}) {
    Membre m(g->moi.id, g == &a ? "PC-A" : "PC-B");
    m.cle = g->moi.cle;
    d.membres.push_back(m);
  }
  std::lock_guard verrou(d._verrou);
  d._prendre_actes(a.moi.id, Json::array({entree}), Json(), cle);
  EXPECT_TRUE(sd.est_arbitre(client));
  d._prendre_actes(b.moi.id, Json::array({sortie}), Json(), cle);
  EXPECT_FALSE(sd.est_arbitre(client));

  // E had A's login by its token, then B's logout, then A's login entry: the token's grant ends too.
  Sessions se;
  Acces ae;
  Groupe e{ae};
  e.id = a.id;
  e.membres = d.membres;
  e.sessions_ = &se;
  const auto k = mac(a.cle_privee, "session arbitre\n" + client);
  se.connecter_empreinte(k, mac(k, client), a.horloge() + 3600);
  std::lock_guard verrou_e(e._verrou);
  e._prendre_actes(b.moi.id, Json::array({sortie}), Json(), cle);
  ASSERT_TRUE(se.est_arbitre(client));
  e._prendre_actes(a.moi.id, Json::array({entree}), Json(), cle);
  EXPECT_FALSE(se.est_arbitre(client));
}

// Restarted, a PC honours the referee logins spread from other PCs again only once a member handed it
// all it had for it: a reply carries the oldest 64, the logout further down comes with a later one.
TEST_F(GroupeActes, SuspensionLeveeQuandLaListeEstToutePrise) {
  const std::string client = "qw-0123456789ab";
  for (const auto& [nombre, sondages] : {std::pair{64, 1}, std::pair{70, 2}}) {
    SCOPED_TRACE(nombre);
    Acces aa, ab;
    Groupe auteur{aa}, lecteur{ab};
    for (auto* g : {&auteur, &lecteur}) g->id = a.id;
    for (auto [g, autre] : {std::pair{&auteur, &lecteur}, std::pair{&lecteur, &auteur}}) {
      Membre m(autre->moi.id, "PC");
      m.cle = autre->moi.cle;
      g->membres.push_back(m);
    }
    for (int i = 0; i < nombre; ++i)
      ASSERT_FALSE(auteur._nouvel_acte("tournoi", {{"tag", "T"}, {"membre", auteur.moi.id}}, cle).is_null());
    Sessions s;
    const auto k = std::string(64, 'a');
    s.connecter_empreinte(k, mac(k, client), auteur.horloge() + 3600);
    lecteur.sessions_ = &s;
    lecteur._attendre_la_liste(true);
    for (int i = 1; i <= sondages; ++i) {
      EXPECT_FALSE(s.est_arbitre(client)) << i;
      lecteur._resultat_sondage(auteur.moi.id, auteur._etat({}, {}, lecteur.moi.id), 1.0, 1.1);
      // What the reader holds, as its next reply tells the author.
      std::lock_guard verrou(auteur._verrou);
      auteur._prendre_actes(lecteur.moi.id, Json::array(), lecteur._vus_actes(), cle);
    }
    EXPECT_EQ(lecteur.vus_actes_[auteur.moi.id], nombre);
    EXPECT_TRUE(lecteur._liste_prise());
    EXPECT_TRUE(s.est_arbitre(client));
  }
}

// A logout made before its PC took the device's login ends that login whatever the two authors' clocks
// and orders: A's clock 2, 5 or 40 s ahead (or not), A's order one ahead or tied with A's id sorting
// after B's. Another device's login (a login gives a fresh id) is granted all the same.
TEST_F(GroupeActes, SortieQuellesQueSoientLesHorloges) {
  const std::string client = "qw-0123456789ab", autre = "qw-ba9876543210";
  for (const double avance : {0.0, 2.0, 5.0, 40.0})
    for (const bool a_devant : {false, true}) {
      SCOPED_TRACE(fmt::format("+{} s, A devant : {}", avance, a_devant));
      Acces aa, ab;
      Groupe ga{aa}, gb{ab};
      ga.id = gb.id = a.id;
      if (ga.moi.id < gb.moi.id) {
        std::swap(ga.moi, gb.moi);
        std::swap(ga.cle_privee, gb.cle_privee);
      }
      connaitre(ga, gb, "PC-B");
      connaitre(gb, ga, "PC-A");
      ga.horloge = [avance] { return secondes_systeme() + avance; };
      Sessions sb;
      gb.sessions_ = &sb;
      if (a_devant) {
        ASSERT_FALSE(arbitre(ga, autre, true).is_null());
      }
      const auto entree = arbitre(ga, client, true);
      const auto sortie = arbitre(gb, client, false);
      ASSERT_GT(entree["heure"].get<double>(), sortie["heure"].get<double>() + avance - 1);
      ASSERT_GE(entree["ordre"].get<long long>(), sortie["ordre"].get<long long>());
      sonder(gb, ga, cle);
      EXPECT_EQ(gb.vus_actes_[ga.moi.id], a_devant ? 2 : 1);
      EXPECT_FALSE(sb.est_arbitre(client));
      EXPECT_EQ(sb.est_arbitre(autre), a_devant);
    }
}

// The logouts a removed member wrote stay in force: the member that removed it keeps them and hands them
// on, and a PC that never knew that member (restarted after the removal) takes them on their proof.
TEST_F(GroupeActes, SortiesDUnMembreRetire) {
  const std::string client = "qw-0123456789ab";
  Acces ae;
  Groupe e{ae};
  e.id = a.id;
  connaitre(e, a, "PC-A");
  connaitre(a, e, "PC-E");
  Sessions sc;
  c.sessions_ = &sc;
  const auto entree = arbitre(a, client, true);
  sonder(e, a, cle);
  const auto sortie = arbitre(e, client, false);
  const auto autre = e._nouvel_acte("tournoi", {{"tag", "T"}, {"membre", e.moi.id}}, cle);
  sonder(a, e, cle);
  {
    std::lock_guard verrou(a._verrou);
    a._oublier(e.moi.id, "PC-A");
  }
  ASSERT_EQ(a.actes_.size(), 2u);
  EXPECT_EQ(a.actes_.back(), sortie);
  // One under another password, or forged, is not taken.
  auto faux = sortie;
  faux["numero"] = 7;
  {
    std::lock_guard verrou(c._verrou);
    c._prendre_actes(a.moi.id, Json::array({faux, autre}), Json(), cle);
    c._prendre_actes(a.moi.id, Json::array({sortie}), Json(), cle_arbitre("autre", a.id));
    EXPECT_TRUE(c.actes_.empty());
  }
  sonder(c, a, cle);
  EXPECT_EQ(c.actes_.size(), 2u);
  EXPECT_FALSE(sc.est_arbitre(client));
  // Handed again, it is held once.
  sonder(c, a, cle);
  EXPECT_EQ(c.actes_.size(), 2u);
  (void)entree;
}

// Restarted, a PC honours no referee login from before, its own included, until a member not waiting
// proved, by entries signed by their authors, that it holds what the state file held, or every member
// handed it all it holds; one made here since counts. What a member says it holds lifts nothing.
TEST_F(GroupeActes, SuspensionLeveeSurDesChangementsProuves) {
  charger_mot_de_passe();
  const std::string ancien = "qw-0123456789ab", nouveau = "qw-ba9876543210";
  Sessions sb;
  b.sessions_ = &sb;
  sb.connecter(ancien);
  ASSERT_FALSE(arbitre(a, "qw-aaaaaaaaaaaa", true).is_null());
  sonder(b, a, cle);
  b._attendre_la_liste(true);
  EXPECT_FALSE(sb.est_arbitre(ancien));
  sb.connecter(nouveau);
  EXPECT_TRUE(sb.est_arbitre(nouveau));
  // C claims every number there is, in a reply that is all it has: it proves nothing.
  const Json vus = {{a.moi.id, 1'000'000}, {b.moi.id, 1'000'000}, {c.moi.id, 1'000'000}};
  b._resultat_sondage(
      c.moi.id,
      Json{{"membre", c.moi.public_()}, {"actes", Json::array()}, {"vus_actes", vus}, {"liste", true}}, 1.0,
      1.1);
  EXPECT_FALSE(b._liste_prise());
  // Nor does A's entry it hands with a field changed: its author's signature no longer holds.
  Json change = *std::find_if(b.actes_.begin(), b.actes_.end(),
                              [this](const Json& x) { return texte_de(x, "auteur") == a.moi.id; });
  change["fin"] = change["fin"].get<double>() + 3600;
  b._resultat_sondage(
      c.moi.id,
      Json{
          {"membre", c.moi.public_()}, {"actes", Json::array({change})}, {"vus_actes", vus}, {"liste", true}},
      1.0, 1.1);
  EXPECT_FALSE(b._liste_prise());
  // C then stops answering; A hands nothing (it knows B holds A's entry): nothing proved, and C's
  // entries may hold a logout.
  b._resultat_sondage(c.moi.id, std::nullopt, 1.0, 1.1);
  {
    std::lock_guard verrou(a._verrou);
    a._prendre_actes(b.moi.id, Json::array(), b._vus_actes(), cle);
  }
  b._resultat_sondage(a.moi.id, a._etat({}, {}, b.moi.id), 1.0, 1.1);
  EXPECT_FALSE(b._liste_prise());
  EXPECT_FALSE(sb.est_arbitre(ancien));
  EXPECT_NE(b.instantane()["attente"].get<std::string>().find("manque : PC-C"), std::string::npos)
      << b.instantane()["attente"];
  // Once A hears what B says while it waits, it hands that entry again: signed by its author, it lifts.
  {
    std::lock_guard verrou(a._verrou);
    a._prendre_actes(b.moi.id, Json::array(), b._vus_actes_annonces(), cle);
  }
  b._resultat_sondage(a.moi.id, a._etat({}, {}, b.moi.id), 1.0, 1.1);
  EXPECT_TRUE(b._liste_prise());
  EXPECT_EQ(b.instantane()["attente"], "");
  EXPECT_TRUE(sb.est_arbitre(ancien));
  EXPECT_TRUE(sb.est_arbitre(nouveau));
}

// A state file's numbers beyond the entries it holds (its own, or another's) hold nobody up: the hold
// waits only for what the file holds, so a member not waiting lifts it with a reply that is all it has.
TEST_F(GroupeActes, AttenteSurCeQueLeFichierTient) {
  charger_mot_de_passe();
  b.vus_actes_[b.moi.id] = 3;
  b.vus_actes_[a.moi.id] = 5;
  b._attendre_la_liste(true);
  b._resultat_sondage(c.moi.id, std::nullopt, 1.0, 1.1);
  b._resultat_sondage(a.moi.id, a._etat({}, {}, b.moi.id), 1.0, 1.1);
  EXPECT_TRUE(b._liste_prise()) << b.instantane()["attente"];
}

// A restarted PC's own newest entry holds it too: a member that never took it (down when it was made) may
// lack a logout made after it, and lifts nothing; one that hands it back does.
TEST_F(GroupeActes, AttenteSurSonPropreDernierChangement) {
  charger_mot_de_passe();
  ASSERT_FALSE(arbitre(b, "qw-bbbbbbbbbbbb", true).is_null());
  sonder(a, b, cle);
  b._attendre_la_liste(true);
  b._resultat_sondage(c.moi.id, c._etat({}, {}, b.moi.id), 1.0, 1.1);
  EXPECT_FALSE(b._liste_prise());
  {
    std::lock_guard verrou(a._verrou);
    a._prendre_actes(b.moi.id, Json::array(), b._vus_actes_annonces(), cle);
  }
  b._resultat_sondage(a.moi.id, a._etat({}, {}, b.moi.id), 1.0, 1.1);
  EXPECT_TRUE(b._liste_prise()) << b.instantane()["attente"];
}

// Every PC restarted (a power cut): each waits, and each lifts once every member handed it all it holds,
// within a round of polls. Control: while C does not answer, A and B wait.
TEST_F(GroupeActes, ToutLeGroupeRedemarre) {
  charger_mot_de_passe();
  ASSERT_FALSE(arbitre(a, "qw-aaaaaaaaaaaa", true).is_null());
  ASSERT_FALSE(arbitre(c, "qw-cccccccccccc", true).is_null());
  for (auto* g : {&a, &b, &c}) sonder(*g, a, cle), sonder(*g, c, cle);
  for (auto* g : {&a, &b, &c}) g->_attendre_la_liste(true);
  const auto sondage = [](Groupe& lecteur, const Groupe& source) {
    lecteur._resultat_sondage(source.moi.id, source._etat({}, {}, lecteur.moi.id), 1.0, 1.1);
  };
  for (auto* g : {&a, &b}) {
    sondage(*g, g == &a ? b : a);
    g->_resultat_sondage(c.moi.id, std::nullopt, 1.0, 1.1);
    EXPECT_FALSE(g->_liste_prise());
  }
  for (auto* g : {&a, &b, &c})
    for (auto* autre : {&a, &b, &c})
      if (autre != g) sondage(*g, *autre);
  for (auto* g : {&a, &b, &c}) EXPECT_TRUE(g->_liste_prise()) << g->instantane()["attente"];
}

// A logout whose login was dropped from the list of the member handing it (ended, so of no use) is
// taken out of turn by a PC behind: it ends the grant there although the numbers before it are missing.
TEST_F(GroupeActes, SortieHorsTourQuandSaConnexionEstElaguee) {
  const std::string client = "qw-0123456789ab";
  Sessions sc;
  c.sessions_ = &sc;
  const auto entree = arbitre(a, client, true);
  const auto sortie = arbitre(a, client, false);
  sonder(b, a, cle);
  ASSERT_EQ(b.actes_, std::vector<Json>{sortie});
  // C had the login by its token, and none of A's entries.
  const auto k = mac(a.cle_privee, "session arbitre\n" + client);
  sc.connecter_empreinte(k, mac(k, client), a.horloge() + 3600);
  ASSERT_TRUE(sc.est_arbitre(client));
  sonder(c, b, cle);
  EXPECT_FALSE(sc.est_arbitre(client));
  EXPECT_EQ(c.vus_actes_[a.moi.id], 0);
  // From its author, the rest comes in turn.
  sonder(c, a, cle);
  EXPECT_EQ(c.vus_actes_[a.moi.id], 2);
  EXPECT_EQ(c.actes_, std::vector<Json>{sortie});
  (void)entree;
}

// B's state file put back from a copy older than its referee login and logout: its numbers go on past
// those the group holds of it, taken from a member that hands them back (signed by B, the logout applied
// again) or, before any, from what a member says it holds of B.
TEST_F(GroupeActes, NumerosApresUnFichierDEtatPlusAncien) {
  charger_mot_de_passe();
  const auto entree = arbitre(b, "qw-0123456789ab", true);
  const auto sortie = arbitre(b, "qw-0123456789ab", false);
  ASSERT_FALSE(sortie.is_null());
  sonder(a, b, cle);
  ASSERT_EQ(a.vus_actes_[b.moi.id], 2);
  const auto copie = [this] {
    std::lock_guard verrou(b._verrou);
    b.actes_.clear();
    b.vus_actes_.clear();
    b.vus_membres_.clear();
  };
  // A's word alone: B's next entry is its third.
  copie();
  {
    std::lock_guard verrou(b._verrou);
    b._prendre_actes(a.moi.id, Json::array(), a._vus_actes(), cle);
  }
  EXPECT_EQ(arbitre(b, "qw-ba9876543210", true)["numero"], 3);
  // Handed back by A once it heard what B holds: B takes its own entries, and its logout.
  copie();
  Sessions sb;
  b.sessions_ = &sb;
  sb.connecter("qw-0123456789ab");
  {
    std::lock_guard verrou(a._verrou);
    a._prendre_actes(b.moi.id, Json::array(), b._vus_actes_annonces(), cle);
  }
  sonder(b, a, cle);
  EXPECT_EQ(b.vus_actes_[b.moi.id], 2);
  EXPECT_FALSE(sb.est_arbitre("qw-0123456789ab"));
  b.sessions_ = nullptr;
  // What no member holds signed by B moves nothing.
  auto faux = entree;
  faux["numero"] = 50;
  {
    std::lock_guard verrou(b._verrou);
    b._prendre_actes(a.moi.id, Json::array({faux}), Json(), cle);
  }
  EXPECT_EQ(b.vus_actes_[b.moi.id], 2);
}

// B, put back on an older state file, made entries under numbers A already holds of it before it heard
// from A: A takes B's second logout under a held number all the same and says so; B, handed its earlier
// entries, makes its own still held again under a new number, which A then takes in turn.
TEST_F(GroupeActes, DeuxChangementsSousUnMemeNumero) {
  ASSERT_NO_FATAL_FAILURE(remettre_b_avant_deux_changements());
  const auto entree = arbitre(b, "qw-ba9876543210", true);
  const auto sortie = arbitre(b, "qw-ba9876543210", false);
  ASSERT_EQ(sortie["numero"], 2);
  Sessions sa;
  a.sessions_ = &sa;
  const auto k = mac(b.cle_privee, "session arbitre\nqw-ba9876543210");
  sa.connecter_empreinte(k, mac(k, "qw-ba9876543210"), a.horloge() + 3600);
  ASSERT_TRUE(sa.est_arbitre("qw-ba9876543210"));
  sonder(a, b, cle);
  EXPECT_FALSE(sa.est_arbitre("qw-ba9876543210"));
  EXPECT_NE(std::find(a.actes_.begin(), a.actes_.end(), sortie), a.actes_.end());
  a.sessions_ = nullptr;
  // B hears what A holds of it: its entries come back, and its logout made since (the login it ended is
  // gone already) goes under 3, which A then takes in turn.
  {
    std::lock_guard verrou(a._verrou);
    a._prendre_actes(b.moi.id, Json::array(), Json{{b.moi.id, 0}}, cle);
  }
  sonder(b, a, cle);
  EXPECT_EQ(b.vus_actes_[b.moi.id], 3);
  sonder(a, b, cle);
  ASSERT_EQ(a.vus_actes_[b.moi.id], 3);
  const auto refaite = std::find_if(a.actes_.begin(), a.actes_.end(), [this](const Json& x) {
    return texte_de(x, "auteur") == b.moi.id && x["numero"] == 3;
  });
  ASSERT_NE(refaite, a.actes_.end());
  EXPECT_EQ((*refaite)["appareil"], sortie["appareil"]);
  EXPECT_FALSE((*refaite)["connecte"].get<bool>());
  (void)entree;
}

// B, restarted on an older state file, makes an entry before any member told it what it holds of B:
// its number is one A holds. A says so and does not apply it; B, hearing A hold that number, makes it
// again past it, and A applies it then.
TEST_F(GroupeActes, ChangementFaitAvantDEntendreUnMembre) {
  ASSERT_NO_FATAL_FAILURE(remettre_b_avant_deux_changements());
  {
    std::lock_guard verrou(b._verrou);
    b.vus_membres_.clear();
    b.pas_entendus_ = {a.moi.id};
  }
  const auto decision = b._nouvel_acte("tournoi", {{"tag", "T"}, {"membre", b.moi.id}}, cle);
  ASSERT_EQ(decision["numero"], 1);
  sonder(a, b, cle);
  EXPECT_FALSE(a.attributions_.contains("T"));
  sonder(b, a, cle);
  EXPECT_EQ(b.vus_actes_[b.moi.id], 3);
  sonder(a, b, cle);
  ASSERT_TRUE(a.attributions_.contains("T"));
  EXPECT_EQ(a.attributions_.at("T").first, b.moi.id);
  // Heard once, numbers go on as before: an entry made now is not made twice.
  EXPECT_EQ(b._nouvel_acte("tournoi", {{"tag", "U"}, {"membre", b.moi.id}}, cle)["numero"], 4);
  sonder(b, a, cle);
  EXPECT_EQ(b.vus_actes_[b.moi.id], 4);
}

// The same with A away at B's restart: C answers first, holding nothing of B; B's login made then takes a
// number A holds (A pruned what it held under it, so it never hands it back). A's first reply makes B enter
// it again past A's numbers, and A takes it.
TEST_F(GroupeActes, ChangementFaitPendantQuUnMembreEtaitAbsent) {
  ASSERT_NO_FATAL_FAILURE(remettre_b_avant_deux_changements());
  {
    std::lock_guard verrou(a._verrou);
    a.actes_.clear();
  }
  {
    std::lock_guard verrou(b._verrou);
    b.vus_membres_.clear();
    b.pas_entendus_ = {a.moi.id, c.moi.id};
  }
  sonder(b, c, cle);
  const auto entree = arbitre(b, "qw-ba9876543210", true);
  ASSERT_EQ(entree["numero"], 1);
  sonder(a, b, cle);
  EXPECT_EQ(a.vus_actes_[b.moi.id], 2);
  sonder(b, a, cle);
  sonder(a, b, cle);
  ASSERT_EQ(a.vus_actes_[b.moi.id], 3);
  ASSERT_EQ(a.actes_.size(), 1u);
  EXPECT_EQ(a.actes_[0]["appareil"], entree["appareil"]);
  EXPECT_TRUE(a.actes_[0]["connecte"].get<bool>());
}

}  // namespace
}  // namespace qw::groupe
