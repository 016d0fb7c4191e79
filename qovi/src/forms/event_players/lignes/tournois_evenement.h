// All the tournaments of an event for the span of one operation: an open tournament through its
// page, any other opened here without entering the program, and closed again at the end.
#pragma once

#include <memory>
#include <vector>

#include "event_players/vue/principale.h"

namespace qovi::forms::event_players {

class TournoisEvenement {
 public:
  TournoisEvenement(Principale& frame, common3::Evenement ev, bool avec_registre = false);
  ~TournoisEvenement();
  TournoisEvenement(const TournoisEvenement&) = delete;
  TournoisEvenement& operator=(const TournoisEvenement&) = delete;

  // The open tournament of each readable file, in the event's order, the waiting-list file last
  // when asked; empty, after an error box, when nothing can be read.
  std::vector<db::Tournoi*> entrer();
  // Closes what `entrer` opened; an error of the closing reaches the caller.
  void fermer();

  Principale& frame;
  common3::Evenement ev;
  bool avec_registre;
  // The tournaments opened here, in opening order.
  std::vector<std::unique_ptr<db::Tournoi>> lus;
};

}  // namespace qovi::forms::event_players
