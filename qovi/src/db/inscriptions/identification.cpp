/*
 * Finds the player whom a registration request means and says how sure the match is. A player
 * found by the typed code settles the matter at once when the names agree; otherwise that player
 * joins the others found by name, with a penalty. Candidates are gathered without duplicates,
 * scored, sorted and handed to the decision, which relies on that order. The note set during the
 * code step also weighs on the decision, so it must be written first.
 */
#include "inscriptions/identification.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "affectation/affectation.h"
#include "registre/identite/identite.h"

namespace qovi::db::inscriptions {

const std::array<std::pair<std::string_view, std::string_view>, 6> LIBELLES_CONFIANCE = {{
    {SUR, "sûr"},
    {PROBABLE, "probable"},
    {PLUSIEURS, "plusieurs candidats"},
    {AUCUN, "introuvable"},
    {"manuel", "choisi par l'arbitre"},
    {"cree", "créé à la main"},
}};

namespace {

// Passed with each search of the base; a request makes four searches at the most.
constexpr std::int64_t LIMITE_RECHERCHE = 400;
constexpr std::size_t CANDIDATS_MAX = 8;
constexpr std::string_view NOTE_COHERENTS = "code et nom cohérents";
// The decision tests whether the note starts with "le code", so these first words are part of the
// logic. The text for an unknown code starts with "code" alone and must not match that test.
constexpr std::string_view NOTE_AUTRE_JOUEUR =
    "le code ne correspond pas au nom saisi (code d'un autre joueur ?)";
constexpr std::string_view NOTE_INTROUVABLE = "code introuvable dans la base";

std::string joindre(const std::vector<std::string>& mots, std::string_view separateur) {
  std::string r;
  for (const auto& m : mots) r += (r.empty() ? "" : std::string(separateur)) + m;
  return r;
}

// The whole text goes in the surname's place with an empty first name, so typed names and base
// names are cut into words by the same rule.
std::string normalise(const Valeur& v, std::string_view separateur = " ") {
  return joindre(registre::nom_normalise(v, Valeur{}), separateur);
}

// Rounded to three decimals on the exact binary value, an exact half going to the even digit.
double arrondi(double x) {
  // Scores stay close to the range 0 to 1, so the buffer is ample. Both calls follow the same C
  // locale and agree on the decimal sign.
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.3f", x);
  return std::strtod(texte, nullptr);
}

// Compares x with the surname for 60 % and y with the first name for 40 %. A first name missing on
// either side counts as a neutral 0.5, so a perfect surname alone gives 0.6 + 0.2 = 0.8. A first
// name that is the beginning of the other in whole words counts at least 0.9: "Jean" for
// "Jean-Pierre" gives 0.6 + 0.36 = 0.96.
double direction(const std::string& x, const std::string& y, const std::string& bn, const std::string& bp) {
  const double s_nom = affectation::similarite(x, bn);
  double s_pre = 0.5;
  if (!y.empty() && !bp.empty()) {
    s_pre = affectation::similarite(y, bp);
    if (bp.starts_with(y + " ") || y.starts_with(bp + " ")) s_pre = std::max(s_pre, 0.9);
  }
  return 0.6 * s_nom + 0.4 * s_pre;
}

// Bytes outside a to z are left alone, so UTF-8 sequences stay intact.
std::string majuscules_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// (surname start, first-name start) pairs to search, in order, each once.
std::vector<std::pair<std::string, std::string>> recherches(const std::string& sn, const std::string& sp) {
  std::vector<std::pair<std::string, std::string>> r;
  const auto ajouter = [&](std::pair<std::string, std::string> p) {
    if (std::find(r.begin(), r.end(), p) == r.end()) r.push_back(std::move(p));
  };
  // Both orders are searched, as the names may be typed in each other's field. LEROY and JEAN give
  // (LEROY, ""), (LER, JE), (JEAN, "") and (JEA, LE); the shortened pairs also reach LEROI. A name
  // under two bytes starts no search.
  for (const auto& [a, b] : {std::pair{sn, sp}, std::pair{sp, sn}}) {
    if (a.size() < 2) continue;
    ajouter({a, ""});
    if (b.size() >= 2) ajouter({a.substr(0, 3), b.substr(0, 2)});
  }
  return r;
}

// The candidates of one identification, each player once, in the order kept.
class Candidats {
 public:
  explicit Candidats(const Demande& d) : d_(d) {}

  // The first arrival of a Ref wins. The player found by code must therefore be added before the
  // search results, or the search would bring him back without his penalty.
  void garder(Joueur j, double bonus = 0.0) {
    if (!j || !vus_.insert(texte(champ(*j, "Ref"))).second) return;
    const double s = _ajuster(d_, *j, score_nom(d_.get("nom"), d_.get("prenom"), *j));
    liste_.push_back({arrondi(s + bonus), std::move(j)});
  }

  // Empties the list, hence the call on an rvalue. Equal scores keep the order in which they were
  // found.
  std::vector<Candidat> tries() && {
    std::stable_sort(liste_.begin(), liste_.end(),
                     [](const Candidat& a, const Candidat& b) { return a.score > b.score; });
    return std::move(liste_);
  }

 private:
  const Demande& d_;
  std::set<std::string> vus_;
  std::vector<Candidat> liste_;
};

Joueur partage(std::optional<Fiche> f) { return f ? std::make_shared<const Fiche>(std::move(*f)) : nullptr; }

// The FIDE ID is tried when the national code is absent or finds nobody.
Joueur par_code(BaseFFE& base, const Demande& d) {
  Joueur j;
  if (!d.nr_ffe.empty()) j = partage(base.trouver(Valeur{}, d.nr_ffe, std::nullopt));
  if (!j && !d.fide.empty()) j = partage(base.trouver(Valeur{}, std::nullopt, d.fide));
  return j;
}

// Needs candidates sorted best first: the count of scores from 0.8 up is the position of the first
// weaker one. With two or more strong candidates, the best must lead by 0.1, as 1.0 does over
// 0.88. The outcomes AUCUN and PLUSIEURS leave an earlier choice in place, whereas PROBABLE clears
// it.
void decider(Demande& d, std::vector<Candidat> tries) {
  const auto forts = static_cast<std::size_t>(
      std::find_if(tries.begin(), tries.end(), [](const Candidat& c) { return c.score < 0.8; }) -
      tries.begin());
  if (forts == 0) {
    d.confiance = AUCUN;
  } else if (forts == 1 || tries[0].score - tries[1].score >= 0.1) {
    const bool sur = tries[0].score >= 0.97 && !d.note.starts_with("le code");
    d.confiance = sur ? SUR : PROBABLE;
    d.choix = sur ? tries[0].joueur : nullptr;
  } else {
    d.confiance = PLUSIEURS;
  }
  // Cut after the decision, so that it weighs the full list.
  if (tries.size() > CANDIDATS_MAX) tries.resize(CANDIDATS_MAX);
  d.candidats = std::move(tries);
}

}  // namespace

double score_nom(std::string_view nom, std::string_view prenom, const Fiche& joueur) {
  const std::string n = normalise(std::string(nom));
  const std::string p = normalise(std::string(prenom));
  if (n.empty() && p.empty()) return 0.0;
  const std::string bn = normalise(champ(joueur, "Nom"));
  const std::string bp = normalise(champ(joueur, "Prenom"));
  return std::max(direction(n, p, bn, bp), direction(p, n, bn, bp));
}

// A player whose category is unknown loses the 0.25 too. The result is not clamped: 0.96 with a
// matching club becomes 1.01.
double _ajuster(const Demande& d, const Fiche& joueur, double score) {
  const auto attendues = d.categories_attendues();
  if (!attendues.empty()) {
    const auto cat = affectation::categorie(texte(champ(joueur, "Cat")));
    if (!cat || !attendues.contains(*cat)) score -= 0.25;
  }
  const std::string club = affectation::simplifier(d.get("club"));
  const std::string club_joueur = texte(champ(joueur, "ClubNom"));
  if (!club.empty() && !club_joueur.empty() &&
      affectation::similarite(club, affectation::simplifier(club_joueur)) > 0.6)
    score += 0.05;
  return score;
}

Demande& identifier(BaseFFE& base, Demande& d) {
  Candidats candidats(d);
  if (Joueur j = par_code(base, d)) {
    const double s = score_nom(d.get("nom"), d.get("prenom"), *j);
    // The names alone are tested here, without category or club. A brother's code gives about 0.7
    // for DUPONT Paul against DUPONT Jean, and so falls through to the search.
    if (s >= 0.75) {
      d.confiance = SUR;
      d.choix = j;
      d.candidats = {{arrondi(s), j}};
      d.note = NOTE_COHERENTS;
      return d;
    }
    d.note = NOTE_AUTRE_JOUEUR;
    candidats.garder(std::move(j), -0.1);
  } else if (!d.nr_ffe.empty() || !d.fide.empty()) {
    d.note = NOTE_INTROUVABLE;
  }
  // The search takes words joined by "_" in capitals, while the scoring takes the names as typed
  // and normalises them itself.
  const std::string sn = majuscules_ascii(normalise(d.get("nom"), "_"));
  const std::string sp = majuscules_ascii(normalise(d.get("prenom"), "_"));
  // The 0.6 floor applies to the name score before any correction, so a category penalty can bring
  // a kept candidate below it.
  for (const auto& [a, b] : recherches(sn, sp))
    for (auto& j : base.chercher_joueurs(a, b, LIMITE_RECHERCHE))
      if (score_nom(d.get("nom"), d.get("prenom"), j) >= 0.6) candidats.garder(partage(std::move(j)));
  decider(d, std::move(candidats).tries());
  return d;
}

}  // namespace qovi::db::inscriptions
