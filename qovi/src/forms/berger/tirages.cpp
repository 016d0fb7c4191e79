// The four draws of the page, each one new set of numbers handed to the writer in one piece, and the
// verification that follows every change.
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>
#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "berger/panneau_tirage.h"
#include "texte_ui.h"

namespace qovi::forms::berger {

using common3::ui::wx;

namespace {

// Seeded once, on the first draw; later draws continue the same sequence instead of reseeding.
std::mt19937& generateur() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}

std::vector<int> toutes_les_lignes(int n) {
  std::vector<int> lignes(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) lignes[static_cast<std::size_t>(i)] = i;
  return lignes;
}

std::string pluriel(int k) { return k > 1 ? "s" : ""; }

}  // namespace

// An absent row list means that nothing is selected, which leaves each draw its own default:
// _hasard fills the rows without a number, the others take the whole grid.
std::pair<Valeurs, std::optional<std::vector<int>>> PanneauTirage::_cibles() const {
  std::vector<int> lignes = _selection();
  if (lignes.empty()) return {_valeurs(), std::nullopt};
  return {_valeurs(), std::move(lignes)};
}

// Returns, in ascending order, the numbers from 1 to n that no row outside `sauf` holds. `sauf`
// contains row indexes from 0, not numbers. With n = 4, values 2, none, 2, 4 and `sauf` = {0}, row
// 2 still holds 2 and row 3 holds 4, so 1 and 3 are free.
std::vector<int> PanneauTirage::_libres(const Valeurs& valeurs, int n, const std::set<int>& sauf) {
  std::set<int> pris;
  for (std::size_t i = 0; i < valeurs.size(); ++i)
    if (valeurs[i] && !sauf.count(static_cast<int>(i))) pris.insert(*valeurs[i]);
  std::vector<int> libres;
  for (int k = 1; k <= n; ++k)
    if (!pris.count(k)) libres.push_back(k);
  return libres;
}

void PanneauTirage::_hasard() {
  auto [valeurs, cibles] = _cibles();
  std::vector<int> lignes;
  if (cibles) {
    lignes = *cibles;
  } else {
    // Without a selection, numbers already given are kept; with one, the selected rows are drawn
    // again even if they had a number.
    for (int i = 0; i < n; ++i)
      if (!valeurs[static_cast<std::size_t>(i)]) lignes.push_back(i);
  }
  // The target rows give their own numbers back to the pool. The other rows, at most n minus the
  // targets, can hold no more numbers than that, so the pool has at least one number per target
  // and back() below never meets an empty vector.
  std::vector<int> reserve = _libres(valeurs, n, {lignes.begin(), lignes.end()});
  std::shuffle(reserve.begin(), reserve.end(), generateur());
  for (int ligne : lignes) {
    valeurs[static_cast<std::size_t>(ligne)] = reserve.back();
    reserve.pop_back();
  }
  _ecrire(valeurs);
}

// Gives the target rows the lowest free numbers, in the order of the rows or shuffled among them.
// Without a selection this renumbers the whole grid from 1 to n.
void PanneauTirage::_classement(bool melanger) {
  auto [valeurs, cibles] = _cibles();
  const std::vector<int> lignes = cibles ? *cibles : toutes_les_lignes(n);
  std::vector<int> reserve = _libres(valeurs, n, {lignes.begin(), lignes.end()});
  // The cut comes before the shuffle: the list is ascending, so it keeps the smallest numbers. If
  // 2, 4 and 5 are free for two rows, they share 2 and 4, and shuffling first could let 5 in.
  reserve.resize(lignes.size());
  if (melanger) std::shuffle(reserve.begin(), reserve.end(), generateur());
  for (std::size_t j = 0; j < lignes.size(); ++j) valeurs[static_cast<std::size_t>(lignes[j])] = reserve[j];
  _ecrire(valeurs);
}

void PanneauTirage::_hasard_premiers() { _classement(true); }

// Clears the selected rows, or all of them without a selection; `confirmer` is passed on to the
// writer unchanged.
void PanneauTirage::_effacer(bool confirmer) {
  auto [valeurs, cibles] = _cibles();
  for (int ligne : cibles ? *cibles : toutes_les_lignes(n)) valeurs[static_cast<std::size_t>(ligne)].reset();
  _ecrire(valeurs, confirmer);
}

// Recounts everything from the grid's current values, so it depends on no earlier result: it
// colours the cells, then rewrites both labels and the state of the undo button.
void PanneauTirage::_verifier() {
  const Valeurs valeurs = _valeurs();
  std::map<int, int> comptes;
  for (const auto& v : valeurs)
    if (v) ++comptes[*v];
  int fausses = 0, manquantes = 0;
  for (int i = 0; i < n; ++i) {
    const auto& v = valeurs[static_cast<std::size_t>(i)];
    // Every holder of a duplicate is marked, so one number given twice counts as 2 wrong cells.
    // The lookup adds no key to `comptes`, as each value present was counted above; the list of
    // available numbers relies on that.
    const bool fausse = v && (*v < 1 || *v > n || comptes[*v] > 1);
    fausses += fausse;
    manquantes += !v;
    grille->SetCellBackgroundColour(i, C_NUM, fausse ? FOND_ERREUR : !v ? FOND_VIDE : *wxWHITE);
  }
  grille->ForceRefresh();

  std::vector<std::string> parties;
  if (manquantes > 0)
    parties.push_back(fmt::format("{} numéro{} manquant{} (« Au hasard » pour compléter)", manquantes,
                                  pluriel(manquantes), pluriel(manquantes)));
  if (fausses > 0)
    parties.push_back(fmt::format("{} numéro{} en double ou hors de 1 à {}", fausses, pluriel(fausses), n));
  if (parties.empty()) {
    etat->SetLabelText(wx("Chaque joueur a un numéro."));
    etat->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  } else {
    etat->SetLabelText(wx(fmt::format("{}.", fmt::join(parties, " ; "))));
    etat->SetForegroundColour(ROUGE);
  }

  std::vector<int> disponibles;
  for (int k = 1; k <= n; ++k)
    if (!comptes.count(k)) disponibles.push_back(k);
  // Wrap() breaks the label's current text, so it must follow each new text. The label's height
  // may then change, hence the new layout and scroll area at the end.
  libres->SetLabelText(
      wx("Numéros disponibles : " +
         (disponibles.empty() ? std::string("aucun") : fmt::format("{}", fmt::join(disponibles, ", ")))));
  libres->Wrap(LARGEUR_TEXTES);
  // Undo needs something to go back to and a draw that pairing has not frozen.
  annuler->Enable(!_historique.empty() && !fige);
  Layout();
  FitInside();
}

}  // namespace qovi::forms::berger
