/*
 * Prints the active round's pairings as two HTML pages, one line per game by table or one line per
 * player by name. Both take the round from `_appariements_ronde`, which refuses before any page is
 * written, build rows of cells with the same helpers for names, ratings and points, and hand them
 * to `_page_html`. Two replaceable hooks, `affichage_fixe` and `Tournoi::garder_trous`, decide the
 * order of the tables and whether the Fx column is shown.
 */
#include "export/editions/feuilles_appariement.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "acceleration/acceleration.h"
#include "export/editions/listes_joueurs.h"
#include "export/editions/page_html.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"

namespace qovi::db {

std::function<std::string()> affichage_fixe = [] { return std::string("numero"); };

namespace {

std::string valeur(const Joueur& j, std::string_view colonne) { return texte(champ(j.fiche, colonne)); }

// No fallback here: an unrated player shows an empty cell.
std::string texte_classement(const Joueur* j, const std::string& colonne) {
  if (!j) return "";
  const Valeur& v = champ(j->fiche, colonne);
  return entier(v) == 0 ? "" : texte(v);
}

// The round takes at least two digits: 'T' and 2 give "_T02.htm", 'A' and 12 give "_A12.htm".
std::string suffixe(char feuille, int r) { return fmt::format("_{}{:02d}.htm", feuille, r); }

// Even when the column is shown, a game at its ordinary table leaves its cell empty.
std::string cellule_fx(const Appariement& a, bool fx) { return fx && a.deplacee ? a.no_initial : ""; }

}  // namespace

std::string _nom_titre(const Joueur* j) {
  if (!j) return "EXEMPT";
  // Only the outer spaces go: an empty first name leaves two spaces before the title, as in "DELTA
  // ff".
  return sans_espaces(valeur(*j, "Nom") + " " + valeur(*j, "Prenom") + " " +
                      code_titre(valeur(*j, "FideTitre")));
}

std::pair<int, std::vector<Appariement>> _appariements_ronde(const Tournoi& tournoi) {
  const int r = tournoi.ronde_active();
  if (r == 0) throw std::invalid_argument("Aucune ronde active");
  auto apps = tournoi.appariements(r);
  if (apps.empty()) throw std::invalid_argument(fmt::format("La ronde {} n'a pas d'appariements", r));
  return {r, std::move(apps)};
}

// The column needs both the option that keeps the gaps and at least one moved game.
bool _colonne_fx(const std::vector<Appariement>& apps) {
  if (!Tournoi::garder_trous()) return false;
  return std::any_of(apps.begin(), apps.end(), [](const Appariement& a) { return a.deplacee; });
}

std::vector<Appariement> _ordre_tables(const std::vector<Appariement>& apps) {
  const std::string mode = affichage_fixe();
  // (bye, table, line at the initial place); the bye sorts last. The model hands the games in pairing
  // order, so a game moved to a fixed table is put at its number here.
  std::vector<std::pair<std::tuple<bool, int, int>, const Appariement*>> lignes;
  // The lines point into `apps`, which stays unchanged until the copies are made below.
  for (const auto& a : apps) {
    const bool exempt = a.noir == nullptr;
    if (mode == "initial") {
      // A game without an initial place (0) falls back on its table number.
      lignes.push_back({{exempt, a.initial != 0 ? a.initial : a.board, 0}, &a});
    } else {
      lignes.push_back({{exempt, a.board, 0}, &a});
      // In this mode a game moved from place 3 to table 150 gives the keys (150, 0) and (3, 1).
      // The 1 puts the second line after the game that really sits at table 3, if there is one.
      if (mode == "double" && a.deplacee) lignes.push_back({{exempt, a.initial, 1}, &a});
    }
  }
  // Games with equal keys stay in pairing order. The bye comes last even when its number is lower
  // than a fixed table's, since its flag is compared first.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Appariement> ordre;
  for (const auto& l : lignes) ordre.push_back(*l.second);
  return ordre;
}

FonctionPoints _points_avec_fictifs(int r, const PointsFictifs& fictifs) {
  std::map<int, double> de_la_ronde;
  // Entry r - 1 of a player's list belongs to round r. For round 2, {0.5, 1} gives 1, while {1, 0}
  // and {1} give nothing, so those players get no "+".
  for (const auto& [ref, points] : fictifs)
    if (r >= 1 && static_cast<std::size_t>(r) <= points.size() && points[r - 1] != 0)
      de_la_ronde[ref] = points[r - 1];
  // The function owns its map and stays usable after `fictifs` is gone. The real score is read at
  // each call, and stops before round r.
  return [r, de_la_ronde = std::move(de_la_ronde)](const Joueur* j) -> std::string {
    if (!j) return "";
    std::string p = format_points(j->points(r - 1));
    if (auto f = de_la_ronde.find(j->ref); f != de_la_ronde.end()) p += "+" + format_points(f->second);
    return p;
  };
}

FonctionPoints _points_avec_fictifs(const Tournoi& tournoi, int r) {
  return _points_avec_fictifs(r, acceleration::points_fictifs(tournoi, r));
}

std::filesystem::path appariements_table_html(const Tournoi& tournoi) {
  const auto [r, apps] = _appariements_ronde(tournoi);
  const std::string colonne = tournoi.classement();
  const FonctionPoints pts = _points_avec_fictifs(tournoi, r);
  const bool fx = _colonne_fx(apps);

  LignesEdition lignes;
  for (const auto& a : _ordre_tables(apps)) {
    Cellules c = {
        {"n", a.no_table},
        {"n", pts(a.blanc)},
        {"", _nom_titre(a.blanc)},
        {"c", texte_classement(a.blanc, colonne)},
        {"c", res_display(a.res)},
        {"", _nom_titre(a.noir)},
        {"c", texte_classement(a.noir, colonne)},
        {"n", pts(a.noir)},
    };
    // This cell and its heading depend on the same flag, so rows and headings keep the same number
    // of columns.
    if (fx) c.push_back({"n", cellule_fx(a, fx)});
    lignes.emplace_back(std::move(c));
  }
  std::vector<std::string> entetes = {"No", "Pts", "Blanc", colonne, "Res", "Noir", colonne, "Pts"};
  if (fx) entetes.push_back("Fx");
  return _page_html(tournoi, fmt::format("Appariements par table - Ronde {}", r), entetes, lignes,
                    suffixe('T', r));
}

std::filesystem::path appariements_alpha_html(const Tournoi& tournoi) {
  const auto [r, apps] = _appariements_ronde(tournoi);
  // The entries point into `apps`, which must outlive them until the rows are built.
  struct Entree {
    const Joueur* joueur;
    const Appariement* app;
    std::string couleur;
    const Joueur* adversaire;
    std::string couleur_adversaire;
  };
  std::vector<Entree> entrees;
  for (const auto& a : apps) {
    // The bye gives a single line: the null opponent prints as "EXEMPT" with empty rating, points
    // and colour.
    if (!a.noir) {
      entrees.push_back({a.blanc, &a, "Blanc", nullptr, ""});
      continue;
    }
    entrees.push_back({a.blanc, &a, "Blanc", a.noir, "Noir"});
    entrees.push_back({a.noir, &a, "Noir", a.blanc, "Blanc"});
  }
  // Players whose names compare equal keep the order of their games.
  std::stable_sort(entrees.begin(), entrees.end(), [](const Entree& x, const Entree& y) {
    return _cle_nom(*x.joueur) < _cle_nom(*y.joueur);
  });

  const bool fx = _colonne_fx(apps);
  const FonctionPoints pts = _points_avec_fictifs(tournoi, r);
  const std::string colonne = tournoi.classement();
  LignesEdition lignes;
  for (const auto& e : entrees) {
    Cellules c = {
        {"", _nom_titre(e.joueur)},
        {"c", texte_classement(e.joueur, colonne)},
        {"n", pts(e.joueur)},
        {"", e.couleur},
        {"c", e.app->no_table},
        {"", _nom_titre(e.adversaire)},
        {"c", texte_classement(e.adversaire, colonne)},
        {"n", pts(e.adversaire)},
        {"", e.couleur_adversaire},
    };
    if (fx) c.push_back({"c", cellule_fx(*e.app, fx)});
    lignes.emplace_back(std::move(c));
  }
  std::vector<std::string> entetes = {"NOM Prénom", colonne, "Pts", "Couleur", "Table",
                                      "Adv",        colonne, "Pts", "Couleur"};
  if (fx) entetes.push_back("Fx");
  return _page_html(tournoi, fmt::format("Appariements par nom - Ronde {}", r), entetes, lignes,
                    suffixe('A', r));
}

}  // namespace qovi::db
