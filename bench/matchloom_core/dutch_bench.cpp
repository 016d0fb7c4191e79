// One Dutch round of a nine-round tournament at 100, 300 and 1,000 players: the first round, a middle
// round (after four random rounds: many score groups) and a late one (after eight); and an odd field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pairing/dutch/dutch.h"

namespace {

using namespace matchloom;

// Rounds of random games without repeats, colours balanced where possible, results drawn at random.
TournamentState randomTournament(int n, int rounds, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  TournamentState s;
  for (int i = 1; i <= n; ++i) {
    PlayerEntry p;
    p.ID = std::to_string(i);
    p.PairingNumber = i;
    p.Rating = 2600 - i;
    s.Players.push_back(p);
  }
  std::set<std::pair<int, int>> met;
  std::vector<int> whites(n + 1, 0);
  for (int r = 1; r <= rounds; ++r) {
    RoundData round;
    round.Number = r;
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i + 1;
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<char> used(n + 1, 0);
    for (int a : order) {
      if (used[a]) continue;
      for (int b : order) {
        if (b == a || used[b] || met.contains({std::min(a, b), std::max(a, b)})) continue;
        used[a] = used[b] = 1;
        met.insert({std::min(a, b), std::max(a, b)});
        const int w = whites[a] <= whites[b] ? a : b, bl = w == a ? b : a;
        ++whites[w];
        static const char* results[] = {"1-0", "0-1", "0.5-0.5"};
        GameData g;
        g.WhiteID = std::to_string(w);
        g.BlackID = std::to_string(bl);
        g.Result = results[rng() % 3];
        round.Games.push_back(g);
        break;
      }
      if (!used[a]) round.Byes.push_back({std::to_string(a), ByePAB});
    }
    s.Rounds.push_back(round);
  }
  s.CurrentRound = rounds + 1;
  s.PairingConfig.System = "dutch";
  return s;
}

void BM_DutchRound(benchmark::State& state) {
  const TournamentState t =
      randomTournament(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 7);
  auto pairer = dutch::NewFromMap(OptionMap{{"totalRounds", 9}});
  for (auto _ : state) benchmark::DoNotOptimize(pairer->Pair(Context(), t));
}
BENCHMARK(BM_DutchRound)
    ->ArgNames({"players", "played"})
    ->ArgsProduct({{100, 300, 1000}, {0, 4, 8}})
    ->Args({999, 4})  // an odd field also runs the matching that places the PAB
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
