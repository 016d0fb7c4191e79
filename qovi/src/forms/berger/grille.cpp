// Editing the number column from the keyboard, the rows that count as selected, the selection counter
// and the reading of the column into values.
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <fmt/format.h>

#include "berger/panneau_tirage.h"
#include "texte_ui.h"

namespace qovi::forms::berger {

using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr int LONGUEUR_NUMERO = 3;

std::optional<int> lire_cellule(std::string texte) {
  const auto debut = texte.find_first_not_of(" \t");
  if (debut == std::string::npos) return std::nullopt;
  texte = texte.substr(debut, texte.find_last_not_of(" \t") - debut + 1);
  if (!std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  const auto chiffres = texte.find_first_not_of('0');
  if (chiffres == std::string::npos) return 0;
  // More digits than an int holds cannot be a draw number: out of range like any other.
  if (texte.size() - chiffres > 9) return 0;
  return std::stoi(texte.substr(chiffres));
}

}  // namespace

Valeurs PanneauTirage::_valeurs() const {
  Valeurs valeurs;
  for (int i = 0; i < n; ++i) valeurs.push_back(lire_cellule(utf8(grille->GetCellValue(i, C_NUM))));
  return valeurs;
}

std::vector<int> PanneauTirage::_selection() const {
  std::set<int> lignes;
  for (int r : grille->GetSelectedRows()) lignes.insert(r);
  for (const wxGridBlockCoords& bloc : grille->GetSelectedBlocks())
    for (int r = bloc.GetTopRow(); r <= bloc.GetBottomRow(); ++r) lignes.insert(r);
  const wxGridCellCoordsArray cellules = grille->GetSelectedCells();
  for (std::size_t i = 0; i < cellules.size(); ++i) lignes.insert(cellules[i].GetRow());
  std::vector<int> dedans;
  for (int r : lignes)
    if (r >= 0 && r < n) dedans.push_back(r);
  return dedans;
}

void PanneauTirage::_maj_portee(const std::optional<std::set<int>>& lignes) {
  if (!portee) return;
  const std::size_t compte = lignes ? lignes->size() : _selection().size();
  if (compte > 0) {
    portee->SetLabelText(wx(fmt::format("Sélection : {}", compte)));
    portee->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  } else {
    portee->SetLabelText(wx(ASTUCE_SELECTION));
    portee->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  }
  portee->Refresh();
}

void PanneauTirage::_en_selection(wxGridRangeSelectEvent& evt) {
  evt.Skip();
  const auto actuelle = _selection();
  std::set<int> lignes(actuelle.begin(), actuelle.end());
  for (int r = std::max(evt.GetTopRow(), 0); r <= std::min(evt.GetBottomRow(), n - 1); ++r) lignes.insert(r);
  _maj_portee(lignes);
}

void PanneauTirage::_touche_grille(wxKeyEvent& evt) {
  const int k = evt.GetKeyCode();
  const bool edition = grille->IsCellEditControlEnabled();
  if (evt.ControlDown() && k == 'Z' && !edition) return _annuler();
  if ((k == WXK_DELETE || k == WXK_BACK || k == WXK_NUMPAD_DELETE) && !fige && !edition) {
    if (!_selection().empty()) {
      _effacer(false);
    } else if (grille->GetGridCursorCol() == C_NUM && grille->GetGridCursorRow() >= 0) {
      grille->SetCellValue(grille->GetGridCursorRow(), C_NUM, wxString());
      _modifie();
    }
    return;
  }
  evt.Skip();
}

void PanneauTirage::_editeur_cree(wxGridEditorCreatedEvent& evt) {
  evt.Skip();
  wxWindow* champ = evt.GetControl();
  if (auto* texte = dynamic_cast<wxTextCtrl*>(champ)) texte->SetMaxLength(LONGUEUR_NUMERO);
  champ->Bind(wxEVT_CHAR, &PanneauTirage::_touche_numero);
  champ->Bind(wxEVT_KEY_DOWN, &PanneauTirage::_editeur_touche, this);
}

void PanneauTirage::_touche_numero(wxKeyEvent& evt) {
  const int k = evt.GetKeyCode();
  if (k < 32 || k >= 127 || (k >= '0' && k <= '9')) evt.Skip();
}

void PanneauTirage::_editeur_touche(wxKeyEvent& evt) {
  const int k = evt.GetKeyCode();
  if (k != WXK_UP && k != WXK_DOWN) return evt.Skip();
  // Saves the value and closes the editor; a hidden editor left enabled would keep the grid editing.
  grille->DisableCellEditControl();
  if (k == WXK_UP)
    grille->MoveCursorUp(false);
  else
    grille->MoveCursorDown(false);
  _modifie();
}

}  // namespace qovi::forms::berger
