/*
 * Turns standings numbers, round captions and the optional adjusted columns into the text that
 * editions print. Titles and cells of the adjusted columns come from two functions that read the
 * same settings, so both must be called under unchanged settings and keep the same order, or cells
 * would fall under the wrong title.
 */
#include "classement/editions/affichage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "export/editions/rapports.h"
#include "fichier/formats.h"

namespace qovi::db {

std::string _valeur(std::optional<double> v) {
  if (!v) return "";
  const double x = *v;
  if (x == std::floor(x)) return fmt::format("{}", static_cast<long long>(x));
  // Doubling detects exact halves: 2.5 gives 5 and goes to `format_points`, while 1.25 gives 2.5
  // and is printed below as "1,25".
  if (2 * x == std::floor(2 * x)) return format_points(x);
  auto texte = fmt::format("{:.2f}", x);
  std::replace(texte.begin(), texte.end(), '.', ',');
  return texte;
}

std::string _valeur(const ValeurDepartage& v) {
  if (const auto* texte = texte_departage(v)) return *texte;
  return _valeur(nombre_departage(v));
}

std::string _incomplet(const Tournoi& tournoi, int r) {
  return r < tournoi.nbr_rondes() ? " (INCOMPLET)" : "";
}

std::string _titre_ronde(const Tournoi& tournoi, int r) {
  // After the last round there is no next round whose state could be asked.
  const std::string etat = r < tournoi.nbr_rondes() ? tournoi.etat_ronde(r + 1) : "PasCommence";
  auto texte = fmt::format("après la ronde {}", r);
  if (etat == "EnCours") texte += fmt::format(" (ronde {} en cours, non comptée)", r + 1);
  return texte;
}

std::vector<std::string> _entetes_ajustees() {
  const auto reglages = rapports();
  std::vector<std::string> entetes;
  if (reglages.a23) entetes.emplace_back("A23");
  if (reglages.sa) entetes.emplace_back("SA");
  return entetes;
}

Cellules _cellules_ajustees(std::optional<double> a23, std::optional<double> sa) {
  const auto reglages = rapports();
  Cellules cellules;
  if (reglages.a23) cellules.push_back({"n", _valeur(a23)});
  if (reglages.sa) cellules.push_back({"n", _valeur(sa)});
  return cellules;
}

}  // namespace qovi::db
