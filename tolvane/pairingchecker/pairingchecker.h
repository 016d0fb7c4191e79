#pragma once
// The pairing checker: pairs the next round with the engine's pairers, or pairs a stored round again and
// tells whether the file holds the same pairing.
//   tolvane -p -i FILE -b utf-8 [-F TXT] [-o PAIRS] [-m SYSTEM]
//   tolvane -c -n ROUND -i FILE -b utf-8 [-F TXT] [-o PAIRS] [-m SYSTEM]
// The system is the one of -m ("berger" for a round robin), else the file's, else Dutch.
// Results, in pairing numbers, the bye as (n, 0): chessfile->result["pairs"] for -p, and for -c
// chessfile->result["roundpairing"] = [{"round", "current", "pairs", "conforme"}].
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commun/verificateur.h"
#include "tournament.h"

namespace tolvane {

class pairingchecker : public Verificateur {
 public:
  using Verificateur::Verificateur;

  void read_command_line();
  void prepare_tournament();
  void do_checker();
  void apply_result();

 protected:
  std::string texte_a_lire(std::string texte) const override;

 private:
  matchloom::PairingSystem systeme_;
  std::optional<matchloom::TournamentState> etat_;
  std::optional<matchloom::RoundData> stockee_;
  std::optional<matchloom::PairingResult> resultat_;
};

// The engine's pairing system for a -m value.
matchloom::PairingSystem systeme_appariement(const std::string& nom);

// A whole run, with the steps, codes and messages of the pairing-engine runner.
std::unique_ptr<pairingchecker> verifier_appariement(std::vector<std::string> argv, std::ostream& sortie);

}  // namespace tolvane
