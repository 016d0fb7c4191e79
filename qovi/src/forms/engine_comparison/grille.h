// What both tabs of the comparison and the engine choice share: the colours of agreement, disagreement,
// minority and engine tables, and read-only grids with labelled columns.
#pragma once

#include <wx/colour.h>

#include <string>
#include <vector>

class wxGrid;
class wxWindow;

namespace qovi::forms {

extern const wxColour FOND_DIFFERENCE;
extern const wxColour FOND_MINORITE;  // always under white text; also the warning of the engine choice
extern const wxColour FOND_IDENTIQUE;
extern const wxColour TEXTE_TABLE;

// A read-only grid of `lignes` rows without row labels; one column per label, with its width in pixels.
wxGrid* _grille(wxWindow* parent, int lignes, const std::vector<std::string>& colonnes,
                const std::vector<int>& largeurs);
// Once filled: each column at least as wide as its title and its cells need; the planned widths stay a
// floor. Returns the grid's whole width.
int _cases_entieres(wxGrid* grille);
// White on red, value and alignment kept.
void _rouge(wxGrid* grille, int i, int k);

// The number of characters (not bytes) of a UTF-8 text, which the column widths follow.
int nb_caracteres(const std::string& texte);

}  // namespace qovi::forms
