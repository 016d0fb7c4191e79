// Reads of the device API through the access thread, on a realistic event: two tournaments of 150
// players, five rounds paired. The group's 5-second poll must stay cheap on unchanged files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "acces/acces.h"
#include "evenement.h"
#include "fichier/tournoi.h"

namespace {

namespace fs = std::filesystem;

// The folder name carries the process id and the folder is emptied first, so a run starts from
// files it wrote itself. Both tournaments and the event are on disk before acces loads them.
struct Evenement {
  Evenement() {
    dossier = fs::temp_directory_path() / ("bench-acces-" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    ::setenv("APPDATA", (dossier / "appdata").c_str(), 1);
    common3::Evenement ev = common3::nouveau((dossier / "event.xni").string());
    for (const std::string tag : {"A", "B"}) {
      const fs::path chemin = dossier / (tag + ".dade");
      qovi::db::creer_tournoi(chemin, {{"Nom", tag}, {"NbrRondes", "9"}});
      qovi::db::Tournoi t(chemin);
      std::vector<int> refs;
      for (int i = 0; i < 150; ++i)
        refs.push_back(t.ajouter_joueur({{"Nom", "J" + std::to_string(i)}, {"Elo", std::int64_t{2500 - i}}}));
      // With r = 1 the pairs are refs 1-2, 3-4 and so on up to, for b = 74, 149 with 150 % 150 =
      // 0, so each of the 150 players has one game a round. The shift by r alternates between two
      // sets of pairs: round 3 repeats those of round 1.
      for (int r = 1; r <= 5; ++r)
        for (int b = 0; b < 75; ++b) {
          t.apparier(r, refs[(2 * b + r) % 150], refs[(2 * b + 1 + r) % 150]);
          t.set_resultat(r, refs[(2 * b + r) % 150], 3);
        }
      // The event names each file relative to the folder where event.xni is saved too.
      ev.tournois.push_back({tag, tag + ".dade"});
    }
    ev.enregistrer();
    acces.charger(dossier / "event.xni");
  }
  ~Evenement() { fs::remove_all(dossier); }

  fs::path dossier;
  qw::Acces acces;
};

// Built at the first call, before the caller's timed loop starts, and kept until the program ends.
Evenement& evenement() {
  static Evenement e;
  return e;
}

void BM_Joueurs(benchmark::State& state) {
  auto& e = evenement();
  for (auto _ : state) benchmark::DoNotOptimize(e.acces.appeler([&] { return e.acces._joueurs(); }));
}
BENCHMARK(BM_Joueurs)->Unit(benchmark::kMillisecond);

void BM_Ronde(benchmark::State& state) {
  auto& e = evenement();
  for (auto _ : state) benchmark::DoNotOptimize(e.acces.appeler([&] { return e.acces._ronde("A"); }));
}
BENCHMARK(BM_Ronde)->Unit(benchmark::kMillisecond);

void BM_InfosGroupeFichiersInchanges(benchmark::State& state) {
  auto& e = evenement();
  for (auto _ : state) benchmark::DoNotOptimize(e.acces.appeler([&] { return e.acces._infos_groupe(); }));
}
BENCHMARK(BM_InfosGroupeFichiersInchanges)->Unit(benchmark::kMillisecond);

// The job handed over reads nothing, so this is the cost of the trip through appeler alone, the
// floor under the other figures.
void BM_AllerRetourDuFil(benchmark::State& state) {
  auto& e = evenement();
  for (auto _ : state) benchmark::DoNotOptimize(e.acces.appeler([] { return qw::Json(1); }));
}
BENCHMARK(BM_AllerRetourDuFil)->Unit(benchmark::kMicrosecond);

}  // namespace
