// The players of the other members: a member whose reply is not what a member sends, or is not signed
// by it, is listed as absent, and the players of the others still come. A relay the owner refused for its
// stamp alone goes once more, stamped by the owner's clock; any other answer is the device's.
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/buffers_iterator.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <fmt/format.h>

#include "groupe/groupe.h"
#include "groupe/reseau/faux_membre_essai.h"
#include "groupe/reseau/signature.h"
#include "serveur/http/reponse_json.h"

namespace qw::groupe {
namespace {

using namespace std::chrono_literals;

// Runs `coro` on the group's loop until it ends (20 s at most); the loop closed afterwards.
void executer_sur(Groupe& g, std::function<asio::awaitable<void>()> coro) {
  bool fini = false;
  asio::co_spawn(
      g.boucle->contexte(),
      [&]() -> asio::awaitable<void> {
        co_await coro();
        fini = true;
      },
      asio::detached);
  const auto limite = std::chrono::steady_clock::now() + 20s;
  while (!fini && std::chrono::steady_clock::now() < limite) g.boucle->contexte().run_one_for(100ms);
  g.boucle->fermer();
}

TEST(Relais, JoueursDUnMembreMalFormeAbsent) {
  Acces acces;
  Groupe g(acces);
  g.boucle = std::make_shared<BoucleServeur>();
  auto& contexte = g.boucle->contexte();
  g.id = "aaaaaaaaaaaa";
  struct Cas {
    const char* nom;
    const char* tag;
    std::string corps;
  };
  const std::string bon = R"({"data": [{"trn": "B1", "nom": "Dupont"}]})";
  const Cas cas[] = {{"Bon", "B1", bon},
                     {"Tableau", "C1", "[1, 2]"},
                     {"Lignes", "D1", R"({"data": [1]})"},
                     {"Texte", "E1", "pas du json"},
                     {"Sans signature", "F1", R"({"data": [{"trn": "F1", "nom": "Faux"}]})"}};
  std::vector<std::unique_ptr<FauxMembre>> faux;
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    const auto id_membre = fmt::format("b0000000000{}", i);
    const auto [prive, public_] = nouvelle_identite();
    const bool signe = std::string(cas[i].nom) != "Sans signature";
    faux.push_back(std::make_unique<FauxMembre>(
        contexte, cas[i].corps, FauxMembre::Signataire{signe ? prive : "", g.id, id_membre, g.moi.id}));
    Membre m(id_membre, cas[i].nom, faux.back()->adresse());
    m.cle = public_;
    m.etat = std::string(EN_LIGNE);
    m.tournois = Json::array({{{"tag", cas[i].tag}}});
    g.membres.push_back(std::move(m));
  }

  std::optional<Joueurs> lus;
  executer_sur(g, [&]() -> asio::awaitable<void> { lus = co_await g.joueurs_distants(); });

  ASSERT_TRUE(lus);
  ASSERT_EQ(lus->first.size(), 1u);
  EXPECT_EQ(lus->first[0]["nom"], "Dupont");
  EXPECT_EQ(lus->second, (std::vector<std::string>{"Tableau", "Lignes", "Texte", "Sans signature"}));
}

// Group "aaaaaaaaaaaa" whose member PC-B is a stand-in answering `statut` and `corps`, with its clock `ecart`
// seconds ahead of ours in it when `heure`.
struct UnMembre {
  UnMembre(Json corps, unsigned statut, bool heure, double ecart = 50) : g(acces), ecart(ecart) {
    g.boucle = std::make_shared<BoucleServeur>();
    g.id = "aaaaaaaaaaaa";
    g.nom = "Open";
    g.code = "c";
    maintenant = g.horloge();
    if (heure) corps["heure"] = maintenant + ecart;
    const auto [prive, public_] = nouvelle_identite();
    b = std::make_unique<FauxMembre>(g.boucle->contexte(), texte_json(corps),
                                     FauxMembre::Signataire{prive, g.id, m.id, g.moi.id}, statut);
    m.adresse = b->adresse();
    m.cle = public_;
    m.etat = std::string(EN_LIGNE);
    g.membres.push_back(m);
  }
  // Signed again: a nonce of its own, stamped by the member's clock as its refusal told it.
  void renvoyee_a_son_heure() const {
    ASSERT_EQ(b->tetes.size(), 2u);
    EXPECT_NE(entete(b->tetes[0], "X-Qoviweb-Nonce"), entete(b->tetes[1], "X-Qoviweb-Nonce"));
    EXPECT_NEAR(std::stod(entete(b->tetes[1], "X-Qoviweb-Heure")), maintenant + ecart, 5);
  }

  Acces acces;
  Groupe g;
  double ecart;
  double maintenant = 0;
  Membre m{"b00000000001", "PC-B"};
  std::unique_ptr<FauxMembre> b;
};

TEST(Relais, RefusePourSonHeureSeulementRenvoyeUneFois) {
  struct Cas {
    const char* nom;
    unsigned statut;
    bool heure;  // the owner's clock in its answer, 50 s ahead of ours
    std::size_t envois;
  };
  const Cas cas[] = {{"Lu", 200, false, 1},
                     {"Refusé pour son heure", 403, true, 2},
                     {"Refusé autrement", 403, false, 1},
                     {"Autre réponse avec une heure", 409, true, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    UnMembre u({{"erreur", "Relais refusé (groupe). / Relay refused."}}, c.statut, c.heure);
    std::optional<Reponse> r;
    executer_sur(u.g, [&]() -> asio::awaitable<void> {
      AppelRelais appel{.cible = "/api/ronde/B?ronde=1", .etiquette = "p-1"};
      r = co_await u.g.relayer(u.m, std::move(appel));
    });

    ASSERT_TRUE(r);
    EXPECT_EQ(static_cast<unsigned>(r->statut), c.statut);
    ASSERT_EQ(u.b->tetes.size(), c.envois);
    if (c.envois == 2) u.renvoyee_a_son_heure();
  }
}

// A change of the group or a departure refused for its stamp (the member starting as it arrived) goes once
// more at once, stamped by the member's clock, as a relay does; any other answer stands.
TEST(Relais, ChangementRefusePourSonHeureRenvoyeAussitot) {
  struct Cas {
    const char* nom;
    bool depart;  // the departure, else a change of the group's name
    unsigned statut;
    bool heure;
    std::size_t envois;
    bool recu;
    double ecart = 50;  // the member's clock ahead of ours; near it, refused for our start bound only
  };
  const Cas cas[] = {{"Changement reçu", false, 200, false, 1, true},
                     {"Changement refusé avec son heure", false, 403, true, 2, false},
                     {"Changement refusé sans heure", false, 403, false, 1, false},
                     {"Départ reçu", true, 200, false, 1, true},
                     {"Départ refusé avec son heure", true, 403, true, 2, false},
                     {"Départ refusé pour le démarrage du membre", true, 403, true, 2, false, 0.5},
                     {"Départ refusé sans heure", true, 403, false, 1, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    UnMembre u(c.statut == 200 ? Json{{"ok", true}} : Json{{"erreur", "Membre du groupe non reconnu."}},
               c.statut, c.heure, c.ecart);
    std::vector<std::string> manques;
    executer_sur(u.g, [&]() -> asio::awaitable<void> {
      if (c.depart)
        co_await u.g.quitter();
      else
        manques = co_await u.g.modifier("Open 2", "c", "PC-A");
    });

    std::size_t annonces = 0;
    for (const auto& t : u.b->tetes) annonces += t.rfind("POST /groupe/annonce ", 0) == 0;
    EXPECT_EQ(annonces, c.envois);
    if (!c.depart) EXPECT_EQ(manques.empty(), c.recu);
    if (c.envois == 2) u.renvoyee_a_son_heure();
  }
}

}  // namespace
}  // namespace qw::groupe
