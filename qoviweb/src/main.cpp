// The web companion. Without a window it serves one event until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "acces/acces.h"
#include "config.h"
#include "groupe/groupe.h"
#include "journal.h"
#include "outils/options_enfant.h"
#include "serveur/serveur.h"
#include "sessions.h"

namespace {

struct Options {
  std::string evenement;
  std::optional<int> port;
};

std::optional<Options> lire_options(int argc, char** argv) {
  Options options;
  bool sans_fenetre = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sans-fenetre") {
      sans_fenetre = true;
    } else if (arg == "--evenement" && i + 1 < argc) {
      options.evenement = argv[++i];
    } else if (arg == "--port" && i + 1 < argc) {
      try {
        options.port = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        return std::nullopt;
      }
      if (*options.port < 0 || *options.port > 65535) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!sans_fenetre || options.evenement.empty()) return std::nullopt;
  return options;
}

int servir(const Options& options) {
  // Every thread started from here leaves the stop signals to the main thread.
  sigset_t arret;
  sigemptyset(&arret);
  sigaddset(&arret, SIGINT);
  sigaddset(&arret, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &arret, nullptr);

  qw::journal.abonner([](const std::string&, const std::string& ligne) { std::cerr << ligne << std::endl; });
  const auto [reglages, message] = qw::config::lire();
  if (!message.empty()) std::cerr << "qoviweb : " << message << std::endl;

  qw::Acces acces;
  qw::Sessions sessions;
  qw::groupe::Groupe groupe(acces);
  sessions.vider();
  const auto evenement = acces.charger(options.evenement);
  if (const int n = sessions.reprendre(options.evenement, evenement.groupe_mot_de_passe); n > 0)
    qw::journal.info(std::to_string(n) + " appareil(s) arbitre retrouvé(s)");

  qw::Serveur serveur(acces, sessions, groupe);
  serveur.demarrer(options.port.value_or(static_cast<int>(reglages.port)), reglages.websocket != 0,
                   static_cast<double>(reglages.surveillance), reglages.libelles_onglets != 0,
                   qw::ReglagesCache{reglages.boost_pointage != 0, reglages.boost_rondes != 0,
                                     static_cast<double>(reglages.boost_delai)});
  std::cerr << "qoviweb : serveur à l'écoute sur le port " << serveur.port().value_or(0) << std::endl;

  int signal = 0;
  sigwait(&arret, &signal);
  std::cerr << "qoviweb : arrêt (" << strsignal(signal) << ")" << std::endl;
  serveur.arreter();
  acces.fermer();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  const auto options = lire_options(argc, argv);
  if (!options) {
    std::cerr << "usage : qoviweb --sans-fenetre --evenement <événement.xni> [--port N]\n"
                 "qoviweb : la fenêtre n'est pas encore disponible"
              << std::endl;
    return 2;
  }
  try {
    return servir(*options);
  } catch (const std::exception& e) {
    std::cerr << "qoviweb : " << e.what() << std::endl;
    return 1;
  }
}
