// A 60-player, 9-round Swiss event paired round after round on a real tournament file, random results
// entered through the entry module between rounds: by matchloom as an outside engine, and by the
// in-process engine.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "appariement/configuration/parametres.h"
#include "appariement/ronde/calcul.h"
#include "fichier/tournoi.h"
#include "processus.h"
#include "saisie/saisies.h"

namespace {

namespace fs = std::filesystem;
using namespace qovi;

// The engine of this build: MATCHLOOM_PROGRAMME, else its place in the build tree beside bench/.
std::string matchloom() {
  if (const char* p = std::getenv("MATCHLOOM_PROGRAMME")) return p;
  return (common3::executable_courant().parent_path().parent_path() / "matchloom/cmd/matchloom/matchloom")
      .string();
}

void tournoi_complet(benchmark::State& etat, const std::string& moteur) {
  std::string modele = (fs::temp_directory_path() / "qovi-bench-XXXXXX").string();
  const fs::path dossier = ::mkdtemp(modele.data());
  std::ofstream(dossier / "qovi.xni")
      << "[general]\nengine = " << moteur << "\n[matchloom]\nprogram = " << matchloom()
      << "\nengine_cmd = '\"${program}\" --dutch \"%1\" -p \"%1.out\"'\n";
  appariement::definir_app_xni(dossier / "qovi.xni");
  appariement::installer_reglages();
  int n = 0;
  for (auto _ : etat) {
    etat.PauseTiming();
    const auto chemin = dossier / ("Open" + std::to_string(++n) + ".dade");
    db::creer_tournoi(chemin, {{"Nom", "Open"}, {"NbrRondes", "9"}, {"ClassElo", "Elo"}});
    db::Tournoi t(chemin);
    for (int i = 0; i < 60; ++i)
      t.ajouter_joueur({{"Nom", "JOUEUR" + std::to_string(i)}, {"Elo", std::int64_t{2400 - 10 * i}}});
    std::mt19937 hasard(n);
    etat.ResumeTiming();
    for (int ronde = 1; ronde <= 9; ++ronde) {
      appariement::apparier(t, ronde);
      for (const auto& a : t.appariements(ronde))
        if (a.noir) db::saisies::saisir_resultat(t, ronde, a.blanc->ref, 1 + static_cast<int>(hasard() % 3));
    }
  }
  fs::remove_all(dossier);
}

void BM_NeufRondesMatchloom(benchmark::State& etat) { tournoi_complet(etat, "matchloom"); }
void BM_NeufRondesInterne(benchmark::State& etat) { tournoi_complet(etat, "INTERNE"); }

BENCHMARK(BM_NeufRondesMatchloom)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NeufRondesInterne)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
