// The standings of a tournament after a complete round: points, ranks and FIDE tie-breaks come from the
// tie-break checker run on a TRF file of the tournament; this program adds the age tie-breaks and, under
// the Dade settings, Dade-method values and performances, then ranks again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "departages/departages.h"
#include "departages/performance.h"
#include "fichier/tournoi.h"

namespace qovi::db {

// A tie-break value: nothing computed, a number, or a number shown as a text (a birth date).
using ValeurDepartage = std::variant<std::monostate, double, departages::ValeurAffichee>;

// The number a value sorts and sums as; none when nothing was computed.
std::optional<double> nombre_departage(const ValeurDepartage& v);
// The display text of a `ValeurAffichee`; none for any other value.
const std::string* texte_departage(const ValeurDepartage& v);

struct LigneClassement {
  int rang = 0;
  const Joueur* joueur = nullptr;
  double points = 0;
  std::optional<double> ajuste;  // adjusted score "SA", never part of the ranking
  std::vector<ValeurDepartage> valeurs;
};

struct Classement {
  int ronde = 0;
  std::vector<std::string> entetes;
  std::vector<LigneClassement> lignes;
  // What the pages say under the table: the tie-breaks left empty, and why.
  std::vector<std::string> remarques = {};
};

inline constexpr const char* MESSAGE_AUCUNE_RONDE =
    "Aucune ronde complète : le classement et la grille sont disponibles quand tous les résultats de la "
    "ronde 1 sont saisis";

// `ronde` none: the last complete round. `departages` none: the tournament's five. Writes the TRF file
// `out/<nom>_C<rr>.trf`; RienAEditer when no round is complete.
Classement calcul_classement(const Tournoi& tournoi, std::optional<int> ronde = std::nullopt,
                             const std::optional<std::vector<std::string>>& departages = std::nullopt);

// The columns of `entetes` that hold a performance ("TPR", "Perf", "PTP", "APRO", "APPO") when no player of
// the tournament is rated, highest index first; none otherwise. Every performance would then be built on
// estimates of estimates (677 and -677): the editions print none.
std::vector<std::size_t> performances_vaines(const Tournoi& tournoi, const std::vector<std::string>& entetes);
// `valeurs` without the columns `colonnes`, given highest index first.
template <class T>
void retirer_colonnes(std::vector<T>& valeurs, const std::vector<std::size_t>& colonnes) {
  for (std::size_t k : colonnes)
    if (k < valeurs.size()) valeurs.erase(valeurs.begin() + static_cast<std::ptrdiff_t>(k));
}
// `cl` without its vain performance columns and their remarks; its order and places unchanged.
Classement sans_performance_vaine(const Tournoi& tournoi, Classement cl);

// What a computation asks of the checker and computes itself, decided before the TRF file is written.
struct PlanClassement {
  int ronde = 0;
  bool dade_dep = false;
  std::vector<std::string> codes;  // kept tie-break values, one column each
  // FIDE codes handed to the checker, in column order: not those whose values this program computes
  // itself (Dade-method values, the Dade performance), which would only make an unrated player fail them.
  std::vector<std::string> fide;
  std::vector<bool> du_verificateur;  // per column of `codes`: its value comes from the checker
  performance::Reglage regl;
  std::optional<int> nc_fixe;  // fixed rating of unrated players under the FIDE performance
};

// The kept tie-break values of a list: those with a FIDE code, the age values and, under the Dade
// method, the values Dade computes.
std::vector<std::string> _departages_gardes(const Tournoi& tournoi, const std::vector<std::string>& valeurs,
                                            bool dade_dep);
PlanClassement _plan_classement(const Tournoi& tournoi, int ronde,
                                const std::vector<std::string>& departages);
// The standings from a TRF file of the tournament already written for `plan`.
Classement _classement_trf(const Tournoi& tournoi, const PlanClassement& plan,
                           const std::filesystem::path& trf);
// The remark of a tie-break left empty for `joueurs` players because an unrated player played;
// `performance` names the setting that gives unrated players a rating for it.
std::string _remarque_non_classe(std::string_view entete, int joueurs, bool performance);
// Ranks again by points then values, all decreasing, nothing last; equal keys share a rank.
std::vector<LigneClassement> _reclasser(std::vector<LigneClassement> lignes);
// "_C05.trf" for round 5.
std::string _suffixe_trf(int ronde);

}  // namespace qovi::db
