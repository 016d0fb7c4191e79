// One result written on a 2,000-player tournament, as the desk writes it (the step judged on the file as
// read) and as the companion does (the step reads the file again under its lock). Each write reads the pages
// it changes from the disk, not from the connection's cache.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fichier/tournoi.h"

namespace {

namespace fs = std::filesystem;
using namespace qovi::db;

constexpr int JOUEURS = 2000;

// 2,000 players, round 1 paired board by board (2k against 2k + 1).
struct Fichier {
  fs::path dossier = fs::temp_directory_path() / ("bench-ecriture-" + std::to_string(::getpid()));
  fs::path chemin = dossier / "Grand.dade";
  Fichier() {
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    creer_tournoi(chemin, {{"Nom", "Grand open"}, {"NbrRondes", "9"}});
    Connexion c = connect_access(chemin);
    Transaction tx(c);
    for (int ref = 2; ref < 2 + JOUEURS; ++ref) {
      const bool blanc = ref % 2 == 0;
      c.cursor().execute(
          "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Rd01Cl, Rd01Adv, Rd01Res) VALUES (?, ?, 'Prénom', ?, "
          "?, ?, 0)",
          {std::int64_t{ref}, "JOUEUR" + std::to_string(ref), std::int64_t{2600 - ref / 2},
           std::string(blanc ? "B" : "N"), std::int64_t{blanc ? ref + 1 : ref - 1}});
    }
    tx.valider();
  }
  ~Fichier() {
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }
};

Fichier& fichier() {
  static Fichier f;
  return f;
}

void ecrire(benchmark::State& state, EcritureTournoi::SiModifie si) {
  Tournoi t(fichier().chemin);
  int n = 0;
  for (auto _ : state) {
    const int blanc = 2 + 2 * (n % (JOUEURS / 2));
    EcritureTournoi e(t, si);
    t.set_resultat(1, blanc, ++n % 2 ? 3 : 0);
    e.valider();
  }
}

void Bureau(benchmark::State& state) { ecrire(state, EcritureTournoi::SiModifie::refuser); }
void Compagnon(benchmark::State& state) { ecrire(state, EcritureTournoi::SiModifie::recharger); }

BENCHMARK(Bureau)->Unit(benchmark::kMillisecond);
BENCHMARK(Compagnon)->Unit(benchmark::kMillisecond);

}  // namespace
