// The password entry of the whole system: a masked field and an eye button that shows the text in clear.
// Two text fields, because a text control's password style cannot change once it exists.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <map>
#include <vector>

namespace common3::ui {

class ChampMotDePasse : public wxPanel {
 public:
  explicit ChampMotDePasse(wxWindow* parent, int largeur = 160);

  bool visible = false;
  wxTextCtrl* masque;
  wxTextCtrl* clair;
  std::map<bool, wxBitmap> icones;
  wxBitmapButton* bouton;

  wxString GetValue() const;
  void ChangeValue(const wxString& texte);
  // One text-change event, from the shown field.
  void SetValue(const wxString& texte);
  void SetToolTip(const wxString& texte);
  void SetFocus() override;
  std::vector<wxTextCtrl*> champs() const { return {masque, clair}; }

  wxTextCtrl* _actif() const { return visible ? clair : masque; }
  void _basculer(wxCommandEvent& evt);

 private:
  void _infobulle();
};

}  // namespace common3::ui
