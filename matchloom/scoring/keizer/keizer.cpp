/*
 * Turns a tournament state into a ranked list of Keizer scores. Scorer::Score picks the players to
 * rank, completes the options for that number of players, puts the rounds in order and hands them
 * to a keizerRun, which is used once. Inside the run, scoreRound adds one round's points using the
 * value numbers of a given ranking; the three methods differ in which ranking they pass and when
 * they start again from zero. Scores stay doubled until result() halves them. PointsForResult
 * prices a single result without any of this state.
 */
#include "scoring/keizer/keizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace matchloom::keizer {

namespace {

using points2 = std::int64_t;  // scores in half points, so that halves stay exact

points2 scoreX2(double value) { return std::llround(value * 2); }
points2 fixedX2(std::int64_t fixed) { return fixed * 2; }

// Bounds iterative() when the ranking neither settles nor alternates between two orders; the
// scores of the last pass then stand.
constexpr int maxIterativePasses = 20;

struct scoredPlayer {
  // Points into the state's player list, so the state must outlive the run.
  const PlayerEntry* entry;
  std::size_t order;  // tournament order, the last key of every ranking
};

// One call's working data: the scoring list and everything kept per player, by index into it.
class keizerRun {
 public:
  keizerRun(const TournamentState& state, const std::vector<std::string>& ids, Options opts)
      : opts_(std::move(opts)) {
    // Ids without a matching player are skipped. The index is taken before the push, so it equals
    // the player's position in players_, scores_ and absences_.
    for (const auto& id : ids) {
      for (std::size_t i = 0; i < state.Players.size(); ++i) {
        if (state.Players[i].ID == id) {
          index_.emplace(id, players_.size());
          players_.push_back({&state.Players[i], i});
          break;
        }
      }
    }
    scores_.assign(players_.size(), 0);
    absences_.assign(players_.size(), 0);
  }

  std::vector<PlayerScore> run(std::vector<const RoundData*> rounds) {
    // With equal scores the tie-breaks decide, so the first ranking goes by rating.
    ranking_ = rankBy([](std::size_t) { return points2{0}; });
    // Without rounds the rating order stands and a player gets the value number of its place times
    // WinFraction: four players under the defaults get 4, 3, 2 and 1.
    if (rounds.empty()) {
      if (*opts_.SelfVictory) {
        for (std::size_t p = 0; p < ranking_.size(); ++p) {
          const auto value = *opts_.ValueNumberBase - static_cast<std::int64_t>(p) * *opts_.ValueNumberStep;
          scores_[ranking_[p]] = scoreX2(static_cast<double>(value) * *opts_.WinFraction);
        }
      }
      return result();
    }
    rounds_ = std::move(rounds);
    // Needs rounds_ and must come before any scoring, because scoreRound reads participation_ to
    // find the absent.
    buildParticipation();
    if (*opts_.Method == "frozen") {
      frozen();
    } else if (*opts_.Method == "keizer1956") {
      keizer1956();
    } else {
      // Any method name other than the two above ends up here.
      iterative();
    }
    return result();
  }

 private:
  using ranking = std::vector<std::size_t>;

  template <typename ScoreOf>
  ranking rankBy(ScoreOf scoreOf) const {
    ranking r(players_.size());
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = i;
    // Higher score first, then higher rating, then name in ascending order, then tournament order,
    // so that equal players do not change places between passes.
    std::stable_sort(r.begin(), r.end(), [&](std::size_t a, std::size_t b) {
      const auto sa = scoreOf(a), sb = scoreOf(b);
      if (sa != sb) return sa > sb;
      const auto& ea = *players_[a].entry;
      const auto& eb = *players_[b].entry;
      if (ea.Rating != eb.Rating) return ea.Rating > eb.Rating;
      if (ea.DisplayName != eb.DisplayName) return ea.DisplayName < eb.DisplayName;
      return players_[a].order < players_[b].order;
    });
    return r;
  }

  void reRank() {
    ranking_ = rankBy([this](std::size_t i) { return scores_[i]; });
  }

  // Value number of every player for a ranking.
  std::vector<std::int64_t> valueNumbers(const ranking& r) const {
    // The result is indexed by player, while a ranking is indexed by place.
    std::vector<std::int64_t> v(players_.size(), 0);
    for (std::size_t pos = 0; pos < r.size(); ++pos) {
      v[r[pos]] = opts_.ValueNumber(static_cast<std::int64_t>(pos) + 1);
    }
    return v;
  }

  // Gives null for someone outside the scoring list, such as a withdrawn opponent. The pointer
  // stays valid because index_ is not changed after construction.
  const std::size_t* find(const std::string& id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &it->second;
  }

  void buildParticipation() {
    participation_.assign(rounds_.size(), std::vector<bool>(players_.size(), false));
    for (std::size_t r = 0; r < rounds_.size(); ++r) {
      auto& took = participation_[r];
      for (const auto& bye : rounds_[r]->Byes) {
        if (auto i = find(bye.PlayerID)) took[*i] = true;
      }
      // A side counts as taking part even if its opponent is not on the scoring list. It then
      // earns nothing from the game in scoreRound, but no absence points either.
      for (const auto& g : rounds_[r]->Games) {
        // Both players are left unmarked here, so scoreRound treats them as absent.
        if (g.Result == ResultDoubleForfeit && !*opts_.ForfeitCountsAsMet) continue;
        if (auto i = find(g.WhiteID)) took[*i] = true;
        if (auto i = find(g.BlackID)) took[*i] = true;
      }
    }
  }

  // Counts one more absence of the player and gives what it still earns.
  points2 absence(std::size_t player, points2 value) {
    // The count goes up even past the limit, and excused byes share it with plain absences. Rounds
    // must therefore be scored in ascending order. A limit of 0 turns the limit off.
    const std::int64_t n = ++absences_[player];
    if (*opts_.AbsenceLimit > 0 && n > *opts_.AbsenceLimit) return 0;
    // Halves the doubled points once for each earlier absence, dropping fractions: 7 gives 7, 3,
    // 1. The cap keeps the shift below the width of the type, beyond which it is undefined.
    if (*opts_.AbsenceDecay && n > 1) value >>= std::min<std::int64_t>(n - 1, 63);
    return value;
  }

  // A fixed value is in whole points and replaces the share of the own value number even when it
  // is 0.
  static points2 fixedOr(const std::optional<std::int64_t>& fixed, double own, double fraction) {
    return fixed ? fixedX2(*fixed) : scoreX2(own * fraction);
  }

  points2 absentValue(double own) const {
    return fixedOr(opts_.AbsentFixedValue, own, *opts_.AbsentPenaltyFraction);
  }

  // Excused byes and types without a case of their own go through absence(), so they use up the
  // limit and decay; the other types leave the count alone.
  points2 byeScoreX2(std::size_t player, ByeType type, double own) {
    switch (type) {
      case ByePAB:
      case ByeFullPoint:
        return fixedOr(opts_.ByeFixedValue, own, *opts_.ByeValueFraction);
      case ByeHalf:
        return fixedOr(opts_.HalfByeFixedValue, own, *opts_.HalfByeFraction);
      case ByeZero:
        return fixedOr(opts_.ZeroByeFixedValue, own, *opts_.ZeroByeFraction);
      case ByeExcused:
        return absence(player, fixedOr(opts_.ExcusedAbsentFixedValue, own, *opts_.ExcusedAbsentFraction));
      case ByeClubCommitment:
        return fixedOr(opts_.ClubCommitmentFixedValue, own, *opts_.ClubCommitmentFraction);
      default:
        return absence(player, absentValue(own));
    }
  }

  // Doubled points of white and black for one game, by the first row of the table that matches.
  std::pair<points2, points2> gamePoints(const GameData& g, double vWhite, double vBlack) const {
    const auto& o = opts_;
    if (g.Result == ResultDoubleForfeit) {
      // The pair is paid as absent instead, since buildParticipation skipped this game.
      if (!*o.ForfeitCountsAsMet) return {0, 0};
      return {scoreX2(vBlack * *o.DoubleForfeitFraction), scoreX2(vWhite * *o.DoubleForfeitFraction)};
    }
    // Tested before the ordinary results, so that a plain win flagged as a forfeit takes the
    // forfeit fractions. A draw flagged this way earns nothing.
    if (g.IsForfeit) {
      if (g.Result == ResultWhiteWins || g.Result == ResultWhiteForfeitWin)
        return {scoreX2(vBlack * *o.ForfeitWinFraction), scoreX2(vWhite * *o.ForfeitLossFraction)};
      if (g.Result == ResultBlackWins || g.Result == ResultBlackForfeitWin)
        return {scoreX2(vBlack * *o.ForfeitLossFraction), scoreX2(vWhite * *o.ForfeitWinFraction)};
      return {0, 0};
    }
    if (g.Result == ResultWhiteWins)
      return {scoreX2(vBlack * *o.WinFraction), scoreX2(vWhite * *o.LossFraction)};
    if (g.Result == ResultBlackWins)
      return {scoreX2(vBlack * *o.LossFraction), scoreX2(vWhite * *o.WinFraction)};
    if (g.Result == ResultDraw) return {scoreX2(vBlack * *o.DrawFraction), scoreX2(vWhite * *o.DrawFraction)};
    return {0, 0};
  }

  // Adds to scores_ without clearing them; the caller chooses the ranking that sets the value
  // numbers and decides when to reset.
  void scoreRound(std::size_t r, const ranking& against) {
    const auto v = valueNumbers(against);
    const RoundData& round = *rounds_[r];
    for (const auto& g : round.Games) {
      const auto w = find(g.WhiteID);
      const auto b = find(g.BlackID);
      // Each side's points are a share of the other's value number, so a game needs both on the
      // list.
      if (!w || !b) continue;
      const auto [pw, pb] = gamePoints(g, static_cast<double>(v[*w]), static_cast<double>(v[*b]));
      scores_[*w] += pw;
      scores_[*b] += pb;
    }
    for (const auto& bye : round.Byes) {
      if (auto i = find(bye.PlayerID)) scores_[*i] += byeScoreX2(*i, bye.Type, static_cast<double>(v[*i]));
    }
    for (std::size_t i = 0; i < players_.size(); ++i) {
      if (participation_[r][i]) continue;
      const std::int64_t joined = players_[i].entry->JoinedRound;
      // Rounds before the player joined earn the handicap and do not touch the absence count.
      // Joining in round 3 with a handicap of 1 gives 2 points for rounds 1 and 2.
      if (joined > 1 && round.Number < joined) {
        scores_[i] += scoreX2(*opts_.LateJoinHandicap);
      } else {
        scores_[i] += absence(i, absentValue(static_cast<double>(v[i])));
      }
    }
  }

  void addSelfVictory(const ranking& r) {
    const auto v = valueNumbers(r);
    // Twice the value number, because scores_ holds half points.
    for (std::size_t i = 0; i < players_.size(); ++i) scores_[i] += 2 * v[i];
  }

  void reset() {
    std::fill(scores_.begin(), scores_.end(), 0);
    // Without this a new pass would carry on from the old absence counts and reach the limit too
    // early.
    std::fill(absences_.begin(), absences_.end(), 0);
  }

  // Each round is scored once, by the ranking that stood before it, and is not revalued later. The
  // own value number comes in once at the end, from the ranking after the last round.
  void frozen() {
    for (std::size_t r = 0; r < rounds_.size(); ++r) {
      scoreRound(r, ranking_);
      reRank();
    }
    if (*opts_.SelfVictory) {
      addSelfVictory(ranking_);
      reRank();
    }
  }

  // Rescores the whole tournament from zero by the latest ranking until a pass reproduces the
  // ranking it started from.
  void iterative() {
    ranking previousStart;
    std::vector<points2> previousScores;
    for (int pass = 0; pass < maxIterativePasses; ++pass) {
      const ranking start = ranking_;
      // Has to be saved before reset() wipes the scores of the pass before.
      if (pass > 0) previousScores = scores_;
      reset();
      for (std::size_t r = 0; r < rounds_.size(); ++r) scoreRound(r, start);
      if (*opts_.SelfVictory) addSelfVictory(start);
      reRank();
      if (ranking_ == start) return;
      // The ranking is back where the previous pass began, so further passes would only repeat
      // these two.
      if (pass > 0 && ranking_ == previousStart) {
        // A two-pass cycle: settle on the mean of both passes.
        for (std::size_t i = 0; i < scores_.size(); ++i) {
          // Rounds the mean to a half point again: doubled scores of 7 and 10 give 8.5, stored as
          // 9, or 4.5 points.
          scores_[i] = std::llround(static_cast<double>(scores_[i] + previousScores[i]) * 0.5);
        }
        reRank();
        return;
      }
      previousStart = start;
    }
  }

  // After each round, rescores the rounds so far in a single pass by the ranking from the step
  // before, without waiting for it to settle.
  void keizer1956() {
    for (std::size_t k = 0; k < rounds_.size(); ++k) {
      const ranking current = ranking_;
      reset();
      for (std::size_t r = 0; r <= k; ++r) scoreRound(r, current);
      addSelfVictory(current);
      reRank();
    }
  }

  std::vector<PlayerScore> result() const {
    std::vector<PlayerScore> out;
    out.reserve(ranking_.size());
    for (std::size_t pos = 0; pos < ranking_.size(); ++pos) {
      const auto i = ranking_[pos];
      // Ranks follow position, so players with equal scores still get different ranks.
      out.push_back({players_[i].entry->ID, static_cast<double>(scores_[i]) * 0.5,
                     static_cast<std::int64_t>(pos) + 1, std::nullopt});
    }
    return out;
  }

  // Must be completed by WithDefaults beforehand, as the run dereferences these optionals
  // unchecked; only the fixed values may stay unset.
  Options opts_;
  std::vector<scoredPlayer> players_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::vector<points2> scores_;
  std::vector<std::int64_t> absences_;
  // Player indices by place, best first.
  ranking ranking_;
  std::vector<const RoundData*> rounds_;
  std::vector<std::vector<bool>> participation_;
};

// Players who have joined by the round, withdrawn or not.
std::vector<std::string> enrolledPlayerIDs(const TournamentState& state) {
  std::vector<std::string> ids;
  for (const auto& p : state.Players) {
    // A current round of 0 or less lets everyone in, and a joining round below 1 counts as 1.
    if (state.CurrentRound <= 0 || std::max<std::int64_t>(p.JoinedRound, 1) <= state.CurrentRound) {
      ids.push_back(p.ID);
    }
  }
  return ids;
}

std::vector<const RoundData*> roundsInOrder(const TournamentState& state) {
  std::vector<const RoundData*> rounds;
  for (const auto& r : state.Rounds) rounds.push_back(&r);
  std::stable_sort(rounds.begin(), rounds.end(),
                   [](const RoundData* a, const RoundData* b) { return a->Number < b->Number; });
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    // After sorting, place i must hold number i + 1, which catches gaps, duplicates and a wrong
    // start: 1, 1, 2 fails at the second entry. Rounds stored out of order are accepted.
    if (rounds[i]->Number != static_cast<std::int64_t>(i) + 1) {
      throw Error("round numbers must be unique and contiguous from 1");
    }
  }
  return rounds;
}

}  // namespace

std::vector<PlayerScore> Scorer::Score(const Context&, const TournamentState& state) {
  // Returns before the round numbers are checked, so bad numbering goes unreported without
  // players.
  if (state.Players.empty()) return {};
  const auto ids =
      opts_.WithdrawnAsAbsent.value_or(false) ? enrolledPlayerIDs(state) : state.ActivePlayerIDs();
  const Options opts = opts_.WithDefaults(static_cast<std::int64_t>(ids.size()));
  auto rounds = roundsInOrder(state);
  keizerRun run(state, ids, opts);
  return run.run(std::move(rounds));
}

// Gives the plain product, without rounding to half points, fixed values or the absence limit and
// decay.
double Scorer::PointsForResult(const GameResult& result, const ResultContext& rc) const {
  // The count can be 0 because the value numbers come from the context and the base is not used.
  const Options o = opts_.WithDefaults(0);
  const auto own = static_cast<double>(rc.PlayerValueNumber);
  const auto opp = static_cast<double>(rc.OpponentValueNumber);
  // A bye type takes precedence over the result.
  if (rc.ByeType) {
    switch (*rc.ByeType) {
      case ByePAB:
      case ByeFullPoint:
        return own * *o.ByeValueFraction;
      case ByeHalf:
        return own * *o.HalfByeFraction;
      case ByeZero:
        return own * *o.ZeroByeFraction;
      case ByeExcused:
        return own * *o.ExcusedAbsentFraction;
      case ByeClubCommitment:
        return own * *o.ClubCommitmentFraction;
      default:
        return own * *o.AbsentPenaltyFraction;
    }
  }
  // The result is read from the side of the player (as White).
  if (result == ResultWhiteWins) return opp * *o.WinFraction;
  if (result == ResultDraw) return opp * *o.DrawFraction;
  if (result == ResultWhiteForfeitWin) return opp * *o.ForfeitWinFraction;
  if (result == ResultBlackForfeitWin) return opp * *o.ForfeitLossFraction;
  if (result == ResultBlackWins) return opp * *o.LossFraction;
  return 0;
}

}  // namespace matchloom::keizer
