// Reading registration files: a large sign-up export, and the refusal of hostile workbooks.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "inscriptions/correspondance.h"
#include "inscriptions/lecture/classeur/classeur_essai.h"
#include "inscriptions/lecture/lecture.h"

namespace {

namespace fs = std::filesystem;
using namespace qovi::db::inscriptions;

fs::path fichier(const std::string& nom) {
  static const fs::path dossier = [] {
    auto d = fs::temp_directory_path() / ("bench-inscriptions-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dossier / nom;
}

void BM_Csv10000Lignes(benchmark::State& state) {
  const auto chemin = fichier("inscrits.csv");
  {
    std::ofstream f(chemin);
    f << "Nom;Prénom;Code FFE;Club;E-mail;Tournoi\n";
    for (int i = 0; i < 10000; ++i)
      f << "DUPONT" << i << ";Jean;K" << 10000 + i << ";Metz;j@x.fr;\"Open A\"\n";
  }
  for (auto _ : state) benchmark::DoNotOptimize(lire_fichier(chemin));
}
BENCHMARK(BM_Csv10000Lignes)->Unit(benchmark::kMillisecond);

void BM_RefusBombeZip(benchmark::State& state) {
  const auto chemin = fichier("bombe.xlsx");
  essai::ecrire_zip(chemin, {{"xl/workbook.xml", "<workbook/>"},
                             {"xl/worksheets/sheet1.xml", std::string(200u << 20, ' ')}});
  for (auto _ : state) {
    try {
      lire_fichier(chemin);
    } catch (const std::invalid_argument&) {
    }
  }
}
BENCHMARK(BM_RefusBombeZip)->Unit(benchmark::kMillisecond)->Iterations(3);

// A header cell of 1 MB of degree signs: linear, and cut before the patterns see it.
void BM_DevinetteEnteteDegres(benchmark::State& state) {
  std::string entete;
  for (int i = 0; i < 500000; ++i) entete += "°";
  const std::vector<std::string> colonnes = {"Nom", entete};
  for (auto _ : state) benchmark::DoNotOptimize(deviner_correspondance(colonnes));
}
BENCHMARK(BM_DevinetteEnteteDegres)->Unit(benchmark::kMillisecond);

}  // namespace
