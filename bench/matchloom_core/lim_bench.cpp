// One round of a 300-player Lim tournament: round 5 of 9, after four rounds paired by the system itself.
#include <benchmark/benchmark.h>

#include "pairing/lim/lim.h"
#include "pairing/swisslib/simulation_test_support.h"

namespace {

using namespace matchloom;

const TournamentState& roundFive() {
  static const TournamentState state = [] {
    testing::SimulationSettings s{300, 4, 2026, 0.02};
    auto pairer = lim::NewFromMap(OptionMap{{"totalRounds", 9}});
    auto out = testing::playTournament(*pairer, s, testing::newTournament(s, "lim", {}));
    if (!out.error.empty()) throw Error(out.error);
    return out.state;
  }();
  return state;
}

void BM_LimRound5Of300(benchmark::State& st) {
  const TournamentState& state = roundFive();
  auto pairer = lim::NewFromMap(OptionMap{{"totalRounds", 9}});
  for (auto _ : st) benchmark::DoNotOptimize(pairer->Pair(Context(), state));
}
BENCHMARK(BM_LimRound5Of300)->Unit(benchmark::kMillisecond);

}  // namespace
