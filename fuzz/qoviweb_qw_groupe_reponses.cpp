// The companion's group as other PCs answer it: three PCs of the group, each a listener on loopback,
// answer every request this companion sends them with the input's next answer, then close. The first
// byte chooses what this companion does:
//   0  joins the group through the first PC (`Groupe::rejoindre`: presentation, join, the challenges
//      at each listed member's address, the arrival, the first polling round);
//   1  relays a device request to it (`Groupe::relayer`; then bit 0 of byte/3: POST, bit 1: referee);
//   2  polls it (`_interroger`), the three PCs being members.
// The answers follow, separated by 0x1f. An answer's first byte: 0 raw bytes; 1 "status", header lines,
// an empty line and a body, signed by the PC that answers as it signs its replies; 2 the same with the
// body expanded by `fuzz::repeter`. In a body, @id:N@, @cle:N@, @chiffrement:N@, @adresse:N@ and @fiche:N@
// (N 0-2) give PC N's id, keys, address and its own signed record, @lui:...@ the same of the PC that
// answers; @moi:id@, @moi:cle@, @moi:chiffrement@
// this companion's; @heure@ its clock; @defi@ the answering PC's signature of the challenge its request
// carries; @preuve@ its proof of the referee password for the join's challenge; @admission@ its voucher
// for this companion; @code@ its proof of the code for the poll's nonce.
// No crash; a join fails with a message or leaves only members whose record is theirs: a member
// reached at an address is one of the three PCs, under its own key, at its own address; no member
// publishes more than TOURNOIS_MEMBRE_MAX tournaments; a relayed reply is at most RELAIS_REPONSE_MAX;
// a poll adds no member and changes no member's key or address (the polled one may drop out, saying
// it removed us).
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "commun/application_demo.h"
#include "commun/repetition.h"
#include "groupe/reseau/signature.h"
#include "serveur/http/transport.h"

using namespace qw;
using qw::Json;
namespace bhttp = boost::beast::http;
namespace asio = boost::asio;
using boost::asio::ip::tcp;

namespace {

constexpr const char* CODE = "tilleul-orage-42";
constexpr const char* ID_GROUPE = "0a1b2c3d4e5f";
constexpr char SEPARATEUR = '\x1f';
constexpr double ENTREE = 1767000000.0;

struct Pair {
  Pair(Acces& acces, asio::io_context& contexte, int n)
      : g(acces), ecoute(contexte, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    adresse = "127.0.0.1:" + std::to_string(ecoute.local_endpoint().port());
    g.cle_privee = std::string(64, static_cast<char>('5' + n));
    g.moi =
        groupe::Membre(fmt::format("e{}e{}e{}e{}e{}e{}", n, n, n, n, n, n), fmt::format("PC {}", n), adresse);
    g.moi.cle = groupe::cle_publique(g.cle_privee);
    g.moi.chiffrement = groupe::cle_chiffrement(g.cle_privee);
    g.moi.etat = std::string(groupe::EN_LIGNE);
    g.moi.entree = ENTREE + n;
    g.id = ID_GROUPE;
    g.nom = "Salle des fêtes";
    g.code = CODE;
  }
  // Its own record, as it signs it.
  Json fiche() const {
    const auto& m = g.moi;
    return {{"groupe", ID_GROUPE},
            {"id", m.id},
            {"cle", m.cle},
            {"chiffrement", m.chiffrement},
            {"adresse", m.adresse},
            {"entree", m.entree},
            {"signature",
             groupe::signature_membre(g.cle_privee, groupe::texte_fiche(ID_GROUPE, m.id, m.cle, m.chiffrement,
                                                                        m.adresse, m.entree))}};
  }

  groupe::Groupe g;
  tcp::acceptor ecoute;
  std::string adresse;
};

struct Banc {
  Banc() {
    auto& g = demo.groupe;
    g.charger_evenement(demo.evenement);
    g.boucle = demo.boucle;
    g.port = 8080;
    for (int n = 0; n < 3; ++n)
      pairs.push_back(std::make_unique<Pair>(acces_autres, demo.boucle->contexte(), n));
  }

  fuzz::ApplicationDemo demo;
  Acces acces_autres;
  std::vector<std::unique_ptr<Pair>> pairs;
  std::deque<std::string> reponses;
};

void remplacer(std::string& texte, std::string_view marque, const std::string& valeur) {
  for (auto i = texte.find(marque); i != std::string::npos; i = texte.find(marque, i + valeur.size()))
    texte.replace(i, marque.size(), valeur);
}

// The body of an answer by `p` to `requete`, its marks replaced.
std::string corps_pose(Banc& b, const Pair& p, const Requete& requete, std::string texte) {
  if (texte.find('@') == std::string::npos) return texte;
  for (std::size_t n = 0; n < b.pairs.size(); ++n) {
    const auto& m = b.pairs[n]->g.moi;
    const auto marque = [n](const char* nom) { return fmt::format("@{}:{}@", nom, n); };
    remplacer(texte, marque("id"), m.id);
    remplacer(texte, marque("cle"), m.cle);
    remplacer(texte, marque("chiffrement"), m.chiffrement);
    remplacer(texte, marque("adresse"), m.adresse);
    if (texte.find(marque("fiche")) != std::string::npos)
      remplacer(texte, marque("fiche"), b.pairs[n]->fiche().dump());
  }
  groupe::Membre moi;
  {
    std::lock_guard verrou(b.demo.groupe._verrou);
    moi = b.demo.groupe.moi;
  }
  remplacer(texte, "@moi:id@", moi.id);
  remplacer(texte, "@moi:cle@", moi.cle);
  remplacer(texte, "@moi:chiffrement@", moi.chiffrement);
  remplacer(texte, "@heure@", fmt::format("{:.3f}", b.demo.groupe.horloge()));
  remplacer(texte, "@lui:id@", p.g.moi.id);
  remplacer(texte, "@lui:cle@", p.g.moi.cle);
  remplacer(texte, "@lui:chiffrement@", p.g.moi.chiffrement);
  remplacer(texte, "@lui:adresse@", p.adresse);
  remplacer(texte, "@lui:fiche@", p.fiche().dump());
  const auto& priv = p.g.cle_privee;
  const auto& lui = p.g.moi.id;
  remplacer(texte, "@defi@",
            groupe::signature_membre(
                priv, groupe::texte_presentation(ID_GROUPE, lui, requete.entete(groupe::H_DEFI))));
  const auto demande = Json::parse(requete.brute.body(), nullptr, false);
  const auto defi = demande.is_object() ? groupe::texte_de(demande, "defi") : std::string();
  if (texte.find("@preuve@") != std::string::npos) {
    // Derived once: the password's key takes a long key stretching.
    static const auto cle_mdp = groupe::cle_arbitre(fuzz::MOT_DE_PASSE_DEMO, ID_GROUPE);
    remplacer(texte, "@preuve@", groupe::preuve_accueil(cle_mdp, ID_GROUPE, lui, moi.id, defi));
  }
  remplacer(texte, "@admission@",
            groupe::signature_membre(
                priv, groupe::texte_admission(ID_GROUPE, lui, moi.id, moi.cle, moi.chiffrement)));
  remplacer(texte, "@code@", groupe::preuve_code(p.g._cle(CODE), requete.entete(groupe::H_NONCE)));
  return texte;
}

std::string_view ligne(std::string_view& reste) {
  const auto fin = reste.find('\n');
  const auto l = reste.substr(0, fin);
  reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
  return l;
}

// The bytes `p` answers `demande` with, from one answer of the input.
std::string reponse(Banc& b, const Pair& p, bhttp::request<bhttp::string_body>& demande,
                    std::string_view script) {
  if (script.empty()) return {};
  const auto forme = static_cast<std::uint8_t>(script[0]) % 3;
  script.remove_prefix(1);
  if (forme == 0) return std::string(script);
  unsigned statut = 200;
  const auto premiere = ligne(script);
  std::from_chars(premiere.data(), premiere.data() + premiere.size(), statut);
  if (statut < 100 || statut > 599) statut = 200;
  std::string entetes;
  bool longueur = false;
  for (auto h = ligne(script); !h.empty(); h = ligne(script)) {
    entetes += std::string(h) + "\r\n";
    longueur = longueur || h.starts_with("Content-Length:") || h.starts_with("content-length:");
  }
  const Requete requete = requete_recue(demande, "127.0.0.1");
  std::string corps = corps_pose(b, p, requete, std::string(script));
  if (forme == 2) corps = fuzz::repeter(corps);
  Reponse r;
  r.statut = static_cast<http::status>(statut);
  r.corps = corps;
  p.g.signer_reponse(requete, r);
  std::string texte = fmt::format("HTTP/1.1 {} Fuzz\r\n{}", statut, entetes);
  for (const auto& [nom, valeur] : r.entetes) texte += nom + ": " + valeur + "\r\n";
  if (!longueur) texte += fmt::format("Content-Length: {}\r\n", corps.size());
  return texte + "Connection: close\r\n\r\n" + corps;
}

asio::awaitable<void> servir(Banc& b, Pair& p, tcp::socket socket) {
  boost::beast::flat_buffer tampon;
  bhttp::request<bhttp::string_body> demande;
  boost::system::error_code ec;
  co_await bhttp::async_read(socket, tampon, demande, asio::redirect_error(asio::use_awaitable, ec));
  if (!ec && !b.reponses.empty()) {
    const auto octets = reponse(b, p, demande, b.reponses.front());
    b.reponses.pop_front();
    co_await asio::async_write(socket, asio::buffer(octets), asio::redirect_error(asio::use_awaitable, ec));
  }
  socket.shutdown(tcp::socket::shutdown_both, ec);
  socket.close(ec);
}

asio::awaitable<void> ecouter(Banc& b, Pair& p) {
  for (;;) {
    boost::system::error_code ec;
    auto socket = co_await p.ecoute.async_accept(asio::redirect_error(asio::use_awaitable, ec));
    if (ec) co_return;
    asio::co_spawn(p.ecoute.get_executor(), servir(b, p, std::move(socket)), asio::detached);
  }
}

// This companion in the group with the three PCs, online at their addresses.
void membre_des_trois(Banc& b) {
  auto& g = b.demo.groupe;
  std::lock_guard verrou(g._verrou);
  g._vider();
  g.id = ID_GROUPE;
  g.nom = "Salle des fêtes";
  g.code = CODE;
  for (const auto& p : b.pairs) g.membres.push_back(p->g.moi);
}

using Fiches = std::vector<std::tuple<std::string, std::string, std::string>>;

Fiches fiches(const groupe::Groupe& g) {
  std::lock_guard verrou(g._verrou);
  Fiches f;
  for (const auto& m : g.membres) f.emplace_back(m.id, m.cle, m.adresse);
  return f;
}

// A member reached at an address is one of the three, under its own key at its own address; none
// publishes more tournaments than the cap.
void verifier_membres(const Banc& b) {
  const auto& g = b.demo.groupe;
  std::lock_guard verrou(g._verrou);
  for (const auto& m : g.membres) {
    if (m.tournois.is_array() && m.tournois.size() > groupe::TOURNOIS_MEMBRE_MAX) std::abort();
    if (m.adresse.empty()) continue;
    bool sien = false;
    for (const auto& p : b.pairs)
      sien = sien || (m.id == p->g.moi.id && m.cle == p->g.moi.cle && m.adresse == p->adresse);
    if (!sien) std::abort();
  }
}

void rejoindre(Banc& b) {
  auto& g = b.demo.groupe;
  {
    std::lock_guard verrou(g._verrou);
    g._vider();
  }
  try {
    b.demo.executer(g.rejoindre(b.pairs[0]->adresse, CODE, "PC nouveau"));
  } catch (const Refus&) {
    std::lock_guard verrou(g._verrou);
    if (!g.id.empty() || !g.membres.empty()) std::abort();
  }
}

void relayer(Banc& b, unsigned choix) {
  membre_des_trois(b);
  groupe::AppelRelais appel;
  appel.methode = choix & 1 ? http::verb::post : http::verb::get;
  appel.cible = choix & 1 ? "/api/resultat" : "/api/appariements?tag=SALLE2";
  appel.appareil = "Téléphone de Léa";
  if (choix & 1) appel.donnees = Json{{"tag", "SALLE2"}, {"table", 3}, {"resultat", "1-0"}};
  appel.etiquette = "Téléphone 1";
  appel.arbitre = choix & 2;
  try {
    const auto r = b.demo.executer(b.demo.groupe.relayer(b.pairs[0]->g.moi, appel));
    if (r.corps.size() > groupe::RELAIS_REPONSE_MAX) std::abort();
  } catch (const Refus&) {
  }
}

void sonder(Banc& b) {
  membre_des_trois(b);
  auto& g = b.demo.groupe;
  const auto avant = fiches(g);
  b.demo.executer(g._interroger(b.pairs[0]->g.moi.id, b.pairs[0]->adresse));
  // The polled member alone may go, on its own signed word that it removed us.
  const auto apres = fiches(g);
  if (apres != avant && apres != Fiches(avant.begin() + 1, avant.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > (64u << 10)) return 0;
  static Banc b;
  static const bool ecoutes = [] {
    for (auto& p : b.pairs) asio::co_spawn(b.demo.boucle->contexte(), ecouter(b, *p), asio::detached);
    return true;
  }();
  (void)ecoutes;
  std::string_view script(reinterpret_cast<const char*>(data) + 1, size - 1);
  b.reponses.clear();
  for (;;) {
    const auto fin = script.find(SEPARATEUR);
    b.reponses.emplace_back(script.substr(0, fin));
    if (fin == std::string_view::npos) break;
    script.remove_prefix(fin + 1);
  }
  switch (data[0] % 3) {
    case 0:
      rejoindre(b);
      break;
    case 1:
      relayer(b, data[0] / 3);
      break;
    default:
      sonder(b);
  }
  verifier_membres(b);
  return 0;
}
