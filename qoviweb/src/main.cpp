// The web companion. Without a window it serves one event until SIGINT or SIGTERM, and takes the
// window's group commands on its standard input, one per line, fields separated by tabs:
// "creer nom code membre", "rejoindre adresse code membre", "modifier nom code membre", "quitter".
#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "acces/acces.h"
#include "config.h"
#include "groupe/groupe.h"
#include "groupe/reseau/adresses_locales.h"
#include "journal.h"
#include "outils/options_enfant.h"
#include "serveur/serveur.h"
#include "sessions.h"

namespace {

struct Options {
  std::string evenement;
  std::optional<int> port;
  std::string adresse;  // this PC's address for the group, instead of its interfaces' first
  double periode = qw::groupe::PERIODE;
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
    } else if (arg == "--adresse" && i + 1 < argc) {
      options.adresse = argv[++i];
      if (!qw::groupe::adresse_valide(options.adresse + ":1")) return std::nullopt;
    } else if (arg == "--periode" && i + 1 < argc) {
      try {
        options.periode = std::stod(argv[++i]);
      } catch (const std::exception&) {
        return std::nullopt;
      }
      if (!(options.periode > 0 && options.periode <= 3600)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!sans_fenetre || options.evenement.empty()) return std::nullopt;
  return options;
}

std::vector<std::string> champs(const std::string& ligne) {
  std::vector<std::string> r;
  std::istringstream flux(ligne);
  for (std::string champ; std::getline(flux, champ, '\t');) r.push_back(champ);
  return r;
}

// One group command of the window, run in the server's loop; its outcome goes to standard error.
void commande_groupe(qw::groupe::Groupe& groupe, const Options& options, const qw::Serveur& serveur,
                     const std::string& ligne) {
  using Json = qw::Json;
  const auto c = champs(ligne);
  if (c.empty()) return;
  std::function<boost::asio::awaitable<Json>()> coro;
  if (c[0] == "creer" && c.size() == 4) {
    const auto hote = options.adresse.empty() ? qw::groupe::adresses_locales().front() : options.adresse;
    const auto adresse = hote + ":" + std::to_string(serveur.port().value_or(0));
    coro = [&groupe, c, adresse]() -> boost::asio::awaitable<Json> {
      co_await groupe.creer(c[1], c[2], c[3], adresse);
      co_return Json();
    };
  } else if (c[0] == "rejoindre" && c.size() == 4) {
    coro = [&groupe, c]() -> boost::asio::awaitable<Json> {
      co_await groupe.rejoindre(c[1], c[2], c[3]);
      co_return Json();
    };
  } else if (c[0] == "modifier" && c.size() == 4) {
    coro = [&groupe, c]() -> boost::asio::awaitable<Json> {
      co_return Json(co_await groupe.modifier(c[1], c[2], c[3]));
    };
  } else if (c[0] == "quitter" && c.size() == 1) {
    coro = [&groupe]() -> boost::asio::awaitable<Json> {
      co_await groupe.quitter();
      co_return Json();
    };
  } else {
    std::cerr << "qoviweb : groupe : commande inconnue" << std::endl;
    return;
  }
  try {
    const auto resultat = groupe.executer(coro);
    std::cerr << "qoviweb : groupe : " << c[0] << " fait" << (resultat.is_null() ? "" : " " + resultat.dump())
              << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "qoviweb : groupe : " << c[0] << " refusé : " << e.what() << std::endl;
  }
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
  groupe.periode = options.periode;
  sessions.vider();
  const auto evenement = acces.charger(options.evenement);
  groupe.charger_evenement(evenement);
  if (const int n = sessions.reprendre(options.evenement, evenement.groupe_mot_de_passe); n > 0)
    qw::journal.info(std::to_string(n) + " appareil(s) arbitre retrouvé(s)");

  qw::Serveur serveur(acces, sessions, groupe);
  serveur.demarrer(options.port.value_or(static_cast<int>(reglages.port)), reglages.websocket != 0,
                   static_cast<double>(reglages.surveillance), reglages.libelles_onglets != 0,
                   qw::ReglagesCache{reglages.boost_pointage != 0, reglages.boost_rondes != 0,
                                     static_cast<double>(reglages.boost_delai)});
  std::cerr << "qoviweb : serveur à l'écoute sur le port " << serveur.port().value_or(0) << std::endl;

  // The reader may block on its input for ever: it is left behind at the end, and touches nothing
  // once the end is marked.
  struct Lecture {
    std::mutex verrou;
    bool fini = false;
  };
  auto lecture = std::make_shared<Lecture>();
  std::thread([lecture, &groupe, &options, &serveur] {
    for (std::string ligne; std::getline(std::cin, ligne);) {
      std::lock_guard verrou(lecture->verrou);
      if (lecture->fini) return;
      commande_groupe(groupe, options, serveur, ligne);
    }
  }).detach();

  int signal = 0;
  sigwait(&arret, &signal);
  std::cerr << "qoviweb : arrêt (" << strsignal(signal) << ")" << std::endl;
  serveur.arreter();
  {
    std::lock_guard verrou(lecture->verrou);
    lecture->fini = true;
  }
  acces.fermer();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  const auto options = lire_options(argc, argv);
  if (!options) {
    std::cerr << "usage : qoviweb --sans-fenetre --evenement <événement.xni> [--port N] [--adresse IP]"
                 " [--periode secondes]\n"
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
