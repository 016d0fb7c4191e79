#include "pairing.h"

#include <algorithm>

#include "cli.h"
#include "errors.h"
#include "factory/factory.h"

namespace matchloom::cmd {

std::optional<PairingResult> pairState(const TournamentState& state, std::ostream& err, int& code) {
  std::unique_ptr<Pairer> pairer;
  try {
    pairer = factory::NewPairer(state.PairingConfig.System, state.PairingConfig.Options);
  } catch (const Error& e) {
    err << "error: " << e.Message() << "\n";
    code = ExitInvalid;
    return std::nullopt;
  }
  try {
    return pairer->Pair(rootContext(), state);
  } catch (const std::exception& e) {
    if (const auto* pe = As<PairingError>(e)) {
      err << "error: " << pe->Message() << "\n";
    } else {
      err << "error: pairing failed: " << e.what() << "\n";
    }
    code = ExitNoPairing;
    return std::nullopt;
  }
}

void stageUnpairedRound(TournamentState& state) {
  if (state.Rounds.empty() || !state.PreAssignedByes.empty()) return;
  if (state.CurrentRound != static_cast<std::int64_t>(state.Rounds.size()) + 1) return;
  const auto& last = state.Rounds.back();
  if (!last.Games.empty()) return;
  for (const auto& b : last.Byes) {
    if (b.Type == ByePAB) return;
  }
  for (const auto& b : last.Byes) state.PreAssignedByes.push_back(b);
  state.CurrentRound = static_cast<std::int64_t>(state.Rounds.size());
  state.Rounds.pop_back();
}

bool pairingsMatch(const PairingResult& generated, const RoundData& stored) {
  if (generated.Pairings.size() != stored.Games.size()) return false;
  for (const auto& g : stored.Games) {
    bool found = std::any_of(generated.Pairings.begin(), generated.Pairings.end(), [&](const GamePairing& p) {
      return p.WhiteID == g.WhiteID && p.BlackID == g.BlackID;
    });
    if (!found) return false;
  }
  auto sameByes = [](const std::vector<ByeEntry>& gen, const std::vector<ByeEntry>& st) {
    if (gen.size() != st.size()) return false;
    return std::all_of(st.begin(), st.end(), [&](const ByeEntry& b) {
      return std::any_of(gen.begin(), gen.end(), [&](const ByeEntry& x) { return x.PlayerID == b.PlayerID; });
    });
  };
  return sameByes(generated.Byes, stored.Byes) && sameByes(generated.TeamByes, stored.TeamByes);
}

}  // namespace matchloom::cmd
