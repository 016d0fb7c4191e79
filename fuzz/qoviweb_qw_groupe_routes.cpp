// The server group as another PC reaches it: this companion is in a group of fixed identity with one
// member, "buvette", on a state file of its own beside the demo event. The first byte chooses:
//   0  raw HTTP, served as the listener serves it (`refus_hote`, `repondre`, the group's routes);
//   1  method, target, header lines and body signed by the member as it signs its requests;
//   2  the same signed by a PC holding the code that is not a member (a join waits for the arbiter);
//   3  the reply of the member to this companion's poll, sent over loopback and read by its client.
// Never a 500, and a JSON reply parses; no member is ever added (nobody admits one, and no input
// holds the referee proof); a reply the member did not sign never moves its clock.
#include <boost/asio/detached.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "commun/application_demo.h"
#include "groupe/reseau/signature.h"
#include "serveur/http/ecoute.h"
#include "serveur/http/transport.h"

using namespace qw;
namespace bhttp = boost::beast::http;
using boost::asio::ip::tcp;

namespace {

constexpr const char* CODE = "tilleul-orage-42";
constexpr const char* ID_GROUPE = "0a1b2c3d4e5f";
constexpr const char* ID_MEMBRE = "b0b0b0b0b0b0";
constexpr const char* ID_INCONNU = "c1c1c1c1c1c1";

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

struct Salle {
  fuzz::ApplicationDemo demo;
  tcp::acceptor ecoute{demo.boucle->contexte(), tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)};
  Acces acces_autres;
  groupe::Groupe membre{acces_autres}, inconnu{acces_autres};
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
      g._enregistrer();
    }
    identite(inconnu, ID_INCONNU, "PC inconnu", '3');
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > (64u << 10)) return 0;
  static Salle s;
  const std::string_view octets(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      if (auto r = fuzz::requete_lue(octets)) servir(s, std::move(*r));
      break;
    case 1:
      servir(s, signee(s.membre, s.demo.groupe, octets));
      break;
    case 2:
      servir(s, signee(s.inconnu, s.demo.groupe, octets));
      break;
    default:
      sonder(s, octets);
  }
  {
    std::lock_guard verrou(s.demo.groupe._verrou);
    for (const auto& m : s.demo.groupe.membres)
      if (m.id != ID_MEMBRE) std::abort();
  }
  s.depart.rendre(s.demo.groupe);
  return 0;
}
