// Maximum-weight matching on dense graphs: 64-bit weights, and wide weights of the size the Swiss
// pairing builds (a few hundred bits).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "algorithm/blossom/blossom.h"
#include "algorithm/blossom/blossom_big.h"

namespace {

using namespace matchloom::blossom;

std::vector<BlossomEdge> denseGraph(int n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<BlossomEdge> edges;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) edges.push_back({i, j, static_cast<std::int64_t>(rng() % 1000)});
  return edges;
}

void BM_MaxWeightMatching(benchmark::State& state) {
  const auto edges = denseGraph(static_cast<int>(state.range(0)), 1);
  for (auto _ : state) benchmark::DoNotOptimize(MaxWeightMatching(edges, true));
}
BENCHMARK(BM_MaxWeightMatching)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_MaxWeightMatchingBig(benchmark::State& state) {
  const auto small = denseGraph(static_cast<int>(state.range(0)), 1);
  // Criteria-like weights: a few high fields over a wide range, many equal values.
  std::mt19937_64 rng(2);
  std::vector<BigInt> weights;
  for (const auto& e : small) weights.push_back((BigInt(1 + rng() % 3) << 200) + (BigInt(e.Weight) << 40));
  std::vector<BigEdge> edges;
  for (std::size_t k = 0; k < small.size(); ++k) edges.push_back({small[k].I, small[k].J, &weights[k]});
  for (auto _ : state) benchmark::DoNotOptimize(MaxWeightMatchingBig(edges, true));
}
BENCHMARK(BM_MaxWeightMatchingBig)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
