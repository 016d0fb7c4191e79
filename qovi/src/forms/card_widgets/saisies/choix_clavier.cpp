/*
 * Lets a letter typed in a choice list jump to the next entry with that initial, wrapping past the
 * end. An actual change is announced with wxEVT_CHOICE; keys that are not plain letters are passed
 * on.
 */
#include "card_widgets/saisies/choix_clavier.h"

#include <wx/choice.h>

namespace qovi::forms::card_widgets {

namespace {

wxUniChar initiale(const wxString& texte) {
  return texte.empty() ? wxUniChar(0) : wxString(texte[0]).Lower()[0];
}

void choisir_lettre(wxChoice* choix, wxKeyEvent& evt) {
  const wxChar c = evt.GetUnicodeKey();
  if (c == WXK_NONE || evt.HasModifiers() || !wxIsalpha(c)) return evt.Skip();
  const wxUniChar lettre = initiale(wxString(c));
  const int n = static_cast<int>(choix->GetCount());
  for (int pas = 1; pas <= n; ++pas) {
    // Adding n keeps the index positive when nothing is selected: with 3 entries, (-1 + 1 + 3) % 3
    // = 0. The last step comes back to the current entry, so a sole match stays selected and sends
    // no event.
    const int i = (choix->GetSelection() + pas + n) % n;
    if (initiale(choix->GetString(static_cast<unsigned>(i))) != lettre) continue;
    if (i != choix->GetSelection()) {
      choix->SetSelection(i);
      wxCommandEvent changement(wxEVT_CHOICE, choix->GetId());
      changement.SetEventObject(choix);
      changement.SetInt(i);
      choix->ProcessWindowEvent(changement);
    }
    return;
  }
}

}  // namespace

void lettres_au_clavier(wxChoice* choix) {
  choix->Bind(wxEVT_KEY_DOWN, [choix](wxKeyEvent& evt) { choisir_lettre(choix, evt); });
}

}  // namespace qovi::forms::card_widgets
