/*
 * Builds the tournament states that the pairing benchmark times, by two separate routes. The
 * folded route plays its rounds in ascending order, because each round reads the points, colours
 * and past opponents that the earlier ones left in the entrants. The generated route instead
 * alternates a real pairer with random results, adds each round to a TRF document and returns it
 * as text, which is parsed later for the system to be timed. On both routes one seeded random
 * stream feeds every draw, so adding or reordering draws changes the field that a seed gives.
 */
#include "field.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "context.h"
#include "factory/factory.h"
#include "generator/generator.h"
#include "trf/text/reader.h"
#include "trf/text/writer.h"

namespace matchloom::bench {

namespace {

// A portable draw in [0, n): std::uniform_int_distribution differs between standard libraries.
struct Draw {
  std::mt19937_64 rng;
  std::uint64_t below(std::uint64_t n) { return rng() % n; }
  // Keeps the top 53 bits and divides by 2^53, so the result is exact in a double, at least 0 and
  // strictly below 1.
  double unit() { return static_cast<double>(rng() >> 11) / 9007199254740992.0; }
};

struct Entrant {
  int Number = 0;
  int Rating = 0;
  // Moves only in steps of 0.5, which a double holds exactly, so score groups can be found with
  // ==.
  double Points = 0;
  int Whites = 0, Blacks = 0;
  char LastColor = 0;  // 'w', 'b' or 0
  // Set by the pairing-allocated bye alone; a half-point bye leaves it false.
  bool HadBye = false;
};

class FieldBuilder {
 public:
  explicit FieldBuilder(const FieldPlan& plan) : plan_(plan), draw_{std::mt19937_64(plan.Seed)} {
    // With 1000 players, number 1 starts from 2700 and number 1000 from 2700 - 1298 = 1402, each
    // less 0 to 14 of noise.
    for (int i = 1; i <= plan.Players; ++i) {
      // Ratings fall with the start number, with a little noise so that neighbours differ.
      const int rating =
          2700 - (1300 * (i - 1)) / std::max(plan.Players, 1) - static_cast<int>(draw_.below(15));
      // The entrant at index k has start number k + 1. Pairing works on indices; games and byes
      // carry the number as a string.
      entrants_.push_back({i, rating});
    }
  }

  TournamentState build() {
    TournamentState s;
    for (const Entrant& e : entrants_) {
      PlayerEntry p;
      p.ID = std::to_string(e.Number);
      p.DisplayName = "Player " + p.ID;
      p.PairingNumber = e.Number;
      p.Rating = e.Rating;
      s.Players.push_back(std::move(p));
    }
    for (int r = 1; r <= plan_.PlayedRounds; ++r) s.Rounds.push_back(playRound(r));
    s.CurrentRound = plan_.PlayedRounds + 1;
    s.PairingConfig.System = PairingDutch;
    s.PairingConfig.Options = OptionMap{{"totalRounds", 9}};
    return s;
  }

 private:
  // Score groups from the top, each ordered by start number; a leftover floats down to the next group.
  RoundData playRound(int number) {
    RoundData round;
    round.Number = number;
    std::vector<int> order;
    for (std::size_t i = 0; i < entrants_.size(); ++i) {
      // About one player in sixty takes a half-point bye after the first round.
      if (number > 1 && draw_.below(60) == 0) {
        round.Byes.push_back({std::to_string(entrants_[i].Number), ByeHalf});
        entrants_[i].Points += 0.5;
        continue;
      }
      order.push_back(static_cast<int>(i));
    }
    // The indices go in ascending, so a stable sort keeps start-number order among equal points.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return entrants_[a].Points > entrants_[b].Points; });
    if (order.size() % 2 == 1) {
      // The lowest player without a bye yet.
      auto it = std::find_if(order.rbegin(), order.rend(), [&](int i) { return !entrants_[i].HadBye; });
      const int i = *it;
      // next(it).base() is the forward iterator to the very element that it refers to. The index
      // is copied first because erase invalidates the iterator.
      order.erase(std::next(it).base());
      entrants_[i].HadBye = true;
      entrants_[i].Points += 1;
      round.Byes.push_back({std::to_string(entrants_[i].Number), ByePAB});
    }
    std::vector<int> carried;
    std::size_t g = 0;
    while (g < order.size()) {
      // The group's end is found before any of its games is played, since play() changes the
      // points compared here.
      std::size_t h = g;
      while (h < order.size() && entrants_[order[h]].Points == entrants_[order[g]].Points) ++h;
      // Floaters go in front of the group, so they are paired first.
      std::vector<int> group = carried;
      group.insert(group.end(), order.begin() + static_cast<long>(g), order.begin() + static_cast<long>(h));
      carried = pairGroup(group, round, h == order.size());
      g = h;
    }
    return round;
  }

  // Top half against bottom half, the next free partner when they met already; returns the leftovers.
  std::vector<int> pairGroup(const std::vector<int>& group, RoundData& round, bool last) {
    const std::size_t half = group.size() / 2;
    std::vector<char> used(group.size(), 0);
    std::vector<int> left;
    for (std::size_t a = 0; a < group.size(); ++a) {
      if (used[a]) continue;
      // In a group of 7, half is 3: indices 0, 1 and 2 first try 3, 4 and 5, and 6 is left over if
      // those games are all possible.
      std::size_t b = std::max(a + 1, a < half ? a + half : a + 1);
      while (b < group.size() && (used[b] || met(group[a], group[b]))) ++b;
      if (b >= group.size()) {
        // Nobody free from the first choice downwards, so try the partners skipped between a and
        // it. Those before a need no look: each is paired or has already failed against a.
        for (b = a + 1; b < group.size() && (used[b] || met(group[a], group[b])); ++b) {
        }
      }
      if (b >= group.size()) {
        left.push_back(group[a]);
        continue;
      }
      used[a] = used[b] = 1;
      round.Games.push_back(play(group[a], group[b]));
    }
    if (last && !left.empty()) {
      // The last group's leftovers meet whoever they can.
      std::vector<int> rest;
      std::vector<char> done(left.size(), 0);
      for (std::size_t a = 0; a < left.size(); ++a) {
        if (done[a]) continue;
        for (std::size_t b = a + 1; b < left.size(); ++b)
          if (!done[b] && !met(left[a], left[b])) {
            done[a] = done[b] = 1;
            round.Games.push_back(play(left[a], left[b]));
            break;
          }
      }
      // A zero-point bye adds no points, and with it every entrant appears in the round exactly
      // once.
      for (std::size_t a = 0; a < left.size(); ++a)
        if (!done[a]) round.Byes.push_back({std::to_string(entrants_[left[a]].Number), ByeZero});
      return {};
    }
    return left;
  }

  // The smaller index comes first here and in play(), so the order of the arguments does not
  // matter.
  bool met(int a, int b) const { return played_.contains({std::min(a, b), std::max(a, b)}); }

  // Forfeits count in full: the meeting and both colours are recorded before the result is drawn.
  GameData play(int a, int b) {
    played_.insert({std::min(a, b), std::max(a, b)});
    Entrant &x = entrants_[a], &y = entrants_[b];
    // White to whoever is due it: fewer whites, then the other colour than last time, then the higher.
    bool xWhite = x.Whites - x.Blacks < y.Whites - y.Blacks;
    // On equal balance x gets White unless x had White last and y did not. In round 1 nobody has a
    // last colour, so x, the earlier in the group, is White.
    if (x.Whites - x.Blacks == y.Whites - y.Blacks) xWhite = x.LastColor != 'w' || y.LastColor == 'w';
    Entrant& white = xWhite ? x : y;
    Entrant& black = xWhite ? y : x;
    ++white.Whites;
    ++black.Blacks;
    white.LastColor = 'w';
    black.LastColor = 'b';
    GameData g;
    g.WhiteID = std::to_string(white.Number);
    g.BlackID = std::to_string(black.Number);
    // Equal ratings give 0.5; a White 400 points stronger gives 1 / 1.1, about 0.91.
    const double expected = 1.0 / (1.0 + std::pow(10.0, (black.Rating - white.Rating) / 400.0));
    const double u = draw_.unit();
    if (draw_.below(100) == 0) {
      g.Result = std::string(u < 0.5 ? ResultWhiteForfeitWin : ResultBlackForfeitWin);
      g.IsForfeit = true;
    } else if (u < 0.3) {
      g.Result = std::string(ResultDraw);
    } else {
      // Needs a fresh draw: u is at least 0.3 here and would skew the comparison. Equal ratings
      // thus give 30% draws and 35% wins for each side among games played.
      g.Result = std::string(draw_.unit() < expected ? ResultWhiteWins : ResultBlackWins);
    }
    if (g.Result == ResultDraw) {
      white.Points += 0.5;
      black.Points += 0.5;
    } else if (g.Result == ResultWhiteWins || g.Result == ResultWhiteForfeitWin) {
      white.Points += 1;
    } else {
      black.Points += 1;
    }
    return g;
  }

  FieldPlan plan_;
  Draw draw_;
  std::vector<Entrant> entrants_;
  std::set<std::pair<int, int>> played_;
};

// Replaces whatever system the document yields, so a field made by one system can be paired by
// another.
TournamentState stateFor(const trf::Document& doc, const PairingSystem& system) {
  TournamentState state = doc.ToTournamentState();
  state.PairingConfig.System = system;
  return state;
}

}  // namespace

TournamentState GenerateField(const FieldPlan& plan) { return FieldBuilder(plan).build(); }

// The rounds are paired knowing the event's length, as its next round is.
std::string GeneratedFieldText(const FieldPlan& plan) {
  generator::Settings settings;  // 30% draws and a forfeit in twenty games, the defaults
  settings.PlayersNumber = plan.Players;
  settings.RoundsNumber = plan.TotalRounds;
  generator::Random rng(static_cast<std::int64_t>(plan.Seed));
  trf::Document doc = generator::generatePlayers(rng, settings);
  const Context ctx;
  // The state is rebuilt from the document on each pass, so the pairer sees all earlier results.
  // Results must be drawn before the round is appended.
  for (int r = 1; r <= plan.PlayedRounds; ++r) {
    const TournamentState state = stateFor(doc, plan.Maker);
    PairingResult result = factory::NewPairer(plan.Maker, state.PairingConfig.Options)->Pair(ctx, state);
    generator::applyRandomResults(rng, settings, result, state);
    generator::appendRoundToDoc(doc, result);
  }
  return trf::WriteString(doc);
}

TournamentState GeneratedFieldState(std::string_view text, const PairingSystem& system) {
  return stateFor(trf::ReadString(text), system);
}

}  // namespace matchloom::bench
