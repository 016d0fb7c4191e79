#include "groupe/reseau/client_http.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "groupe/membre.h"
#include "groupe/reseau/client_http_envoi.h"

namespace qw::groupe {

namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

namespace {

using Horloge = std::chrono::steady_clock;
// A timer that fires this late found a loop that did not run (a stopped process): the wait it ended
// gets this much again.
constexpr auto RETARD_ARRET = std::chrono::seconds(1);
constexpr auto REPRISE_APRES_ARRET = std::chrono::seconds(3);

// A name lookup cannot be bounded by the stream's deadline: a timer cancels it instead.
asio::awaitable<tcp::resolver::results_type> resoudre(const std::string& hote, unsigned short port,
                                                      Horloge::time_point fin) {
  auto executeur = co_await asio::this_coro::executor;
  tcp::resolver resolveur(executeur);
  asio::steady_timer minuterie(executeur, fin);
  minuterie.async_wait([&resolveur](boost::system::error_code ec) {
    if (!ec) resolveur.cancel();
  });
  boost::system::error_code ec;
  auto points = co_await resolveur.async_resolve(hote, std::to_string(port),
                                                 asio::redirect_error(asio::use_awaitable, ec));
  minuterie.cancel();
  if (ec == asio::error::operation_aborted) throw ErreurReseau("délai dépassé", "délai dépassé");
  if (ec) throw ErreurReseau("adresse inconnue", ec.message());
  co_return points;
}

std::string genre_erreur(const boost::system::error_code& ec) {
  if (ec == beast::error::timeout) return "délai dépassé";
  if (ec == http::error::body_limit || ec == http::error::header_limit) return "réponse trop longue";
  if (ec == asio::error::connection_refused) return "connexion refusée";
  return ec.message();
}

}  // namespace

std::optional<std::pair<std::string, unsigned short>> decouper_adresse(std::string_view adresse) {
  if (!adresse_valide(adresse)) return std::nullopt;
  const auto deux_points = adresse.rfind(':');
  return std::pair{std::string(adresse.substr(0, deux_points)),
                   static_cast<unsigned short>(std::stoi(std::string(adresse.substr(deux_points + 1))))};
}

std::string entete_de(const Entetes& entetes, std::string_view nom) {
  for (const auto& [n, v] : entetes)
    if (n == nom) return v;
  return {};
}

namespace {

ReponseHttp reponse_de(http::response<http::string_body>& reponse) {
  // No compression is asked for: a compressed body would not be the one the member meant.
  if (reponse.count(http::field::content_encoding) &&
      !beast::iequals(reponse[http::field::content_encoding], "identity"))
    throw ErreurReseau("réponse illisible", "réponse compressée");
  ReponseHttp r;
  r.statut = reponse.result_int();
  r.type = std::string(reponse[http::field::content_type]);
  r.corps = std::move(reponse.body());
  r.signature_membre = std::string(reponse["X-Qoviweb-Signature-Membre"]);
  r.signature = std::string(reponse["X-Qoviweb-Signature"]);
  return r;
}

// Connects `flux` within `fin`.
asio::awaitable<void> connecter(beast::tcp_stream& flux, const std::string& hote, unsigned short port,
                                Horloge::time_point fin) {
  boost::system::error_code ec;
  const auto ip = asio::ip::make_address_v4(hote, ec);
  flux.expires_at(fin);
  if (!ec) {
    co_await flux.async_connect(tcp::endpoint(ip, port), asio::use_awaitable);
  } else {
    const auto points = co_await resoudre(hote, port, fin);
    flux.expires_at(fin);
    co_await flux.async_connect(points, asio::use_awaitable);
  }
}

struct Issue {
  std::optional<ReponseHttp> reponse;
  boost::system::error_code erreur;
  bool rien_recu = false;     // failed before a byte of the reply came
  bool reutilisable = false;  // the member keeps the connection for the next exchange
};

// One request and its reply on a connected stream, whose deadline bounds both. Its arguments belong to
// the awaiting caller (g++ 12 mishandles some by-value coroutine parameters).
asio::awaitable<Issue> echange(beast::tcp_stream& flux, DemandeHttp& demande, std::size_t limite,
                               bool garder) {
  Issue issue;
  try {
    co_await envoyer_demande(flux, demande, garder);
  } catch (const boost::system::system_error& e) {
    issue.erreur = e.code();
    issue.rien_recu = true;
  }
  if (issue.erreur) co_return issue;
  beast::flat_buffer tampon;
  http::response_parser<http::string_body> lecteur;
  lecteur.header_limit(16 * 1024);
  lecteur.body_limit(limite);
  boost::system::error_code ec;
  co_await http::async_read(flux, tampon, lecteur, asio::redirect_error(asio::use_awaitable, ec));
  if (ec) {
    issue.erreur = ec;
    issue.rien_recu = !lecteur.got_some();
    co_return issue;
  }
  issue.reutilisable = garder && lecteur.get().keep_alive() && tampon.size() == 0;
  if (!issue.reutilisable) flux.socket().shutdown(tcp::socket::shutdown_both, ec);
  issue.reponse = reponse_de(lecteur.get());
  co_return issue;
}

// A kept connection not used for that long may have been closed by the member (30 s by default).
constexpr auto GARDE_MAX = std::chrono::seconds(10);

}  // namespace

class Connexions {
 public:
  explicit Connexions(int par_membre) : par_membre_(par_membre) {}

  // A place among the connections to one address; given back when it goes, with its connection when
  // that may serve again.
  class Place {
   public:
    Place(std::shared_ptr<Connexions> connexions, std::string adresse,
          std::unique_ptr<beast::tcp_stream> flux)
        : connexions_(std::move(connexions)), adresse_(std::move(adresse)), flux(std::move(flux)) {}
    Place(Place&&) = default;
    ~Place() {
      if (connexions_) connexions_->rendre(adresse_, garder ? std::move(flux) : nullptr);
    }

   private:
    std::shared_ptr<Connexions> connexions_;
    std::string adresse_;

   public:
    std::unique_ptr<beast::tcp_stream> flux;  // none: a new connection is to be made
    bool garder = false;
  };

  // A kept connection to `adresse`, or the right to open one, once fewer than the cap are in use;
  // raises ErreurReseau when none is free by `fin`. A wait whose time ran out while the loop did not run
  // (the process stopped, the PC asleep) starts again once, with `fin` moved: the members were not slow,
  // and nothing was sent yet.
  static asio::awaitable<Place> prendre(std::shared_ptr<Connexions> soi, std::string adresse,
                                        Horloge::time_point& fin) {
    auto& d = soi->destinations_[adresse];
    bool reprise = false;
    while (true) {
      const auto trop_vieille = Horloge::now() - GARDE_MAX;
      while (!d.libres.empty() && d.libres.front().second < trop_vieille) {
        d.libres.erase(d.libres.begin());
        --d.ouvertes;
      }
      if (!d.libres.empty()) {
        auto flux = std::move(d.libres.back().first);
        d.libres.pop_back();
        co_return Place(soi, adresse, std::move(flux));
      }
      if (d.ouvertes < soi->par_membre_) {
        ++d.ouvertes;
        co_return Place(soi, adresse, nullptr);
      }
      auto minuterie = std::make_shared<asio::steady_timer>(co_await asio::this_coro::executor, fin);
      d.attentes.push_back(minuterie);
      boost::system::error_code ec;
      co_await minuterie->async_wait(asio::redirect_error(asio::use_awaitable, ec));
      std::erase(d.attentes, minuterie);
      if (!ec && !reprise && Horloge::now() - fin > RETARD_ARRET) {
        reprise = true;
        fin = Horloge::now() + REPRISE_APRES_ARRET;
        continue;
      }
      if (!ec) throw ErreurReseau("délai dépassé", "délai dépassé : aucune connexion libre vers " + adresse);
    }
  }

 private:
  void rendre(const std::string& adresse, std::unique_ptr<beast::tcp_stream> flux) {
    auto& d = destinations_[adresse];
    if (flux) {
      flux->expires_never();
      d.libres.emplace_back(std::move(flux), Horloge::now());
    } else {
      --d.ouvertes;
    }
    if (!d.attentes.empty()) {
      d.attentes.front()->cancel();
      d.attentes.pop_front();
    }
  }

  friend void garder_connexions(Connexions& connexions, const std::set<std::string>& adresses);

  struct Destination {
    // Kept connections, the one used last at the back.
    std::vector<std::pair<std::unique_ptr<beast::tcp_stream>, Horloge::time_point>> libres;
    int ouvertes = 0;  // in use or kept
    std::deque<std::shared_ptr<asio::steady_timer>> attentes;
  };
  int par_membre_;
  std::map<std::string, Destination> destinations_;
};

std::shared_ptr<Connexions> nouvelles_connexions(int par_membre) {
  return std::make_shared<Connexions>(par_membre);
}

void garder_connexions(Connexions& connexions, const std::set<std::string>& adresses) {
  for (auto it = connexions.destinations_.begin(); it != connexions.destinations_.end();) {
    auto& d = it->second;
    if (!adresses.contains(it->first)) {
      d.ouvertes -= static_cast<int>(d.libres.size());
      d.libres.clear();  // each stream closes its socket
    }
    // One in use comes back here when its exchange ends, and goes at the next call.
    it = d.ouvertes == 0 && d.attentes.empty() ? connexions.destinations_.erase(it) : std::next(it);
  }
}

DemandeHttp demande_http(qw::http::verb methode, std::string adresse, std::string cible, Entetes entetes,
                         std::optional<std::string> corps, std::chrono::milliseconds delai) {
  DemandeHttp d;
  d.methode = methode;
  d.adresse = std::move(adresse);
  d.cible = std::move(cible);
  d.entetes = std::move(entetes);
  d.corps = std::move(corps);
  d.delai = delai;
  return d;
}

// GCC 12 inlines the frame's allocation into this coroutine and then takes Asio's own matching release of
// an aligned block for a mismatch (-Wmismatched-new-delete): a false alarm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
asio::awaitable<ReponseHttp> ClientHttp::echanger(DemandeHttp demande) const {
  const auto cible = decouper_adresse(demande.adresse);
  if (!cible) throw ErreurReseau("adresse incorrecte", "adresse incorrecte : " + demande.adresse);
  auto fin = Horloge::now() + demande.delai;
  std::optional<ReponseHttp> r;
  std::optional<ErreurReseau> erreur;
  try {
    if (!connexions_) {
      beast::tcp_stream flux(executeur_);
      co_await connecter(flux, cible->first, cible->second, fin);
      auto issue = co_await echange(flux, demande, limite_, false);
      if (issue.erreur) throw boost::system::system_error(issue.erreur);
      r = std::move(issue.reponse);
    }
    while (!r) {
      auto place = co_await Connexions::prendre(connexions_, demande.adresse, fin);
      const bool neuve = !place.flux;
      if (neuve) {
        place.flux = std::make_unique<beast::tcp_stream>(executeur_);
        co_await connecter(*place.flux, cible->first, cible->second, fin);
      }
      place.flux->expires_at(fin);
      auto issue = co_await echange(*place.flux, demande, limite_, true);
      // A kept connection the member closed meanwhile never had the request: it goes on another.
      if (issue.erreur && !neuve && issue.rien_recu && issue.erreur != beast::error::timeout) continue;
      if (issue.erreur) throw boost::system::system_error(issue.erreur);
      place.garder = issue.reutilisable;
      r = std::move(issue.reponse);
    }
  } catch (const boost::system::system_error& e) {
    erreur.emplace(genre_erreur(e.code()), e.what());
  }
  if (erreur) throw *erreur;
  co_return std::move(*r);
}
#pragma GCC diagnostic pop

}  // namespace qw::groupe
