// Searches of the federation base over 100,000 players: each must answer well under 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fichier/stockage/fichier_sqlite.h"
#include "reference/ffe.h"
#include "reference/ffe_copie.h"

namespace {

namespace fs = std::filesystem;
using qovi::db::BaseFFE;

constexpr int NB_JOUEURS = 100'000;
const char* const NOMS[] = {"DUPONT",  "MARTIN",  "ÉTIENNE", "MÜLLER",
                            "LEFÈVRE", "BERNARD", "ŒUVRARD", "GARCIA"};
const char* const PRENOMS[] = {"Jean", "Émilie", "Zoé", "Luc", "Hélène", "Noël", "Paul", "Ève"};

// A base of NB_JOUEURS players and 2,000 clubs, and its folded copy, made once for every benchmark.
struct Base {
  fs::path fichier() const { return dossier / "Data.sqlite"; }
  fs::path dossier = fs::temp_directory_path() / ("qovi-bench-ffe-" + std::to_string(::getpid()));
  std::unique_ptr<BaseFFE> base;

  Base() {
    fs::create_directories(dossier);
    ::setenv("APPDATA", (dossier / "appdata").c_str(), 1);
    std::vector<std::string> sql = {
        "CREATE TABLE JOUEUR (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(50), Prenom TEXT(50), Sexe "
        "TEXT(1), "
        "NeLe DATETIME, Cat TEXT(4), Federation TEXT(3), ClubRef INTEGER, Elo INTEGER, Rapide INTEGER, "
        "Blitz INTEGER, Fide TEXT(1), RapideFide TEXT(1), BlitzFide TEXT(1), FideCode TEXT(12), FideTitre "
        "TEXT(2), "
        "AffType TEXT(1), Actif BIT)",
        "CREATE TABLE CLUB (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(80), Ligue TEXT(3), Commune "
        "TEXT(50))",
    };
    for (int i = 1; i <= NB_JOUEURS; ++i)
      sql.push_back(fmt::format(
          "INSERT INTO JOUEUR VALUES ({0}, 'K{0:05d}', '{1}{2}', '{3}', 'M', NULL, 'SenM', 'FRA', {4}, {5}, "
          "NULL, "
          "NULL, 'F', NULL, NULL, '{6:08d}', NULL, 'A', 1)",
          i, NOMS[i % 8], i / 8 % 5000, PRENOMS[i / 7 % 8], i % 2000 + 1, 1000 + i % 1500, 20'000'000 + i));
    for (int c = 1; c <= 2000; ++c)
      sql.push_back(fmt::format(
          "INSERT INTO CLUB VALUES ({0}, 'C{0:05d}', 'Échiquier {0}', 'IDF', 'VILLE{1}')", c, c % 300));
    qovi::db::creer_base(fichier(), sql);
    base = std::make_unique<BaseFFE>(fichier());
  }
  ~Base() {
    base.reset();
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }
};

Base& fixture() {
  static Base b;
  return b;
}

BaseFFE& base() { return *fixture().base; }

// The copy made once after each download of the base: conversion aside, copy, folding, indexes.
void BM_CopieLocale(benchmark::State& state) {
  auto& f = fixture();
  int n = 0;
  for (auto _ : state) {
    ::setenv("APPDATA", (f.dossier / ("copie" + std::to_string(n++))).c_str(), 1);
    benchmark::DoNotOptimize(qovi::db::copie_locale(f.fichier()));
  }
  ::setenv("APPDATA", (f.dossier / "appdata").c_str(), 1);
}
BENCHMARK(BM_CopieLocale)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NomPrefixe(benchmark::State& state) {
  auto& b = base();
  for (auto _ : state) benchmark::DoNotOptimize(b.chercher_joueurs("dupont12"));
}
BENCHMARK(BM_NomPrefixe)->Unit(benchmark::kMillisecond);

// Only a few letters typed: many matches, 300 records returned.
void BM_NomCourtLimite300(benchmark::State& state) {
  auto& b = base();
  for (auto _ : state) benchmark::DoNotOptimize(b.chercher_joueurs("du"));
}
BENCHMARK(BM_NomCourtLimite300)->Unit(benchmark::kMillisecond);

void BM_NomAccentue(benchmark::State& state) {
  auto& b = base();
  for (auto _ : state) benchmark::DoNotOptimize(b.chercher_joueurs("étienne45", "émi"));
}
BENCHMARK(BM_NomAccentue)->Unit(benchmark::kMillisecond);

void BM_PrenomSeul(benchmark::State& state) {
  auto& b = base();
  for (auto _ : state) benchmark::DoNotOptimize(b.chercher_joueurs("", "hélène"));
}
BENCHMARK(BM_PrenomSeul)->Unit(benchmark::kMillisecond);

void BM_Licence(benchmark::State& state) {
  auto& b = base();
  for (auto _ : state) benchmark::DoNotOptimize(b.chercher_joueurs("k54321"));
}
BENCHMARK(BM_Licence)->Unit(benchmark::kMillisecond);

// A FIDE id pattern cannot use an index: the whole table is read.
void BM_CodeFide(benchmark::State& state) {
  auto& b = base();
  for (auto _ : state) benchmark::DoNotOptimize(b.chercher_joueurs("20054321"));
}
BENCHMARK(BM_CodeFide)->Unit(benchmark::kMillisecond);

void BM_TrouverFide(benchmark::State& state) {
  auto& b = base();
  for (auto _ : state) benchmark::DoNotOptimize(b.trouver(qovi::db::Valeur{}, std::nullopt, "20054321"));
}
BENCHMARK(BM_TrouverFide)->Unit(benchmark::kMillisecond);

void BM_Clubs(benchmark::State& state) {
  auto& b = base();
  for (auto _ : state) benchmark::DoNotOptimize(b.chercher_clubs("ville12"));
}
BENCHMARK(BM_Clubs)->Unit(benchmark::kMillisecond);

}  // namespace
