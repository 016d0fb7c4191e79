/*
 * Draws one match of the bracket as HTML and works out who goes on from it. The constructor
 * gathers the pairs whose tie still awaits a decision. case_match settles the qualifier first,
 * because the marks of both lines, the resolved state and the caller's next stage rest on it;
 * ligne then builds each half from couleur, score and score_departage. An Entrant has three
 * states, so est_joueur has to hold before its value is used as a player's Ref.
 */
#include "tableau_coupe/cases_coupe.h"

#include <algorithm>

#include "coupe/eliminations.h"
#include "coupe/matchs.h"
#include "cup_tiebreak/cup_tiebreak.h"
#include "export/editions/feuilles_appariement.h"
#include "export/editions/html_texte.h"
#include "toutes_rondes/grille_berger.h"

namespace qovi::db {

namespace {

// Smaller Ref first, so that 7-10 and 10-7 give the same key in egalites_.
std::pair<int, int> paire(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

std::string joindre(const std::vector<std::string>& textes) {
  std::string r;
  for (std::size_t i = 0; i < textes.size(); ++i) r += (i ? " " : "") + textes[i];
  return r;
}

}  // namespace

bool est_inconnu(Entrant e) { return e == INCONNU; }
bool est_joueur(Entrant e) { return e && !est_inconnu(e); }

CasesCoupe::CasesCoupe(const Tournoi& tournoi, std::map<int, int> numeros)
    : tournoi_(tournoi), numeros_(std::move(numeros)) {
  // The stage is dropped from the key: case_match looks a pair up by its two players alone.
  for (const auto& [tour, a, b] : coupe::choix_a_faire(tournoi)) egalites_.insert(paire(a, b));
}

std::string CasesCoupe::score(int ref, int adv, const std::vector<int>& rondes) const {
  std::vector<std::string> signes;
  for (int r : rondes) {
    // A stage may reach past the tournament's last round; skipping those rounds keeps parties.at
    // within range.
    if (r > tournoi_.nbr_rondes()) continue;
    const Partie& p = tournoi_.joueur(ref)->parties.at(static_cast<std::size_t>(r));
    if (p.appariee && p.adv == adv && p.res != 0) signes.emplace_back(signe_berger(p.res));
  }
  return echapper_html(joindre(signes));
}

std::string CasesCoupe::score_departage(int ref, const std::optional<coupe::Objet>& depart) const {
  if (!depart || depart->empty()) return "";
  std::string r;
  for (const auto& [libelle, points] : cup_tiebreak::points_par_etape(*depart, ref))
    r += " <span class=et title=\"" + echapper_html(libelle) + "\">" + echapper_html(joindre(points)) +
         "</span>";
  return r;
}

std::optional<std::string> CasesCoupe::couleur(Entrant ref, Entrant adv,
                                               const std::vector<int>& rondes) const {
  // The stage's first round decides, so `rondes` must not be empty.
  const int r = rondes.front();
  if (r > tournoi_.nbr_rondes() || !est_joueur(ref) || !est_joueur(adv)) return std::nullopt;
  const Partie& p = tournoi_.joueur(*ref)->parties.at(static_cast<std::size_t>(r));
  if (p.appariee && p.adv == adv && (p.cl == "B" || p.cl == "N")) return p.cl;
  return std::nullopt;
}

std::string CasesCoupe::ligne(Entrant ref, Entrant adv, Entrant q, const std::vector<int>& rondes,
                              const std::optional<coupe::Objet>& depart) const {
  // INCONNU holds a value and prints "…"; an absent Entrant prints "exempt".
  if (!est_joueur(ref))
    return std::string(
               "<div class=\"j vide\"><span class=\"cl x\"></span><span class=no></span><span class=nom>") +
           (ref ? "…" : "exempt") + "</span><span class=sc></span></div>";
  // No mark while the match is undecided; afterwards " q" for the qualifier and " e" for the other
  // player.
  const std::string etat = est_inconnu(q) ? "" : q == ref ? " q" : " e";
  const std::string sc = est_joueur(adv) ? score(*ref, *adv, rondes) + score_departage(*ref, depart) : "";
  return "<div class=\"j" + etat + "\"><span class=\"cl " + couleur(ref, adv, rondes).value_or("x") +
         "\"></span><span class=no>" + std::to_string(numeros_.at(*ref)) + "</span><span class=nom>" +
         echapper_html(_nom_titre(tournoi_.joueur(*ref))) + "</span><span class=sc>" + sc + "</span></div>";
}

std::pair<std::string, Entrant> CasesCoupe::case_match(Entrant a, Entrant b, int tour,
                                                       const std::vector<int>& rondes) const {
  Entrant q;
  // The unknown test comes first because INCONNU would otherwise pass for a real opponent of an
  // empty place. Against an empty place the player present qualifies without a game.
  if (est_inconnu(a) || est_inconnu(b))
    q = INCONNU;
  else if (!a || !b)
    q = a ? a : b;
  else
    q = coupe::_vainqueur(tournoi_, a, b, tour).qualifie.value_or(INCONNU);
  const bool deux_joueurs = est_joueur(a) && est_joueur(b);
  std::string egal = est_joueur(a) && b && egalites_.count(paire(*a, *b)) ? " egal" : "";
  const auto d = deux_joueurs ? coupe::departage(tournoi_, tour, *a, *b) : std::nullopt;
  // Puts White of the first round on the upper line: if `a` has "N" the two swap, otherwise
  // bracket order stands.
  const bool noir_en_haut = couleur(a, b, rondes) == "N";
  const Entrant haut = noir_en_haut ? b : a, bas = noir_en_haut ? a : b;
  if (egal.empty() && d && !d->empty() && est_joueur(q)) egal = " resolu";
  return {"<div class=\"match" + egal + "\">" + ligne(haut, bas, q, rondes, d) +
              ligne(bas, haut, q, rondes, d) + "</div>",
          q};
}

Entrant CasesCoupe::perdant(Entrant a, Entrant b, Entrant q) {
  // A bye has no loser, so the place stays undecided instead of empty.
  if (est_inconnu(q) || !a || !b) return INCONNU;
  return q == a ? b : a;
}

std::string CasesCoupe::nom_de(Entrant ref) const {
  if (!est_joueur(ref)) return "…";
  return std::to_string(numeros_.at(*ref)) + "  " + _nom_titre(tournoi_.joueur(*ref));
}

}  // namespace qovi::db
