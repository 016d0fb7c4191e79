/*
 * Turns a description of titled sections into one two-column grid, labels on the left and controls
 * on the right. A single row counter runs through all the sections, and each title or field takes
 * the next row, so the column widths are shared by the whole card. Labels are narrowed to their
 * text before they are added, and the finished grid is wrapped in a box that carries the margin.
 * The caller still has to attach that box to a window.
 */
#include "card_widgets/disposition/grille_sections.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <stdexcept>

#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {

using common3::ui::cree;
using common3::ui::wx;

namespace {

const wxColour BLEU_TITRE{30, 90, 170};

// The width of its text: a fixed box of a generated form would leave gaps or cut the label.
void largeur_du_texte(wxWindow* texte) {
  // Two pixels are added to the measured text; -1 leaves the height to the control.
  texte->SetMinSize(wxSize(texte->GetTextExtent(texte->GetLabel()).x + 2, -1));
}

// The title and its rule share a horizontal sizer that spans both columns; the rule has proportion
// 1, so it takes all the width the text leaves.
void titre(wxWindow* parent, wxGridBagSizer* grille, const std::string& texte, int ligne) {
  auto* t = cree<wxStaticText>(parent, wxID_ANY, wx(texte));
  t->SetFont(t->GetFont().Bold());
  t->SetForegroundColour(BLEU_TITRE);
  auto* entete = cree<wxBoxSizer>(wxHORIZONTAL);
  entete->Add(t, 0, wxALIGN_CENTER_VERTICAL);
  entete->Add(cree<wxStaticLine>(parent), 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  // The space above sets a title apart from the section before it, so a title on row 0 gets none.
  grille->Add(entete, wxGBPosition(ligne, 0), wxGBSpan(1, 2), wxEXPAND | wxTOP,
              ligne == 0 ? 0 : ESPACE_TITRE);
}

wxSizer* ligne_de_controles(const std::vector<wxWindow*>& controles) {
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  for (std::size_t i = 0; i < controles.size(); ++i) {
    wxWindow* c = controles[i];
    auto* texte = dynamic_cast<wxStaticTextBase*>(c);  // native or generic
    // Only a fixed-size text after the first control is narrowed; a first one keeps the width it
    // was given.
    if (texte && i != 0 && texte->HasFlag(wxST_NO_AUTORESIZE)) largeur_du_texte(texte);
    // A text stands 8 pixels from the control before it, any other window 4. The first item has no
    // wxLEFT flag, so its border value has no effect.
    ligne->Add(c, 0, wxALIGN_CENTER_VERTICAL | (i == 0 ? 0 : wxLEFT), texte ? 8 : 4);
  }
  return ligne;
}

// Places one row according to what its two variants hold. Without a label, a lone window or sizer
// spans both columns; a list of windows is refused with an exception, as it needs the label column
// beside it.
void rang(wxWindow* parent, wxGridBagSizer* grille, const Rang& r, int ligne) {
  if (std::holds_alternative<std::monostate>(r.libelle)) {
    if (const auto* f = std::get_if<wxWindow*>(&r.controles))
      grille->Add(*f, wxGBPosition(ligne, 0), wxGBSpan(1, 2), wxEXPAND);
    else if (const auto* s = std::get_if<wxSizer*>(&r.controles))
      grille->Add(*s, wxGBPosition(ligne, 0), wxGBSpan(1, 2), wxEXPAND);
    else
      throw std::invalid_argument("Une ligne de contrôles sans libellé");
    return;
  }
  wxWindow* libelle = nullptr;
  if (const auto* texte = std::get_if<std::string>(&r.libelle))
    libelle = cree<wxStaticText>(parent, wxID_ANY, wx(*texte));
  else
    libelle = std::get<wxWindow*>(r.libelle);
  // Applies to labels supplied by the caller too, whose minimum size is therefore changed.
  largeur_du_texte(libelle);
  grille->Add(libelle, wxGBPosition(ligne, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);

  if (const auto* f = std::get_if<wxWindow*>(&r.controles))
    grille->Add(*f, wxGBPosition(ligne, 1), wxGBSpan(1, 1), wxEXPAND);
  else if (const auto* s = std::get_if<wxSizer*>(&r.controles))
    grille->Add(*s, wxGBPosition(ligne, 1), wxGBSpan(1, 1), wxEXPAND);
  else
    grille->Add(ligne_de_controles(std::get<std::vector<wxWindow*>>(r.controles)), wxGBPosition(ligne, 1),
                wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
}

}  // namespace

// Rows are numbered as they are added: an untitled section uses no title row, so its first field
// directly follows the previous section.
wxBoxSizer* grille_sections(wxWindow* parent, const std::vector<Section>& sections, int marge) {
  auto* grille = cree<wxGridBagSizer>(ECART_RANGS, ECART_COLONNES);
  int ligne = 0;
  for (const Section& s : sections) {
    if (!s.titre.empty()) titre(parent, grille, s.titre, ligne++);
    for (const Rang& r : s.rangs) rang(parent, grille, r, ligne++);
  }
  // The grid counts its columns from its items; an empty one would refuse a growable column 1.
  grille->SetCols(2);
  grille->AddGrowableCol(1);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(grille, 1, wxEXPAND | wxALL, marge);
  return boite;
}

}  // namespace qovi::forms::card_widgets
