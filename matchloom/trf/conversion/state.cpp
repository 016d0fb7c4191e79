/*
 * Converts a parsed TRF document into a TournamentState, with Document::ToTournamentState driving
 * the helpers. Players and their ratings come first, then team membership, then rounds built from
 * the player lines, then the pairing and scoring options. The pairing system found from the
 * document decides whether team matches and team byes are built on top of those rounds.
 * ApplyRoundRecords comes near the end because it reads the players and the current round, and it
 * adds what holds for that round alone. Input that contradicts itself is mostly reported by
 * throwing Error, while records that do not apply are passed over.
 */
#include "trf/conversion/state.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "text.h"
#include "trf/conversion/team.h"
#include "trf/conversion/tiebreaks.h"
#include "trf/text/fields.h"
#include "trf/text/records2026.h"

namespace matchloom::trf {

// The comparison ignores case, and the error quotes the text as it was given. Empty text matches
// neither list and throws, which is why pairingOptions calls this only for a non-empty colour.
std::string normalizeInitialColor(std::string_view color) {
  std::string c = ToLower(color);
  if (c == "w" || c == "white" || c == "white1") return "white";
  if (c == "b" || c == "black" || c == "black1") return "black";
  throw Error(fmt::format("invalid initial color {}", Quote(color)));
}

namespace {

// substr clamps the length, so a text shorter than the prefix compares unequal and needs no size
// check.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
// The size check must come first: the subtraction is unsigned and would wrap for a text shorter
// than the suffix, making substr throw.
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

// The individual systems match by prefix, so a suffix does no harm: "FIDE_DUTCH_BAKU" still gives
// PairingDutch. An empty result means that the code names no system here, and pairingSystemOf then
// keeps what the 092 type says.
std::optional<PairingSystem> codedPairingSystem(std::string_view coded) {
  auto code = TrimSpace(coded);
  if (startsWith(code, "FIDE_DUTCH")) return PairingDutch;
  if (startsWith(code, "FIDE_DUBOV")) return PairingDubov;
  if (startsWith(code, "FIDE_BURSTEIN")) return PairingBurstein;
  if (startsWith(code, "FIDE_DOUBLESWISS")) return PairingDoubleSwiss;
  // These have to be ruled out before the "FIDE_TEAM_" test below: "FIDE_TEAM_ROUNDROBIN" has that
  // prefix too and would otherwise be taken for PairingTeam.
  for (std::string_view teamRR :
       {"TEAM_ROUNDROBIN", "TEAM_SCHEVENINGEN", "TEAM_DOUBLEROUNDROBIN", "TEAM_DOUBLESCHEVENINGEN"}) {
    if (code.find(teamRR) != std::string_view::npos) return std::nullopt;
  }
  // The underscore, or an exact match, keeps longer words out: "FIDE_TEAMS" is not a team code.
  if (startsWith(code, "FIDE_TEAM_") || code == "FIDE_TEAM") return PairingTeam;
  // Only "BERGER_ROUNDROBIN" may be followed by more text; the other three codes must match in
  // full.
  if (startsWith(code, "BERGER_ROUNDROBIN") || code == "BERGER_DOUBLEROUNDROBIN" ||
      code == "FIDE_ROUNDROBIN" || code == "FIDE_DOUBLEROUNDROBIN") {
    return PairingRoundRobin;
  }
  return std::nullopt;
}

// Trimming comes first so that trailing blanks do not hide the suffix. The test is case-sensitive.
bool bakuCodedType(std::string_view coded) { return endsWith(TrimSpace(coded), "_BAKU"); }

// Case is ignored, but the word must match in full. For an unknown word the result is empty, and
// bridgePreAssignedByes then skips the directive.
std::optional<ByeType> byeTypeFromDirectiveString(std::string_view word) {
  static const std::pair<std::string_view, ByeType> words[] = {
      {"pab", ByePAB},
      {"half", ByeHalf},
      {"zero", ByeZero},
      {"absent", ByeAbsent},
      {"excused", ByeExcused},
      {"clubcommitment", ByeClubCommitment},
      {"fullpoint", ByeFullPoint},
  };
  std::string w = ToLower(word);
  for (const auto& [name, type] : words) {
    if (w == name) return type;
  }
  return std::nullopt;
}

namespace {

// The 092 types, the first of a system being the one written for it.
const std::pair<std::string_view, const PairingSystem*> tournamentTypes[] = {
    {"Swiss Dutch", &PairingDutch},
    {"Swiss Dubov", &PairingDubov},
    {"Swiss Burstein", &PairingBurstein},
    {"Swiss Lim", &PairingLim},
    {"Double Swiss", &PairingDoubleSwiss},
    {"Team Swiss", &PairingTeam},
    {"Keizer", &PairingKeizer},
    {"Round Robin", &PairingRoundRobin},
    {"Double Round Robin", &PairingRoundRobin},
};

}  // namespace

// The first matching row wins, so PairingRoundRobin gives "Round Robin" and never "Double Round
// Robin"; the name does not tell the number of cycles.
std::string tournamentTypeOf(const PairingSystem& system) {
  for (const auto& [name, s] : tournamentTypes)
    if (*s == system) return std::string(name);
  return {};
}

// The 092 text has to match a table name exactly, case included; "swiss dubov" leaves the Dutch
// default in place.
PairingSystem pairingSystemOf(const Document& doc) {
  PairingSystem system = PairingDutch;
  for (const auto& [name, s] : tournamentTypes) {
    if (doc.TournamentType == name) system = *s;
  }
  // Applied last so that the code wins: "Swiss Dubov" together with "FIDE_BURSTEIN" gives
  // PairingBurstein.
  if (auto coded = codedPairingSystem(doc.CodedTournamentType)) system = *coded;
  return system;
}

std::string unknownTeamType(const Document& doc) {
  // There is nothing to report without team lines, or when the system is the team one and the
  // matches are read.
  if ((doc.Teams.empty() && doc.NewTeams.empty()) || pairingSystemOf(doc) == PairingTeam) return {};
  const bool known = std::any_of(std::begin(tournamentTypes), std::end(tournamentTypes),
                                 [&](const auto& t) { return doc.TournamentType == t.first; });
  // A recognised type that is not a team type, such as "Round Robin", gives no message even when
  // the document has team lines.
  if (known || codedPairingSystem(doc.CodedTournamentType)) return {};
  return fmt::format(
      "the tournament type {} is not one the engine knows: the file's team matches, rests "
      "and byes are not read (\"Team Swiss\" is the type of a team tournament)",
      Quote(doc.TournamentType));
}

namespace {

// Players and teams are identified in the state by this plain decimal form, and lookups compare
// the strings. An ID taken from directive text must have the same form: "07" does not find player
// 7.
std::string id(std::int64_t n) { return std::to_string(n); }

// Step 1: the rating of each player line under the starting-rank method of record 172.
std::vector<std::int64_t> startingRatings(const Document& doc) {
  // The result runs parallel to doc.Players, and ToTournamentState relies on that when it reads
  // both with one index. The ratings of the lines are the starting values, and they stay when the
  // method has fewer than two words or is not one of those below.
  std::vector<std::int64_t> ratings;
  for (const auto& p : doc.Players) ratings.push_back(p.Rating);
  auto words = Fields(doc.StartingRankMethod);
  if (words.size() < 2) return ratings;
  std::string federation = ToLower(words[0]);
  std::string_view method = words[1];
  // Keyed by start number and limited to the federation named in the record, compared without
  // case. If a player has several matching records, the last one counts.
  std::unordered_map<std::int64_t, std::int64_t> national;
  for (const auto& r : doc.NRSRecords) {
    if (ToLower(r.Federation) == federation) national[r.StartNumber] = r.NationalRating;
  }
  // NRO alone uses nothing but the national rating, so without matching records every player would
  // be rated 0. The other methods can fall back on the rating of the player line.
  if (method == "NRO" && national.empty() && !doc.Players.empty()) {
    throw Error(fmt::format("trf: 172 federation {} has no matching NRS records", Quote(words[0])));
  }
  for (std::size_t i = 0; i < doc.Players.size(); ++i) {
    std::int64_t f = doc.Players[i].Rating;
    auto it = national.find(doc.Players[i].StartNumber);
    // A missing national rating becomes 0, which the methods below treat as no rating.
    std::int64_t n = it == national.end() ? 0 : it->second;
    // With f = 2100 and n = 2050, HBFN gives 2100 and LBFN 2050. With f = 0 and n = 1800, LBFN
    // gives 1800, because a rating of zero or less is set aside before the minimum is taken.
    if (method == "NRO")
      ratings[i] = n;
    else if (method == "HBFN")
      ratings[i] = std::max(f, n);
    else if (method == "LBFN")
      ratings[i] = f <= 0 ? n : n <= 0 ? f : std::min(f, n);
    else if (method == "FIDON")
      ratings[i] = f > 0 ? f : n;
    else if (method == "NIDOF")
      ratings[i] = n > 0 ? n : f;
  }
  return ratings;
}

// The longest line decides, so a player whose line stops early does not shorten the tournament.
// ToTournamentState sets the current round to this count plus one.
std::int64_t roundCount(const Document& doc, bool team) {
  std::size_t r = 0;
  for (const auto& p : doc.Players) r = std::max(r, p.Rounds.size());
  for (const auto& t : doc.DetailedTeamResults) r = std::max(r, t.Rounds.size());
  for (const auto& t : doc.SimpleTeamResults) r = std::max(r, t.Rounds.size());
  auto count = static_cast<std::int64_t>(r);
  // Forfeit and bye records can reach past the last round on the result lines, but they extend the
  // count only when the tournament is paired as a team one.
  if (team) {
    for (const auto& f : doc.OldAbsentForfeits) count = std::max(count, f.Round);
    for (const auto& p : doc.TeamPABs)
      count = std::max(count, static_cast<std::int64_t>(p.RoundTeams.size()));
  }
  return count;
}

// Step 6: games and byes of every round from the player lines.
std::vector<RoundData> buildRounds(const Document& doc, std::int64_t count) {
  std::vector<RoundData> rounds(static_cast<std::size_t>(count));
  // The pointers refer to elements of doc.Players, which does not change while the rounds are
  // built.
  std::unordered_map<std::int64_t, const PlayerLine*> byNumber;
  for (const auto& p : doc.Players) byNumber[p.StartNumber] = &p;
  for (std::size_t j = 0; j < rounds.size(); ++j) {
    auto& round = rounds[j];
    round.Number = static_cast<std::int64_t>(j) + 1;
    // A game usually stands on the lines of both players. The first line read makes the game, and
    // the pair is remembered in both orders so that the second line does not add it again.
    std::unordered_set<std::string> keys;
    for (const auto& player : doc.Players) {
      // A line that ends before this round gives the player neither a game nor a bye in it.
      if (j >= player.Rounds.size()) continue;
      const auto& cell = player.Rounds[j];
      const std::int64_t p = player.StartNumber, o = cell.Opponent;
      // Inside this switch "continue" moves on to the next player, so only results that belong to
      // a game get past it.
      switch (cell.Result) {
        case HalfBye:
          round.Byes.push_back({id(p), ByeHalf});
          continue;
        case FullBye:
          round.Byes.push_back({id(p), ByeFullPoint});
          continue;
        // The pairing-allocated bye is kept apart from the full-point bye above, since the two
        // have different types in the model.
        case Unpaired:
          round.Byes.push_back({id(p), ByePAB});
          continue;
        case ZeroBye:
          round.Byes.push_back({id(p), ByeZero});
          continue;
        case NotPlayed:
          continue;
        default:
          break;
      }
      if (o == p) {
        // Scored as a game, it would give the player both sides' points.
        throw Error(fmt::format("trf: player {} is listed as his own opponent in round {}", p, j + 1));
      }
      std::string key = id(p) + "-" + id(o), reverse = id(o) + "-" + id(p);
      if (keys.count(key) || keys.count(reverse)) continue;
      // The line read first settles the colours, and any value but ColorWhite puts its player on
      // the black side.
      const bool white = cell.Color == ColorWhite;
      GameData g;
      g.WhiteID = white ? id(p) : id(o);
      g.BlackID = white ? id(o) : id(p);
      // A cell gives the result from its own player's view, while a game stores it by colour: a
      // Loss on the line of the player with black becomes ResultWhiteWins.
      auto won = [&] { return std::string(white ? ResultWhiteWins : ResultBlackWins); };
      auto lost = [&] { return std::string(white ? ResultBlackWins : ResultWhiteWins); };
      switch (cell.Result) {
        case Win:
        case WinByDefault:
          g.Result = won();
          break;
        case Loss:
        case LossByDefault:
          g.Result = lost();
          break;
        case Draw:
        case DrawByDefault:
          g.Result = ResultDraw;
          break;
        case ForfeitWin:
          g.Result = white ? ResultWhiteForfeitWin : ResultBlackForfeitWin;
          break;
        case ForfeitLoss:
          g.Result = white ? ResultBlackForfeitWin : ResultWhiteForfeitWin;
          break;
        // A result not listed above leaves the game pending.
        default:
          g.Result = ResultPending;
          break;
      }
      // The results by default were stored above as ordinary wins, losses or draws, so for them
      // this flag is the only sign that the game was a forfeit.
      g.IsForfeit = cell.Result == ForfeitWin || cell.Result == ForfeitLoss || cell.Result == WinByDefault ||
                    cell.Result == DrawByDefault || cell.Result == LossByDefault;
      auto it = byNumber.find(o);
      // The opponent's cell is compared only if it names this player in the same round. Otherwise
      // the result of the first line stands alone.
      if (it != byNumber.end() && j < it->second->Rounds.size() && it->second->Rounds[j].Opponent == p) {
        auto theirs = it->second->Rounds[j].Result;
        // When both lines show a loss, one line alone would have credited the other side with a
        // win. These two cases therefore replace the result, and they are handled before the
        // consistency check.
        if (cell.Result == ForfeitLoss && theirs == ForfeitLoss) {
          g.Result = ResultDoubleForfeit;
          g.IsForfeit = true;
        } else if (cell.Result == Loss && theirs == Loss) {
          g.Result = ResultBothLost;
        } else if (!areResultsConsistent(cell.Result, theirs)) {
          throw Error(
              fmt::format("trf: inconsistent results for players {} and {} in round {}", p, o, j + 1));
        }
      }
      round.Games.push_back(std::move(g));
      keys.insert(key);
      keys.insert(reverse);
    }
  }
  return rounds;
}

// Descriptive texts go through AsUTF8, while codes, dates and record texts are copied as they are.
TournamentInfo infoOf(const Document& doc) {
  TournamentInfo info;
  info.Name = AsUTF8(doc.Name);
  info.City = AsUTF8(doc.City);
  info.Federation = doc.Federation;
  info.StartDate = doc.StartDate;
  info.EndDate = doc.EndDate;
  info.ChiefArbiter = AsUTF8(doc.ChiefArbiter);
  info.DeputyArbiter = AsUTF8(doc.DeputyArbiter);
  info.TimeControl = doc.TimeControl;
  info.EncodedTimeControl = doc.EncodedTimeControl;
  info.CodedTournamentType = doc.CodedTournamentType;
  info.TieBreakRecord = doc.TieBreakRecord;
  info.TieBreakDefinition = doc.TieBreakDef;
  info.ScoringRecord = doc.ScoringSystem.has_value();
  info.TeamScoringRecord = doc.TeamScoringSystem;
  info.RoundDates = doc.RoundDates;
  for (const auto& t : doc.NewTeams) {
    info.TeamNames[id(t.TeamNumber)] = AsUTF8(t.TeamName);
    info.TeamFederations[id(t.TeamNumber)] = t.Federation;
  }
  for (const auto& a : doc.AbnormalAssignments) info.AbnormalAssignments.push_back(a.Raw);
  // The team records are written back to text in a fixed order: round entries, new teams, then
  // allocated byes. A failure gets the "trf: " prefix that the other conversion errors carry, and
  // the original error is passed along.
  try {
    for (const auto& r : doc.TeamRoundData) writeTeamRoundEntry(info.TeamRecords, r);
    for (const auto& r : doc.NewTeams) writeNewTeamLine(info.TeamRecords, r);
    for (const auto& r : doc.TeamPABs) writeTeamPABRecord(info.TeamRecords, r);
  } catch (const Error& e) {
    throw Error("trf: " + e.Message(), e);
  }
  for (const auto& f : doc.OldAbsentForfeits) {
    info.TeamForfeits.push_back({f.ResultType, f.Round, id(f.WhiteTeam), id(f.BlackTeam)});
  }
  return info;
}

// The XXP pairs and those of the 260 records that cover `round`.
OptionList forbiddenPairs(const Document& doc, std::int64_t round) {
  OptionList forbidden;
  // Each pair becomes a nested list of two player IDs.
  auto pair = [&](std::int64_t a, std::int64_t b) {
    OptionValue ids{OptionList{}};
    auto& list = std::get<OptionList>(ids.value);
    list.emplace_back(id(a));
    list.emplace_back(id(b));
    forbidden.push_back(std::move(ids));
  };
  for (const auto& p : doc.ForbiddenPairs) pair(p.Player1, p.Player2);
  for (const auto& r : doc.ForbiddenPairs26) {
    // A bound of 0 leaves that end open: FirstRound 0 with LastRound 3 covers every round up to
    // the third.
    bool applies = (r.FirstRound == 0 || r.FirstRound <= round) && (r.LastRound == 0 || r.LastRound >= round);
    if (!applies) continue;
    // A record bars each of its players from all the others: players 1, 2 and 3 give the pairs
    // 1-2, 1-3 and 2-3. Starting k after i avoids pairing an entry with itself or listing a pair
    // twice.
    for (std::size_t i = 0; i < r.Players.size(); ++i) {
      for (std::size_t k = i + 1; k < r.Players.size(); ++k) pair(r.Players[i], r.Players[k]);
    }
  }
  return forbidden;
}

// XXY, else what the tournament type or the number of rounds of a round robin says; 0 when none does.
std::int64_t roundRobinCycles(const Document& doc) {
  if (doc.Cycles > 0) return doc.Cycles;
  if (pairingSystemOf(doc) != PairingRoundRobin) return 0;
  const auto coded = TrimSpace(doc.CodedTournamentType);
  // The 092 text is consulted only when there is no code, so a code for a single round robin is
  // not doubled by it.
  if (coded == "FIDE_DOUBLEROUNDROBIN" || coded == "BERGER_DOUBLEROUNDROBIN" ||
      (coded.empty() && doc.TournamentType == "Double Round Robin"))
    return 2;
  const auto players = static_cast<std::int64_t>(doc.Players.size());
  // Rounds in one cycle: 8 players need 7, and 7 players also need 7, because one of them rests in
  // each round.
  const std::int64_t perCycle = players + players % 2 - 1;
  const std::int64_t total = doc.EffectiveTotalRounds();
  // Without players perCycle is -1, which must not reach the division. A total that fits into one
  // cycle gives 0, and pairingOptions then leaves the option out.
  if (perCycle < 1 || total <= perCycle) return 0;
  // Rounds up, so a cycle that is only begun counts: with 8 players, 14 rounds give 20 / 7 = 2
  // cycles and 15 rounds give 21 / 7 = 3.
  return (total + perCycle - 1) / perCycle;
}

// The pairing options but the forbidden pairs (ApplyRoundRecords); also gives the effective primary score.
OptionMap pairingOptions(const Document& doc, std::string& primaryScore) {
  // A key is set only when the document has something to say about it, so an absent key means "not
  // stated" rather than zero or false.
  OptionMap options;
  if (auto total = doc.EffectiveTotalRounds(); total > 0) options["totalRounds"] = total;
  if (auto color = doc.EffectiveInitialColor(); !color.empty()) {
    try {
      options["topSeedColor"] = normalizeInitialColor(color);
    } catch (const Error& e) {
      throw Error("trf: " + e.Message(), e);
    }
  }
  // Baku acceleration takes precedence: when the document or its code asks for it, the 250 records
  // are not passed on as virtual points.
  if (!doc.Acceleration.empty() || bakuCodedType(doc.CodedTournamentType))
    options["acceleration"] = "baku";
  else if (!doc.Accelerations26.empty())
    options["virtualPoints"] = virtualPoints(doc.Accelerations26);
  if (auto cycles = roundRobinCycles(doc); cycles > 0) options["cycles"] = cycles;
  // These fields are optional values, so a false stated in the document is passed on and differs
  // from no statement.
  if (doc.ColorBalance) options["colorBalance"] = *doc.ColorBalance;
  if (doc.MaxiTournament) options["maxiTournament"] = *doc.MaxiTournament;
  // The code supplies only what the document's own fields leave empty, separately for the colour
  // type and the primary score.
  auto [codedType, codedScore] = codedTeamOptions(doc.CodedTournamentType);
  std::string colorType = !doc.ColorPreferenceType.empty() ? doc.ColorPreferenceType : codedType;
  if (!colorType.empty()) options["colorPreferenceType"] = colorType;
  primaryScore = !doc.PrimaryScore.empty() ? doc.PrimaryScore : codedScore;
  if (!primaryScore.empty()) options["primaryScore"] = primaryScore;
  if (!doc.TeamInitialColor.empty()) {
    options["teamColorSequence"] = doc.TeamInitialColor;
    // One colour stands for one board, so a sequence of four colours gives a board count of 4.
    options["boardCount"] = static_cast<std::int64_t>(doc.TeamInitialColor.size());
  }
  if (doc.AllowRepeatPairings) options["allowRepeatPairings"] = *doc.AllowRepeatPairings;
  if (doc.MinRoundsBetweenRepeats > 0) options["minRoundsBetweenRepeats"] = doc.MinRoundsBetweenRepeats;
  return options;
}

// Only the types W, D and L change the match points. Others are skipped here, though infoOf keeps
// the raw text of every record.
void applyAbnormalAssignments(const std::vector<AbnormalAssignmentRecord>& records,
                              const std::optional<TeamScoringPoints>& team, OptionMap& options) {
  for (const auto& r : records) {
    if (r.Type.size() != 1) continue;
    const char* key = nullptr;
    std::optional<double> given;
    switch (r.Type[0]) {
      case 'W':
        key = "pointMatchWin";
        if (team) given = team->TW;
        break;
      case 'D':
        key = "pointMatchDraw";
        if (team) given = team->TD;
        break;
      case 'L':
        key = "pointMatchLoss";
        if (team) given = team->TL;
        break;
      default:
        continue;
    }
    // If the team scoring also gives this value, the two must be equal. A NaN counts as a
    // conflict.
    if (given && (!(*given == r.MatchPoints) || std::isnan(*given))) {
      throw Error(fmt::format("trf: 299 {} conflicts with 362", r.Type));
    }
    options[key] = r.MatchPoints;
  }
}

// Step 11: the scoring options, absent when none applies.
Options scoringOptions(const Document& doc, const std::string& primaryScore) {
  // No options at all and an empty map are different results, so the function returns early when
  // the document has no scoring data of any kind.
  const bool teamScoring = doc.TeamScoringPoints.has_value() || !doc.TeamScoringSystem.empty();
  if (!doc.ScoringSystem && !teamScoring && doc.TeamInitialColor.empty() && primaryScore.empty() &&
      doc.AbnormalAssignments.empty()) {
    return std::nullopt;
  }
  OptionMap options;
  if (const auto& sp = doc.ScoringSystem) {
    // Each value is optional by itself, and one that is not given gets no key.
    if (sp->W) options["pointWin"] = *sp->W;
    if (sp->D) options["pointDraw"] = *sp->D;
    if (sp->L) options["pointLoss"] = *sp->L;
    if (sp->A) options["pointAbsent"] = *sp->A;
    if (sp->P) options["pointBye"] = *sp->P;
  }
  if (const auto& tp = doc.TeamScoringPoints) {
    if (tp->TW) options["pointMatchWin"] = *tp->TW;
    if (tp->TD) options["pointMatchDraw"] = *tp->TD;
    if (tp->TL) options["pointMatchLoss"] = *tp->TL;
  }
  if (!primaryScore.empty()) options["primaryScore"] = primaryScore;
  // Without a colour sequence the scorers count the boards of the matches played: a roster holds
  // reserves, who play no board.
  if (!doc.TeamInitialColor.empty()) {
    options["boardCount"] = static_cast<std::int64_t>(doc.TeamInitialColor.size());
  }
  // A value that passes the check against the team scoring either repeats what was set above or
  // fills a gap there.
  applyAbnormalAssignments(doc.AbnormalAssignments, doc.TeamScoringPoints, options);
  // Still possible at this point, for example when the only scoring data are 299 records of a type
  // that is skipped.
  if (options.empty()) return std::nullopt;
  return options;
}

bool isPlayer(const TournamentState& state, std::string_view playerID) {
  return std::any_of(state.Players.begin(), state.Players.end(),
                     [&](const PlayerEntry& p) { return p.ID == playerID; });
}

// Merges the byes announced for the current round into the list the state already has. The players
// and CurrentRound must be set before the call.
void bridgePreAssignedByes(const Document& doc, TournamentState& state) {
  const std::int64_t next = state.CurrentRound;
  // A bye the round's cells already give takes the record's type.
  std::vector<ByeEntry> byes = std::move(state.PreAssignedByes);
  auto add = [&](const std::string& player, ByeType type, std::string_view source) {
    if (!isPlayer(state, player)) {
      throw Error(
          fmt::format("trf: {} references unknown player {} for round {}", source, Quote(player), next));
    }
    auto it = std::find_if(byes.begin(), byes.end(), [&](const ByeEntry& b) { return b.PlayerID == player; });
    // A player who already has a bye gets the new type instead of a second entry. The directives
    // are read after the 240 records, so they win when both name the same player.
    if (it != byes.end()) {
      it->Type = type;
    } else {
      byes.push_back({player, type});
    }
  };
  for (const auto& a : doc.Absences) {
    if (a.Round != next) continue;
    // "F" is the full-point bye the cell "0000 - F" gives, not the pairing-allocated one.
    ByeType type = a.Type == "F" ? ByeFullPoint : a.Type == "H" ? ByeHalf : ByeZero;
    for (auto p : a.Players) add(id(p), type, "Section 240 record");
  }
  for (const auto& d : doc.MatchloomDirectives) {
    if (d.Verb != "bye") continue;
    auto param = [&](const char* key) {
      auto it = d.Params.find(key);
      return it == d.Params.end() ? std::string() : it->second;
    };
    auto round = parseInt(param("round"));
    auto player = param("player");
    auto type = byeTypeFromDirectiveString(param("type"));
    // An incomplete or unreadable directive, or one for another round, is ignored. Only a complete
    // one naming an unknown player throws.
    if (!round || *round != next || player.empty() || !type) continue;
    add(player, *type, "matchloom:bye directive");
  }
  state.PreAssignedByes = std::move(byes);
}

// Stricter than the bye directives: once a player is named, an unknown ID, an unreadable round or
// a round below 1 throws. If a player is named more than once, the last directive counts.
void bridgeWithdrawnDirectives(const Document& doc, TournamentState& state) {
  for (const auto& d : doc.MatchloomDirectives) {
    if (d.Verb != "withdrawn") continue;
    auto player = d.Params.find("player");
    if (player == d.Params.end() || player->second.empty()) continue;
    auto entry = std::find_if(state.Players.begin(), state.Players.end(),
                              [&](const PlayerEntry& p) { return p.ID == player->second; });
    if (entry == state.Players.end()) {
      throw Error(fmt::format("trf: matchloom:withdrawn directive references unknown player {}",
                              Quote(player->second)));
    }
    auto afterText = d.Params.count("after-round") ? d.Params.at("after-round") : std::string();
    auto after = parseInt(afterText);
    if (!after) {
      throw Error(fmt::format("trf: matchloom:withdrawn directive for player {} has invalid after-round {}",
                              Quote(player->second), Quote(afterText)));
    }
    if (*after <= 0) {
      throw Error(
          fmt::format("trf: matchloom:withdrawn directive for player {} has non-positive after-round {}",
                      Quote(player->second), *after));
    }
    for (auto& p : state.Players) {
      if (p.ID == player->second) p.WithdrawnAfterRound = *after;
    }
  }
}

}  // namespace

// The 250 records as the Swiss systems read them; a player's points are his game points, the match points
// where the record leaves those blank.
double recordVirtualPoints(const AccelerationRecord& record) {
  return record.GamePoints != 0 ? record.GamePoints : record.MatchPoints;
}

OptionList virtualPoints(const std::vector<AccelerationRecord>& records) {
  OptionList list;
  for (const auto& r : records) {
    OptionMap entry;
    entry["points"] = recordVirtualPoints(r);
    entry["firstRound"] = r.FirstRound;
    entry["lastRound"] = r.LastRound;
    entry["firstPlayer"] = r.FirstPlayer;
    // A record without a last player covers one player: first 5 and last 0 become the range 5 to
    // 5.
    entry["lastPlayer"] = r.LastPlayer != 0 ? r.LastPlayer : r.FirstPlayer;
    list.emplace_back(std::move(entry));
  }
  return list;
}

TournamentState Document::ToTournamentState() const {
  // Players are known by their start numbers: a second line would be shown under the first one's name.
  std::unordered_set<std::int64_t> numbers;
  for (const auto& line : Players) {
    // insert reports false in "second" when the number was already there.
    if (!numbers.insert(line.StartNumber).second) {
      throw Error(fmt::format("trf: duplicate start number {}", line.StartNumber));
    }
  }
  TournamentState state;
  auto ratings = startingRatings(*this);
  for (std::size_t i = 0; i < Players.size(); ++i) {
    const auto& line = Players[i];
    PlayerEntry p;
    p.ID = id(line.StartNumber);
    p.DisplayName = AsUTF8(line.Name);
    p.Rating = ratings[i];
    // The start number serves both as the ID text and as the pairing number; the rosters below are
    // matched on the latter.
    p.PairingNumber = line.StartNumber;
    p.Federation = line.Federation;
    p.FideID = line.FideID;
    p.Title = line.Title;
    p.Sex = line.Sex;
    p.BirthDate = line.BirthDate;
    state.Players.push_back(std::move(p));
  }

  auto teams = effectiveTeams(*this);
  // Each 300 entry must agree with the team's own result line before any round is built from the
  // document.
  for (const auto& entry : TeamRoundData) {
    if (!teamOpponents(*this, entry)) {
      throw Error(fmt::format("trf: 300 round {} team {} opponent {} does not match", entry.Round,
                              entry.Team1, entry.Team2));
    }
  }
  for (const auto& team : teams) {
    // A roster number without a player line is ignored, and a player on two rosters ends up in the
    // later team.
    for (auto member : team.Members) {
      for (auto& p : state.Players) {
        if (p.PairingNumber == member) {
          p.TeamID = id(team.TeamNumber);
          break;
        }
      }
    }
  }

  const PairingSystem system = pairingSystemOf(*this);
  const bool team = system == PairingTeam;
  const std::int64_t count = roundCount(*this, team);
  state.Rounds = buildRounds(*this, count);
  // The round to be paired next: after 5 recorded rounds this is 6. The byes and forbidden pairs
  // added at the end are chosen by it.
  state.CurrentRound = count + 1;
  state.Info = infoOf(*this);

  std::string primaryScore;
  state.PairingConfig.System = system;
  // This call also fills primaryScore, so it must run before scoringOptions, which takes that
  // value.
  state.PairingConfig.Options = pairingOptions(*this, primaryScore);

  state.ScoringConfig.System = team ? ScoringTeam : ScoringStandard;
  state.ScoringConfig.Tiebreakers =
      TieBreakDef.empty() ? DefaultTiebreakers(system) : parseTiebreakers(TieBreakDef, team);
  state.ScoringConfig.Options = scoringOptions(*this, primaryScore);

  if (team) {
    // The matches must be in place before the team byes, because bridgeTeamPABs leaves out a team
    // that is already busy in the round.
    const std::size_t boards = buildTeamMatches(*this, teams, state.Rounds, state.ScoringConfig.Options);
    bridgeTeamPABs(TeamPABs, state.Rounds);
    // Else a team bye would be worth a match short of boards, or a roster with its reserves.
    if (TeamInitialColor.empty() && boards > 0) {
      auto& options =
          state.ScoringConfig.Options ? *state.ScoringConfig.Options : state.ScoringConfig.Options.emplace();
      options["boardCount"] = static_cast<std::int64_t>(boards);
    }
    // The points a 320 record gives the team's pairing-allocated bye are what it is worth.
    for (const auto& r : TeamPABs) {
      auto& options =
          state.ScoringConfig.Options ? *state.ScoringConfig.Options : state.ScoringConfig.Options.emplace();
      options["pointTeamPABMatch"] = r.MatchPoints;
      options["pointTeamPABGame"] = r.GamePoints;
      // Only the first record sets the worth of the bye; later ones contribute just their teams,
      // through bridgeTeamPABs.
      break;
    }
  }
  // Needs the players, CurrentRound and the pairing options set above; assigning those options
  // afterwards would lose the forbidden pairs.
  ApplyRoundRecords(state);
  bridgeWithdrawnDirectives(*this, state);
  return state;
}

// Adds the records that depend on state.CurrentRound, so the caller must have set that round
// first.
void Document::ApplyRoundRecords(TournamentState& state) const {
  auto& options =
      state.PairingConfig.Options ? *state.PairingConfig.Options : state.PairingConfig.Options.emplace();
  // Old pairs are removed first, so a state that has moved to another round does not keep pairs
  // whose records no longer cover it.
  options.erase("forbiddenPairs");
  if (auto pairs = forbiddenPairs(*this, state.CurrentRound); !pairs.empty())
    options["forbiddenPairs"] = std::move(pairs);
  bridgePreAssignedByes(*this, state);
}

}  // namespace matchloom::trf
