// Each read of a file changed elsewhere judges the whole entry journal against it (desk and companion alike):
// a tournament day of 100 players and 9 rounds, its journal of about 1,000 lines, with the file holding every
// write, and with a copy that lost its last round.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/journal.h"
#include "fichier/tournoi.h"
#include "rejeu/relecture.h"
#include "saisie/saisies.h"

namespace {

namespace fs = std::filesystem;
using namespace qovi::db;

constexpr int JOUEURS = 100, RONDES = 9;

struct Journee {
  Journee() {
    fs::create_directories(dossier);
    creer_tournoi(chemin, {{"Nom", "Open"}, {"NbrRondes", std::to_string(RONDES)}, {"ClassElo", "Elo"}});
    Tournoi t(chemin);
    std::vector<int> refs;
    for (int i = 0; i < JOUEURS; ++i)
      refs.push_back(
          t.ajouter_joueur({{"Nom", "JOUEUR" + std::to_string(i)}, {"Elo", std::int64_t{1500 + i}}}));
    for (int i = 0; i < JOUEURS; ++i) saisies::pointer(t, refs[static_cast<std::size_t>(i)], true);
    for (int r = 1; r <= RONDES; ++r) {
      std::vector<std::pair<int, int>> tables;
      for (int k = 0; k < JOUEURS / 2; ++k)
        tables.emplace_back(refs[static_cast<std::size_t>((2 * k + r) % JOUEURS)],
                            refs[static_cast<std::size_t>((2 * k + 1 + r) % JOUEURS)]);
      t.apparier_ronde(r, tables);
      if (r == RONDES) fs::copy_file(chemin, copie);  // a copy taken before the last round's results
      for (const auto& [blanc, noir] : tables) {
        saisies::saisir_resultat(t, r, blanc, 3);
        if (blanc % 5 == 0) saisies::saisir_resultat(t, r, blanc, 2);  // a correction
      }
    }
  }
  ~Journee() { fs::remove_all(dossier); }
  fs::path dossier = fs::temp_directory_path() / ("qovi-bench-relecture-" + std::to_string(::getpid()));
  fs::path chemin = dossier / "Open.dade";
  fs::path copie = dossier / "copie.dade";
};

Journee& journee() {
  static Journee j;
  return j;
}

void relecture_sans_perte(benchmark::State& state) {
  Journee& j = journee();
  Tournoi t(j.chemin, true);
  const rejeu::Resultats avant = rejeu::resultats(t);
  const Identite lue = t.identite_lue();
  for (auto _ : state) benchmark::DoNotOptimize(rejeu::constater_relecture(t, avant, lue, "bench"));
  state.counters["lignes"] = static_cast<double>(lire_journal(chemin_journal(t)).size());
}
BENCHMARK(relecture_sans_perte)->Unit(benchmark::kMillisecond);

void manques_d_une_copie(benchmark::State& state) {
  Journee& j = journee();
  Tournoi t(j.copie, true);
  const auto lignes = lire_journal(chemin_journal(j.chemin));
  std::size_t n = 0;
  for (auto _ : state) {
    const auto m = rejeu::manques(t, lignes);
    n = m.size();
    benchmark::DoNotOptimize(m);
  }
  state.counters["manques"] = static_cast<double>(n);
}
BENCHMARK(manques_d_une_copie)->Unit(benchmark::kMillisecond);

}  // namespace
