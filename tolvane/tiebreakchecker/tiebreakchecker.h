#pragma once
// The tie-break checker: points, ranks and FIDE tie-break values of every player after a round, computed
// by the engine's standings builder.
//   tolvane -i FILE -b utf-8 -n ROUND -t PTS CODES...
// Result: chessfile->result["competitors"], one {"cid", "rank", "tiebreakScore"} per player in standings
// order, the score list holding one value per code after -t.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commun/verificateur.h"
#include "tournament.h"

namespace tolvane {

class tiebreakchecker : public Verificateur {
 public:
  using Verificateur::Verificateur;

  void read_command_line();
  void prepare_tournament();
  void do_checker();

 private:
  std::optional<matchloom::TournamentState> etat_;
  std::vector<std::unique_ptr<matchloom::TieBreaker>> departages_;
};

// A whole run, with the steps, codes and messages of the standings computation.
std::unique_ptr<tiebreakchecker> calculer_departages(std::vector<std::string> argv, std::ostream& sortie);

}  // namespace tolvane
