// The rating-type badge (E estimated, N national, F FIDE): a coloured letter and, beside it, the type's
// label in grey. The value stays in the form's hidden choice list; a change made from the badge reaches
// that list as a user's selection would.
#pragma once

#include <wx/control.h>

#include <memory>
#include <string>

class wxChoice;
class wxKeyEvent;
class wxMenu;
class wxMouseEvent;
class wxPaintEvent;

namespace qovi::forms::card_widgets {

class PastilleType : public wxControl {
 public:
  explicit PastilleType(wxWindow* parent, wxChoice* choix = nullptr, bool modifiable = true,
                        bool libelle = true);

  std::string code() const;
  void set_code(const std::string& code);
  void maj();

  // The menu of the types, the current one checked; choosing an item sets its code.
  std::unique_ptr<wxMenu> menu_types();

  // A badge that can be changed is reached with Tab like the card's other fields: a type's letter sets
  // it, Space or Enter opens the menu.
  bool AcceptsFocus() const override { return modifiable; }
  bool AcceptsFocusFromKeyboard() const override { return modifiable; }
  // True when the key was one of the badge's.
  bool _touche(int code_touche);

  wxChoice* choix;
  bool modifiable;
  bool libelle;

 private:
  void _dessiner(wxPaintEvent& evt);
  void _menu(wxMouseEvent& evt);
  void _ouvrir_menu();
  void _clavier(wxKeyEvent& evt);

  std::string code_;
};

}  // namespace qovi::forms::card_widgets
