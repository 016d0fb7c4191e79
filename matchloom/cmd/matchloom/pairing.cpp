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

namespace {

std::string game(const std::string& white, const std::string& black) { return white + "-" + black; }

std::string bye(const ByeEntry& b) { return fmt::format("bye of {} ({})", b.PlayerID, String(b.Type)); }

const ByeEntry* findBye(const std::vector<ByeEntry>& byes, const std::string& id) {
  auto it = std::find_if(byes.begin(), byes.end(), [&](const ByeEntry& b) { return b.PlayerID == id; });
  return it == byes.end() ? nullptr : &*it;
}

// What the generated round does with one participant, as the stored round would be read.
std::string generatedFor(const PairingResult& generated, const std::string& id) {
  for (const auto& p : generated.Pairings)
    if (p.WhiteID == id || p.BlackID == id) return "game " + game(p.WhiteID, p.BlackID);
  for (const auto* byes : {&generated.Byes, &generated.TeamByes})
    if (const ByeEntry* b = findBye(*byes, id)) return bye(*b);
  return id + " unpaired";
}

std::optional<std::string> firstByeDifference(const std::vector<ByeEntry>& gen,
                                              const std::vector<ByeEntry>& st,
                                              const PairingResult& generated) {
  for (const auto& b : st)
    if (!findBye(gen, b.PlayerID))
      return fmt::format("existing {}, generated {}", bye(b), generatedFor(generated, b.PlayerID));
  for (const auto& b : gen)
    if (!findBye(st, b.PlayerID)) return fmt::format("generated {}, not in the existing round", bye(b));
  return std::nullopt;
}

using Pair = std::pair<std::string, std::string>;  // white (home), black (away)

std::optional<std::string> firstGameDifference(const PairingResult& generated,
                                               const std::vector<Pair>& stored) {
  auto generatedHas = [&](const Pair& g) {
    return std::any_of(generated.Pairings.begin(), generated.Pairings.end(),
                       [&](const GamePairing& p) { return p.WhiteID == g.first && p.BlackID == g.second; });
  };
  for (const auto& g : stored) {
    if (generatedHas(g)) continue;
    std::string white = generatedFor(generated, g.first), black = generatedFor(generated, g.second);
    return fmt::format("existing game {}, generated {}", game(g.first, g.second),
                       white == black ? white : white + " and " + black);
  }
  for (const auto& p : generated.Pairings) {
    if (std::find(stored.begin(), stored.end(), Pair{p.WhiteID, p.BlackID}) == stored.end())
      return fmt::format("generated game {}, not in the existing round", game(p.WhiteID, p.BlackID));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> firstPairingDifference(const PairingResult& generated, const RoundData& stored) {
  std::vector<Pair> games;
  for (const auto& g : stored.Games) games.emplace_back(g.WhiteID, g.BlackID);
  if (auto d = firstGameDifference(generated, games)) return d;
  if (auto d = firstByeDifference(generated.Byes, stored.Byes, generated)) return d;
  return firstByeDifference(generated.TeamByes, stored.TeamByes, generated);
}

std::optional<std::string> firstTeamPairingDifference(const PairingResult& generated, const RoundData& stored,
                                                      const team::PlayerTeamMap& teams) {
  std::vector<Pair> matches;
  for (const auto& m : team::RoundMatches(stored, teams))
    if (!m.HomeID.empty() && !m.AwayID.empty()) matches.emplace_back(m.HomeID, m.AwayID);
  if (auto d = firstGameDifference(generated, matches)) return d;
  return firstByeDifference(generated.TeamByes, stored.TeamByes, generated);
}

bool pairingsMatch(const PairingResult& generated, const RoundData& stored) {
  return !firstPairingDifference(generated, stored);
}

}  // namespace matchloom::cmd
