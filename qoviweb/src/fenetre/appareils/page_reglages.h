// The "Réglages" page of the pilot dialog: the local settings of the devices' Info page, each left alone,
// erased or given a value, turned into the map the devices take and its summary for the message log;
// and the radio-button groups of the dialog's other pages.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "sessions.h"

class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxRadioButton;
class wxWindow;

namespace qw::fenetre {

// Two markers of option values, told apart by address only.
struct Marqueur {};
inline constexpr Marqueur INCHANGE{};
inline constexpr Marqueur SAISIE{};

// A marker, or the value sent (null: the device erases its setting).
using ValeurOption = std::variant<const Marqueur*, json>;
struct Option {
  std::string libelle;
  ValeurOption valeur;
};

// Radio buttons of one group, the first one chosen.
std::vector<wxRadioButton*> _radios(wxWindow* parent, const std::vector<std::string>& libelles);
// The index of the chosen button.
int _choisi(const std::vector<wxRadioButton*>& radios);

class PageReglages : public wxPanel {
 public:
  struct Ligne {
    std::string cle, court;
    wxChoice* choix;
    std::vector<Option> options;
    wxWindow* controle;  // read for SAISIE; none without such an option
  };

  PageReglages(wxWindow* parent, std::vector<std::string> tournois, bool un_seul,
               std::function<void()> changement);

  // The settings to change (key -> value) and their summary; both empty when nothing changes.
  std::pair<json, std::string> reglages() const;
  void _choix();

  std::function<void()> changement;
  std::vector<Ligne> lignes;
  std::vector<std::string> tous;
  wxCheckBox* modifier_tournois = nullptr;
  wxCheckListBox* tournois = nullptr;
};

}  // namespace qw::fenetre
