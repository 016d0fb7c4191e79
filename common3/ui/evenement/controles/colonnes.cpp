/*
 * Computes the pixel width a list needs, keeps one column filling the room the others leave, and
 * widens columns to their headings. The short largeur_liste only fetches the system metrics for
 * the other one, which needs no window. The remaining functions read and change a live wxListCtrl.
 */
#include "evenement/controles/colonnes.h"

#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include <algorithm>

namespace common3::ui {

// An empty `souple` equals no index, so each column then counts at its own width. An edge metric
// below 2, including the -1 of an unknown metric, counts as 2.
int largeur_liste(const std::vector<Colonne>& colonnes, std::optional<std::size_t> souple, int minimum,
                  int barre, int bord) {
  int total = 0;
  for (std::size_t i = 0; i < colonnes.size(); ++i) total += (souple == i) ? minimum : colonnes[i].second;
  return total + barre + 2 * std::max(2, bord) + 4;
}

int largeur_liste(const std::vector<Colonne>& colonnes, std::optional<std::size_t> souple, int minimum) {
  return largeur_liste(colonnes, souple, minimum, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X),
                       wxSystemSettings::GetMetric(wxSYS_EDGE_X));
}

void colonne_souple(wxListCtrl* liste, int colonne, int minimum) {
  const auto ajuster = [fenetre = wxWeakRef<wxListCtrl>(liste), colonne, minimum] {
    // The list may be gone when the deferred call runs.
    if (!fenetre) return;
    int autres = 0;
    for (int i = 0; i < fenetre->GetColumnCount(); ++i)
      if (i != colonne) autres += fenetre->GetColumnWidth(i);
    // With 220 pixels of other columns, a client width of 500 gives 278, and one of 300 gives 78,
    // raised to a minimum of 80.
    const int largeur = std::max(minimum, fenetre->GetClientSize().GetWidth() - autres - 2);
    if (fenetre->GetColumnWidth(colonne) != largeur) fenetre->SetColumnWidth(colonne, largeur);
  };
  liste->Bind(wxEVT_SIZE, [ajuster](wxSizeEvent& evt) {
    // Without Skip the list's own size handling would not run.
    evt.Skip();
    ajuster();
  });
  // The first fit waits for the event loop, so columns appended right after this call are counted
  // too.
  liste->CallAfter(ajuster);
}

int largeur_entete(wxListCtrl* liste, int colonne) {
  wxListItem entete;
  entete.SetMask(wxLIST_MASK_TEXT);
  liste->GetColumn(colonne, entete);
  return liste->GetTextExtent(entete.GetText()).x + MARGE_ENTETE;
}

void entetes_entieres(wxListCtrl* liste) {
  for (int i = 0; i < liste->GetColumnCount(); ++i)
    if (const int largeur = largeur_entete(liste, i); liste->GetColumnWidth(i) < largeur)
      liste->SetColumnWidth(i, largeur);
}

}  // namespace common3::ui
