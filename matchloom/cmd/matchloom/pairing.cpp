#include "pairing.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "cli.h"
#include "errors.h"
#include "factory/factory.h"
#include "pairing/swisslib/acceleration.h"
#include "pairing_numbers.h"
#include "trf/conversion/state.h"

namespace matchloom::cmd {

namespace {

std::string usageHint(const PairingCommand& command) {
  return fmt::format("\nRun 'matchloom {} --help' for usage.\n", command.name);
}

// Only the Dutch and Burstein systems accelerate: Baku's acceleration is refused by the others, the 250
// records are said to be left aside by them, and beside XXS, which wins.
bool settleAcceleration(TournamentState& state, const trf::Document& doc, const PairingSystem& system,
                        std::ostream& err) {
  const bool accelerates = system == PairingDutch || system == PairingBurstein;
  if (GetString(state.PairingConfig.Options, "acceleration") == "baku") {
    if (!accelerates) {
      err << "error: the " << system << " system takes no acceleration: remove the XXS line (or the "
          << "_BAKU of the 192 type) to pair without one\n";
      return false;
    }
    if (!doc.Accelerations26.empty() && !bakuRecordsAgree(doc, state))
      err << "warning: 250: " << trf::bakuBeside250 << "\n";
  }
  auto& options = state.PairingConfig.Options;
  if (!accelerates && options && options->erase("virtualPoints") > 0)
    err << "warning: 250: the " << system << " system takes no acceleration: the 250 records are not used\n";
  else if (accelerates && options && options->count("virtualPoints"))
    for (const auto& overlap : doc.AccelerationOverlaps()) err << "warning: 250: " << overlap << "\n";
  return true;
}

}  // namespace

bool bakuRecordsAgree(const trf::Document& doc, const TournamentState& state) {
  const auto total = GetInt(state.PairingConfig.Options, "totalRounds");
  if (!total) return false;
  // A report written after a round has the records of the rounds played, none yet of the next one.
  std::int64_t last = 0;
  for (const auto& r : doc.Accelerations26)
    last = std::max(last, r.LastRound == 0 ? state.CurrentRound : r.LastRound);
  const OptionMap records{{"virtualPoints", trf::virtualPoints(doc.Accelerations26)}};
  return swisslib::GivesBakuPoints(state, static_cast<int>(*total), std::min(last, state.CurrentRound),
                                   swisslib::ParseVirtualPoints(records));
}

std::optional<PairingArgs> parsePairingArgs(const PairingCommand& command, const Args& args,
                                            const std::set<std::string, std::less<>>& valued, FlagSet& flags,
                                            std::ostream& err) {
  auto sys = extractSystemFlag(args, err);
  if (!sys.system) {
    reportMissingSystem(sys.rest, flags, err);
    err << usageHint(command);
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
  warnExtraArguments(args.positional, err);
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
  // The conversion builds each game from one player's cell alone: a history that contradicts itself
  // would be paired as if it were true.
  auto damage = doc->PairingErrors();
  // More rounds played than the tournament has is invalid input, as validate says, not a pairing that
  // failed.
  for (auto& issue : doc->Validate(trf::ProfileStandard))
    if (issue.Field == "XXR/142" && issue.Severity == trf::SeverityError &&
        std::none_of(damage.begin(), damage.end(), [&](const auto& d) { return d.Message == issue.Message; }))
      damage.push_back(std::move(issue));
  for (const auto& issue : damage) err << "error: " << issue.Field << ": " << issue.Message << "\n";
  if (!damage.empty()) return std::nullopt;
  if (doc->EffectiveInitialColor().empty()) err << "warning: XXC/152: " << trf::missingInitialColor << "\n";
  if (auto unknown = trf::unknownTeamType(*doc); !unknown.empty()) err << "warning: 092: " << unknown << "\n";
  if (!settleAcceleration(t.state, *doc, args.system, err)) return std::nullopt;
  t.state.PairingConfig.System = args.system;
  t.doc = std::move(*doc);
  code = ExitOK;
  return t;
}

bool applyRoundRecords(const PairingCommand& command, LoadedTournament& t, std::ostream& err) {
  try {
    t.doc.ApplyRoundRecords(t.state);
  } catch (const Error& e) {
    err << "error: " << command.convertPrefix << e.Message() << "\n";
    return false;
  }
  return true;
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
      err << "error: " << NoPairingMessage(*pe, state) << "\n";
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

// A stored game or match: white (home) and black (away). A match of which no board was played has no
// colours: its two teams are compared as a pair.
struct Pair {
  std::string white, black;
  bool colours = true;
};

std::optional<std::string> firstGameDifference(const PairingResult& generated,
                                               const std::vector<Pair>& stored) {
  auto same = [](const Pair& s, const GamePairing& p) {
    if (p.WhiteID == s.white && p.BlackID == s.black) return true;
    return !s.colours && p.WhiteID == s.black && p.BlackID == s.white;
  };
  std::vector<bool> found(generated.Pairings.size(), false);
  for (const auto& g : stored) {
    std::size_t k = 0;
    while (k < found.size() && (found[k] || !same(g, generated.Pairings[k]))) ++k;
    if (k < found.size()) {
      found[k] = true;
      continue;
    }
    // Boards won against nobody name no opponent: the present side alone.
    if (g.white == team::EmptyBoard || g.black == team::EmptyBoard) {
      const std::string& present = g.white == team::EmptyBoard ? g.black : g.white;
      return fmt::format("existing {} against nobody, generated {}", present,
                         generatedFor(generated, present));
    }
    std::string white = generatedFor(generated, g.white), black = generatedFor(generated, g.black);
    return fmt::format("existing game {}, generated {}", game(g.white, g.black),
                       white == black ? white : white + " and " + black);
  }
  for (std::size_t k = 0; k < found.size(); ++k) {
    const auto& p = generated.Pairings[k];
    if (!found[k])
      return fmt::format("generated game {}, not in the existing round", game(p.WhiteID, p.BlackID));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> firstPairingDifference(const PairingResult& generated, const RoundData& stored) {
  std::vector<Pair> games;
  std::vector<ByeEntry> byes = stored.Byes;
  for (const auto& g : stored.Games) {
    // A board lost against nobody ("0000 - -") is the zero-point bye written another way.
    if (const std::string* player = team::LostAgainstNobody(g))
      byes.push_back({*player, ByeZero});
    else
      games.push_back({g.WhiteID, g.BlackID});
  }
  if (auto d = firstGameDifference(generated, games)) return d;
  if (auto d = firstByeDifference(generated.Byes, byes, generated)) return d;
  return firstByeDifference(generated.TeamByes, stored.TeamByes, generated);
}

std::optional<std::string> firstTeamPairingDifference(const PairingResult& generated, const RoundData& stored,
                                                      const team::PlayerTeamMap& teams) {
  std::vector<Pair> matches;
  for (const auto& m : team::RoundMatches(stored, teams)) {
    if (!m.HomeID.empty() && !m.AwayID.empty())
      matches.push_back({m.HomeID, m.AwayID, !team::MatchIsForfeit(m)});
  }
  // A match neither team came to leaves nothing written: the cells cannot gainsay the generated one.
  std::set<std::string, std::less<>> traced;
  auto teamOf = [&](const std::string& player) {
    const auto it = teams.find(player);
    return it == teams.end() ? player : it->second;
  };
  for (const auto& m : matches) traced.insert({m.white, m.black});
  for (const auto& b : stored.TeamByes) traced.insert(b.PlayerID);
  // A player's board lost against nobody ("0000 - -") says his team stayed away, not whom it met.
  for (const auto& g : stored.Games)
    if (team::LostAgainstNobody(g) == nullptr) traced.insert({teamOf(g.WhiteID), teamOf(g.BlackID)});
  for (const auto& b : stored.Byes) traced.insert(teamOf(b.PlayerID));
  auto untraced = [&](const std::string& id) { return !traced.count(id); };
  // Nor can a team's boards won against nobody name the team that stayed away, nor tell them from the
  // boards of a match where each team left empty the boards the other won.
  auto lonely = [](const Pair& m) -> const std::string* {
    if (m.white == team::EmptyBoard) return &m.black;
    return m.black == team::EmptyBoard ? &m.white : nullptr;
  };
  std::set<std::string, std::less<>> alone;
  for (const auto& m : matches)
    if (const std::string* team = lonely(m)) alone.insert(*team);
  std::set<std::string, std::less<>> joined;
  for (auto& m : matches) {
    const std::string* team = lonely(m);
    if (team == nullptr || joined.count(*team)) continue;
    const std::string present = *team;
    for (const auto& p : generated.Pairings) {
      const std::string* other = p.WhiteID == present   ? &p.BlackID
                                 : p.BlackID == present ? &p.WhiteID
                                                        : nullptr;
      if (other == nullptr || !(untraced(*other) || alone.count(*other))) continue;
      m = {p.WhiteID, p.BlackID, false};
      if (alone.count(*other)) joined.insert(*other);
    }
  }
  std::erase_if(matches, [&](const Pair& m) {
    const std::string* team = lonely(m);
    return team != nullptr && joined.count(*team);
  });
  for (const auto& p : generated.Pairings)
    if (untraced(p.WhiteID) && untraced(p.BlackID)) matches.push_back({p.WhiteID, p.BlackID, false});
  if (auto d = firstGameDifference(generated, matches)) return d;
  return firstByeDifference(generated.TeamByes, stored.TeamByes, generated);
}

bool pairingsMatch(const PairingResult& generated, const RoundData& stored) {
  return !firstPairingDifference(generated, stored);
}

}  // namespace matchloom::cmd
