// The companion serving one event without its window: the headless program runs it until it is told to
// stop, and the tests' stand-in for the window drives it through the same objects.
#pragma once

#include <string>
#include <thread>

#include "acces/acces.h"
#include "groupe/groupe.h"
#include "sans_fenetre/ligne_commande.h"
#include "serveur/serveur.h"
#include "sessions.h"

namespace qw {

class SansFenetre {
 public:
  // Logs to standard error, loads the event with its group state and the referee devices of the last
  // run, and starts the server on the port of the command line or of the settings. Raises when the
  // event cannot be loaded or the port cannot be opened.
  explicit SansFenetre(LigneCommande options);
  // Stops the server, then closes the event's tournaments within DELAI_FERMETURE: false when a
  // tournament's file holds the access thread (a hung network folder), whose connections stay open.
  bool arreter();
  static constexpr double DELAI_FERMETURE = 5.0;
  // This PC's "host:port" as the other members of a group reach it.
  std::string adresse_groupe() const;
  // Reloads the event, as the window's "Recharger l'événement" does, each time its file changes (a
  // tournament added at the desk), until `arreter`: nobody is there to press the button.
  void surveiller_evenement();

  const LigneCommande options;
  Acces acces;
  Sessions sessions;
  groupe::Groupe groupe;
  Serveur serveur;

 private:
  void recharger();
  std::jthread surveillance_;
};

}  // namespace qw
