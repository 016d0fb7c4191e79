// The companion's server driven from standard input, for the browser tests: it stands in for the
// window's pause, devices-tab and pilot-dialog actions, which have no command line of their own.
// One order per line, fields separated by tabs; each order answers one line on standard output.
//   pause <tag>...        pause these tournaments (none: resume all)
//   texte <titre> <texte> send a typed text        -> ok <address>
//   album <dossier> <cache> <duree> <legende 0|1>  -> ok <address>
//   afficher <url>        send that page to every device seen
//   regler <json>         send those local settings to every device seen
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "acces/acces.h"
#include "groupe/groupe.h"
#include "journal.h"
#include "outils/options_enfant.h"
#include "serveur/serveur.h"
#include "sessions.h"

namespace {

std::vector<std::string> champs(const std::string& ligne) {
  std::vector<std::string> liste;
  std::stringstream flux(ligne);
  std::string champ;
  while (std::getline(flux, champ, '\t')) liste.push_back(champ);
  return liste;
}

std::vector<std::string> appareils_vus(const qw::Serveur& serveur) {
  std::vector<std::string> clients;
  for (const auto& a : serveur.sessions.appareils()) clients.push_back(a.at("id").get<std::string>());
  return clients;
}

std::string executer(qw::Serveur& serveur, const std::vector<std::string>& c) {
  const auto& ordre = c.at(0);
  if (ordre == "pause") {
    serveur.acces.definir_pauses(qw::EnsembleTags(c.begin() + 1, c.end()));
    return "ok";
  }
  if (ordre == "texte") return "ok " + serveur.envoyer_texte(c.at(1), c.at(2)).first;
  if (ordre == "album")
    return "ok " + serveur.envoyer_album(c.at(1), c.at(2), std::stod(c.at(3)), false, c.at(4) == "1").first;
  if (ordre == "afficher") {
    serveur.afficher(appareils_vus(serveur), c.at(1), "essai");
    return "ok";
  }
  if (ordre == "regler") {
    serveur.regler(appareils_vus(serveur), nlohmann::ordered_json::parse(c.at(1)));
    return "ok";
  }
  return "inconnu";
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  if (argc != 2) {
    std::cerr << "usage : qoviweb_pilote_essai <événement.xni>" << std::endl;
    return 2;
  }
  sigset_t arret;
  sigemptyset(&arret);
  sigaddset(&arret, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &arret, nullptr);
  qw::journal.abonner([](const std::string&, const std::string& ligne) { std::cerr << ligne << std::endl; });
  try {
    qw::Acces acces;
    qw::Sessions sessions;
    qw::groupe::Groupe groupe(acces);
    sessions.vider();
    acces.charger(argv[1]);
    qw::Serveur serveur(acces, sessions, groupe);
    serveur.demarrer(0, true);
    std::cerr << "qoviweb : serveur à l'écoute sur le port " << serveur.port().value_or(0) << std::endl;
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
      if (ligne.empty()) continue;
      try {
        std::cout << executer(serveur, champs(ligne)) << std::endl;
      } catch (const std::exception& e) {
        std::cout << "erreur " << e.what() << std::endl;
      }
    }
    serveur.arreter();
    acces.fermer();
  } catch (const std::exception& e) {
    std::cerr << "qoviweb : " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
