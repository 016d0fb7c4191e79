/*
 * Produces the crosstable of a round robin in standings order. The guard supplies the Berger
 * numbers, the standings fix the last round counted, and both the order of the rows and that of
 * the columns come from a single sorted list of players. Results are gathered into a map of cells
 * before any HTML is written, so a pair that met twice has both signs in one cell.
 */
#include "toutes_rondes/grille_berger.h"

#include <algorithm>
#include <string>
#include <vector>

#include "berger/berger.h"
#include "classement/editions/affichage.h"
#include "export/editions/feuilles_appariement.h"
#include "export/editions/html_texte.h"
#include "export/editions/page_html.h"
#include "export/editions/page_tr.h"
#include "toutes_rondes/toutes_rondes.h"

namespace qovi::db {

namespace {

using Cases = std::map<std::pair<int, int>, std::vector<int>>;

// Each cell from the row player's own records, rounds 1 to r in order.
Cases cases_jouees(const Tournoi& t, const std::vector<const Joueur*>& joueurs, int r) {
  Cases cases;
  // Creates a cell for every ordered pair first, so the lookup with at() in cellule also succeeds
  // for two players who have not met.
  for (const Joueur* j : joueurs)
    for (const Joueur* k : joueurs) cases[{j->ref, k->ref}];
  for (const Joueur* j : joueurs)
    for (int n = 1; n <= r; ++n) {
      const Partie& p = j->parties.at(static_cast<std::size_t>(n));
      // Leaves out rounds without a pairing or an opponent, a player recorded against himself, and
      // an opponent who is not in the tournament.
      if (!p.appariee || !p.adv || *p.adv == j->ref || !t.joueurs().count(*p.adv)) continue;
      const auto c = cases.find({j->ref, *p.adv});
      if (c == cases.end()) continue;
      // Code 5 would show "-". When the tournament says that the 0-0 was played, code 1 is stored
      // instead and the cell shows "0".
      c->second.push_back(p.res == 5 && t.est_zero_zero(n, j->ref) ? 1 : p.res);
    }
  return cases;
}

// The diagonal gets its own class and no sign. Two results are separated by a space, so a win
// followed by a loss reads "1 0".
std::string cellule(const Cases& cases, const Joueur& j, const Joueur& k) {
  if (j.ref == k.ref) return "<td class='c x'></td>";
  std::string signes;
  const auto& codes = cases.at({j.ref, k.ref});
  for (std::size_t i = 0; i < codes.size(); ++i)
    signes += (i ? " " : "") + std::string(signe_berger(codes[i]));
  return "<td class=c>" + signes + "</td>";
}

std::string entete(const std::string& classement, std::size_t n, const std::vector<std::string>& codes) {
  std::string e = "<tr><th>Pl</th><th>Joueur</th><th>" + echapper_html(classement) + "</th>";
  for (std::size_t k = 1; k <= n; ++k) e += "<th>" + std::to_string(k) + "</th>";
  e += "<th>Pts</th>";
  for (const auto& c : codes) e += "<th>" + echapper_html(c) + "</th>";
  return e + "<th>N°</th></tr>";
}

}  // namespace

std::string_view signe_berger(int code) {
  for (const auto& [c, signe] : SIGNES_BERGER)
    if (c == code) return signe;
  return "?";
}

std::filesystem::path grille_berger_html(const Tournoi& tournoi) {
  // The guard runs before the standings, so a refusal comes before any calculation.
  const auto numeros = _verifier_toutes_rondes(tournoi);
  return _grille_berger_html(tournoi, numeros, calcul_classement(tournoi));
}

std::filesystem::path _grille_berger_html(const Tournoi& tournoi, const std::map<int, int>& numeros,
                                          const Classement& calcul) {
  const Classement cl = sans_performance_vaine(tournoi, calcul);
  const int r_fin = cl.ronde;
  // These pointers lead into cl.lignes, so cl must neither change nor go away while rang is in
  // use.
  std::map<int, const LigneClassement*> rang;
  std::map<int, std::size_t> ordre;
  for (std::size_t i = 0; i < cl.lignes.size(); ++i) {
    rang[cl.lignes[i].joueur->ref] = &cl.lignes[i];
    ordre[cl.lignes[i].joueur->ref] = i;
  }
  auto joueurs = tournoi.liste_joueurs();
  // Players outside the standings share the key 9999 and come last, ordered by Berger number. A
  // player missing from numeros makes at() throw.
  const auto cle = [&](const Joueur* j) {
    const auto o = ordre.find(j->ref);
    return std::pair(o != ordre.end() ? o->second : std::size_t{9999}, numeros.at(j->ref));
  };
  std::stable_sort(joueurs.begin(), joueurs.end(), [&](auto a, auto b) { return cle(a) < cle(b); });
  const Cases cases = cases_jouees(tournoi, joueurs, r_fin);
  const std::string classement = tournoi.classement();

  std::string corps = "<table>\n" + entete(classement, joueurs.size(), cl.entetes);
  for (const Joueur* j : joueurs) {
    std::string ligne = "\n<tr><td class=n>";
    const auto it = rang.find(j->ref);
    if (it != rang.end()) ligne += std::to_string(it->second->rang);
    ligne += "</td><td>" + echapper_html(_nom_titre(j)) + "</td><td class=n>" +
             echapper_html(_cote_affichee(*j, classement)) + "</td>";
    for (const Joueur* k : joueurs) ligne += cellule(cases, *j, *k);
    // A player without a standings row still gets points, counted up to the same round, but no
    // place and default tie-break values.
    const double points = it != rang.end() ? it->second->points : j->points(r_fin);
    ligne += "<td class=n>" + echapper_html(_valeur(points)) + "</td>";
    for (std::size_t v = 0; v < cl.entetes.size(); ++v) {
      const ValeurDepartage valeur =
          it != rang.end() && v < it->second->valeurs.size() ? it->second->valeurs[v] : ValeurDepartage{};
      ligne += "<td class=n>" + echapper_html(_valeur(valeur)) + "</td>";
    }
    corps += ligne + "<td class=n>" + std::to_string(numeros.at(j->ref)) + "</td></tr>";
  }
  corps += "\n</table>\n" + remarques_html(cl.remarques);

  std::string titre = "Grille de Berger " + _titre_ronde(tournoi, r_fin);
  // More rounds than one cycle needs means that pairs meet again: six players over ten rounds get
  // the note, over five they do not.
  if (berger::cycle(static_cast<int>(joueurs.size())) < tournoi.nbr_rondes())
    titre += " - aller-retour : deux résultats par case";
  return _page_tr(tournoi, titre, corps, "_Berger.htm");
}

}  // namespace qovi::db
