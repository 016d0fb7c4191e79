// The check of a signed member request while the table of nonces seen holds many: a member's valid
// polls at a high rate must not slow the phones served by the same loop.
#include <benchmark/benchmark.h>

#include "acces/acces.h"
#include "groupe/groupe.h"

namespace {

using namespace qw;
using namespace qw::groupe;

Requete demande(const Groupe& depuis, const Groupe& vers) {
  Requete q;
  q.brute.method(http::verb::get);
  q.brute.target("/groupe/etat");
  q.chemin = "/groupe/etat";
  q.ip = "10.0.0.7";
  for (const auto& [n, v] :
       depuis._signer(vers.moi.id, q.brute.method(), q.cible(), std::string(), Entetes{}))
    q.brute.set(n, v);
  return q;
}

void ControleAvecNoncesVus(benchmark::State& etat) {
  Acces acces;
  Groupe g{acces}, a{acces};
  for (Groupe* x : {&g, &a}) {
    x->id = "0123456789ab";
    x->code = "code du groupe";
  }
  a.moi.id = "aaaaaaaaaaaa";
  for (int i = 0; i < etat.range(0); ++i) g._controler(demande(a, g));
  std::vector<Requete> lot;
  for (int i = 0; i < 2000; ++i) lot.push_back(demande(a, g));
  std::size_t n = 0;
  for (auto _ : etat) {
    if (n == lot.size()) {
      etat.PauseTiming();
      lot.clear();
      for (int i = 0; i < 2000; ++i) lot.push_back(demande(a, g));
      n = 0;
      etat.ResumeTiming();
    }
    benchmark::DoNotOptimize(g._controler(lot[n++]).verdict);
  }
}
BENCHMARK(ControleAvecNoncesVus)->Arg(0)->Arg(10000)->Arg(90000)->Unit(benchmark::kMicrosecond);

}  // namespace
