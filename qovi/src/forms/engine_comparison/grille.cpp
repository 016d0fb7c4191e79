/*
 * Builds and adjusts the wxGrid tables of the comparison: _grille lays out an empty grid with
 * planned widths, the caller fills it, and _cases_entieres then widens the columns to fit, while
 * _rouge and the shared colours mark single cells.
 */
#include "engine_comparison/grille.h"

#include <wx/grid.h>

#include <algorithm>
#include <cstddef>

#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

const wxColour FOND_DIFFERENCE(255, 237, 213);
const wxColour FOND_MINORITE(220, 38, 38);
const wxColour FOND_IDENTIQUE(220, 252, 231);
const wxColour TEXTE_TABLE(29, 78, 216);

wxGrid* _grille(wxWindow* parent, int lignes, const std::vector<std::string>& colonnes,
                const std::vector<int>& largeurs) {
  auto* g = common3::ui::cree<wxGrid>(parent, wxID_ANY);
  g->CreateGrid(lignes, static_cast<int>(colonnes.size()));
  g->EnableEditing(false);
  g->HideRowLabels();
  for (std::size_t i = 0; i < colonnes.size() && i < largeurs.size(); ++i) {
    g->SetColLabelValue(static_cast<int>(i), common3::ui::wx(colonnes[i]));
    g->SetColSize(static_cast<int>(i), largeurs[i]);
  }
  return g;
}

int _cases_entieres(wxGrid* grille) {
  const int marge = 2 * grille->GetCharWidth();
  int largeur = 0;
  for (int c = 0; c < grille->GetNumberCols(); ++c) {
    // Read before AutoSizeColumn overwrites it, because it is the floor; false keeps the fitted
    // width from becoming the column's minimum.
    const int prevue = grille->GetColSize(c);
    grille->AutoSizeColumn(c, false);
    grille->SetColSize(c, std::max(prevue, grille->GetColSize(c) + marge));
    largeur += grille->GetColSize(c);
  }
  return largeur;
}

void _rouge(wxGrid* grille, int i, int k) {
  grille->SetCellBackgroundColour(i, k, FOND_MINORITE);
  grille->SetCellTextColour(i, k, *wxWHITE);
}

// Counts every byte except UTF-8 continuation bytes (10xxxxxx): é, stored as C3 A9, counts once.
int nb_caracteres(const std::string& texte) {
  int n = 0;
  for (unsigned char c : texte)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace qovi::forms
