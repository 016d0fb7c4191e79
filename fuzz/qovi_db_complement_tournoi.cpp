// The values of a tournament's side file as the tournament reads them: the input is the side file of
// a copy of the demo tournament, opened read-only. Whatever it holds, the tournament opens and keeps
// its games: the 0-0 marks (`zero_zero`) turn only double forfeits into 0-0, the board order
// (`ordre_tables`) only moves games, the bye last. The cup's settings and numbers read without an
// exception: a colour rule of its own list, draw numbers of the tournament's players only, valid ones
// a permutation of 1 to N, a summary in valid UTF-8.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "commun/exiger.h"
#include "coupe/coupe.h"
#include "fichier/tournoi.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "xni/unicode.h"

namespace fs = std::filesystem;
namespace xni = common3::xni;
using namespace qovi::db;
using fuzz::exiger;

namespace {

// White, Black (0: the bye), White's code.
using Jeu = std::tuple<int, int, int>;
using Rondes = std::vector<std::multiset<Jeu>>;

Rondes jeux(const Tournoi& t) {
  Rondes r(static_cast<std::size_t>(t.nbr_rondes()) + 1);
  for (int ronde = 1; ronde <= t.nbr_rondes(); ++ronde) {
    const auto appariements = t.appariements(ronde);
    for (std::size_t i = 0; i < appariements.size(); ++i) {
      const Appariement& a = appariements[i];
      exiger(a.blanc && (a.noir || i + 1 == appariements.size()));
      r[static_cast<std::size_t>(ronde)].insert({a.blanc->ref, a.noir ? a.noir->ref : 0, a.res});
    }
  }
  return r;
}

struct Essai {
  fs::path tournoi;
  Rondes sans_complement;
};

const Essai& essai() {
  static const Essai e = [] {
    const fs::path d = fs::temp_directory_path() / ("fuzz_complement_tournoi_" + std::to_string(::getpid()));
    fs::create_directories(d / "appdata");
    ::setenv("APPDATA", (d / "appdata").c_str(), 1);
    const fs::path copie = d / "essai.dade";
    fs::copy_file(FUZZ_TOURNOI_DEMO, copie, fs::copy_options::overwrite_existing);
    fs::remove(complement::chemin(copie));
    return Essai{copie, jeux(Tournoi(copie, true))};
  }();
  return e;
}

// The same games as without a side file; a double forfeit may read as a 0-0.
void memes_parties(const Rondes& lus, const Rondes& attendus) {
  exiger(lus.size() == attendus.size());
  for (std::size_t r = 1; r < lus.size(); ++r) {
    std::multiset<Jeu> sans_marque;
    for (auto [blanc, noir, res] : lus[r]) {
      if (res == RES_ZERO_ZERO) res = 5;
      sans_marque.insert({blanc, noir, res});
    }
    exiger(sans_marque == attendus[r]);
  }
}

void coupe_lue(const Tournoi& t) {
  coupe::est_coupe(t);
  coupe::aller_retour(t);
  const auto regle = coupe::regle_couleurs(t);
  exiger(regle == coupe::ALTERNER || regle == coupe::EQUILIBRER);
  exiger(xni::utf8_valide(coupe::resume(t)));
  for (const auto& [ref, numero] : coupe::lire_numeros(t)) exiger(t.joueur(ref) != nullptr);
  if (const auto valides = coupe::numeros_valides(t)) {
    std::set<int> numeros;
    for (const auto& [ref, numero] : *valides) numeros.insert(numero);
    exiger(numeros.size() == valides->size() && *numeros.begin() == 1 &&
           *numeros.rbegin() == static_cast<int>(numeros.size()));
  }
  coupe::numeros_tirage(t);
  coupe::regle_departage(t);
  coupe::elimines(t);
  for (int r = 1; r <= t.nbr_rondes(); ++r)
    for (const Appariement& a : t.appariements(r))
      if (a.noir) coupe::departage(t, r, a.blanc->ref, a.noir->ref);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Essai& e = essai();
  {
    std::ofstream f(complement::chemin(e.tournoi), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const Tournoi t(e.tournoi, true);
  memes_parties(jeux(t), e.sans_complement);
  for (int r = 1; r <= t.nbr_rondes(); ++r)
    for (const Joueur* j : t.liste_joueurs())
      if (t.est_zero_zero(r, j->ref)) exiger(j->parties[static_cast<std::size_t>(r)].res == 5);
  coupe_lue(t);
  return 0;
}
