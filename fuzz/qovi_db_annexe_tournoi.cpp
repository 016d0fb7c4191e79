// A tournament's side file from someone else (a copy, another program, a hand edit), as the tournament
// reads it: the 0-0 marks and the fixed board orders when the file opens (`marques_zero_zero`,
// `ordres_tables`), then the cup's settings and numbers. The input is the side file's text beside a
// copy of the demo tournament. Whatever it holds, the tournament opens and is walked without an error:
// a mark names a player of the tournament in a round, and every round's boards hold each paired
// player once.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "coupe/coupe.h"
#include "fichier/tournoi.h"
#include "reference/complement.h"

namespace fs = std::filesystem;
using namespace qovi::db;

namespace {

void cases(const Tournoi& t) {
  for (int r = 1; r <= t.nbr_rondes(); ++r) {
    std::set<int> vus;
    for (const Appariement& a : t.appariements(r))
      for (const Joueur* j : {a.blanc, a.noir})
        if (j && !vus.insert(j->ref).second) std::abort();
    for (const Joueur* j : t.liste_joueurs()) t.est_zero_zero(r, j->ref);
  }
  t.est_zero_zero(0, 0);
  t.est_zero_zero(t.nbr_rondes() + 1, -1);
}

void reglages_coupe(const Tournoi& t) {
  coupe::est_coupe(t);
  coupe::reglages(t);
  coupe::aller_retour(t);
  coupe::regle_couleurs(t);
  coupe::resume(t);
  for (const auto& [ref, numero] : coupe::lire_numeros(t))
    if (!t.joueur(ref)) std::abort();
  coupe::numeros_valides(t);
  coupe::numeros_tirage(t);
  coupe::regle_departage(t);
  coupe::elimines(t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const fs::path dossier = fs::temp_directory_path() / ("fuzz_annexe_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  const fs::path copie = dossier / "essai.dade";
  fs::copy_file(FUZZ_TOURNOI_DEMO, copie, fs::copy_options::overwrite_existing);
  {
    std::ofstream f(complement::chemin(copie), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const Tournoi t(copie, true);  // the side file never refuses the tournament
  cases(t);
  reglages_coupe(t);
  return 0;
}
