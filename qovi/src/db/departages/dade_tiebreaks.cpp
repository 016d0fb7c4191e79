/*
 * Computes tie-breaks from effective result codes, which _res() derives from the stored ones.
 * calculer() first totals raw and adjusted scores for all players, then sommer() gathers one
 * player's sums by looking up the opponents' totals, and valeurs() applies cuts and converts to
 * points. Arithmetic stays in integer half- or quarter-points until that last step. The method
 * setting is a separate atomic index that the calculation does not read.
 */
#include "departages/dade_tiebreaks.h"

#include <algorithm>
#include <atomic>
#include <numeric>

#include "fichier/partie.h"

namespace qovi::db::dade_tiebreaks {

namespace {

// The names must match the strings compared in valeurs(); a name without a branch there yields no
// value.
constexpr Paire calcules[] = {
    {"Solkoff", "BH"}, {"Brésilien", "BH/C1"}, {"Harkness", "BH/M1"},          {"Sonnenborn-Berger", "SB"},
    {"Koya", "KS"},    {"Kashdan", "Kashdan"}, {"Nombre de Victoires", "WIN"}, {"Cumulatif", "PS"},
};

constexpr Paire libelles[] = {
    {"Solkoff", "Bu."},          {"Harkness", "Me."},
    {"Brésilien", "Tr."},        {"Cumulatif", "Cu."},
    {"Performance", "Perf"},     {"SommeDesBuchholz", "SBh"},
    {"Kashdan", "Ka."},          {"Nombre de Victoires", "NV"},
    {"Sonnenborn-Berger", "SB"}, {"Koya", "Ko."},
    {"Manuel", "Ma."},
};

// By effective code 0 to 8, in half-points; other codes count 0, 0 and 1.
constexpr std::array<int, 9> POINTS = {0, 0, 1, 2, 0, 0, 2, 1, 0};
// Differs from POINTS for unplayed rounds: code 6 scores 2 there but 1 here, and code 0 scores 0
// there but 1 here.
constexpr std::array<int, 9> AJUSTES = {1, 0, 1, 2, 1, 1, 1, 1, 0};
// These are whole units, reported without halving: 4, 2 or 1 per round.
constexpr std::array<int, 9> KASHDAN = {1, 1, 2, 4, 1, 1, 4, 2, 1};

int lire_table(const std::array<int, 9>& table, int code, int defaut) {
  return code >= 0 && code < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(code)] : defaut;
}

// Sum of a table over rounds 1 to r, in half-points.
int total(const Tournoi& t, const Joueur& j, int r, const std::array<int, 9>& table) {
  int somme = 0;
  for (int n = 1; n <= r; ++n) somme += lire_table(table, _res(t, j, n), 0);
  return somme;
}

// Holds an index into METHODES rather than text, so a change is a single atomic store.
std::atomic<std::size_t> methode_{0};

bool sans_adversaire(const std::optional<int>& adv) { return !adv || *adv == EXEMPT_REF; }

// Sums in half-points, before any cut or halving.
struct Sommes {
  std::vector<int> buchholz;  // one contribution per round
  std::vector<int> cumul;     // one contribution per round
  int sb = 0;                 // in quarter-points
  int koya = 0;               // in quarter-points
  int kashdan = 0;
  int victoires = 0;
};

using Scores = std::map<int, int>;

Sommes sommer(const Tournoi& t, const Joueur& j, int r, const Scores& pts, const Scores& pta) {
  Sommes s;
  int avant = 0;
  for (int n = 1; n <= r; ++n) {
    int code = _res(t, j, n);
    int p = lire_table(POINTS, code, 0);
    s.kashdan += lire_table(KASHDAN, code, 1);
    if (code == 3 || code == 6) ++s.victoires;
    // A round's points recur in each later running total, hence the weight: a win in round 1 of 3
    // adds 3 * 2 half-points.
    s.cumul.push_back((r - n + 1) * p);
    // A round without a game counts a virtual opponent: the player's points before the round,
    // plus a point, minus those scored, plus half a point for each later round.
    int virtuel = avant + 2 - p + (r - n);
    const auto& adv = partie_de_ronde(j, n).adv;
    // The second test covers an opponent no longer in the tournament, for whom at() below would
    // throw.
    if (sans_adversaire(adv) || !t.joueurs().count(*adv)) {
      s.buchholz.push_back(virtuel);
    } else {
      int pts_adv = pts.at(*adv);
      // Half-points times half-points give quarter-points. A forfeit against a present opponent
      // counts here too, using the raw score.
      s.sb += p * pts_adv;
      // With pts_adv in half-points, reaching r means scoring at least half of r points: 3
      // half-points after three rounds. Doubling p converts it to quarter-points.
      if (pts_adv >= r) s.koya += 2 * p;
      s.buchholz.push_back(_jouee(t, j, n) ? pta.at(*adv) : virtuel);
    }
    avant += p;
  }
  return s;
}

int somme(std::vector<int>::const_iterator debut, std::vector<int>::const_iterator fin) {
  return std::accumulate(debut, fin, 0);
}

std::vector<std::optional<double>> valeurs(const Sommes& s, int c, std::span<const std::string> choisis) {
  std::vector<int> bh = s.buchholz;
  std::sort(bh.begin(), bh.end());
  auto nb = static_cast<std::ptrdiff_t>(bh.size());
  // Keeps the iterators below in range when there are fewer contributions than cuts, as at round
  // 0.
  auto coupe = std::min<std::ptrdiff_t>(c, nb);
  int solkoff = somme(bh.begin(), bh.end());
  int bas = somme(bh.begin(), bh.begin() + coupe);
  int haut = somme(bh.end() - coupe, bh.end());
  int total_cumul = somme(s.cumul.begin(), s.cumul.end());
  int r = static_cast<int>(s.cumul.size());

  std::vector<std::optional<double>> v;
  int cumulatifs = 0;
  for (const auto& nom : choisis) {
    if (nom == "Solkoff") {
      v.emplace_back(solkoff / 2.0);
    } else if (nom == "Brésilien") {
      v.emplace_back(std::max(0, solkoff - bas) / 2.0);
    } else if (nom == "Harkness") {
      // The two cuts can overlap in a short event: contributions 1, 3, 3 with two cuts give 7 - 4
      // - 6, floored at 0.
      v.emplace_back(std::max(0, solkoff - bas - haut) / 2.0);
    } else if (nom == "Sonnenborn-Berger") {
      v.emplace_back(s.sb / 4.0);
    } else if (nom == "Koya") {
      v.emplace_back(s.koya / 4.0);
    } else if (nom == "Kashdan") {
      v.emplace_back(s.kashdan);
    } else if (nom == "Nombre de Victoires") {
      v.emplace_back(s.victoires);
    } else if (nom == "Cumulatif") {
      // The second "Cumulatif" leaves round 1 out, the later ones rounds 1 and 2.
      int k = std::min(cumulatifs++, 2);
      int cumul = total_cumul;
      // Each removal needs a round left over, so after round 1 all the variants are equal.
      if (k >= 1 && r > 1) cumul -= s.cumul[0];
      if (k >= 2 && r > 2) cumul -= s.cumul[1];
      v.emplace_back(cumul / 2.0);
    } else {
      v.emplace_back(std::nullopt);
    }
  }
  return v;
}

}  // namespace

const Table CALCULES = calcules;
const Table LIBELLES = libelles;

void definir(std::optional<std::string_view> methode) {
  auto it = methode ? std::find(METHODES.begin(), METHODES.end(), *methode) : METHODES.end();
  // No name, or one not matching exactly, selects index 0, the default.
  methode_.store(it == METHODES.end() ? 0 : static_cast<std::size_t>(it - METHODES.begin()));
}

std::string methode() { return std::string(METHODES[methode_.load()]); }

int _res(const Tournoi& tournoi, const Joueur& j, int n) {
  const Partie& p = partie_de_ronde(j, n);
  // Code 5 becomes a played 0-0 only when there is a real opponent and the tournament marks that
  // game so; otherwise it keeps its unplayed value.
  if (p.res == 5 && !sans_adversaire(p.adv) && tournoi.est_zero_zero(n, j.ref)) return ZERO_ZERO;
  return p.res;
}

bool _jouee(const Tournoi& tournoi, const Joueur& j, int n) {
  const Partie& p = partie_de_ronde(j, n);
  // An opponent alone is not enough: the round also needs a colour, and below a code that is not a
  // forfeit or bye.
  if (sans_adversaire(p.adv) || (p.cl != "B" && p.cl != "N")) return false;
  int code = _res(tournoi, j, n);
  return code == 1 || code == 2 || code == 3 || code == ZERO_ZERO;
}

int _coupes(int nbr_rondes, int r) {
  int c = nbr_rondes < 8 ? 1 : nbr_rondes <= 12 ? 2 : 3;
  // The cut never exceeds the rounds played, but stays at least 1: 13 planned rounds give 3,
  // reduced to 2 after round 2.
  return std::max(1, std::min(c, r));
}

std::map<int, double> ajustes(const Tournoi& tournoi, int r) {
  std::map<int, double> a;
  for (const Joueur* j : tournoi.liste_joueurs()) a[j->ref] = total(tournoi, *j, r, AJUSTES) / 2.0;
  return a;
}

std::map<int, std::vector<std::optional<double>>> calculer(const Tournoi& tournoi, int r,
                                                           std::span<const std::string> choisis) {
  auto joueurs = tournoi.liste_joueurs();
  Scores pts, pta;
  // This pass must finish before the next, since sommer() reads the totals of any opponent.
  for (const Joueur* j : joueurs) {
    pts[j->ref] = total(tournoi, *j, r, POINTS);
    pta[j->ref] = total(tournoi, *j, r, AJUSTES);
  }
  // Cuts depend on the planned number of rounds, so they can be 2 early in a nine-round event.
  int c = _coupes(tournoi.nbr_rondes(), r);
  std::map<int, std::vector<std::optional<double>>> resultat;
  for (const Joueur* j : joueurs) resultat[j->ref] = valeurs(sommer(tournoi, *j, r, pts, pta), c, choisis);
  return resultat;
}

}  // namespace qovi::db::dade_tiebreaks
