#pragma once

// Team scoring: match points and game points per team from the team matches (recorded, or built from the
// board games) and team byes. Also the engine's one definition of how a board, a match and a team bye
// score.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scoring/standard/options.h"
#include "tournament.h"

namespace matchloom::team {

struct Options {
  std::optional<double> PointMatchWin;
  std::optional<double> PointMatchDraw;
  std::optional<double> PointMatchLoss;
  std::string PrimaryScore;  // "match" or "game" once completed
  std::optional<std::int64_t> BoardCount;
  // What a team's pairing-allocated bye is worth when the file says it (a 320 record): match points and
  // game points; else a match draw and a draw on every board.
  std::optional<double> PointTeamPABMatch;
  std::optional<double> PointTeamPABGame;
  standard::Options Standard;  // game-level points: boards and team byes

  // A completed copy: match points 2 / 1 / 0, primary score "match" unless exactly "game".
  Options WithDefaults() const;
};

inline constexpr std::string_view PrimaryMatch = "match";
inline constexpr std::string_view PrimaryGame = "game";

// Reads the team keys and the standard point keys; ill-typed values are ignored, no defaults. Never fails.
Options ParseOptions(const matchloom::Options& m);

// Match and game points of a team's pairing-allocated bye over `boards` boards; the options complete.
std::pair<double, double> TeamPABPoints(const Options& o, std::int64_t boards);

using PlayerTeamMap = std::map<std::string, std::string, std::less<>>;

// White's and black's points for one board; the options must be complete.
std::pair<double, double> BoardPoints(const GameData& board, const standard::Options& opts);

// Player ID to team ID; every player is its own team when nobody has a TeamID.
PlayerTeamMap PlayerTeams(const TournamentState& state);
bool BelongsToTeam(const std::string& playerID, const std::string& teamID, const PlayerTeamMap& teams);

// The opponent of a player whose board the other team left empty (a TRF cell "0000 - +").
inline constexpr std::string_view EmptyBoard = "0";
// The player of a board he lost against nobody ("0000 - -"), else none.
const std::string* LostAgainstNobody(const GameData& board);

// The matches of a round: its recorded ones, or, for a round recorded as board games only, one match per
// pair of teams in the order the pairs first appear; the team of White in a pair's first game is home.
// A game against an empty board joins its team's one match of the round; a team without one keeps such
// boards as a match of their own. A player missing from the map stands for its own ID.
std::vector<MatchData> GameMatches(const std::vector<GameData>& games, const PlayerTeamMap& teams);
std::vector<MatchData> RoundMatches(const RoundData& round, const PlayerTeamMap& teams);

// Recorded as forfeited (a 330 record), or at least one board and every board forfeited. A match without
// boards otherwise (801/802 results) is not.
bool MatchIsForfeit(const MatchData& match);

// Home and away game points of a match: its stored result while the boards are not all decided, else the
// sum of the boards. The options are completed here.
std::pair<double, double> MatchGamePoints(const MatchData& match, const standard::Options& opts,
                                          const PlayerTeamMap& teams);

// No stored result and no board with a result.
bool MatchIsUndecided(const MatchData& match);

// Home and away match points; the options must be complete.
std::pair<double, double> MatchPoints(const MatchData& match, double homeGame, double awayGame,
                                      const Options& opts);

// Boards per match: the option, else the largest match (of RoundMatches), else the largest team.
std::int64_t BoardCount(const TournamentState& state, const Options& opts);

class Scorer : public matchloom::Scorer {
 public:
  explicit Scorer(Options opts) : opts_(std::move(opts)) {}

  double PointsForResult(const GameResult& result, const ResultContext& rc) const override;
  // Throws "cannot infer board count for team byes".
  std::vector<PlayerScore> Score(const Context& ctx, const TournamentState& state) override;

 private:
  Options opts_;
};

inline std::unique_ptr<Scorer> New(Options opts) { return std::make_unique<Scorer>(std::move(opts)); }
inline std::unique_ptr<Scorer> NewFromMap(const matchloom::Options& m) { return New(ParseOptions(m)); }

}  // namespace matchloom::team
