/*
 * Builds the American crosstable from standings that are computed here or handed over by the
 * caller. The standings first go through sans_performance_vaine, then a map from player to place
 * is filled from them, since a cell names its opponent by place. A row holds identity, rounds,
 * points, adjusted values and tie-breaks, and the headings are appended in that same order, which
 * keeps the columns aligned.
 */
#include "classement/editions/grille_americaine.h"

#include "classement/editions/affichage.h"
#include "classement/editions/page_classement.h"
#include "departages/dade_tiebreaks.h"
#include "fichier/partie.h"
#include "export/editions/rapports.h"
#include "reference/referentiel.h"

namespace qovi::db {

// Codes 4 and 5 share "<"; _case_ga turns a 5 that was played 0-0 into a 1 before it looks here.
const std::map<int, std::string> SIGNES_GA = {{3, "+"}, {2, "="}, {1, "-"}, {6, ">"},
                                              {4, "<"}, {5, "<"}, {0, "?"}};

// A win with White over the player placed 4 gives "+4B"; a pairing bye has neither sign nor place.
std::string _case_ga(const Tournoi& tournoi, const std::map<int, int>& place, const Joueur& j, int n) {
  const Partie& p = partie_de_ronde(j, n);
  if (p.appariee) {
    if (p.adv == EXEMPT_REF) return "EXE";
    const int code = (p.res == 5 && tournoi.est_zero_zero(n, j.ref)) ? 1 : p.res;
    auto signe = SIGNES_GA.find(code);
    std::string cellule = signe == SIGNES_GA.end() ? "?" : signe->second;
    // An opponent who is not in `place` costs the cell its number only: "+B".
    if (p.adv)
      if (auto pl = place.find(*p.adv); pl != place.end()) cellule += std::to_string(pl->second);
    return cellule + (p.cl == "B" ? "B" : "N");
  }
  if (p.cl == "F") return p.res == 6 ? "J1" : p.res == 2 ? "J½" : "F";
  return "";
}

std::filesystem::path grille_americaine_html(const Tournoi& tournoi) {
  return _grille_americaine_html(tournoi, calcul_classement(tournoi));
}

std::filesystem::path _grille_americaine_html(const Tournoi& tournoi, const Classement& calcul) {
  // Headings, values and remarks are all read from this filtered copy; mixing in `calcul` could
  // shift the columns.
  const Classement cl = sans_performance_vaine(tournoi, calcul);
  // Complete before the first row is built, because the leader's cells name players ranked below.
  std::map<int, int> place;
  for (const auto& l : cl.lignes) place[l.joueur->ref] = l.rang;
  const std::string colonne = tournoi.classement();
  const auto a23 = rapports().a23 ? dade_tiebreaks::ajustes(tournoi, cl.ronde) : std::map<int, double>{};
  LignesEdition lignes;
  for (const auto& l : cl.lignes) {
    const Joueur& j = *l.joueur;
    Cellules c{{"n", std::to_string(l.rang)},
               {"", j.nom_complet()},
               {"n", cote_affichee(j, colonne)},
               {"c", type_cote(j, colonne)}};
    for (int n = 1; n <= cl.ronde; ++n) c.push_back({"c", _case_ga(tournoi, place, j, n)});
    c.push_back({"n", _valeur(l.points)});
    auto a = a23.find(j.ref);
    for (auto& x :
         _cellules_ajustees(a == a23.end() ? std::nullopt : std::optional<double>(a->second), l.ajuste))
      c.push_back(std::move(x));
    for (const auto& v : l.valeurs) c.push_back({"n", _valeur(v)});
    lignes.emplace_back(std::move(c));
  }
  std::vector<std::string> entetes{"Pl", "Nom", colonne, "Ty"};
  for (int n = 1; n <= cl.ronde; ++n) entetes.push_back("R" + std::to_string(n));
  entetes.emplace_back("Pts");
  for (auto& e : _entetes_ajustees()) entetes.push_back(std::move(e));
  entetes.insert(entetes.end(), cl.entetes.begin(), cl.entetes.end());
  return _page_html(tournoi, "Grille américaine " + _titre_ronde(tournoi, cl.ronde), entetes, lignes,
                    "_GA.htm", {.marque = _incomplet(tournoi, cl.ronde), .remarques = cl.remarques});
}

}  // namespace qovi::db
