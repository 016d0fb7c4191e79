/*
 * Takes a request from its arrival to a finished reply. `traiter` calls `acheminer`, which
 * identifies the caller, checks posts, records the device and picks a route or, failing that, a
 * static file. Refusals travel as exceptions, and `traiter` turns them into replies before it
 * finishes the headers and signs what goes to another member. The route table and the static
 * folders are filled by the constructor, ahead of the first request.
 */
#include "serveur/api/application.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <cmath>

#include "acces/acces.h"
#include "acces/cache/cache_reponses.h"
#include "config.h"
#include "groupe/groupe.h"
#include "serveur/http/cache_reponse.h"
#include "serveur/documents/documents.h"
#include "hachage.h"
#include "serveur/api/identite.h"
#include "serveur/garde/garde.h"
#include "serveur/http/statique.h"
#include "sessions.h"

namespace qw {
namespace fs = std::filesystem;

namespace {

// Makes a coroutine handler of a plain function. The captured `f` lives in the closure and not in
// the coroutine frame, so the handler must outlive the call; the route table keeps it.
template <class F>
Gestionnaire synchrone(F f) {
  return [f](Requete& r) -> asio::awaitable<Reponse> { co_return f(r); };
}

}  // namespace

// Without a cache given, one is created from `boucle_`, not from the parameter, which has been
// moved from by then; this relies on `boucle_` being declared before `boost_`. The label key is
// drawn at random, so it differs from one run to the next.
Application::Application(Boucle boucle, asio::thread_pool& travailleurs, Acces& acces, Sessions& sessions,
                         qw::groupe::Groupe& groupe, Reglages reglages, Documents* documents, Albums* albums,
                         std::shared_ptr<Boost> boost)
    : boucle_(std::move(boucle)),
      travailleurs_(travailleurs),
      acces_(acces),
      sessions_(sessions),
      groupe_(groupe),
      reglages_(reglages),
      documents_(documents),
      albums_(albums),
      boost_(boost ? std::move(boost) : creer_cache(acces, 10, boucle_, travailleurs)),
      cle_etiquettes_(octets_aleatoires(32)) {
  creer_routes();
}

void Application::route(http::verb methode, const std::string& motif, Gestionnaire handler) {
  routeur_.ajouter(methode, motif, std::move(handler));
}

void Application::creer_routes() {
  using http::verb;
  // Binds a member function to this object. It hands back the member's own awaitable, so no second
  // coroutine is made.
  auto membre = [this](asio::awaitable<Reponse> (Application::*f)(Requete&)) -> Gestionnaire {
    return [this, f](Requete& r) { return (this->*f)(r); };
  };
  // The group's routes come first.
  groupe_.routes(
      [this](verb methode, const std::string& motif, Gestionnaire h) { route(methode, motif, std::move(h)); },
      sessions_, [this](const std::string& client) { return etiquette_publique(cle_etiquettes_, client); });
  route(verb::get, "/", synchrone(page));
  // Lower-case letters and underscores only: "/ma_page.html" fits, "/page2.html" does not.
  route(verb::get, "/{page:[a-z_]+}.html", synchrone(page));
  route(verb::get, "/ping", membre(&Application::ping));
  route(verb::get, "/favicon.ico", synchrone(favicon));
  route(verb::get, "/doc/{n:[0-9]+}", synchrone([this](const Requete& r) { return doc(r); }));
  route(verb::get, "/api/album/{n:[0-9]+}", membre(&Application::api_album));
  route(verb::get, "/album/{n:[0-9]+}/{photo}", membre(&Application::photo_album));
  route(verb::get, "/api/config", membre(&Application::api_config));
  route(verb::get, "/api/joueurs", membre(&Application::api_joueurs));
  route(verb::get, "/api/ronde/{tag}", membre(&Application::api_ronde));
  route(verb::get, "/api/joueur/{tag}/{ref}", membre(&Application::api_joueur));
  route(verb::post, "/api/resultat", membre(&Application::api_resultat));
  route(verb::post, "/api/permuter", membre(&Application::api_permuter));
  route(verb::post, "/api/absence", membre(&Application::api_absence));
  route(verb::post, "/api/pointage", membre(&Application::api_pointage));
  route(verb::post, "/api/commentaire", membre(&Application::api_commentaire));
  route(verb::post, "/api/connexion", membre(&Application::api_connexion));
  route(verb::post, "/api/deconnexion", membre(&Application::api_deconnexion));
  // Routes are tried before the static folders, so these names win over files of the same name in
  // the "js" folder.
  for (const auto& nom : config::JS_COMMUNS)
    route(verb::get, "/js/{nom:" + nom + "}.js", synchrone(js_commun));
  // A folder absent at start-up is not registered, and its paths give 404 until the next run. The
  // error code keeps the test from throwing.
  for (const std::string nom : {"css", "js", "rex", "img"}) {
    std::error_code ec;
    const auto dossier = config::WWW / nom;
    if (fs::is_directory(dossier, ec)) dossiers_statiques_.emplace_back("/" + nom + "/", dossier);
  }
}

// An empty result means that no prefix fitted. Once one fits, a file that cannot be resolved is a
// 404 here and no other folder is tried.
std::optional<Reponse> Application::statique(const Requete& requete) const {
  for (const auto& [prefixe, dossier] : dossiers_statiques_) {
    if (!requete.chemin.starts_with(prefixe)) continue;
    // "/css/a/b.css" under the prefix "/css/" leaves "a/b.css" to look up in the folder.
    const auto fichier = resoudre_dans(dossier, std::string_view(requete.chemin).substr(prefixe.size()));
    if (!fichier) throw ErreurHttp(http::status::not_found);
    return reponse_fichier(*fichier);
  }
  return std::nullopt;
}

asio::awaitable<Reponse> Application::acheminer(Requete& requete) {
  // Comes first, because the steps below read the client and the relay flag of the request.
  const bool nouveau = identifier(requete, groupe_, cle_etiquettes_);
  const bool api = requete.chemin.starts_with("/api/");
  // A post needs an accepted origin and, under "/api/", a JSON content type, which a plain HTML
  // form cannot send.
  if (requete.brute.method() == http::verb::post &&
      (!origine_acceptee(requete) || (api && !type_json(requete.entete("Content-Type")))))
    throw ReponseImmediate(reponse_texte(http::status::forbidden, "Requête refusée / Request refused"));
  // A relayed request comes from another member, not from a device of this PC, so it is not
  // recorded as seen.
  if (api && !requete.relais)
    sessions_.vu(requete.client, requete.appareil, requete.ip, page_appelante(requete));
  const Gestionnaire* handler = routeur_.trouver(requete.brute.method(), requete.chemin, requete.variables);
  if (handler) co_return co_await _traiter(requete, *handler, nouveau, requete.client);
  if (requete.brute.method() == http::verb::get)
    if (auto fichier = statique(requete)) {
      // The reply is captured in the closure, which must live until the `co_await` below has
      // ended; hence a named local.
      const Gestionnaire servir = [r = *fichier](Requete&) -> asio::awaitable<Reponse> { co_return r; };
      co_return co_await _traiter(requete, servir, nouveau, requete.client);
    }
  throw ErreurHttp(http::status::not_found);
}

asio::awaitable<Reponse> Application::traiter(Requete& requete) {
  Reponse reponse;
  // Carried out of the handler because `co_await` is not allowed inside a catch block.
  std::optional<std::chrono::steady_clock::time_point> pas_avant;
  try {
    Reponse calculee = co_await acheminer(requete);
    reponse = std::move(calculee);
  } catch (const RelaisRefuse& r) {
    reponse = r.reponse;
    pas_avant = r.pas_avant;
  } catch (const ReponseImmediate& r) {
    reponse = r.reponse;
  } catch (const ErreurHttp& e) {
    // An error without text of its own is sent with the standard phrase of its status, such as
    // "Not Found" for 404.
    reponse = reponse_texte(e.statut, *e.what() ? e.what() : std::string(http::obsolete_reason(e.statut)));
  }
  if (pas_avant) {
    // Wrong signatures on relayed routes are throttled per address as on the group routes.
    asio::steady_timer attente(co_await asio::this_coro::executor, *pas_avant);
    boost::system::error_code ec;
    // A cancelled wait ends up in `ec` instead of throwing, so the reply still goes out; a time
    // already past ends the wait at once.
    co_await attente.async_wait(asio::redirect_error(asio::use_awaitable, ec));
  }
  sans_cache(requete, reponse);
  cadres_maison(reponse);
  // Another member takes our answer only signed by us: whoever sits on the path cannot acknowledge a
  // result we never wrote.
  if (!requete.entete(qw::groupe::H_RELAIS).empty() || requete.chemin.starts_with("/groupe/"))
    groupe_.signer_reponse(requete, reponse);
  co_return reponse;
}

void Application::prevenir(const std::string& tag, const std::string& quoi, const std::string& client) {
  // With no client given, the notice carries an empty label.
  pages_.diffuser(notice(tag, quoi, client.empty() ? "" : etiquette_publique(cle_etiquettes_, client)));
}

asio::awaitable<Reponse> Application::ping(Requete&) {
  // The group's clock: pages of every member count down the same round.
  const double heure = groupe_.heure() * 1000.0;
  // Whole milliseconds, to the nearest: 12.3456 s is sent as 12346.
  co_return _json({{"ok", true},
                   {"evenement", acces_.nom_evenement()},
                   {"heure", static_cast<long long>(std::nearbyint(heure))}});
}

}  // namespace qw
