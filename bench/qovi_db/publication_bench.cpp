// The publishing dialog asks the homologation number stored in each tournament file again and again:
// with an unchanged file, a look-up costs one status query, never a database connection. The document
// of a 200-player tournament is built once per automatic run and per tournament.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "event_publication/homologation_evenement.h"
#include "fichier/tournoi.h"
#include "publication/documents/publication.h"

namespace {

namespace fs = std::filesystem;

struct Fichier {
  explicit Fichier(int joueurs) {
    fs::create_directories(dossier);
    qovi::db::creer_tournoi(chemin, {{"Homologation", "12345"}, {"NbrRondes", "9"}});
    qovi::db::Tournoi t(chemin);
    for (int i = 0; i < joueurs; ++i)
      t.ajouter_joueur({{"Nom", std::string("JOUEUR") + std::to_string(i)}, {"Elo", std::int64_t{1200 + i}}});
  }
  ~Fichier() { fs::remove_all(dossier); }
  fs::path dossier = fs::temp_directory_path() / ("qovi-bench-pub-" + std::to_string(::getpid()));
  fs::path chemin = dossier / "Open.dade";
};

void homologation_en_cache(benchmark::State& state) {
  Fichier f(0);
  qovi::db::event_publication::homologation_fichier(f.chemin);
  for (auto _ : state) benchmark::DoNotOptimize(qovi::db::event_publication::homologation_fichier(f.chemin));
}
BENCHMARK(homologation_en_cache);

void homologation_lue(benchmark::State& state) {
  Fichier f(0);
  for (auto _ : state) {
    qovi::db::Tournoi t(f.chemin, true);
    benchmark::DoNotOptimize(t.info_de("Homologation"));
  }
}
BENCHMARK(homologation_lue);

void document_du_site(benchmark::State& state) {
  Fichier f(200);
  qovi::db::Tournoi t(f.chemin, true);
  for (auto _ : state)
    benchmark::DoNotOptimize(qovi::db::publication::json_tournoi_v2(t, "Open", 1, "", "bench"));
}
BENCHMARK(document_du_site)->Unit(benchmark::kMillisecond);

}  // namespace
