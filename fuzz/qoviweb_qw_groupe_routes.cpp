// The server group as another PC reaches it: this companion is in a group of fixed identity with one
// member, "buvette", on a state file of its own beside the demo event. The first byte chooses:
//   0  raw HTTP, served as the listener serves it (`refus_hote`, `repondre`, the group's routes);
//   1  method, target, header lines and body signed by the member as it signs its requests;
//   2  the same signed by a PC holding the code that is not a member (a join waits for the arbiter);
//   3  the reply of the member to this companion's poll, sent over loopback and read by its client;
//   4  signed by "ancien", a member the arbiter removed, with the code it held or the current one;
//   5  signed by the member or the code holder, checked, then replayed from another address, the
//      sender admitted or gone in between;
//   6  signed by the member with its clock off by the input's seconds.
// Never a 500, and a JSON reply parses; no member is ever added (nobody admits one, and no input
// holds the referee proof); a reply the member did not sign never moves its clock. A PC that is no
// member changes nothing of the group: members, their addresses, tags and keys, referee logins. A
// request accepted once is never accepted again, whichever table took its nonce; one stamped out of
// the time window is never accepted.
#include <boost/asio/detached.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "commun/application_demo.h"
#include "groupe/reseau/signature.h"
#include "serveur/http/ecoute.h"
#include "serveur/http/transport.h"

using namespace qw;
using qw::Json;
namespace bhttp = boost::beast::http;
using boost::asio::ip::tcp;

namespace {

constexpr const char* CODE = "tilleul-orage-42";
constexpr const char* ID_GROUPE = "0a1b2c3d4e5f";
constexpr const char* ID_MEMBRE = "b0b0b0b0b0b0";
constexpr const char* ID_INCONNU = "c1c1c1c1c1c1";
constexpr const char* ID_ANCIEN = "d1d1d1d1d1d1";
// The code the group had when "ancien" was removed; the removal moved the group to CODE.
constexpr const char* CODE_ANCIEN = "saule-pluie-17";

// A PC of the group's code with a fixed identity key.
void identite(groupe::Groupe& g, const std::string& id_membre, const std::string& nom, char graine) {
  g.cle_privee = std::string(64, graine);
  g.moi = groupe::Membre(id_membre, nom, "127.0.0.1:8080");
  g.moi.cle = groupe::cle_publique(g.cle_privee);
  g.moi.chiffrement = groupe::cle_chiffrement(g.cle_privee);
  g.moi.etat = std::string(groupe::EN_LIGNE);
  g.id = ID_GROUPE;
  g.nom = "Salle des fêtes";
  g.code = CODE;
}

// What an input may change and the next one needs as it was.
struct Etat {
  std::string id, nom, code, code_precedent;
  std::vector<groupe::Membre> membres;
  std::set<std::string> partis;
  void garder(const groupe::Groupe& g) {
    std::lock_guard verrou(g._verrou);
    *this = {g.id, g.nom, g.code, g.code_precedent, g.membres, g.partis};
  }
  void rendre(groupe::Groupe& g) const {
    std::lock_guard verrou(g._verrou);
    g.id = id, g.nom = nom, g.code = code, g.code_precedent = code_precedent;
    g.membres = membres, g.partis = partis;
    g.confirmes.clear(), g.passes.clear();
  }
};

// What a request of a PC that is no member must leave as it was.
struct Vue {
  std::string id, nom, code, code_precedent;
  std::set<std::string> partis;
  std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string, Json, Json,
                         std::map<std::string, double>, bool, double>>
      membres;
  std::vector<bool> arbitres;
  bool operator==(const Vue&) const = default;
};

Vue vue(const groupe::Groupe& g, const Sessions& sessions, const std::vector<std::string>& clients) {
  std::lock_guard verrou(g._verrou);
  Vue v{g.id, g.nom, g.code, g.code_precedent, g.partis, {}, {}};
  for (const auto& m : g.membres)
    v.membres.emplace_back(m.id, m.nom, m.adresse, m.cle, m.chiffrement, m.fiche, m.tournois, m.publies,
                           m.fiable, m.entree);
  for (const auto& c : clients) v.arbitres.push_back(sessions.est_arbitre(c));
  return v;
}

struct Salle {
  fuzz::ApplicationDemo demo;
  tcp::acceptor ecoute{demo.boucle->contexte(), tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)};
  Acces acces_autres;
  groupe::Groupe membre{acces_autres}, inconnu{acces_autres}, ancien{acces_autres};
  Etat depart;

  Salle() {
    auto& g = demo.groupe;
    g.charger_evenement(demo.evenement);
    g.boucle = demo.boucle;
    const auto adresse = "127.0.0.1:" + std::to_string(ecoute.local_endpoint().port());
    {
      std::lock_guard verrou(g._verrou);
      identite(g, "a0a0a0a0a0a0", "PC arbitre", '1');
      g.port = 8080;
      identite(membre, ID_MEMBRE, "buvette", '2');
      membre.moi.adresse = adresse;
      membre.port = ecoute.local_endpoint().port();
      groupe::Membre m = membre.moi;
      g.membres = {m};
      membre.membres = {g.moi};
      identite(ancien, ID_ANCIEN, "PC retiré", '4');
      ancien.code = CODE_ANCIEN;
      ancien.membres = {g.moi};
      g.membres.push_back(ancien.moi);
      g.code = CODE_ANCIEN;
      g._enregistrer();
    }
    identite(inconnu, ID_INCONNU, "PC inconnu", '3');
    // The arbiter removes "ancien" through "buvette", the group taking the new code CODE; every member
    // has used it since.
    const Json retrait = {
        {"type", "modification"},
        {"membre", {{"id", ID_MEMBRE}}},
        {"retires", {ID_ANCIEN}},
        {"groupe", {{"code_chiffre", groupe::sceller_code(g.moi.chiffrement, ID_GROUPE, g.moi.id, CODE)}}}};
    g.appliquer_annonce(ID_MEMBRE, membre.moi.adresse, retrait, false, true, true);
    {
      std::lock_guard verrou(g._verrou);
      if (g.code != CODE || g.membres.size() != 1) std::abort();
      g.code_precedent.clear();
      g._enregistrer();
    }
    depart.garder(g);
  }
};

class Lecture {
 public:
  explicit Lecture(std::string_view octets) : reste_(octets) {}
  std::string_view ligne() {
    const auto fin = reste_.find('\n');
    const auto l = reste_.substr(0, fin);
    reste_ = fin == std::string_view::npos ? std::string_view() : reste_.substr(fin + 1);
    return l;
  }
  std::string_view reste() const { return reste_; }

 private:
  std::string_view reste_;
};

// Every "@cle@" of `texte` becomes the signer's public identity key, every "@chiffrement@" its key for
// what is enciphered for it: what a join offers.
std::string cles_posees(std::string texte, const groupe::Membre& signataire) {
  for (const auto& [marque, cle] : {std::pair<std::string, std::string>{"@cle@", signataire.cle},
                                    {"@chiffrement@", signataire.chiffrement}})
    for (auto i = texte.find(marque); i != std::string::npos; i = texte.find(marque, i + cle.size()))
      texte.replace(i, marque.size(), cle);
  return texte;
}

// Method, target, header lines up to an empty one, then the body (its keys posed), signed by
// `signataire` for us.
bhttp::request<bhttp::string_body> signee(const groupe::Groupe& signataire, const groupe::Groupe& nous,
                                          std::string_view octets) {
  Lecture l(octets);
  const auto methode = l.ligne() == "POST" ? http::verb::post : http::verb::get;
  const std::string cible(l.ligne());
  bhttp::request<bhttp::string_body> r{methode == http::verb::post ? bhttp::verb::post : bhttp::verb::get,
                                       cible, 11};
  r.set(bhttp::field::host, "192.168.1.10:8080");
  for (auto h = l.ligne(); !h.empty(); h = l.ligne())
    if (const auto deux_points = h.find(':'); deux_points != std::string_view::npos)
      r.insert(h.substr(0, deux_points), h.substr(deux_points + 1));
  r.body() = cles_posees(std::string(l.reste()), signataire.moi);
  const auto corps = methode == http::verb::post ? std::optional(r.body()) : std::nullopt;
  for (const auto& [nom, valeur] : signataire._signer(nous.moi.id, methode, cible, corps)) r.set(nom, valeur);
  return r;
}

void servir(Salle& s, bhttp::request<bhttp::string_body> demande) {
  static const auto locale = boost::asio::ip::make_address("192.168.1.10");
  Requete requete = requete_recue(demande, "192.168.1.30");
  if (refus_hote(requete, locale)) return;
  if (s.demo.application.est_websocket(requete)) return;
  fuzz::verifier_reponse(s.demo.executer(repondre(s.demo.application, requete)));
}

// The member answers the poll with the input's bytes, then closes.
boost::asio::awaitable<void> repondre_sondage(tcp::acceptor& ecoute, std::string octets) {
  auto socket = co_await ecoute.async_accept(boost::asio::use_awaitable);
  boost::asio::streambuf demande;
  co_await boost::asio::async_read_until(socket, demande, "\r\n\r\n", boost::asio::use_awaitable);
  boost::system::error_code ec;
  co_await boost::asio::async_write(socket, boost::asio::buffer(octets),
                                    boost::asio::redirect_error(boost::asio::use_awaitable, ec));
  socket.close(ec);
}

void sonder(Salle& s, std::string_view octets) {
  auto& g = s.demo.groupe;
  const auto ecart = [&g] {
    std::lock_guard verrou(g._verrou);
    return g.membres.empty() ? std::nullopt : g.membres.front().ecart;
  };
  const auto avant = ecart();
  boost::asio::co_spawn(s.demo.boucle->contexte(), repondre_sondage(s.ecoute, std::string(octets)),
                        boost::asio::detached);
  s.demo.executer(g._interroger(ID_MEMBRE, s.membre.moi.adresse));
  if (ecart() != avant) std::abort();
}

// The referee logins a request may name: the body's "client", when it has one.
std::vector<std::string> clients_nommes(const std::string& corps) {
  std::vector<std::string> clients{fuzz::CLIENT_ARBITRE};
  const auto d = Json::parse(corps, nullptr, false);
  if (d.is_object() && d.contains("client")) clients.push_back(groupe::en_texte(d["client"]));
  return clients;
}

// A request of a PC that is no member, served: nothing of the group moves.
void servir_etranger(Salle& s, bhttp::request<bhttp::string_body> demande) {
  const auto clients = clients_nommes(demande.body());
  const auto avant = vue(s.demo.groupe, s.demo.sessions, clients);
  servir(s, std::move(demande));
  if (vue(s.demo.groupe, s.demo.sessions, clients) != avant) std::abort();
}

// The request as the server takes it from `ip`, the original kept for a replay.
Requete recue(bhttp::request<bhttp::string_body> demande, const std::string& ip) {
  return requete_recue(demande, ip);
}

// Octet `i` of `octets`, 0 past its end.
unsigned octet(std::string_view octets, std::size_t i) {
  return i < octets.size() ? static_cast<std::uint8_t>(octets[i]) : 0u;
}

// [choices][address] request: checked as received from one address, then again from another.
void rejouer(Salle& s, std::string_view octets) {
  auto& g = s.demo.groupe;
  const unsigned choix = octet(octets, 0);
  const std::string autre = "192.168.1." + std::to_string(octet(octets, 1));
  octets.remove_prefix(std::min<std::size_t>(2, octets.size()));
  const bool par_inconnu = choix & 1;
  const groupe::Groupe& signataire = par_inconnu ? s.inconnu : s.membre;
  // A join or arrival offers the key it is signed with.
  const auto cle = [&](unsigned bit) { return choix & bit ? signataire.moi.cle : std::string(); };
  const auto demande = signee(signataire, g, octets);
  const bool accepte =
      g._controler(recue(demande, "192.168.1.30"), cle(2)).verdict == groupe::Verdict::accepte;
  switch ((choix >> 3) % 3) {
    case 1:  // admitted in between
      if (par_inconnu) {
        std::lock_guard verrou(g._verrou);
        g.membres.push_back(s.inconnu.moi);
      }
      break;
    case 2:  // gone in between, in its own signed word
      if (!par_inconnu)
        g.appliquer_annonce(ID_MEMBRE, s.membre.moi.adresse,
                            Json{{"type", "depart"}, {"membre", {{"id", ID_MEMBRE}}}});
      break;
    default:
      break;
  }
  const auto second = g._controler(recue(demande, autre), cle(4)).verdict;
  if (accepte && second == groupe::Verdict::accepte) std::abort();
  s.depart.rendre(g);  // the member admitted here is no member added by a request
}

// [seconds, signed 16 bits] request of the member, its clock that far off ours.
void decaler(Salle& s, std::string_view octets) {
  auto& g = s.demo.groupe;
  const auto ecart = static_cast<std::int16_t>(octet(octets, 0) << 8 | octet(octets, 1));
  octets.remove_prefix(std::min<std::size_t>(2, octets.size()));
  const double maintenant = g.horloge();
  const auto horloge_membre = s.membre.horloge;
  const auto horloge_nous = g.horloge;
  g.horloge = [maintenant] { return maintenant; };
  s.membre.horloge = [maintenant, ecart] { return maintenant + ecart; };
  const auto demande = signee(s.membre, g, octets);
  s.membre.horloge = horloge_membre;
  const bool accepte = g.authentifier(recue(demande, "192.168.1.30")).accepte;
  g.horloge = horloge_nous;
  if (accepte && std::abs(ecart) > groupe::FENETRE_REJEU) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > (64u << 10)) return 0;
  static Salle s;
  const std::string_view octets(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 7) {
    case 0:
      if (auto r = fuzz::requete_lue(octets)) servir(s, std::move(*r));
      break;
    case 1:
      servir(s, signee(s.membre, s.demo.groupe, octets));
      break;
    case 2:
      servir_etranger(s, signee(s.inconnu, s.demo.groupe, octets));
      break;
    case 3:
      sonder(s, octets);
      break;
    case 4:
      s.ancien.code = data[0] / 7 % 2 ? CODE : CODE_ANCIEN;
      servir_etranger(s, signee(s.ancien, s.demo.groupe, octets));
      break;
    case 5:
      rejouer(s, octets);
      break;
    default:
      decaler(s, octets);
  }
  {
    std::lock_guard verrou(s.demo.groupe._verrou);
    for (const auto& m : s.demo.groupe.membres)
      if (m.id != ID_MEMBRE) std::abort();
  }
  s.depart.rendre(s.demo.groupe);
  return 0;
}
