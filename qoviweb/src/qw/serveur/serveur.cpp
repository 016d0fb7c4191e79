/*
 * Runs the server on a thread of its own and lets the window's thread drive it. demarrer waits on
 * a promise until the thread serves or fails; arreter stops the loop, waits for the end, then
 * joins or detaches the thread. What both sides touch during a run sits in one Etat held through
 * shared_ptr, so either side may leave first. Orders for devices are first recorded in sessions,
 * then _dans_boucle posts a function to the loop to deliver them.
 */
#include "serveur/serveur.h"

#include <pthread.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fmt/format.h>
#include <future>
#include <stdexcept>

#include "acces/acces.h"
#include "acces/cache/cache_reponses.h"
#include "config.h"
#include "groupe/groupe.h"
#include "horloges.h"
#include "journal.h"
#include "reference/qovidata.h"
#include "serveur/api/application.h"
#include "serveur/http/ecoute.h"
#include "sessions.h"

namespace qw {
namespace asio = boost::asio;

// What the window's thread and the server thread share during one run.
struct Etat {
  std::mutex verrou;
  Boucle boucle;  // set once listening
  // Points to a local of the server thread; null before listening and again before that local is
  // destroyed. Read it under `verrou`, on the loop.
  Application* application = nullptr;
  std::vector<std::shared_ptr<Tache>> taches;
  std::optional<int> port;
  // When the unanswered heartbeat was posted; NaN when none is being measured.
  std::atomic<double> envoi{NAN};
  std::atomic<double> battement{0.0};
  std::atomic<bool> termine{false};
  std::atomic<bool> abandonne{false};  // the start stopped waiting: the thread ends instead of serving
  std::condition_variable fin;
};

Serveur::Serveur(Acces& a, Sessions& s, qw::groupe::Groupe& g) : acces(a), sessions(s), groupe(g) {
  // Detached so that a slow disk does not hold up the window. The function is static and touches
  // no member, so it may outlive this object.
  std::thread(_nettoyer_albums).detach();
}

Serveur::~Serveur() { arreter(); }

void Serveur::demarrer(int port_demande, bool ws, double surveillance, bool libelles_onglets,
                       std::optional<ReglagesCache> boost) {
  if (actif()) return;
  websocket = ws;
  auto etat = std::make_shared<Etat>();
  std::promise<void> pret;
  auto attendu = pret.get_future();
  const Reglages reglages{ws, surveillance, libelles_onglets};
  // The thread gets its own copy of `etat`: after a detach it still has valid state to write to.
  _thread.emplace([this, etat, reglages, boost, port_demande, pret = std::move(pret)]() mutable {
    pthread_setname_np(pthread_self(), "serveur");
    bool annonce = false;
    auto boucle = std::make_shared<BoucleServeur>();
    try {
      asio::thread_pool travailleurs(2);
      std::shared_ptr<Boost> cache;
      if (boost) cache = creer_cache(acces, boost->delai, boucle, travailleurs);
      Application app(boucle, travailleurs, acces, sessions, groupe, reglages, &documents, &albums, cache);
      std::optional<Ecoute> ecoute;
      try {
        ecoute.emplace(boucle->contexte(), app, static_cast<unsigned short>(port_demande));
        app.demarrer_taches();
        ecoute->demarrer();
        {
          std::lock_guard verrou(etat->verrou);
          etat->boucle = boucle;
          etat->application = &app;
          etat->taches = app.taches();
          etat->port = ecoute->port();
        }
        etat->battement = secondes_monotones();
        etat->envoi = NAN;
        // demarrer has already given up and left. The throw comes before the group starts and
        // takes the same closing path as a failed start.
        if (etat->abandonne) throw std::runtime_error("démarrage abandonné");
        annonce = true;
        groupe.demarrer(boucle, ecoute->port());
        {
          std::lock_guard verrou(etat->verrou);
          etat->taches.push_back(groupe._tache);
        }
        pret.set_value();
        boucle->contexte().run();
        // A stopped context returns from run() at once; without the restart the closing coroutine
        // below would not be executed.
        boucle->contexte().restart();
        ecoute->fermer();
        app.annuler_taches();
        // Closing needs a live loop, so it runs as a coroutine in a second run(), and its
        // completion, even by an exception, stops that run.
        asio::co_spawn(
            boucle->contexte(),
            [&app, this]() -> asio::awaitable<void> {
              co_await groupe.arreter();
              co_await app.fermer_ws();
              // One more turn of the loop, so that handlers queued by the two closings can run
              // before the stop.
              co_await asio::post(asio::use_awaitable);
            },
            [&](std::exception_ptr) { boucle->contexte().stop(); });
        boucle->contexte().run();
      } catch (...) {
        // Before `annonce` the starter is still waiting and receives the exception; afterwards the
        // promise must not be set again.
        if (!annonce) {
          pret.set_exception(std::current_exception());
          annonce = true;
        }
      }
      {
        // `app` dies at the end of this block. An order that runs later finds null and does
        // nothing.
        std::lock_guard verrou(etat->verrou);
        etat->application = nullptr;
      }
      travailleurs.join();
      app.oublier_pages();
      boucle->fermer();
    } catch (...) {
      if (!annonce) pret.set_exception(std::current_exception());
    }
    // Set under the lock: otherwise arreter could test `termine`, miss the notification and sleep
    // for its full delay.
    std::lock_guard verrou(etat->verrou);
    etat->termine = true;
    etat->fin.notify_all();
  });
  if (attente_demarrage > 0 &&
      attendu.wait_for(std::chrono::duration<double>(attente_demarrage)) == std::future_status::timeout) {
    etat->abandonne = true;
    _thread->detach();
    _thread.reset();
    throw DemarrageTropLong(fmt::format("le serveur n'a pas démarré en {:g} s", attente_demarrage));
  }
  try {
    attendu.get();
  } catch (...) {
    // The promise has failed, so the thread is on its way out; joining first lets the caller start
    // again with nothing left running.
    _thread->join();
    _thread.reset();
    throw;
  }
  etat_ = etat;
}

void Serveur::arreter() {
  if (!_thread) return;
  auto etat = etat_;
  if (etat && !etat->termine) {
    Boucle boucle;
    {
      std::lock_guard verrou(etat->verrou);
      boucle = etat->boucle;
    }
    if (boucle) boucle->poster([b = boucle.get()] { b->contexte().stop(); });
    std::unique_lock verrou(etat->verrou);
    // The wait releases `verrou`, which the thread needs in order to finish. After ten seconds the
    // stop goes on without it.
    etat->fin.wait_for(verrou, std::chrono::seconds(10), [&] { return etat->termine.load(); });
  }
  // Joined if it has ended; otherwise detached, since destroying a joinable std::thread terminates
  // the process.
  if (etat && etat->termine)
    _thread->join();
  else
    _thread->detach();
  _thread.reset();
  etat_.reset();
}

// True from the start until arreter, even if the thread has ended by itself: vivant tells the
// difference. demarrer does nothing while this is true.
bool Serveur::actif() const { return _thread.has_value(); }

bool Serveur::vivant() const { return _thread && etat_ && !etat_->termine; }

std::optional<int> Serveur::port() const {
  if (!etat_) return std::nullopt;
  std::lock_guard verrou(etat_->verrou);
  return etat_->port;
}

// Seconds the loop has left a heartbeat unanswered, 0 if it keeps up. Posted at 100 and still
// unanswered at 103, it gives 3; once `battement` is 100 or more, the next call posts a new one
// and gives 0.
double Serveur::pouls() {
  if (!etat_ || !vivant()) return 0.0;
  const double maintenant = secondes_monotones();
  const double envoi = etat_->envoi;
  if (!std::isnan(envoi) && etat_->battement < envoi) return maintenant - envoi;
  etat_->envoi = maintenant;
  Boucle boucle;
  {
    std::lock_guard verrou(etat_->verrou);
    boucle = etat_->boucle;
  }
  // Nothing was posted, so no answer will come; NaN keeps the next call from counting a delay.
  if (!boucle || !boucle->poster([etat = etat_] { etat->battement = secondes_monotones(); }))
    etat_->envoi = NAN;
  return 0.0;
}

std::vector<std::string> Serveur::taches_arretees() const {
  std::vector<std::string> noms;
  if (!etat_) return noms;
  std::lock_guard verrou(etat_->verrou);
  for (const auto& tache : etat_->taches)
    if (tache->etat == Tache::ERREUR) noms.push_back(tache->nom);
  return noms;
}

// True means that the loop accepted the order, not that it has been carried out. False leaves the
// work to the caller.
bool Serveur::_dans_boucle(Ordre ordre, std::vector<std::string> clients) {
  if (!etat_) return false;
  Boucle boucle;
  {
    std::lock_guard verrou(etat_->verrou);
    boucle = etat_->boucle;
  }
  if (!boucle) return false;
  return boucle->poster([etat = etat_, ordre, clients = std::move(clients)] {
    Application* app;
    {
      std::lock_guard verrou(etat->verrou);
      app = etat->application;
    }
    if (!app) return;
    if (ordre == Ordre::POUSSER)
      app->pousser(clients);
    else
      asio::co_spawn(app->executeur(), app->deconnecter(clients), [](std::exception_ptr) {});
  });
}

void Serveur::afficher(const std::vector<std::string>& clients, const std::string& url,
                       const std::string& libelle) {
  // Recorded first, because the push delivers what waits in sessions. With the server stopped the
  // push fails and the order simply stays there.
  for (const auto& client : clients) sessions.demander(client, url, libelle);
  _dans_boucle(Ordre::POUSSER, clients);
}

void Serveur::regler(const std::vector<std::string>& clients, const nlohmann::ordered_json& reglages) {
  for (const auto& client : clients) sessions.regler(client, reglages);
  _dans_boucle(Ordre::POUSSER, clients);
}

void Serveur::deconnecter_arbitres(const std::vector<std::string>& clients) {
  // The loop does the removal when it accepts the order, so that open pages can be told; without a
  // loop the rights are removed here.
  if (_dans_boucle(Ordre::DECONNECTER, clients)) return;
  for (const auto& client : clients) sessions.deconnecter(client);
}

std::pair<std::string, std::string> Serveur::_adresse_document(long n, const std::string& libelle,
                                                               bool defilement) {
  // Number 3 with scrolling gives "/document.html?id=3&defilement=1" and a label ending in "
  // (défilement)".
  return {fmt::format("/document.html?id={}{}", n, defilement ? "&defilement=1" : ""),
          libelle + (defilement ? " (défilement)" : "")};
}

std::pair<std::string, std::string> Serveur::envoyer_document(const std::filesystem::path& chemin,
                                                              bool defilement) {
  const long n = documents.ajouter(chemin);
  const auto mot = type_document(chemin.string()) == "text/html" ? "Page" : "Fichier";
  return _adresse_document(n, fmt::format("{} {}", mot, chemin.filename().string()), defilement);
}

std::pair<std::string, std::string> Serveur::envoyer_texte(const std::string& titre_brut,
                                                           const std::string& texte, bool defilement) {
  auto titre = sans_blancs(titre_brut);
  if (titre.empty()) titre = "Message";
  const long n = documents.garder(titre, page_texte(titre, texte), "text/html");
  return _adresse_document(n, "Texte « " + titre + " »", defilement);
}

std::pair<std::string, std::string> Serveur::envoyer_album(const std::filesystem::path& dossier,
                                                           const std::filesystem::path& cache, double duree,
                                                           bool aleatoire, bool legende) {
  // Counted before the album is created, so a folder without photos takes no number.
  const auto n_photos = photos(dossier).size();
  if (n_photos == 0) {
    std::string liste;
    for (const auto& e : EXTENSIONS) liste += (liste.empty() ? "" : ", ") + e;
    throw std::invalid_argument("Aucune photo dans ce dossier (" + liste + ") :\n" + dossier.string());
  }
  const long n = albums.ajouter(std::make_shared<Album>(dossier, cache));
  const auto album = albums.lire(n);
  // Whole seconds, cut and not rounded: 8.9 gives duree=8.
  auto adresse = fmt::format("/album.html?id={}&duree={}", n, static_cast<long long>(std::trunc(duree)));
  if (aleatoire) adresse += "&aleatoire=1";
  if (legende) adresse += "&legende=1";
  return {adresse,
          fmt::format("Album {} ({} photo{})", album ? album->nom : "", n_photos, n_photos >= 2 ? "s" : "")};
}

// Runs as a thread's whole body: an exception that escaped would end the process, so it is logged
// instead.
void Serveur::_nettoyer_albums() {
  try {
    const auto dossier = qovi::db::qovidata::dossier(config::QOVI_XNI);
    std::error_code ec;
    if (!std::filesystem::is_directory(dossier, ec)) return;
    if (const int n = nettoyer_secours(dossier); n > 0)
      journal.info(fmt::format("Albums photo : {} ancien(s) cache(s) d'aperçus effacé(s) dans {}", n,
                               dossier.string()));
  } catch (const std::exception& e) {
    journal.erreur(std::string("Albums photo : nettoyage des caches impossible : ") + e.what());
  }
}

}  // namespace qw
