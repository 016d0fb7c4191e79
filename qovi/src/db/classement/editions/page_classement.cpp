/*
 * Writes the standings as a web page and as a CSV file, both from the same computed standings
 * passed through sans_performance_vaine. Each writer builds a heading list and one row per
 * standings line in matching order, with the tie-breaks last. The two differ on purpose-visible
 * points: the page falls back on "Elo" for a missing rating and can show adjusted columns, while
 * the CSV does neither and marks its numeric cells for the spreadsheet.
 */
#include "classement/editions/page_classement.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "classement/editions/affichage.h"
#include "classement/editions/csv.h"
#include "departages/dade_tiebreaks.h"
#include "export/chemins.h"
#include "export/editions/listes_joueurs.h"
#include "export/editions/rapports.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"

namespace qovi::db {

namespace {

// A rating of 0 counts as missing, just like a null or a blank text, which lets cote_affichee go
// on to its next choice.
bool manquant(const Valeur& v) {
  if (est_nul(v)) return true;
  if (auto i = entier(v)) return *i == 0;
  return sans_espaces(texte(v)).empty();
}

// The adjusted scores are computed only when the report settings ask for them; otherwise the map
// is empty and a23_de finds no value for anyone.
std::map<int, double> ajustes_a23(const Tournoi& tournoi, int r) {
  return rapports().a23 ? dade_tiebreaks::ajustes(tournoi, r) : std::map<int, double>{};
}

std::optional<double> a23_de(const std::map<int, double>& a23, const Joueur& j) {
  auto it = a23.find(j.ref);
  return it == a23.end() ? std::nullopt : std::optional<double>(it->second);
}

// The tie-break "Performance", whose method the caption names.
bool est_performance(const std::string& entete) { return entete == "TPR" || entete == "Perf"; }

// Expects the headings left after filtering, so that the caption names no method when the
// performance column has been dropped.
std::string legende_performance(const Tournoi& tournoi, const std::vector<std::string>& entetes) {
  const bool perf = std::any_of(entetes.begin(), entetes.end(), est_performance);
  return perf ? " - Performance : " + performance::libelle(performance::reglages(&tournoi)) : "";
}

}  // namespace

std::string texte_fiche(const Joueur& j, std::string_view nom) { return texte(champ(j.fiche, nom)); }

std::string cote_affichee(const Joueur& j, const std::string& colonne) {
  // In a rapid tournament, a player without a "Rapide" rating but with Elo 1875 shows 1875. When
  // the column is itself "Elo", the second try changes nothing.
  for (std::string_view nom : {std::string_view(colonne), std::string_view("Elo")})
    if (const auto& v = champ(j.fiche, nom); !manquant(v)) return texte(v);
  return "";
}

// The type follows the tournament's column even where cote_affichee fell back on "Elo". A column
// without an entry in the table gives "".
std::string type_cote(const Joueur& j, const std::string& colonne) {
  auto champ_type = libelle(CHAMP_TYPE_CLASSEMENT, colonne);
  return champ_type ? sans_espaces(texte_fiche(j, *champ_type)) : "";
}

// The standings come first: if computing them throws, as it does with RienAEditer when there is
// nothing to show, no page is written.
std::filesystem::path classement_html(const Tournoi& tournoi) {
  return _classement_html(tournoi, calcul_classement(tournoi));
}

std::filesystem::path classement_csv(const Tournoi& tournoi) {
  return _classement_csv(tournoi, calcul_classement(tournoi));
}

std::filesystem::path _classement_html(const Tournoi& tournoi, const Classement& calcul) {
  const Classement cl = sans_performance_vaine(tournoi, calcul);
  const auto a23 = ajustes_a23(tournoi, cl.ronde);
  const std::string colonne = tournoi.classement();
  LignesEdition lignes;
  for (const auto& l : cl.lignes) {
    const Joueur& j = *l.joueur;
    // The order here must match `entetes` below: nine fixed cells, then the adjusted ones, then
    // the tie-breaks.
    Cellules c{
        {"n", std::to_string(l.rang)},       {"c", titre_fide(j)},         {"", j.nom_complet()},
        {"n", cote_affichee(j, colonne)},    {"c", type_cote(j, colonne)}, {"c", texte_fiche(j, "Cat")},
        {"c", texte_fiche(j, "Federation")}, {"", texte_fiche(j, "Club")}, {"n", _valeur(l.points)}};
    for (auto& a : _cellules_ajustees(a23_de(a23, j), l.ajuste)) c.push_back(std::move(a));
    for (const auto& v : l.valeurs) c.push_back({"n", _valeur(v)});
    lignes.emplace_back(std::move(c));
  }
  const auto sous_titre =
      "Classement " + _titre_ronde(tournoi, cl.ronde) + legende_performance(tournoi, cl.entetes);
  std::vector<std::string> entetes{"Pl", "T", "Nom", colonne, "Ty", "Cat.", "Fede", "Club", "Pts"};
  for (auto& e : _entetes_ajustees()) entetes.push_back(std::move(e));
  entetes.insert(entetes.end(), cl.entetes.begin(), cl.entetes.end());
  return _page_html(tournoi, sous_titre, entetes, lignes, "_Cl.htm",
                    {.marque = _incomplet(tournoi, cl.ronde), .remarques = cl.remarques});
}

// A tie-break with its own display text, such as a date, is returned as it is, and an empty value
// gives "". Whole numbers lose their decimals (3.0 gives "3"); others are rounded to two, then
// trimmed: 2.5 goes through "2.50" and "2.5" to "2,5", and 15.3333 gives "15,33".
std::string _nombre_csv(const ValeurDepartage& v) {
  if (const auto* t = texte_departage(v)) return *t;
  auto x = nombre_departage(v);
  if (!x) return "";
  if (*x == std::floor(*x)) return fmt::format("{}", static_cast<long long>(*x));
  auto texte = fmt::format("{:.2f}", *x);
  while (texte.back() == '0') texte.pop_back();
  std::replace(texte.begin(), texte.end(), '.', ',');
  return texte;
}

std::filesystem::path _classement_csv(const Tournoi& tournoi, const Classement& calcul) {
  const Classement cl = sans_performance_vaine(tournoi, calcul);
  const std::string colonne = tournoi.classement();
  std::vector<LigneCsv> lignes;
  // Fourteen fixed headings, matched one by one by the cells of `ligne`; "Col1" and "Col2" stay
  // empty for every player.
  LigneCsv entete{"Pl",  "Col1", "Col2",  "Nom",  colonne, "Type", "R100",
                  "Cat", "Uxx",  "Genre", "Fede", "Ligue", "Club", "Pts"};
  entete.insert(entete.end(), cl.entetes.begin(), cl.entetes.end());
  lignes.push_back(std::move(entete));
  for (const auto& l : cl.lignes) {
    const Joueur& j = *l.joueur;
    // Read from the tournament's column alone, without the fallback on "Elo". A missing rating
    // becomes 0, and 0 is written as an empty cell.
    const auto cote = entier(champ(j.fiche, colonne)).value_or(0);
    const std::string cat = sans_espaces(texte_fiche(j, "Cat"));
    const auto nombre = [](std::string t) { return CelluleCsv::nombre(std::move(t)); };
    // Marking a value as a number keeps "-1,5" free of the guarding quote that champ_csv puts
    // before a text starting with "-". Display texts stay ordinary text cells.
    const auto valeur = [&](const ValeurDepartage& v) {
      return texte_departage(v) ? CelluleCsv(_nombre_csv(v)) : nombre(_nombre_csv(v));
    };
    // R100 is the rating rounded down to the hundred by integer division: 1875 gives 1800, and 99
    // gives 0, which is still written because the test is on the rating itself. "Uxx" is looked up
    // from the first three characters of the category, so "SenF" is searched as "Sen" and gives
    // "S20".
    LigneCsv ligne{nombre(std::to_string(l.rang)),
                   "",
                   "",
                   j.nom_complet(),
                   nombre(cote ? std::to_string(cote) : ""),
                   type_cote(j, colonne),
                   nombre(cote ? std::to_string(cote / 100 * 100) : ""),
                   cat,
                   std::string(libelle(CATEGORIES_U, cat.substr(0, 3)).value_or("")),
                   sans_espaces(texte_fiche(j, "Sexe")),
                   texte_fiche(j, "Federation"),
                   texte_fiche(j, "Ligue"),
                   texte_fiche(j, "Club"),
                   valeur(l.points)};
    for (const auto& v : l.valeurs) ligne.push_back(valeur(v));
    lignes.push_back(std::move(ligne));
  }
  const auto chemin = _chemin(tournoi, "_Cl.csv");
  // Reached only once every row is built, so a failure in the standings leaves the previous file
  // untouched.
  ecrire_csv(chemin, lignes);
  return chemin;
}

// The card's text is reduced to a code before the lookup; a code that TITRES_FIDE does not list
// shows no title.
std::string titre_fide(const Joueur& j) {
  auto it = TITRES_FIDE.find(code_titre(texte_fiche(j, "FideTitre")));
  return it == TITRES_FIDE.end() ? "" : it->second;
}

}  // namespace qovi::db
