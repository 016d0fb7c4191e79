// A long choice list replaced on screen by a field where the code or part of the name is typed. The list
// stays, hidden, as the holder of the value; what is typed is resolved when the field loses the focus.
// Tab leaves for the next field of the form, never for the list's own button.
#pragma once

#include <wx/combobox.h>

#include <string>

class wxChoice;
class wxFocusEvent;
class wxKeyEvent;

namespace qovi::forms::card_widgets {

class ListeRecherche : public wxComboBox {
 public:
  // `choix` must be filled first and keep its entries.
  ListeRecherche(wxChoice* choix, int largeur);

  void maj();
  void _choisir(int i);
  // The first entry matching, tests in order: whole label, code, label start, name start, anywhere.
  int trouver(const wxString& texte) const;

  wxChoice* choix;

 private:
  void _fin_saisie(wxFocusEvent& evt);
  void _tab(wxKeyEvent& evt);
};

}  // namespace qovi::forms::card_widgets
