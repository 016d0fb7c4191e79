// Whether a backup without identity is the tournament's, as the restore list asks it for every such copy:
// two sides of 5,000 players each (accented names, half without licence), one player renamed. The desk
// waits on it before the list shows: it must stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fichier/identite/rapprochement.h"

namespace {

using namespace qovi::db;

constexpr int JOUEURS = 5'000;
const char* const NOMS[] = {"DUPONT",  "MARTIN",  "ÉTIENNE", "MÜLLER",
                            "LEFÈVRE", "BERNARD", "ŒUVRARD", "GARCIA"};
const char* const PRENOMS[] = {"Jean", "Émilie", "Zoé", "Luc", "Hélène", "Noël", "Paul", "Ève"};

std::vector<JoueurNomme> joueurs(bool renomme) {
  std::vector<JoueurNomme> r;
  for (int i = 0; i < JOUEURS; ++i)
    r.push_back({std::string(NOMS[i % 8]) + std::to_string(i / 8) + " " + PRENOMS[(i / 3) % 8],
                 i % 2 ? "" : "A" + std::to_string(10'000 + i), "Club " + std::to_string(i % 300), "",
                 i + 2});
  if (renomme) r[7].nom += "BIS";
  return r;
}

void deux_fichiers(benchmark::State& state) {
  const auto a = joueurs(false), b = joueurs(true);
  for (auto _ : state) {
    const Rapprochement r = rapprocher_joueurs(a, b);
    if (r.memes != JOUEURS - 1) state.SkipWithError("rapprochement faux");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(deux_fichiers)->Unit(benchmark::kMillisecond);

}  // namespace
