// Another program on a tournament file, as the desktop manager would be:
//   resultats <file> <round> <White Ref> <code> [<White Ref> <code>...]  enters results one by one
//   verrou <file> <marker> <seconds>  holds the file locked, creates <marker> once it holds it
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "fichier/odbc/odbc.h"
#include "fichier/tournoi.h"
#include "saisie/saisies.h"

namespace {

int resultats(int argc, char** argv) {
  qovi::db::Tournoi t(argv[2]);
  const int ronde = std::stoi(argv[3]);
  for (int i = 4; i + 1 < argc; i += 2) {
    for (int essai = 0;; ++essai) {
      try {
        t.load_joueurs();
        qovi::db::saisies::saisir_resultat(t, ronde, std::stoi(argv[i]), std::stoi(argv[i + 1]), std::nullopt,
                                           {"qovi", {}});
        break;
      } catch (const qovi::db::ErreurOdbc& e) {
        if (!e.verrouille() || essai > 50) throw;
      } catch (const qovi::db::FichierModifie&) {
        if (essai > 50) throw;  // another writer landed after the read: read again
      }
    }
  }
  return 0;
}

int verrou(char** argv) {
  sqlite3* base = nullptr;
  if (sqlite3_open(argv[2], &base) != SQLITE_OK) return 1;
  if (sqlite3_exec(base, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) return 1;
  std::ofstream(argv[3]) << "pret";
  std::this_thread::sleep_for(std::chrono::duration<double>(std::stod(argv[4])));
  sqlite3_exec(base, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(base);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "resultats" && argc >= 4) return resultats(argc, argv);
    if (mode == "verrou" && argc == 5) return verrou(argv);
    std::cerr << "usage: resultats|verrou ...\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
