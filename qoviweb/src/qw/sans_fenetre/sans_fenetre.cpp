/*
 * Runs the companion without a window. The constructor subscribes to the journal, loads the event
 * into the access object and the group, restores the referee sessions and only then starts the
 * server, so no request arrives before the event is in place. An optional thread polls the event
 * file and repeats that load when it changes. Stopping ends the polling thread first, then the
 * server, then closes the tournaments.
 */
#include "sans_fenetre/sans_fenetre.h"

#include <pthread.h>

#include <chrono>
#include <iostream>
#include <stdexcept>

#include "config.h"
#include "groupe/reseau/adresses_locales.h"
#include "journal.h"
#include "serveur/demarrage.h"

namespace qw {

SansFenetre::SansFenetre(LigneCommande options_)
    : options(std::move(options_)), groupe(acces), serveur(acces, sessions, groupe) {
  journal.abonner([](const std::string&, const std::string& ligne) { std::cerr << ligne << std::endl; });
  const auto [reglages, message] = config::lire();
  if (!message.empty()) std::cerr << "qoviweb : " << message << std::endl;

  groupe.periode = options.periode;
  sessions.vider();
  const auto evenement = acces.charger(options.evenement);
  groupe.charger_evenement(evenement);
  if (const int n = sessions.reprendre(options.evenement, evenement.groupe_mot_de_passe); n > 0)
    journal.info(std::to_string(n) + " appareil(s) arbitre retrouvé(s)");

  // The command line wins: with 8080 there and 9000 in the settings, 8080 is opened.
  const int port = options.port.value_or(static_cast<int>(reglages.port));
  try {
    serveur.demarrer(port, reglages.websocket != 0, static_cast<double>(reglages.surveillance),
                     reglages.libelles_onglets != 0,
                     ReglagesCache{reglages.boost_pointage != 0, reglages.boost_rondes != 0,
                                   static_cast<double>(reglages.boost_delai)});
  } catch (const boost::system::system_error& e) {
    throw std::runtime_error(echec_demarrage(e, port, "option --port, par exemple --port 8080"));
  }
  std::cerr << "qoviweb : serveur à l'écoute sur le port " << serveur.port().value_or(0) << std::endl;
}

bool SansFenetre::arreter() {
  // The thread reloads through the same objects, so it must have ended before they are stopped; it
  // is not joinable when `surveiller_evenement` was never called.
  if (surveillance_.joinable()) {
    surveillance_.request_stop();
    surveillance_.join();
  }
  serveur.arreter();
  return acces.fermer(DELAI_FERMETURE);
}

std::string SansFenetre::adresse_groupe() const {
  const auto hote = options.adresse.empty() ? qw::groupe::adresses_locales().front() : options.adresse;
  return hote + ":" + std::to_string(serveur.port().value_or(0));
}

void SansFenetre::recharger() {
  journal.info("Rechargement de l'événement " + options.evenement + " (fichier modifié)");
  sessions.vider();
  const auto evenement = acces.charger(options.evenement);
  groupe.charger_evenement(evenement);
  // Comes after the load because it needs the group password of the event just read.
  sessions.reprendre(options.evenement, evenement.groupe_mot_de_passe);
}

void SansFenetre::surveiller_evenement() {
  surveillance_ = std::jthread([this](std::stop_token arret) {
    pthread_setname_np(pthread_self(), "evenement");
    // Signature of the file whose load failed last. While the file keeps it the loop passes over
    // it, so one bad save gives one journal line, not one each second.
    std::optional<common3::Signature> echouee;
    while (!arret.stop_requested()) {
      // A stop request does not cut this sleep short: `arreter` can wait about a second here.
      std::this_thread::sleep_for(std::chrono::seconds(1));
      if (!acces.evenement_modifie()) continue;
      const auto maintenant = common3::signature(options.evenement);
      if (!maintenant || maintenant == echouee) continue;
      try {
        recharger();
      } catch (const std::exception& e) {
        // A file caught half written is read again at its next change; the event served stays.
        echouee = maintenant;
        journal.erreur("Chargement de " + options.evenement + " impossible : " + e.what());
      }
    }
  });
}

}  // namespace qw
