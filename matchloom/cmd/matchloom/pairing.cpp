#include "pairing.h"

#include <algorithm>

#include <fmt/format.h>

#include "cli.h"
#include "errors.h"
#include "factory/factory.h"

namespace matchloom::cmd {

namespace {

std::string usageHint(const PairingCommand& command) {
  return fmt::format("\nRun 'matchloom {} --help' for usage.\n", command.name);
}

}  // namespace

std::optional<PairingArgs> parsePairingArgs(const PairingCommand& command, const Args& args,
                                            const std::set<std::string, std::less<>>& valued, FlagSet& flags,
                                            std::ostream& err) {
  auto sys = extractSystemFlag(args, err);
  if (!sys.system) {
    err << "error: system flag required (e.g. --dutch)\n" << usageHint(command);
    return std::nullopt;
  }
  auto sep = separateFlags(sys.rest, valued);
  if (!flags.Parse(sep.flags)) return std::nullopt;
  return PairingArgs{*sys.system, std::move(sep.positional)};
}

std::optional<LoadedTournament> loadTournament(const PairingCommand& command, const PairingArgs& args,
                                               std::ostream& err, int& code) {
  code = ExitInvalid;
  if (args.positional.empty()) {
    err << "error: input file required\n" << usageHint(command);
    return std::nullopt;
  }
  auto doc = readInput(args.positional[0], err, code);
  if (!doc) return std::nullopt;
  code = ExitInvalid;
  // Some systems would answer an empty pairing, a failure reported as success.
  if (doc->Players.empty()) {
    err << "error: no player lines: the input holds no tournament\n";
    return std::nullopt;
  }
  LoadedTournament t;
  try {
    t.state = doc->ToTournamentState();
  } catch (const Error& e) {
    err << "error: " << command.convertPrefix << e.Message() << "\n";
    return std::nullopt;
  }
  t.state.PairingConfig.System = args.system;
  t.doc = std::move(*doc);
  code = ExitOK;
  return t;
}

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
