// The display page "Affichage": tabs or one window per tournament, the free player pane, the icon size
// and the theme (next launch), and the zones layout of the rounds tab, which the main window applies.
#pragma once

#include <wx/panel.h>

#include <array>
#include <string>
#include <string_view>

#include "conteneur/conteneur.h"

class wxCheckBox;
class wxRadioBox;

namespace qovi::forms::options {

class PageAffichage : public wxPanel {
 public:
  static constexpr std::array<std::string_view, 2> MODES = {conteneur::ONGLETS, conteneur::FENETRES};

  explicit PageAffichage(wxWindow* parent);

  int taille() const;
  std::string affichage() const;
  bool zones() const;
  bool sombre() const;
  bool modifiee() const;
  void enregistrer();

  std::string mode_initial;
  wxRadioBox* mode = nullptr;
  bool volet_initial = false;
  wxCheckBox* volet = nullptr;
  wxRadioBox* zones_choix = nullptr;
  int initiale = 16;
  wxRadioBox* choix = nullptr;
  bool sombre_initial = false;
  wxRadioBox* theme = nullptr;
};

}  // namespace qovi::forms::options
