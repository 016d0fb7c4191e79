// The publication form of one tournament on the federation's administration site: its approval number,
// its password, the display wish and the two send options, each preset from the tournament's settings.
#pragma once

#include <wx/dialog.h>

#include <filesystem>
#include <optional>
#include <string>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace common3::ui {
class ChampMotDePasse;
}

namespace qovi::forms::publier {

// What the arbiter chose; `affiche` none: the site's display is left as it is.
struct ChoixPublication {
  std::string numero;
  std::string mot_de_passe;
  std::optional<bool> affiche;
  bool nettoyer = true;
  bool manuel = false;
};

class PublierDialog : public wxDialog {
 public:
  PublierDialog(wxWindow* parent, const std::filesystem::path& tournoi, const std::string& nom,
                const std::string& numero);

  ChoixPublication choix() const;
  // The Publish button: refused, with the reason shown, without a number or a password.
  void _valider();

  wxTextCtrl* numero = nullptr;
  common3::ui::ChampMotDePasse* mdp = nullptr;
  wxChoice* affichage = nullptr;
  wxCheckBox* nettoyer = nullptr;
  wxCheckBox* manuel = nullptr;
};

}  // namespace qovi::forms::publier
