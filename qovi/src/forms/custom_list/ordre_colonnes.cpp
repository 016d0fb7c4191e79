// The order of the columns: "Monter" and "Descendre" move the selected row, a drag with the mouse moves
// the pressed row to where it is released; ticks always stay with their columns.
#include <wx/checklst.h>

#include <cstdlib>

#include "custom_list/liste_dialog.h"
#include "texte_ui.h"

namespace qovi::forms::custom_list {

namespace {
constexpr int SEUIL_GLISSE = 4;  // pixels of vertical motion before a press becomes a drag
}

void ListeDialog::_deplacer_vers(int i, int j) {
  const int n = static_cast<int>(colonnes->GetCount());
  if (i < 0 || i >= n || j < 0 || j >= n || i == j) return;
  std::vector<bool> coches;
  for (int k = 0; k < n; ++k) coches.push_back(colonnes->IsChecked(static_cast<unsigned>(k)));
  const std::string cle = _codes_colonnes[static_cast<std::size_t>(i)];
  const bool coche = coches[static_cast<std::size_t>(i)];
  _codes_colonnes.erase(_codes_colonnes.begin() + i);
  _codes_colonnes.insert(_codes_colonnes.begin() + j, cle);
  coches.erase(coches.begin() + i);
  coches.insert(coches.begin() + j, coche);
  colonnes->Clear();
  for (const auto& c : _codes_colonnes) colonnes->Append(common3::ui::wx(ligne_colonne(c)));
  for (int k = 0; k < n; ++k)
    if (coches[static_cast<std::size_t>(k)]) colonnes->Check(static_cast<unsigned>(k));
  colonnes->SetSelection(j);
}

void ListeDialog::_deplacer(int sens) {
  const int i = colonnes->GetSelection();
  if (i == wxNOT_FOUND) return;
  _deplacer_vers(i, i + sens);
}

void ListeDialog::_glisser_debut(wxMouseEvent& evt) {
  evt.Skip();
  const int ligne = colonnes->HitTest(evt.GetPosition());
  _glisse.reset();
  if (ligne != wxNOT_FOUND) _glisse = std::tuple(ligne, evt.GetPosition().y, false);
}

void ListeDialog::_glisser(wxMouseEvent& evt) {
  evt.Skip();
  if (!_glisse || !evt.Dragging()) return;
  auto& [ligne, y, actif] = *_glisse;
  if (!actif && std::abs(evt.GetPosition().y - y) > SEUIL_GLISSE) {
    actif = true;
    colonnes->SetCursor(wxCursor(wxCURSOR_SIZENS));
  }
}

void ListeDialog::_glisser_fin(wxMouseEvent& evt) {
  evt.Skip();
  const auto glisse = _glisse;
  _glisse.reset();
  if (!glisse || !std::get<2>(*glisse)) return;
  colonnes->SetCursor(wxNullCursor);
  int cible = colonnes->HitTest(evt.GetPosition());
  if (cible == wxNOT_FOUND) cible = evt.GetPosition().y > 0 ? static_cast<int>(colonnes->GetCount()) - 1 : 0;
  const int depart = std::get<0>(*glisse);
  // The list ends its own handling of the release (its selection) before its rows are replaced.
  CallAfter([this, depart, cible] { _deplacer_vers(depart, cible); });
}

}  // namespace qovi::forms::custom_list
