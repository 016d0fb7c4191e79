// The play-off rule of a tied cup match, picked from the models or composed stage by stage, and the edit
// of the tournament's own rule with it. The dialog stores nothing: its caller writes the rule.
#pragma once

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "base/dialogues/dialogue.h"
#include "cup_tiebreak/modeles_regle.h"
#include "fichier/tournoi.h"

class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxPanel;
class wxRadioBox;
class wxSpinCtrl;
class wxTextCtrl;

namespace qovi::forms {

class RegleDialog : public Dialogue {
 public:
  using Objet = cup_tiebreak::Objet;

  // `pour_tournoi` none: no tournament check box; otherwise the box, ticked as it says.
  RegleDialog(wxWindow* parent, const Objet& regle, std::optional<bool> pour_tournoi = std::nullopt);

  // The rule as the controls give it, and whether it is also the tournament's rule.
  std::pair<Objet, bool> resultat();

  void _afficher();
  void _lire();
  void _choisir_modele(wxCommandEvent& e);
  void _ajouter(wxCommandEvent& e);
  void _retirer(std::size_t k);

  Objet regle;
  wxChoice* modele = nullptr;
  wxPanel* zone = nullptr;
  std::vector<std::tuple<wxTextCtrl*, wxSpinCtrl*, wxCheckBox*>> lignes;
  wxRadioBox* final = nullptr;
  wxCheckBox* tournoi = nullptr;

 private:
  void construire(std::optional<bool> pour_tournoi);
  void montrer_modele();
};

// Edits the tournament's play-off rule; true when a new rule was stored (OK), false when cancelled.
bool modifier_regle_tournoi(wxWindow* parent, db::Tournoi& tournoi);

}  // namespace qovi::forms
