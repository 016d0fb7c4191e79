// Stands in for the companion's window in the tests: the headless companion, taking on its standard
// input the window's actions that have no command line of their own (pause, devices tab, pilot dialog,
// server group). Same command line as `qoviweb --sans-fenetre`; it stops at the end of its input.
// One order per line, fields separated by tabs; each answers one line on standard output, "ok ..." or
// "refus <message>":
//   pause <tag>...                                  pause these tournaments (none: resume all)
//   texte <titre> <texte>                           send a typed text -> ok <address>
//   document <chemin>                               send that file -> ok <address>
//   album <dossier> <cache> <duree> <legende 0|1>   -> ok <address>
//   afficher <url>                                  send that page to every device seen
//   regler <json>                                   send those local settings to every device seen
//   creer <nom> <code> <membre>                     create a server group
//   rejoindre <adresse> <code> <membre>             join the group of the member at that address
//   modifier <nom> <code> <membre>                  -> ok <members the change did not reach, JSON>
//   quitter                                         leave the group
//   quitter_hors_ligne                              leave it as the window does with the server stopped:
//                                                   the departure goes at the program's next start
//   servir_copie                                    this folder copies a member's: serve it on its own
//   retirer <membre>... <code>                      remove those members, the others getting the new code
//                                                   -> ok <members the new code did not reach, JSON>
//   admettre <membre>                               admit the PC waiting to join through us (id, name or
//                                                   key fingerprint) -> ok <its name, JSON>
//   attribuer <tag> <membre>                        the arbiter settles a conflict: that tournament is
//                                                   that member's (id or name) -> ok <its name, JSON>
//   lever_garde <membre> <adresse>                  the arbiter ends the hold on that member (id or name)
//                                                   seen twice: it is the companion at that address
//                                                   -> ok <its name, JSON>
//   confirmer <empreinte>                           the group fingerprint read on a trusted PC: relays
//                                                   writes again when it is this PC's
//   attentes                                        -> ok <the PCs waiting, JSON: id, nom, adresse,
//   empreinte> nonces <nombre>                                 nonces kept per member (a smaller table than a
//   venue's) horloge <secondes>                              the group's clock that far ahead of this PC's
//   (or behind)
#include <pthread.h>
#include <signal.h>

#include <boost/asio/awaitable.hpp>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sans_fenetre/ligne_commande.h"
#include "outils/options_enfant.h"
#include "sans_fenetre/sans_fenetre.h"
#include "horloges.h"

namespace {

using Champs = std::vector<std::string>;
using qw::Json;
using Operation = std::function<boost::asio::awaitable<Json>()>;

Champs champs(const std::string& ligne) {
  Champs liste;
  std::stringstream flux(ligne);
  for (std::string champ; std::getline(flux, champ, '\t');) liste.push_back(champ);
  return liste;
}

// Fields after the order's name; pause takes any number.
const std::map<std::string, std::size_t> ARITES = {
    {"texte", 2},       {"document", 1},     {"album", 4},
    {"afficher", 1},    {"regler", 1},       {"creer", 3},
    {"rejoindre", 3},   {"modifier", 3},     {"quitter", 0},
    {"retirer", 2},     {"horloge", 1},      {"admettre", 1},
    {"attentes", 0},    {"ecarter", 1},      {"etat", 0},
    {"nonces", 1},      {"confirmer", 1},    {"attribuer", 2},
    {"lever_garde", 2}, {"servir_copie", 0}, {"quitter_hors_ligne", 0},
};

std::vector<std::string> appareils_vus(const qw::Serveur& serveur) {
  std::vector<std::string> clients;
  for (const auto& a : serveur.sessions.appareils()) clients.push_back(a.at("id").get<std::string>());
  return clients;
}

// A group operation, run in the server's loop as the window runs it.
std::string en_groupe(qw::SansFenetre& compagnon, Operation operation) {
  const auto resultat = compagnon.groupe.executer(std::move(operation));
  return resultat.is_null() ? "ok" : "ok " + resultat.dump();
}

std::string ordre_groupe(qw::SansFenetre& compagnon, const Champs& c) {
  auto& groupe = compagnon.groupe;
  if (c[0] == "creer")
    return en_groupe(compagnon,
                     [&groupe, c, adresse = compagnon.adresse_groupe()]() -> boost::asio::awaitable<Json> {
                       co_await groupe.creer(c[1], c[2], c[3], adresse);
                       co_return Json();
                     });
  if (c[0] == "rejoindre")
    return en_groupe(compagnon, [&groupe, c]() -> boost::asio::awaitable<Json> {
      co_await groupe.rejoindre(c[1], c[2], c[3]);
      co_return Json();
    });
  if (c[0] == "modifier")
    return en_groupe(compagnon, [&groupe, c]() -> boost::asio::awaitable<Json> {
      co_return Json(co_await groupe.modifier(c[1], c[2], c[3]));
    });
  if (c[0] == "retirer")
    return en_groupe(compagnon, [&groupe, c]() -> boost::asio::awaitable<Json> {
      co_return Json(co_await groupe.retirer(Champs(c.begin() + 1, c.end() - 1), c.back()));
    });
  if (c[0] == "admettre")
    return en_groupe(
        compagnon, [&groupe, c]() -> boost::asio::awaitable<Json> { co_return Json(groupe.admettre(c[1])); });
  if (c[0] == "ecarter")
    return en_groupe(
        compagnon, [&groupe, c]() -> boost::asio::awaitable<Json> { co_return Json(groupe.ecarter(c[1])); });
  if (c[0] == "attribuer")
    return en_groupe(compagnon, [&groupe, c]() -> boost::asio::awaitable<Json> {
      co_return Json(groupe.attribuer(c[1], c[2]));
    });
  if (c[0] == "lever_garde")
    return en_groupe(compagnon, [&groupe, c]() -> boost::asio::awaitable<Json> {
      co_return Json(co_await groupe.lever_garde(c[1], c[2]));
    });
  if (c[0] == "confirmer")
    return en_groupe(compagnon, [&groupe, c]() -> boost::asio::awaitable<Json> {
      groupe.confirmer_groupe(c[1]);
      co_return Json();
    });
  if (c[0] == "quitter_hors_ligne") {
    groupe.quitter_hors_ligne();
    return "ok";
  }
  if (c[0] == "servir_copie")
    return en_groupe(compagnon, [&groupe]() -> boost::asio::awaitable<Json> {
      co_await groupe.servir_copie();
      co_return Json();
    });
  if (c[0] == "attentes")
    return en_groupe(compagnon, [&groupe]() -> boost::asio::awaitable<Json> {
      co_return groupe.instantane()["attentes"];
    });
  if (c[0] == "etat")
    return en_groupe(compagnon,
                     [&groupe]() -> boost::asio::awaitable<Json> { co_return groupe.instantane(); });
  if (c[0] == "nonces") {
    const auto nombre = static_cast<std::size_t>(std::stoul(c[1]));
    return en_groupe(compagnon, [&groupe, nombre]() -> boost::asio::awaitable<Json> {
      groupe.nonces_max = nombre;
      co_return Json();
    });
  }
  if (c[0] == "horloge") {
    // Set in the server's loop, the only thread that reads it here: a PC whose clock is off.
    const double avance = std::stod(c[1]);
    return en_groupe(compagnon, [&groupe, avance]() -> boost::asio::awaitable<Json> {
      groupe.horloge = [avance] { return qw::secondes_systeme() + avance; };
      co_return Json();
    });
  }
  return en_groupe(compagnon, [&groupe]() -> boost::asio::awaitable<Json> {
    co_await groupe.quitter();
    co_return Json();
  });
}

std::string executer(qw::SansFenetre& compagnon, const Champs& c) {
  auto& serveur = compagnon.serveur;
  const auto& ordre = c.at(0);
  if (ordre == "pause") {
    serveur.acces.definir_pauses(qw::EnsembleTags(c.begin() + 1, c.end()));
    return "ok";
  }
  const auto arite = ARITES.find(ordre);
  if (arite == ARITES.end()) throw std::runtime_error("ordre inconnu : " + ordre);
  const bool plusieurs = ordre == "retirer" && c.size() > arite->second + 1;
  if (c.size() != arite->second + 1 && !plusieurs)
    throw std::runtime_error("nombre de champs incorrect pour " + ordre);
  if (ordre == "texte") return "ok " + serveur.envoyer_texte(c[1], c[2]).first;
  if (ordre == "document") return "ok " + serveur.envoyer_document(c[1]).first;
  if (ordre == "album")
    return "ok " + serveur.envoyer_album(c[1], c[2], std::stod(c[3]), false, c[4] == "1").first;
  if (ordre == "afficher") {
    serveur.afficher(appareils_vus(serveur), c[1], "essai");
    return "ok";
  }
  if (ordre == "regler") {
    serveur.regler(appareils_vus(serveur), nlohmann::ordered_json::parse(c[1]));
    return "ok";
  }
  return ordre_groupe(compagnon, c);
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  const auto options = qw::lire_ligne_commande(argc, argv);
  if (!options) {
    std::cerr << qw::USAGE << std::endl;
    return 2;
  }
  // The test may close its end of a pipe first.
  sigset_t ignores;
  sigemptyset(&ignores);
  sigaddset(&ignores, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &ignores, nullptr);
  try {
    qw::SansFenetre compagnon(*options);
    for (std::string ligne; std::getline(std::cin, ligne);) {
      if (ligne.empty()) continue;
      try {
        std::cout << executer(compagnon, champs(ligne)) << std::endl;
      } catch (const std::exception& e) {
        std::cout << "refus " << e.what() << std::endl;
      }
    }
    compagnon.arreter();
  } catch (const std::exception& e) {
    std::cerr << "qoviweb : " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
