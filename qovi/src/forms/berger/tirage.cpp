/*
 * Works out which kind of draw a tournament has and words the summary for it. The mode found from
 * the tournament selects one of two constant tables of function pointers, so that a caller can
 * read, write and check the numbers without knowing whether a cup or a round robin stands behind
 * them. Both summaries take the player count from the caller and the number of rounds from the
 * tournament.
 */
#include "berger/tirage.h"

#include <fmt/format.h>

#include "berger/berger.h"
#include "coupe/coupe.h"
#include "coupe/tableau.h"
#include "fichier/tournoi.h"

namespace qovi::forms::berger {

namespace {

// The writer goes through a lambda without captures: it converts to the plain pointer type of the
// struct, even if the function called has another return type or defaulted arguments.
const ModuleTirage COUPE{
    &db::coupe::lire_numeros,
    [](db::Tournoi& t, const std::map<int, int>& numeros) { db::coupe::ecrire_numeros(t, numeros); },
    &db::coupe::probleme};

const ModuleTirage BERGER{
    &db::berger::lire_numeros,
    [](db::Tournoi& t, const std::map<int, int>& numeros) { db::berger::ecrire_numeros(t, numeros); },
    &db::berger::probleme};

}  // namespace

// The cup test has to stay first: a cup whose type also says round robin would otherwise be given
// the round-robin module.
Mode mode_tirage(const db::Tournoi& tournoi) {
  if (db::coupe::est_coupe(tournoi)) return std::string(MODE_COUPE);
  if (db::berger::est_toutes_rondes(tournoi)) return std::string(MODE_BERGER);
  return std::nullopt;
}

// An absent mode compares unequal to the cup's name, so it needs no test of its own.
const ModuleTirage& module_tirage(const Mode& mode) { return mode == MODE_COUPE ? COUPE : BERGER; }

bool tirage_fige(const db::Tournoi& tournoi, const Mode& mode) {
  if (mode == MODE_COUPE) return db::coupe::round_one_appariee(tournoi);
  // Every round is looked at, since the first paired one need not be round 1.
  for (int r = 1; r <= tournoi.nbr_rondes(); ++r)
    if (!tournoi.appariements(r).empty()) return true;
  return false;
}

std::string _info_coupe(const db::Tournoi& tournoi, int n) {
  const long long places = db::coupe::places(n);
  const int tours = db::coupe::nb_tours(n);
  std::string texte =
      fmt::format("{} joueurs : tableau de {} places, {} tour{}", n, places, tours, tours > 1 ? "s" : "");
  // The top numbers fill the gap up to the full table: 6 players in 8 places leave 2, so n°1 to 2
  // skip the first round; 7 leave 1 and get the singular wording; 8 leave none.
  if (places - n > 1)
    texte += fmt::format(" ; qualifiés d'office au 1er tour : n°1 à {}", places - n);
  else if (places > n)
    texte += " ; n°1 qualifié d'office au 1er tour";
  texte += fmt::format(" ; {} rondes{}", db::coupe::nb_rondes(tournoi),
                       db::coupe::aller_retour(tournoi) ? " (aller-retour)." : ".");
  return texte +
         fmt::format("\n1er tour : n°1 - n°{}, n°2 - n°{}... ; tableau fixe ensuite.", places, places - 1);
}

std::string _info_berger(const db::Tournoi& tournoi, int n) {
  const int c = db::berger::cycle(n);
  std::string texte = fmt::format("{} joueurs : cycle de {} rondes", n, c);
  if (n % 2) texte += fmt::format(" (joueur fictif n°{} : exempt sans point)", n + 1);
  const int rondes = tournoi.nbr_rondes();
  texte += fmt::format(" ; le tournoi compte {} rondes.\n", rondes);
  // The return leg is announced only when two whole cycles fit: with 5 players the cycle is 5, so
  // 10 rounds mention it and 9 do not.
  return texte + "Le bouton Apparier apparie toutes les rondes d'un coup" +
         (rondes >= 2 * c ? " (aller-retour : couleurs inversées au retour)." : ".");
}

}  // namespace qovi::forms::berger
