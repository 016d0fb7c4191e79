// The referee-rights decisions over a busy day's list: each author's referee logins and logouts, the
// pruning that runs after every entry taken and the check that runs at every phone's logout.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "groupe/droits/droits_arbitre.h"

namespace {

using qw::Json;

// `paires` referee logins and logouts from each of three authors, none of them ended by its time.
std::vector<Json> journee(int paires) {
  std::vector<Json> actes;
  for (const std::string auteur : {"aaaaaaaaaaaa", "bbbbbbbbbbbb", "cccccccccccc"})
    for (int i = 0; i < paires; ++i)
      for (const bool connecte : {true, false}) {
        const auto appareil = auteur + std::to_string(i) + std::string(40, '0');
        actes.push_back({{"auteur", auteur},
                         {"numero", 2 * i + (connecte ? 1 : 2)},
                         {"genre", "arbitre"},
                         {"connecte", connecte},
                         {"empreintes", Json::array({std::string(connecte ? 32 : 31, 'e') + appareil})},
                         {"appareil", appareil},
                         {"fin", 2e9}});
      }
  return actes;
}

void Elaguer(benchmark::State& state) {
  const auto actes = journee(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qw::groupe::a_elaguer(actes, 1.9e9, true));
  state.SetLabel(std::to_string(actes.size()) + " entries");
}
BENCHMARK(Elaguer)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void SortieDUnTelephone(benchmark::State& state) {
  const auto actes = journee(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(qw::groupe::connexion_en_cours(actes, std::string(64, 'f'), 1.9e9));
  state.SetLabel(std::to_string(actes.size()) + " entries");
}
BENCHMARK(SortieDUnTelephone)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
