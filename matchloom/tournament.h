#pragma once
// The engine's tournament model: one tournament as the pairing systems, scorers, tie-breakers and the
// command line see it, the results they return, and the interfaces the systems implement. Plain data,
// owned by whoever built it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context.h"
#include "errors.h"
#include "options.h"

namespace matchloom {

// ----- results, byes, systems -------------------------------------------------------------------------

// A game result text; any other text than the eight below counts as a game without a result.
using GameResult = std::string;
inline constexpr std::string_view ResultWhiteWins = "1-0";
inline constexpr std::string_view ResultBlackWins = "0-1";
inline constexpr std::string_view ResultDraw = "0.5-0.5";
inline constexpr std::string_view ResultWhiteForfeitWin = "1-0f";
inline constexpr std::string_view ResultBlackForfeitWin = "0-1f";
inline constexpr std::string_view ResultDoubleForfeit = "0-0f";
inline constexpr std::string_view ResultPending = "*";
// A game played and lost by both players (an arbiter's decision): they met, nobody scores.
inline constexpr std::string_view ResultBothLost = "0-0";

// True for "1-0f", "0-1f" and "0-0f".
bool IsForfeit(std::string_view result);
// True for "0-0f" alone.
bool IsDoubleForfeit(std::string_view result);

enum ByeType : std::int64_t {
  ByePAB = 0,
  ByeHalf = 1,
  ByeZero = 2,
  ByeAbsent = 3,
  ByeExcused = 4,
  ByeClubCommitment = 5,
  ByeFullPoint = 6,
};
// "PAB", "Half", ... ; "Unknown" for any other value.
std::string_view String(ByeType t);

using PairingSystem = std::string;
inline const PairingSystem PairingDutch = "dutch";
inline const PairingSystem PairingBurstein = "burstein";
inline const PairingSystem PairingDubov = "dubov";
inline const PairingSystem PairingLim = "lim";
inline const PairingSystem PairingDoubleSwiss = "doubleswiss";
inline const PairingSystem PairingTeam = "team";
inline const PairingSystem PairingKeizer = "keizer";
inline const PairingSystem PairingRoundRobin = "roundrobin";
// The canonical names in listing order.
const std::vector<PairingSystem>& AllPairingSystems();

using ScoringSystem = std::string;
inline const ScoringSystem ScoringStandard = "standard";
inline const ScoringSystem ScoringKeizer = "keizer";
inline const ScoringSystem ScoringFootball = "football";
inline const ScoringSystem ScoringTeam = "team";
// The names in listing order.
const std::vector<ScoringSystem>& AllScoringSystems();

// Trims and lowers; throws Error "empty pairing system" / "unknown pairing system: %q".
PairingSystem ParsePairingSystem(std::string_view text);
// Trims and lowers; throws Error "empty scoring system" / "unknown scoring system: %q".
ScoringSystem ParseScoringSystem(std::string_view text);
// The default tie-breaker IDs of a pairing system.
std::vector<std::string> DefaultTiebreakers(std::string_view system);

// ----- the tournament ---------------------------------------------------------------------------------

struct PlayerEntry {
  std::string ID;
  std::string DisplayName;
  std::int64_t Rating = 0;
  std::int64_t PairingNumber = 0;
  std::string Federation;
  std::string FideID;
  std::string Title;
  std::string Sex;
  std::string BirthDate;
  std::string TeamID;
  std::int64_t JoinedRound = 0;
  std::optional<std::int64_t> WithdrawnAfterRound;
};

struct GameData {
  std::string WhiteID;
  std::string BlackID;
  GameResult Result;
  bool IsForfeit = false;
};

struct TeamMatchResult {
  double HomeGame = 0;
  double AwayGame = 0;
};

struct MatchData {
  std::string HomeID;
  std::string AwayID;
  std::vector<GameData> Boards;
  std::optional<TeamMatchResult> Result;
  std::string Forfeit;
  // The board of Boards.front(), from 0: later than 0 when the first boards have no game.
  std::size_t FirstBoard = 0;
};

struct TeamForfeit {
  std::string ResultType;
  std::int64_t Round = 0;
  std::string WhiteID;
  std::string BlackID;
};

struct ByeEntry {
  std::string PlayerID;
  ByeType Type = ByePAB;
};

struct RoundData {
  std::int64_t Number = 0;
  std::vector<GameData> Games;
  std::vector<MatchData> Matches;
  std::vector<ByeEntry> Byes;
  std::vector<ByeEntry> TeamByes;
};

struct PairingConfig {
  PairingSystem System;
  matchloom::Options Options;
};

struct ScoringConfig {
  ScoringSystem System;
  std::vector<std::string> Tiebreakers;
  matchloom::Options Options;
};

struct TournamentInfo {
  std::string Name;
  std::string City;
  std::string Federation;
  std::string StartDate;
  std::string EndDate;
  std::string ChiefArbiter;
  std::string DeputyArbiter;
  std::string TimeControl;
  std::string EncodedTimeControl;
  std::string CodedTournamentType;
  std::string TieBreakRecord;
  std::string TieBreakDefinition;
  bool ScoringRecord = false;
  std::string TeamScoringRecord;
  std::vector<std::string> AbnormalAssignments;
  std::vector<TeamForfeit> TeamForfeits;
  std::string TeamRecords;
  std::map<std::string, std::string> TeamNames;
  std::map<std::string, std::string> TeamFederations;
  std::vector<std::string> RoundDates;
};

struct TournamentState {
  std::vector<PlayerEntry> Players;
  std::vector<RoundData> Rounds;
  std::int64_t CurrentRound = 0;
  std::vector<ByeEntry> PreAssignedByes;
  matchloom::PairingConfig PairingConfig;
  matchloom::ScoringConfig ScoringConfig;
  TournamentInfo Info;

  // Whether the first player with this ID takes part in round `round` (round <= 0: not withdrawn).
  bool IsActiveInRound(std::string_view playerID, std::int64_t round) const;
  // The IDs of the players who take part in CurrentRound, in the order of Players.
  std::vector<std::string> ActivePlayerIDs() const;
};

// When the last round holds no game and no pairing-allocated bye, that round (declared absences only) is
// the one to pair: its byes become the pre-assigned ones and it leaves Rounds. Whether it did; the records
// that name a round must then be taken again for this one (trf::Document::ApplyRoundRecords).
bool StageUnpairedRound(TournamentState& state);

// ----- what the systems return ------------------------------------------------------------------------

struct GamePairing {
  std::int64_t Board = 0;
  std::string WhiteID;
  std::string BlackID;
};

struct PairingResult {
  std::vector<GamePairing> Pairings;
  std::vector<ByeEntry> Byes;
  std::vector<ByeEntry> TeamByes;
  std::vector<std::string> Notes;
};

struct TeamPoints {
  double Match = 0;
  double Game = 0;
};

struct PlayerScore {
  std::string PlayerID;
  double Score = 0;
  std::int64_t Rank = 0;
  std::optional<TeamPoints> Team;
};

struct TieBreakValue {
  std::string PlayerID;
  double Value = 0;
};

struct NamedValue {
  std::string ID;
  std::string Name;
  double Value = 0;
};

struct Standing {
  std::int64_t Rank = 0;
  std::string PlayerID;
  std::string DisplayName;
  double Score = 0;
  std::vector<NamedValue> TieBreakers;
  std::int64_t GamesPlayed = 0;
  std::int64_t Wins = 0;
  std::int64_t Draws = 0;
  std::int64_t Losses = 0;
  std::optional<TeamPoints> Team;
};

struct ResultContext {
  std::int64_t OpponentRank = 0;
  std::int64_t OpponentValueNumber = 0;
  std::int64_t PlayerRank = 0;
  std::int64_t PlayerValueNumber = 0;
  std::optional<matchloom::ByeType> ByeType;
};

// ----- the error of a failed pairing ------------------------------------------------------------------

enum PairingErrorKind : std::int64_t {
  PairingIncomplete = 1,
  PairingNoPABCandidate = 2,
  PairingImpossible = 3,
  PairingInvalidInput = 4,
};
// The kind's text; "unknown pairing error" for any other value.
std::string_view String(PairingErrorKind k);

// Fields are public: the pairers fill System and Partial before passing the error on.
class PairingError : public Error {
 public:
  PairingError() = default;
  PairingError(PairingErrorKind kind, std::vector<std::string> missing = {},
               std::shared_ptr<const Error> err = nullptr);

  PairingErrorKind Kind = PairingIncomplete;
  std::string System;
  std::vector<std::string> Missing;
  std::optional<PairingResult> Partial;
  std::shared_ptr<const Error> Err;

  std::string Message() const override;
  std::shared_ptr<const Error> Clone() const override;
  // Unwrapping gives Err.
  const Error* Unwrap() const override { return Err.get(); }
};

// ----- the interfaces the systems implement -----------------------------------------------------------

// Each operation throws an Error on failure (Canceled when the context is cancelled).
class Pairer {
 public:
  virtual ~Pairer() = default;
  virtual PairingResult Pair(const Context& ctx, const TournamentState& state) = 0;
};

class Scorer {
 public:
  virtual ~Scorer() = default;
  virtual double PointsForResult(const GameResult& result, const ResultContext& rc) const = 0;
  // One PlayerScore per player, ordered by rank.
  virtual std::vector<PlayerScore> Score(const Context& ctx, const TournamentState& state) = 0;
};

class TieBreaker {
 public:
  virtual ~TieBreaker() = default;
  virtual std::vector<TieBreakValue> Compute(const Context& ctx, const TournamentState& state,
                                             const std::vector<PlayerScore>& scores) = 0;
  virtual std::string ID() const = 0;
  virtual std::string Name() const = 0;
};

}  // namespace matchloom
