/*
 * Computes performance ratings and keeps the process-wide setting that says which method is in
 * use. For performances, estimations first gives every player a rating, real or derived from the
 * score group; each counted game then adds the opponent's rating, and calculer_perf adds the score
 * bonus to the average. Scores are in half-points, and fractions stay exact until _arrondi. The
 * calculations do not read the setting, so choosing by method is up to the caller.
 */
#include "departages/performance.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "fichier/partie.h"
#include "xni/unicode.h"

namespace qovi::db::performance {

namespace {

// `reglage` is read and replaced only with `verrou` held.
struct Etat {
  std::mutex verrou;
  Reglage reglage = DEFAUT;
};

Etat& etat() {
  // A local static is built on first use, and C++ makes that safe between threads.
  static Etat e;
  return e;
}

std::optional<int> en_int(std::optional<std::int64_t> v) {
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

// A whole number, digits in a text, or a real truncated; none for anything else.
std::optional<int> nc_de(const Valeur& nc) {
  if (const auto* x = std::get_if<double>(&nc)) {
    // Casting a real outside the range of int is undefined, so NaN, infinities and oversized
    // values stop here. Otherwise 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(*x) || std::fabs(*x) > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(std::trunc(*x));
  }
  return en_int(entier(nc));
}

// C++ division truncates towards zero, hence the step down for negatives: -7/2 gives -3, then -4.
// The denominator of a boost::rational is always positive.
std::int64_t plancher(const Rationnel& v) {
  std::int64_t q = v.numerator() / v.denominator();
  if (v.numerator() % v.denominator() != 0 && v.numerator() < 0) --q;
  return q;
}

// By result code from the player's side, in half-points; other codes are worth 0.
int points_elo(int code) {
  switch (code) {
    case 3:
      return 2;
    case 2:
      return 1;
    default:  // 1, RES_ZERO_ZERO and the rest
      return 0;
  }
}

std::int64_t elo_de(const Joueur& j, std::string_view classement) {
  const Valeur& v = champ(j.fiche, classement);
  // An empty field means no rating, which is 0; a text that is not a number throws below, so bad
  // data is not taken for an unrated player.
  if (est_nul(v) || texte(v).empty()) return 0;
  if (auto elo = entier(v)) return *elo;
  throw std::invalid_argument(
      fmt::format("Classement illisible pour le joueur {} : « {} »", j.nom_complet(), texte(v)));
}

// Unrated as for prizes and statistics: an estimate, a rating without its type, or no rating at all.
// A 0 taken as a rating would drag the player's and his opponents' performances down to 400.
bool est_classe(const Joueur& j, std::string_view classement, std::string_view champ_type) {
  std::string type = common3::xni::majuscules_ascii(common3::xni::trim(texte(champ(j.fiche, champ_type))));
  // The type is tested first, so an unreadable rating on a card without a type does not throw
  // here.
  return !type.empty() && type != "E" && elo_de(j, classement) > 0;
}

// Scores with rated players set the level; the others follow the nearest one in the pass's
// direction, moved by the difference between their ratings differences.
void remplir(std::vector<std::int64_t>& niveau, int maxi, bool descendant) {
  // `ecart` is the bonus of the last level seen and `dernier` its rating. With maxi 4 and only
  // level 2 (50 %) known at 2000, the descending pass gives level 1 (25 %, bonus -193) 1807 and
  // level 0 (bonus -677) 1323; the ascending pass gives level 3 2193.
  std::int64_t ecart = 0, dernier = 0;
  for (int i = 0; i <= maxi; ++i) {
    int k = descendant ? maxi - i : i;
    // With no round there is a single level, and a percentage over 0 would throw.
    std::int64_t b = maxi == 0 ? 0 : _arrondi(bonus(Rationnel(100 * k, maxi)));
    auto& n = niveau[static_cast<std::size_t>(k)];
    if (n > 0) {
      ecart = b;
      dernier = n;
    } else if (dernier > 0) {
      n = dernier - ecart + b;
      ecart = b;
      dernier = n;
    }
  }
}

}  // namespace

// Indexed by the distance from 50 % in whole points: entry 25 is 193, so 75 % is worth +193 and 25
// % is worth -193.
const std::array<int, 52> BMNAT = {
    0,   7,   14,  21,  29,  36,  43,  50,  57,  65,  72,  80,  87,  95,  102, 110, 117, 125,
    133, 141, 149, 158, 166, 175, 184, 193, 202, 211, 220, 230, 240, 251, 262, 273, 284, 296,
    309, 322, 336, 351, 366, 383, 401, 422, 444, 470, 501, 538, 589, 677, 677, 677,
};

void definir(std::optional<std::string_view> methode, const Valeur& nc) {
  Reglage nouveau = DEFAUT;
  // An unknown or missing method leaves the default in place.
  if (methode && std::find(METHODES.begin(), METHODES.end(), *methode) != METHODES.end())
    nouveau.methode = std::string(*methode);
  if (nouveau.methode == "fide") nouveau.nc = nc_de(nc);
  std::lock_guard verrou(etat().verrou);
  etat().reglage = std::move(nouveau);
}

Reglage reglages(const Tournoi*) {
  // The copy is made under the lock, so the caller can use it freely afterwards.
  std::lock_guard verrou(etat().verrou);
  return etat().reglage;
}

std::string libelle(const Reglage& regl) {
  if (regl.methode == "dade") return "Dade (NC : moyenne des classés à même score)";
  if (!regl.nc || *regl.nc == 0) return "FIDE (NC : Elo estimé de la fiche)";
  return fmt::format("FIDE (NC : {})", *regl.nc);
}

std::int64_t _arrondi(const Rationnel& v) {
  std::int64_t q = plancher(v);
  // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives
  // -2.
  Rationnel reste = v - q;
  if (reste > Rationnel(1, 2) || (reste == Rationnel(1, 2) && q % 2 != 0)) ++q;
  return q;
}

Rationnel bonus(const Rationnel& pourcent) {
  // This range keeps the table index between 0 and 50.
  if (pourcent < 0 || pourcent > 100)
    throw std::invalid_argument(
        fmt::format("Pourcentage de score hors de 0 à 100 : {}", boost::rational_cast<double>(pourcent)));
  Rationnel d = abs(Rationnel(50) - pourcent);
  auto n = static_cast<std::size_t>(plancher(d));
  Rationnel valeur = BMNAT[n];
  Rationnel frac = d - static_cast<std::int64_t>(n);
  // Interpolates between whole points. 2 out of 3 is 66 2/3 %, a distance of 16 2/3, so 117 + 2/3
  // × 8 = 122 1/3. A fraction implies n is at most 49, so n + 1 stays in the table.
  if (frac > 0) valeur += frac * (BMNAT[n + 1] - BMNAT[n]);
  return pourcent < 50 ? -valeur : valeur;
}

std::int64_t calculer_perf(int pts, int nbr, std::int64_t somme_elo, int nbr_mini) {
  // Too few games gives 0, tested before the exception, which is thus reached only when the
  // minimum itself is 0 or less.
  if (nbr < nbr_mini) return 0;
  if (nbr <= 0)
    throw std::invalid_argument(fmt::format("Performance sur {} partie : aucune partie comptée", nbr));
  // `pts` counts half-points, hence 2 * nbr: 3 half-points in 2 games is 75 %, so an average of
  // 2000 gives 2193. Rounding the sum once avoids adding two rounding errors.
  return _arrondi(Rationnel(somme_elo, nbr) + bonus(Rationnel(100 * pts, 2 * nbr)));
}

bool _jouee(const Tournoi& tournoi, const Joueur& j, int n) {
  const Partie& p = partie_de_ronde(j, n);
  if (!p.adv || *p.adv == EXEMPT_REF || (p.cl != "B" && p.cl != "N")) return false;
  if (p.res == 1 || p.res == 2 || p.res == 3) return true;
  // Code 5 alone does not prove a game was played; the tournament must also record a 0-0 for that
  // round.
  return p.res == 5 && tournoi.est_zero_zero(n, j.ref);
}

int _points_elo(const Tournoi& tournoi, const Joueur& j, int n) {
  if (!_jouee(tournoi, j, n)) return 0;
  int code = partie_de_ronde(j, n).res;
  return points_elo(code == 5 ? RES_ZERO_ZERO : code);
}

bool un_joueur_classe(const Tournoi& tournoi) {
  const std::string classement = tournoi.classement();
  const auto champ_type = qovi::db::libelle(CHAMP_TYPE, classement);
  // An unknown rating field answers false here, while estimations throws.
  if (!champ_type) return false;
  const auto joueurs = tournoi.liste_joueurs();
  return std::any_of(joueurs.begin(), joueurs.end(),
                     [&](const Joueur* j) { return est_classe(*j, classement, *champ_type); });
}

std::map<int, std::int64_t> estimations(const Tournoi& tournoi, int r) {
  std::string classement = tournoi.classement();
  auto champ_type = qovi::db::libelle(CHAMP_TYPE, classement);
  if (!champ_type) throw std::out_of_range(fmt::format("Champ de classement inconnu : {}", classement));
  auto joueurs = tournoi.liste_joueurs();

  std::map<int, int> pts;
  std::map<int, bool> classe;
  for (const Joueur* j : joueurs) {
    // Creates the entry at 0 even when there is no round to add.
    int& p = pts[j->ref];
    for (int n = 1; n <= r; ++n) p += _points_elo(tournoi, *j, n);
    classe[j->ref] = est_classe(*j, classement, *champ_type);
  }

  // A round yields at most 2 half-points, so every score is a valid index; a negative `r` is
  // treated as 0.
  int maxi = 2 * std::max(r, 0);
  std::vector<std::int64_t> total(static_cast<std::size_t>(maxi) + 1), nombre(total.size());
  for (const Joueur* j : joueurs)
    if (classe[j->ref]) {
      auto k = static_cast<std::size_t>(pts[j->ref]);
      total[k] += elo_de(*j, classement);
      ++nombre[k];
    }
  std::vector<std::int64_t> niveau(total.size());
  // Levels without a rated player stay at 0, which remplir takes as still to fill.
  for (std::size_t k = 0; k < niveau.size(); ++k)
    if (nombre[k] != 0) niveau[k] = _arrondi(Rationnel(total[k], nombre[k]));
  // Descending first, so a gap between two known levels follows the higher one; the ascending pass
  // then serves the levels above the highest known.
  remplir(niveau, maxi, true);
  remplir(niveau, maxi, false);

  std::map<int, std::int64_t> est;
  // If no player is rated, every level is still 0 and so is every estimate.
  for (const Joueur* j : joueurs)
    est[j->ref] = classe[j->ref] ? elo_de(*j, classement) : niveau[static_cast<std::size_t>(pts[j->ref])];
  return est;
}

std::map<int, std::int64_t> performances(const Tournoi& tournoi, int r) {
  auto est = estimations(tournoi, r);
  std::map<int, std::int64_t> perfs;
  for (const Joueur* j : tournoi.liste_joueurs()) {
    int nbr = 0, pts = 0;
    std::int64_t somme = 0;
    // Centre of the limits below: at 1500, an opponent at 2100 adds 1900 and one at 900 adds 1100.
    std::int64_t propre = est.at(j->ref);
    for (int n = 1; n <= r; ++n) {
      if (!_jouee(tournoi, *j, n)) continue;
      auto adv = est.find(*partie_de_ronde(*j, n).adv);
      // An opponent missing from the player list is skipped before the count, so neither the game
      // nor its points weigh in.
      if (adv == est.end()) continue;
      ++nbr;
      // Opponents count at most 400 points away from the player's own rating.
      somme += std::clamp(adv->second, propre - 400, propre + 400);
      pts += _points_elo(tournoi, *j, n);
    }
    perfs[j->ref] = calculer_perf(pts, nbr, somme);
  }
  return perfs;
}

}  // namespace qovi::db::performance
