// Board labels are read for every player of a list or of the event-site file: with an unchanged
// side file, a look-up costs one status query and no JSON parsing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reference/complement.h"
#include "saisie/numerotation.h"

namespace {

namespace fs = std::filesystem;
namespace num = qovi::db::numerotation;

constexpr int NB_JOUEURS = 500;

// A side file holding the settings and a fixed-board text for every player.
struct Annexe {
  Annexe() {
    fs::create_directories(dossier);
    qovi::db::complement::Objet fixes = qovi::db::complement::Objet::object();
    for (int i = 0; i < NB_JOUEURS; ++i) {
      fixes[std::to_string(i + 2)] = "A" + std::to_string(i % 1000 + 1);
      qovi::db::Joueur j;
      j.ref = i + 2;
      j.fiche["Fixe"] = std::int64_t{i % 1000 + 1};
      joueurs.push_back(j);
    }
    qovi::db::complement::ecrire(tournoi,
                                 {{"table_format", "A999"}, {"table_depart", 101}, {"tables_fixes", fixes}});
  }
  ~Annexe() { fs::remove_all(dossier); }
  fs::path dossier = fs::temp_directory_path() / ("qovi-bench-num-" + std::to_string(::getpid()));
  fs::path tournoi = dossier / "Open.dade";
  std::vector<qovi::db::Joueur> joueurs;
};

Annexe& annexe() {
  static Annexe a;
  return a;
}

void BM_reglage(benchmark::State& state) {
  auto& a = annexe();
  for (auto _ : state) benchmark::DoNotOptimize(num::reglage(a.tournoi));
}
BENCHMARK(BM_reglage);

// The fixed boards of a whole player list.
void BM_fixe_liste(benchmark::State& state) {
  auto& a = annexe();
  for (auto _ : state)
    for (const auto& j : a.joueurs) benchmark::DoNotOptimize(num::fixe(a.tournoi, j));
  state.SetItemsProcessed(state.iterations() * NB_JOUEURS);
}
BENCHMARK(BM_fixe_liste)->Unit(benchmark::kMillisecond);

void BM_texte(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(num::texte(++n % 2000, "A999"));
}
BENCHMARK(BM_texte);

}  // namespace
