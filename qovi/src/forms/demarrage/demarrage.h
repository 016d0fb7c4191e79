// The choice of what the previous run had open to reopen, at start-up and from the Tournoi menu. Opens
// nothing itself.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxCheckBox;
class wxCheckListBox;

namespace qovi::forms::demarrage {

class DemarrageDialog : public wxDialog {
 public:
  // No list without `fichiers`, no event part without `evenement`.
  DemarrageDialog(wxWindow* parent, const std::vector<std::string>& fichiers,
                  const std::vector<std::string>& coches, const std::optional<std::string>& evenement,
                  bool evenement_coche);

  wxCheckBox* case_evenement = nullptr;
  wxCheckListBox* liste = nullptr;
};

using Choix = std::pair<std::vector<std::string>, std::optional<std::string>>;

// The files open at the last close (checked) and the recent ones, each once and only when they still exist,
// and the last event; what the arbiter left checked, or nothing when the dialog is cancelled.
Choix choisir_tournois(wxWindow* parent, const std::vector<std::string>& ouverts,
                       const std::vector<std::string>& recents,
                       const std::optional<std::string>& evenement = {}, bool evenement_ouvert = false);

}  // namespace qovi::forms::demarrage
