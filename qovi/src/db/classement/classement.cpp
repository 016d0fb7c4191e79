/*
 * Builds a tournament's ranking after a given round. A plan first sorts the requested tie-breaks
 * into those asked of the checker and those computed here; the checker then reads a TRF file and
 * returns points, values and ranks. Age, Dade and performance values are laid over its rows, which
 * are ranked again when such a column exists, and a knock-out gets its own order last. Headers,
 * the plan's codes and each row's values share one column index, so they must be filled and
 * removed together. The checker's scores follow the shorter `fide` list, shifted by one because
 * the points come first.
 */
#include "classement/classement.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "classement/tolvane_classement.h"
#include "classement/trf_classement.h"
#include "coupe/rangs.h"
#include "departages/dade_tiebreaks.h"
#include "departages/fide_tiebreak_codes.h"
#include "export/chemins.h"
#include "export/editions/rapports.h"

namespace qovi::db {

namespace {

bool est_age(std::string_view d) { return libelle(departages::QOVI_SEULS, d).has_value(); }
bool est_dade(std::string_view d) { return libelle(dade_tiebreaks::CALCULES, d).has_value(); }

// Builds a key for ascending order: values are negated so that the highest comes first, and a
// missing one becomes infinity so that it comes last. A row with 5.5 points, a tie-break of 20 and
// an empty one gives {-5.5, -20, inf}. Two empty cells compare equal and can share a place.
std::vector<double> cle_tri(const LigneClassement& l) {
  std::vector<double> cle{-l.points};
  for (const auto& v : l.valeurs) {
    auto x = nombre_departage(v);
    cle.push_back(x ? -*x : std::numeric_limits<double>::infinity());
  }
  return cle;
}

// Gives one header per code, even an empty one, to keep the column index. The FIDE name wins over
// the Dade label here; _classement_trf replaces it later, once the search for "TPR" is done.
std::vector<std::string> entetes_de(const Tournoi& tournoi, const std::vector<std::string>& codes) {
  std::vector<std::string> entetes;
  for (const auto& d : codes) {
    if (est_age(d))
      entetes.emplace_back(departages::CODE_AGE);
    else if (auto f = fide_tiebreak_codes::code_fide(d, tournoi.nbr_rondes()))
      entetes.push_back(*f);
    else
      entetes.emplace_back(libelle(dade_tiebreaks::CALCULES, d).value_or(""));
  }
  return entetes;
}

}  // namespace

std::optional<double> nombre_departage(const ValeurDepartage& v) {
  if (const auto* x = std::get_if<double>(&v)) return *x;
  if (const auto* a = std::get_if<departages::ValeurAffichee>(&v)) return a->valeur;
  return std::nullopt;
}

// The pointer leads into `v` itself and is valid only while `v` lives unchanged; a plain number or
// an empty value gives null.
const std::string* texte_departage(const ValeurDepartage& v) {
  const auto* a = std::get_if<departages::ValeurAffichee>(&v);
  return a ? &a->texte : nullptr;
}

// Pads to two digits: round 3 gives _C03.trf and round 12 gives _C12.trf.
std::string _suffixe_trf(int ronde) { return fmt::format("_C{:02d}.trf", ronde); }

// Keeps the order and any duplicates. A code known only to the Dade table is dropped unless the
// Dade method is active, so later steps can rely on each kept code having a source.
std::vector<std::string> _departages_gardes(const Tournoi& tournoi, const std::vector<std::string>& valeurs,
                                            bool dade_dep) {
  std::vector<std::string> codes;
  for (const auto& d : valeurs)
    if (fide_tiebreak_codes::code_fide(d, tournoi.nbr_rondes()) || est_age(d) || (dade_dep && est_dade(d)))
      codes.push_back(d);
  return codes;
}

PlanClassement _plan_classement(const Tournoi& tournoi, int ronde,
                                const std::vector<std::string>& departages) {
  PlanClassement plan;
  plan.ronde = ronde;
  plan.dade_dep = dade_tiebreaks::methode() == "dade";
  plan.codes = _departages_gardes(tournoi, departages, plan.dade_dep);
  plan.regl = performance::reglages(&tournoi);
  // A fixed rating for unrated players is taken only under the "fide" method, and 0 counts as
  // none.
  if (plan.regl.methode == "fide" && plan.regl.nc && *plan.regl.nc != 0) plan.nc_fixe = plan.regl.nc;
  for (const auto& d : plan.codes) {
    auto f = fide_tiebreak_codes::code_fide(d, tournoi.nbr_rondes());
    // A FIDE code is still computed here when the Dade method covers it, or when it is TPR under
    // the "dade" performance setting.
    const bool calcule_ici = (plan.dade_dep && est_dade(d)) || (f == "TPR" && plan.regl.methode == "dade");
    // `du_verificateur` gets one entry per code, `fide` one per true entry. With three codes of
    // which the middle one is an age, the flags are {true, false, true} and `fide` has two items;
    // readers must walk it with a cursor of its own.
    plan.du_verificateur.push_back(f && !calcule_ici && !est_age(d));
    if (!plan.du_verificateur.back()) continue;
    // A fixed rating travels inside the code: 1400 gives "TPR/U1400". Comparisons with the bare
    // "TPR" therefore belong on the header, not on this list.
    plan.fide.push_back(*f == "TPR" && plan.nc_fixe ? fmt::format("TPR/U{}", *plan.nc_fixe) : *f);
  }
  return plan;
}

Classement calcul_classement(const Tournoi& tournoi, std::optional<int> ronde,
                             const std::optional<std::vector<std::string>>& departages) {
  // Without a round, the last complete one is used. Round 0 throws, whether it was asked for or
  // means that no round is complete.
  const int r = ronde.value_or(tournoi.derniere_ronde_complete());
  if (r == 0) throw RienAEditer(MESSAGE_AUCUNE_RONDE);
  std::vector<std::string> valeurs;
  // An empty list is a choice, a ranking on points alone; only an absent one falls back on the
  // tournament's own tie-breaks.
  if (departages) {
    valeurs = *departages;
  } else {
    auto lues = departages::lire(tournoi);
    valeurs.assign(lues.begin(), lues.end());
  }
  const auto plan = _plan_classement(tournoi, r, valeurs);
  const auto trf = _chemin(tournoi, _suffixe_trf(r));
  // The file must be written before _classement_trf, which has the checker read it from disk,
  // several times if a tie-break is refused.
  ecrire_trf_classement(trf, texte_trf_classement(tournoi, r, !plan.nc_fixe));
  return _classement_trf(tournoi, plan, trf);
}

namespace {

// The refusal is recognised by the wording of the checker's message. If that wording changes, the
// fallback stops working and the exception reaches the caller.
bool refus_non_classe(const std::invalid_argument& e) {
  return std::string_view(e.what()).find("unrated player") != std::string_view::npos;
}

// A file removed when it goes out of scope.
struct FichierPassager {
  std::filesystem::path chemin;
  // The error code overload keeps a failed removal from throwing out of a destructor.
  ~FichierPassager() {
    std::error_code ignore;
    std::filesystem::remove(chemin, ignore);
  }
};

// Start number -> value of the one tie-break `code` on `trf`.
std::map<int, double> valeurs_seules(const std::filesystem::path& trf, int ronde, const std::string& code) {
  std::map<int, double> valeurs;
  // The first score is the points and the second the requested tie-break; a player without a
  // second score is left out of the map.
  for (const auto& r : _tolvane_classement(trf, ronde, {code}))
    if (r.scores.size() > 1) valeurs[r.cid] = r.scores[1];
  return valeurs;
}

// A tie-break refused because a player without rating played, computed with that player at two far apart
// ratings: a value that both give does not depend on his rating and is kept, the others are left out. The
// rating tie-breaks grow with an opponent's rating, so a value equal at both ends is equal in between.
std::map<int, double> valeurs_sans_cote_inventee(const std::filesystem::path& trf, int ronde,
                                                 const std::string& code) {
  std::map<int, double> gardees;
  std::string texte;
  {
    std::ifstream in(trf, std::ios::binary);
    texte.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::map<int, double>> essais;
  for (const int cote : {1000, 3000}) {
    // Declared before the file is written, so the copy is removed even when the writing or the
    // checker throws.
    const FichierPassager essai{trf.string() + fmt::format(".{}", cote)};
    ecrire_trf_classement(essai.chemin, avec_cote_absente(texte, cote));
    essais.push_back(valeurs_seules(essai.chemin, ronde, code));
  }
  // A player is kept when both runs give exactly the same number: 12.5 and 12.5 stays, 1480 and
  // 1910 goes, and so does a value that one run lacks.
  for (const auto& [cid, v] : essais[0])
    if (auto autre = essais[1].find(cid); autre != essais[1].end() && autre->second == v) gardees[cid] = v;
  return gardees;
}

// The checker's results; a tie-break it refuses because an unrated player played (no rule gives him a
// rating) keeps the values that do not need his rating, the others come back as none, so that the page is
// still written. `vides` counts, per FIDE code, the players left without a value.
std::vector<ResultatCompetiteur> resultats_verificateur(const PlanClassement& plan,
                                                        const std::filesystem::path& trf,
                                                        std::vector<int>& vides) {
  // Sized before the first attempt, so that the caller can index it by FIDE code on the direct
  // return too.
  vides.assign(plan.fide.size(), 0);
  try {
    return _tolvane_classement(trf, plan.ronde, plan.fide);
  } catch (const std::invalid_argument& e) {
    if (!refus_non_classe(e)) throw;
  }
  std::vector<std::string> gardes;
  std::map<std::size_t, std::map<int, double>> partiels;  // FIDE code's index -> what could be computed
  for (std::size_t k = 0; k < plan.fide.size(); ++k) {
    try {
      // The result is dropped; the call serves to learn whether this code alone is refused. Any
      // other error still goes up.
      _tolvane_classement(trf, plan.ronde, {plan.fide[k]});
      gardes.push_back(plan.fide[k]);
    } catch (const std::invalid_argument& e) {
      if (!refus_non_classe(e)) throw;
      partiels[k] = valeurs_sans_cote_inventee(trf, plan.ronde, plan.fide[k]);
    }
  }
  // The accepted codes are run together once more, so the ranks rest on points and those codes
  // alone.
  auto resultats = _tolvane_classement(trf, plan.ronde, gardes);
  for (auto& r : resultats) {
    // Restores the full layout: points, then one score per entry of `fide`. If the second of three
    // codes was refused, the checker's {points, a, c} becomes {points, a, b, c}, with NaN for b
    // where nothing could be kept.
    std::vector<double> scores{r.scores.empty() ? 0.0 : r.scores[0]};
    std::size_t lu = 1;
    for (std::size_t k = 0; k < plan.fide.size(); ++k) {
      double v = std::numeric_limits<double>::quiet_NaN();
      if (const auto p = partiels.find(k); p != partiels.end()) {
        if (const auto x = p->second.find(r.cid); x != p->second.end()) v = x->second;
        if (std::isnan(v)) ++vides[k];
      } else if (lu < r.scores.size()) {
        // `lu` moves on only for accepted codes, because the checker returned no score for the
        // refused ones.
        v = r.scores[lu++];
      }
      scores.push_back(v);
    }
    r.scores = std::move(scores);
  }
  return resultats;
}

// Rows in the checker's order, with the age values; the Dade-only columns stay empty for now.
std::vector<LigneClassement> lignes_du_verificateur(const Tournoi& tournoi, const PlanClassement& plan,
                                                    const std::filesystem::path& trf,
                                                    std::vector<int>& vides) {
  const auto resultats = resultats_verificateur(plan, trf, vides);
  std::map<int, double> ajustes;
  // The adjusted score comes from a run of its own, joined by start number, so it neither adds a
  // column nor affects the ranks.
  for (const auto& c : _tolvane_classement(trf, plan.ronde, {"ABH"}))
    if (c.scores.size() > 1) ajustes[c.cid] = c.scores[1];
  std::map<int, int> ref_de;
  // `tpn` goes from player reference to start number; the checker's results need the reverse.
  for (const auto& [ref, cid] : tournoi.tpn()) ref_de[cid] = ref;

  std::vector<LigneClassement> lignes;
  for (const auto& res : resultats) {
    auto ref = ref_de.find(res.cid);
    const Joueur* j = ref == ref_de.end() ? nullptr : tournoi.joueur(ref->second);
    if (!j) continue;
    LigneClassement ligne{res.rang, j, res.scores.empty() ? 0.0 : res.scores[0], std::nullopt, {}};
    if (auto a = ajustes.find(res.cid); a != ajustes.end()) ligne.ajuste = a->second;
    std::size_t suivant = 1;
    for (std::size_t k = 0; k < plan.codes.size(); ++k) {
      const auto& d = plan.codes[k];
      ValeurDepartage v;
      if (est_age(d)) {
        if (auto age = departages::valeur_age(d, *j)) v = *age;
      } else if (k < plan.du_verificateur.size() && plan.du_verificateur[k]) {
        // NaN becomes an empty value here. It must not reach the sort keys, where it equals
        // nothing, not even itself, and would break the ordering.
        if (suivant < res.scores.size() && !std::isnan(res.scores[suivant])) v = res.scores[suivant];
        // Advances even when the score was missing, or the following columns would each take their
        // neighbour's value.
        ++suivant;
      }
      ligne.valeurs.push_back(std::move(v));
    }
    lignes.push_back(std::move(ligne));
  }
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const auto& a, const auto& b) { return a.rang < b.rang; });
  return lignes;
}

void valeurs_dade(const Tournoi& tournoi, const PlanClassement& plan, std::vector<LigneClassement>& lignes) {
  // Receives the complete code list, so index k means the same column in its result as in the row.
  const auto dade = dade_tiebreaks::calculer(tournoi, plan.ronde, plan.codes);
  for (auto& ligne : lignes) {
    auto valeurs = dade.find(ligne.joueur->ref);
    for (std::size_t k = 0; k < plan.codes.size(); ++k) {
      if (!est_dade(plan.codes[k])) continue;
      std::optional<double> x;
      if (valeurs != dade.end() && k < valeurs->second.size()) x = valeurs->second[k];
      ligne.valeurs[k] = x ? ValeurDepartage(*x) : ValeurDepartage();
    }
  }
}

void performances_dade(const Tournoi& tournoi, int ronde, const std::vector<std::string>& entetes,
                       std::vector<LigneClassement>& lignes) {
  const auto perfs = performance::performances(tournoi, ronde);
  for (auto& ligne : lignes) {
    auto p = perfs.find(ligne.joueur->ref);
    // Looks for the header "TPR", so it has to run before the Dade labels replace the headers. A
    // player without a performance gets 0, which ranks ahead of an empty cell.
    for (std::size_t k = 0; k < entetes.size(); ++k)
      if (entetes[k] == "TPR") ligne.valeurs[k] = p == perfs.end() ? 0.0 : static_cast<double>(p->second);
  }
}

// A knock-out ranks as its TRF export does (stage reached, points, pairing number); only neighbours
// level on stage, points and every value share a place.
void ranger_coupe(const Tournoi& tournoi, int ronde, std::vector<LigneClassement>& lignes) {
  const auto niveaux = coupe::ranger(tournoi, ronde, lignes, [](const auto& l) { return l.joueur->ref; });
  // No levels means there is no knock-out order to apply, and the ranks already given stand.
  if (niveaux.empty()) return;
  auto niveau = [&](const LigneClassement& l) {
    auto it = niveaux.find(l.joueur->ref);
    return it == niveaux.end() ? 0 : it->second;
  };
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const bool ex_aequo =
        i > 0 && niveau(lignes[i]) == niveau(lignes[i - 1]) && cle_tri(lignes[i]) == cle_tri(lignes[i - 1]);
    // Tied neighbours repeat the rank above and the next row takes its position: 1, 2, 2, 4.
    lignes[i].rang = ex_aequo ? lignes[i - 1].rang : static_cast<int>(i) + 1;
  }
}

}  // namespace

Classement _classement_trf(const Tournoi& tournoi, const PlanClassement& plan,
                           const std::filesystem::path& trf) {
  std::vector<int> vides;
  Classement cl{plan.ronde, entetes_de(tournoi, plan.codes),
                lignes_du_verificateur(tournoi, plan, trf, vides)};
  // The checker never saw the age columns, so its ranks cannot reflect them; the same holds for
  // the Dade and performance columns filled below.
  bool refaire = std::any_of(plan.codes.begin(), plan.codes.end(), est_age);
  if (plan.dade_dep && std::any_of(plan.codes.begin(), plan.codes.end(), est_dade)) {
    valeurs_dade(tournoi, plan, cl.lignes);
    refaire = true;
  }
  if (plan.regl.methode == "dade" &&
      std::find(cl.entetes.begin(), cl.entetes.end(), "TPR") != cl.entetes.end()) {
    performances_dade(tournoi, plan.ronde, cl.entetes, cl.lignes);
    refaire = true;
  }
  if (refaire) cl.lignes = _reclasser(std::move(cl.lignes));
  // Comes after the general ranking, since it overrides those ranks and compares the final values.
  ranger_coupe(tournoi, plan.ronde, cl.lignes);
  if (plan.dade_dep) {
    for (std::size_t k = 0; k < plan.codes.size(); ++k) {
      if (est_age(plan.codes[k]))
        cl.entetes[k] = departages::CODE_AGE;
      else if (auto l = libelle(dade_tiebreaks::LIBELLES, plan.codes[k]))
        cl.entetes[k] = *l;
    }
  }
  // `k` walks the columns and `f` the checker's codes. `f` must advance for every checker column,
  // with or without a remark, to stay in step with `vides` and `fide`.
  for (std::size_t k = 0, f = 0; k < plan.codes.size(); ++k) {
    if (k >= plan.du_verificateur.size() || !plan.du_verificateur[k]) continue;
    if (f < vides.size() && vides[f] > 0)
      cl.remarques.push_back(_remarque_non_classe(cl.entetes[k], vides[f], plan.fide[f].starts_with("TPR")));
    ++f;
  }
  return cl;
}

std::vector<std::size_t> performances_vaines(const Tournoi& tournoi,
                                             const std::vector<std::string>& entetes) {
  static constexpr std::array<std::string_view, 5> PERFORMANCES = {"TPR", "Perf", "PTP", "APRO", "APPO"};
  std::vector<std::size_t> colonnes;
  // Collected from right to left: matches in columns 1 and 3 give {3, 1}, so that removing them in
  // this order does not shift an index still to come.
  for (std::size_t k = entetes.size(); k-- > 0;)
    if (std::find(PERFORMANCES.begin(), PERFORMANCES.end(), entetes[k]) != PERFORMANCES.end())
      colonnes.push_back(k);
  // One rated player is enough to keep all these columns.
  if (!colonnes.empty() && performance::un_joueur_classe(tournoi)) colonnes.clear();
  return colonnes;
}

Classement sans_performance_vaine(const Tournoi& tournoi, Classement cl) {
  const auto colonnes = performances_vaines(tournoi, cl.entetes);
  for (std::size_t k : colonnes) {
    // The header is read before the columns go. The added space keeps it from matching a longer
    // header that begins the same way.
    const std::string debut = cl.entetes[k] + " ";
    std::erase_if(cl.remarques, [&](const std::string& r) { return r.starts_with(debut); });
  }
  for (auto& l : cl.lignes) retirer_colonnes(l.valeurs, colonnes);
  retirer_colonnes(cl.entetes, colonnes);
  return cl;
}

// The text must start with the header and a space, as sans_performance_vaine finds the remarks to
// delete by that prefix.
std::string _remarque_non_classe(std::string_view entete, int joueurs, bool performance) {
  return fmt::format(
      "{} non calculé pour {} joueur{} : un joueur sans cote (Elo 0) a joué, et aucune cote n'est fixée pour "
      "les non classés{}",
      entete, joueurs, joueurs > 1 ? "s" : "", performance ? " (Options, performance FIDE)" : "");
}

std::vector<LigneClassement> _reclasser(std::vector<LigneClassement> lignes) {
  std::vector<std::pair<std::vector<double>, LigneClassement>> cles;
  // The key is complete before the row is moved: std::move is only a cast, and the pair is built
  // after both arguments are evaluated.
  for (auto& l : lignes) cles.emplace_back(cle_tri(l), std::move(l));
  // Keys compare column by column, points first. Stability keeps the incoming order among equal
  // rows.
  std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<LigneClassement> out;
  for (std::size_t i = 0; i < cles.size(); ++i) {
    auto ligne = std::move(cles[i].second);
    // Equal keys share a rank and the following one is skipped: 1, 1, 3.
    ligne.rang = (i > 0 && cles[i].first == cles[i - 1].first) ? out.back().rang : static_cast<int>(i) + 1;
    out.push_back(std::move(ligne));
  }
  return out;
}

}  // namespace qovi::db
