#include "tiebreaker/rating/unrated.h"

namespace matchloom::tiebreaker {

namespace {

const PlayerEntry* findPlayer(const TournamentState& state, std::string_view id) {
  for (const auto& p : state.Players) {
    if (p.ID == id) return &p;
  }
  return nullptr;
}

constexpr std::string_view unratedRule =
    ": C.07 Art. 10 drops this tie-break unless the tournament regulations define the handling of unrated "
    "players (scoring option \"unratedRating\")";

}  // namespace

std::optional<double> unratedOverride(const TournamentState& state) {
  const auto v = GetFloat64(state.ScoringConfig.Options, "unratedRating");
  if (!v || *v <= 0) return std::nullopt;
  return v;
}

double opponentRating(const TournamentState& state, const OpponentRecord& r, std::optional<double> override) {
  if (r.OppRating != 0) return static_cast<double>(r.OppRating);
  if (override) return *override;
  throw Error("unrated player " + playerName(state, r.OpponentID) + " (rating 0) played a game" +
              std::string(unratedRule));
}

double ownRating(const TournamentState& state, std::string_view playerID, std::optional<double> override) {
  const PlayerEntry* p = findPlayer(state, playerID);
  const std::int64_t rating = p ? p->Rating : 0;
  if (rating != 0) return static_cast<double>(rating);
  if (override) return *override;
  throw Error("unrated player " + playerName(state, playerID) + " (rating 0)" + std::string(unratedRule));
}

std::string playerName(const TournamentState& state, std::string_view playerID) {
  const PlayerEntry* p = findPlayer(state, playerID);
  if (!p || p->DisplayName.empty()) return std::string(playerID);
  return p->DisplayName;
}

recordList otbGameRecords(const TournamentState& state, std::string_view playerID) {
  const PlayerEntry* self = findPlayer(state, playerID);
  const std::int64_t withdrawn = self && self->WithdrawnAfterRound ? *self->WithdrawnAfterRound : 0;
  recordList out;
  for (const auto& round : state.Rounds) {
    if (withdrawn != 0 && round.Number > withdrawn) continue;
    for (const auto& g : round.Games) {
      const bool white = g.WhiteID == playerID;
      if (!white && g.BlackID != playerID) continue;
      double points;
      if (g.Result == ResultDraw) {
        points = 0.5;
      } else if (g.Result == ResultWhiteWins) {
        points = white ? 1 : 0;
      } else if (g.Result == ResultBlackWins) {
        points = white ? 0 : 1;
      } else {
        continue;
      }
      OpponentRecord r;
      r.Round = round.Number;
      r.Played = true;
      r.OpponentID = white ? g.BlackID : g.WhiteID;
      const PlayerEntry* opp = findPlayer(state, r.OpponentID);
      r.OppRating = opp ? opp->Rating : 0;
      r.Points = points;
      out.push_back(std::move(r));
    }
  }
  return out;
}

}  // namespace matchloom::tiebreaker
