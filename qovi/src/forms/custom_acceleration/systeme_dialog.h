// The arbiter's own accelerated system: its name and its rules (groups, fictitious points, last rounds
// without points) in the text form of the rule language, started from a model or from the current
// definition, checked against the tournament's number of rounds. OK keeps only a definition that the
// rule language accepts.
#pragma once

#include <optional>

#include "acceleration/custom_acceleration.h"
#include "base/dialogues/dialogue.h"

class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace qovi::forms {

class SystemeDialog : public Dialogue {
 public:
  using Json = db::custom_acceleration::Json;

  // `fenetre`: the main window, over which the dialog is centred. `definition`: the stored form of the
  // current system, or none. `nb_rondes`: the tournament's number of rounds, for the check.
  SystemeDialog(wxWindow* parent, wxWindow* fenetre, const std::optional<Json>& definition, int nb_rondes);

  // The confirmed definition (nom, groupes, points, sans_points, and whatever else the given one held),
  // after a modal showing that ended with wxID_OK.
  const Json& definition() const { return definition_; }

  // The definition the fields hold, checked against the number of rounds; std::invalid_argument with
  // the rule language's message otherwise.
  Json lire_champs() const;
  // Runs the check and shows its outcome under the fields; true when the definition is valid.
  bool verifier();
  // Fills the fields from the model chosen in the model list.
  void _modele();
  bool TransferDataFromWindow() override;

  wxTextCtrl* nom = nullptr;
  wxChoice* modeles = nullptr;
  wxTextCtrl* groupes = nullptr;
  wxTextCtrl* points = nullptr;
  wxTextCtrl* sans_points = nullptr;
  wxStaticText* resultat = nullptr;

 private:
  void montrer(const Json& d);
  void construire();

  Json modeles_;  // name -> model, in the order offered
  Json definition_;
  int nb_rondes_;
};

}  // namespace qovi::forms
