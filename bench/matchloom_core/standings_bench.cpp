// Standings of a long event: ten players over N rounds, one of them absent from the first round on (each
// of his byes looks for a later round he played). The time must grow linearly with N.
#include <benchmark/benchmark.h>

#include "factory/factory.h"
#include "standings/standings.h"

namespace {

using namespace matchloom;

TournamentState longEvent(std::int64_t rounds) {
  TournamentState s;
  for (int p = 1; p <= 10; ++p) {
    PlayerEntry player;
    player.ID = std::to_string(p);
    player.PairingNumber = p;
    s.Players.push_back(std::move(player));
  }
  s.PairingConfig.System = PairingDutch;
  for (std::int64_t r = 1; r <= rounds; ++r) {
    RoundData round;
    round.Number = r;
    // Players 2..9 meet in a rotating pattern; player 10 plays nobody and 1 takes the PAB.
    for (int k = 0; k < 4; ++k) {
      const auto a = 2 + (k + r) % 8, b = 2 + (7 - k + r) % 8;
      round.Games.push_back({std::to_string(a), std::to_string(b), std::string(ResultDraw), false});
    }
    round.Byes = {{"1", ByePAB}, {"10", ByeZero}};
    s.Rounds.push_back(std::move(round));
  }
  s.CurrentRound = rounds + 1;
  return s;
}

void BM_StandingsLongEvent(benchmark::State& st) {
  const auto state = longEvent(st.range(0));
  auto scorer = factory::NewScorer("standard", {});
  const auto ids = DefaultTiebreakers(PairingDutch);
  for (auto _ : st) benchmark::DoNotOptimize(standings::BuildByID(Context(), &state, scorer.get(), ids));
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_StandingsLongEvent)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
