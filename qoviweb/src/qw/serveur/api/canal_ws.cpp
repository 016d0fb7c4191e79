// The "/ws" channel of an application run: connection, deliveries, withdrawals, referees' warnings and
// shutdown.
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <set>

#include "acces/acces.h"
#include "groupe/groupe.h"
#include "serveur/api/application.h"
#include "serveur/api/identite.h"
#include "sessions.h"

namespace qw {

bool Application::est_websocket(const Requete& requete) const {
  return requete.brute.method() == http::verb::get && requete.chemin == "/ws" && requete.mise_a_niveau;
}

// A handshake does not pass through `acheminer`, so the caller is identified here, which
// `ws_pages` and the deliveries rely on. An empty result accepts it.
std::optional<Reponse> Application::refus_ws(Requete& requete) {
  try {
    identifier(requete, groupe_, cle_etiquettes_);
  } catch (const ReponseImmediate& r) {
    return r.reponse;
  }
  if (!origine_acceptee(requete))
    return reponse_texte(http::status::forbidden, "Requête refusée / Request refused");
  return std::nullopt;
}

asio::awaitable<void> Application::ws_pages(Requete& requete, std::shared_ptr<PageWs> page) {
  // Registered before its first delivery is read, so a `pousser` that comes later finds the page.
  pages_.ajouter(page);
  if (auto livraison = sessions_.a_livrer(requete.client); !livraison.empty())
    pages_.envoyer(page, livraison);
  co_await page->lire();
}

void Application::pousser(const std::vector<std::string>& clients) {
  if (!reglages_.websocket) return;
  // The set drops duplicates: {a, a, b} gives two deliveries.
  for (const auto& client : std::set(clients.begin(), clients.end())) {
    const auto ouvertes = pages_.du_client(client);
    // A device with no open page gets its delivery at its next connection or configuration read,
    // which ask for it as well.
    if (ouvertes.empty()) continue;
    const auto livraison = sessions_.a_livrer(client);
    if (livraison.empty()) continue;
    for (const auto& page : ouvertes) pages_.envoyer(page, livraison);
  }
}

// The list is taken by value because the coroutine can outlive the caller's own.
asio::awaitable<void> Application::deconnecter(std::vector<std::string> clients) {
  for (const auto& client : std::set(clients.begin(), clients.end())) {
    if (!sessions_.est_arbitre(client)) continue;
    // Read while the device is still a referee, for the message to the group after its session is
    // closed.
    auto empreintes = sessions_.empreintes_de(client);
    sessions_.deconnecter(client);
    co_await groupe_.diffuser_arbitre(client, false, std::move(empreintes));
    for (const auto& page : pages_.du_client(client))
      pages_.envoyer(page, json{{"maj", ""}, {"quoi", "arbitre"}});
  }
}

void Application::avertir_arbitres(const std::string& tag, const std::string& avertissement,
                                   const std::string& auteur) {
  const json message{{"maj", tag}, {"quoi", "journal"}, {"avertissement", avertissement}};
  // Works on a copy of the list of pages and skips the author's.
  for (const auto& page : pages_.copie())
    if (page->client() != auteur && sessions_.est_arbitre(page->client())) pages_.envoyer(page, message);
}

asio::awaitable<void> Application::fermer_ws() {
  for (const auto& page : pages_.copie()) page->fermer(WS_DEPART, "arret du serveur");
  asio::steady_timer attente(boucle_->contexte());
  // Waits for the pages to leave for at most about two seconds, 40 turns of 50 ms; one that stays
  // open does not hold up the shutdown longer.
  for (int i = 0; i < 40 && !pages_.vide(); ++i) {
    attente.expires_after(std::chrono::milliseconds(50));
    co_await attente.async_wait(asio::use_awaitable);
  }
}

}  // namespace qw
