/*
 * Computes round-robin tables, keeps the players' numbers in the tournament's side file and
 * decides which round the devices are on. The table functions work on plain integers, while the
 * others read the tournament and hold no state of their own. `ronde_en_cours` starts from the
 * round stored under RONDE_APPAREILS and tests it again with `appareils_peuvent_passer`, the same
 * condition `passer_les_appareils` applies before storing it. A stored round that no longer
 * qualifies is therefore ignored without having to be erased.
 */
#include "berger.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "coupe/entiers.h"
#include "reference/complement.h"
#include "saisie/saisies.h"

namespace qovi::db::berger {

namespace {

constexpr const char* CLE = "berger";

// One real game with a result is enough; a bye does not count, since it can carry a result before
// anyone has played. `ronde` indexes `parties` directly, so callers must keep it within the
// tournament's rounds.
bool a_des_resultats(const Tournoi& tournoi, int ronde) {
  for (const auto& [ref, j] : tournoi.joueurs()) {
    const Partie& p = j.parties[static_cast<std::size_t>(ronde)];
    if (p.appariee && p.adv != EXEMPT_REF && p.res != 0) return true;
  }
  return false;
}

// The first paired round still missing a result, else the last paired round (0 when none).
int premiere_incomplete(const Tournoi& tournoi) {
  const int derniere = tournoi.derniere_ronde();
  for (int r = 1; r <= derniere; ++r)
    if (tournoi.etat_ronde(r) == "EnCours") return r;
  return derniere;
}

// Gives nothing for a missing, non-numeric or overflowing value, as std::stoi throws for the last
// two. Only blanks and tabs may follow the number: "3 " gives 3, "3b" gives nothing.
std::optional<int> ronde_envoyee(const Tournoi& tournoi) {
  const auto texte = tournoi.info_de(RONDE_APPAREILS);
  if (!texte) return std::nullopt;
  try {
    std::size_t fin = 0;
    const int r = std::stoi(*texte, &fin);
    if (texte->find_first_not_of(" \t", fin) == std::string::npos) return r;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

bool appareils_peuvent_passer(const Tournoi& tournoi, int ronde) {
  const int premiere = premiere_incomplete(tournoi);
  // The range is checked first, because the calls below use `ronde` as a round number.
  if (premiere == 0 || ronde < premiere || ronde > tournoi.derniere_ronde() ||
      tournoi.etat_ronde(ronde) == "Vide")
    return false;
  // With round 2 the first incomplete one, going to 4 needs a result in both 2 and 3. Going to 2
  // itself leaves the loop empty and is accepted, which lets the arbiter send the devices back.
  for (int r = premiere; r < ronde; ++r)
    if (!a_des_resultats(tournoi, r)) return false;
  return true;
}

int ronde_en_cours(const Tournoi& tournoi) {
  const auto envoyee = ronde_envoyee(tournoi);
  if (!envoyee || !appareils_peuvent_passer(tournoi, *envoyee)) return premiere_incomplete(tournoi);
  // Once the round they were sent to is complete, the devices go on past the postponed game as the
  // arbiter would send them again, instead of staying on a finished round.
  int r = *envoyee;
  // With a game of round 3 postponed and the devices sent to 4, a complete round 4 moves them to 5
  // if that is paired. The bound on the last paired round ends the loop.
  while (tournoi.etat_ronde(r) == "Termine" && r < tournoi.derniere_ronde() &&
         appareils_peuvent_passer(tournoi, r + 1))
    ++r;
  return r;
}

void passer_les_appareils(Tournoi& tournoi, int ronde) {
  // The check comes before the write, so a refused round leaves the stored one unchanged.
  if (!appareils_peuvent_passer(tournoi, ronde))
    throw std::invalid_argument(fmt::format(
        "Les téléphones ne peuvent pas passer à la ronde {} : elle n'est pas appariée ou déjà passée, ou une "
        "ronde avant elle n'a aucun résultat.",
        ronde));
  // Journaled: the round every phone then enters is the arbiter's act.
  saisies::changer_info(tournoi, RONDE_APPAREILS, std::to_string(ronde));
}

bool est_toutes_rondes(const Tournoi& tournoi) {
  auto genre = tournoi.info_de("Genre");
  if (!genre) return false;
  auto debut = genre->find_first_not_of(" \t");
  auto fin = genre->find_last_not_of(" \t");
  // A value made only of blanks gives npos, which must be tested before substr, as that would
  // throw. The comparison is case-sensitive.
  return debut != std::string::npos && genre->substr(debut, fin - debut + 1) == "ToutesRondes";
}

// 5 players give 5 + 1 - 1 = 5 rounds and 6 give 6 + 0 - 1 = 5; the lower bound turns the -1 of an
// empty field into 0.
int cycle(int n) { return std::max(n + n % 2 - 1, 0); }

std::vector<std::pair<int, int>> table_ronde(int joueurs, int rondes, int ronde) {
  const int n = joueurs + joueurs % 2;
  const int c = n - 1;
  if (c < 1 || ronde < 1) return {};
  // Position of the round within its cycle, from 1 to c.
  int k = (ronde - 1) % c + 1;
  // Every cycle followed by another plays its last two rounds the other way round.
  if (c >= 2 && ronde <= rondes - c && k >= c - 1) k = 2 * c - 1 - k;
  // Players 1 to c are rotated while n stays fixed. For n = 6 and k = 2 the shift is 3, so l is 4
  // 5 1 2 3 and the boards are (6, 4), (5, 3) and (1, 2).
  const int decalage = ((k - 1) * (n / 2)) % c;
  std::vector<int> l(static_cast<std::size_t>(c));
  for (int i = 0; i < c; ++i) l[static_cast<std::size_t>(i)] = (i + decalage) % c + 1;
  std::vector<std::pair<int, int>> paires;
  // The fixed player n has Black at odd positions and White at even ones.
  paires.emplace_back(k % 2 ? std::pair{l[0], n} : std::pair{n, l[0]});
  for (int i = 1; i < n / 2; ++i)
    paires.emplace_back(l[static_cast<std::size_t>(i)], l[static_cast<std::size_t>(c - i)]);
  // Integer division gives the cycle's index from 0: for c = 5, rounds 6 to 10 are reversed and
  // round 11 is not.
  if ((ronde - 1) / c % 2)
    for (auto& [blanc, noir] : paires) std::swap(blanc, noir);
  return paires;
}

std::map<int, int> numeros_classement(const Tournoi& tournoi) { return tournoi.numeros_classement(); }

std::map<int, int> lire_numeros(const Tournoi& tournoi) {
  auto fichier = complement::lire(tournoi.path());
  auto it = fichier.find(CLE);
  // A missing or malformed record reads as no numbers, not as an error.
  if (it == fichier.end() || !it->is_object() || !it->contains("numeros")) return {};
  return coupe::numeros_des_joueurs(tournoi, (*it)["numeros"]);
}

std::map<int, int> numeros_complets(const Tournoi& tournoi) {
  auto numeros = lire_numeros(tournoi);
  if (numeros.size() != tournoi.joueurs().size()) return {};
  std::vector<int> valeurs;
  for (const auto& [ref, n] : numeros) valeurs.push_back(n);
  std::sort(valeurs.begin(), valeurs.end());
  // With the values sorted, one comparison per index finds gaps and duplicates alike: 1, 3, 3
  // fails at index 1, where 2 is expected.
  for (std::size_t i = 0; i < valeurs.size(); ++i)
    if (valeurs[i] != static_cast<int>(i) + 1) return {};
  return numeros;
}

std::set<int> rondes_a_venir(const Tournoi& tournoi, const Tournoi& fichier) {
  std::set<int> rondes;
  if (!est_toutes_rondes(tournoi)) return rondes;
  // The round is compared with `fichier.nbr_rondes()` before `a_des_resultats` indexes it there,
  // as the file may have fewer rounds than `tournoi`.
  for (int r = 1; r <= tournoi.derniere_ronde(); ++r)
    if (tournoi.etat_ronde(r) != "Vide" && !a_des_resultats(tournoi, r) &&
        (r > fichier.nbr_rondes() || !a_des_resultats(fichier, r)))
      rondes.insert(r);
  return rondes;
}

void renumeroter_rondes_a_venir(Tournoi& tournoi, const Tournoi& fichier) {
  tournoi.renumeroter(rondes_a_venir(tournoi, fichier));
}

void ecrire_numeros(const Tournoi& tournoi, const std::map<int, int>& numeros) {
  std::vector<std::pair<int, int>> entrees(numeros.begin(), numeros.end());
  // The map yields its entries by Ref, and the stable sort keeps that order between players
  // sharing a number.
  std::stable_sort(entrees.begin(), entrees.end(), [](auto& x, auto& y) { return x.second < y.second; });
  complement::Objet carte = complement::Objet::object();
  for (const auto& [ref, numero] : entrees) carte[std::to_string(ref)] = numero;
  complement::modifier(tournoi.path(), [&carte](complement::Objet& fichier) {
    // A missing or non-object record is made an object first. Only its "numeros" member is then
    // replaced, so a player absent from `numeros` loses the stored number.
    complement::Objet& record = fichier[CLE];
    if (!record.is_object()) record = complement::Objet::object();
    record["numeros"] = carte;
    return true;
  });
}

std::optional<std::string> probleme(const Tournoi& tournoi) {
  const int joueurs = static_cast<int>(tournoi.liste_joueurs().size());
  if (joueurs < 2) return "Toutes rondes : il faut au moins deux joueurs.";
  const int c = cycle(joueurs);
  const int rondes = tournoi.nbr_rondes();
  // At least two players make c at least 1, so the remainder is defined. The first test is needed
  // for 0 rounds, which would pass as a multiple. Three players may play 3, 6 or 9 rounds, but not
  // 4.
  if (rondes < c || rondes % c != 0)
    return fmt::format(
        "Toutes rondes : {} joueurs jouent {} rondes ({} en aller-retour), le tournoi en compte {}.\n"
        "Corrigez le nombre de rondes dans les paramètres du tournoi.",
        joueurs, c, 2 * c, rondes);
  return std::nullopt;
}

}  // namespace qovi::db::berger
