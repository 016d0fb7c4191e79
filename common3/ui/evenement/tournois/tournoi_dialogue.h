// The modal dialog that edits one tournament of the event shown on the event page. It writes nothing: the
// caller replaces the entry with `tournoi()` after OK.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aides/input_colours.h"
#include "evenement.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "evenement/controles/couleur_optionnelle.h"
#include "evenement/hote.h"

namespace common3::ui {

class TournoiEvenementDialog : public wxDialog, public input_colours::ChampsObligatoires {
 public:
  // Edits the entry at `index` of `ev.tournois`.
  TournoiEvenementDialog(wxWindow* parent, Hote& hote, const Evenement& ev, std::size_t index);

  Hote& hote;
  Evenement ev;
  std::size_t index;
  std::string nom_initial;
  wxTextCtrl* nom;
  wxTextCtrl* fichier;
  wxTextCtrl* numero;
  ChampMotDePasse* mdp;
  std::map<int, wxBitmap> icones_reprise;
  wxBitmapButton* reprise;
  std::optional<std::pair<std::string, std::string>> _range;
  wxTextCtrl* ordre;
  wxCheckBox* affiche;
  Couleur* couleur;

  TournoiEvenement tournoi() const;
  std::vector<wxWindow*> champs_obligatoires() override { return {nom, fichier}; }

  const std::pair<std::string, std::string>& _mot_de_passe_range();
  void _maj_reprise();
  void _reprendre();
  void _parcourir();
  void _valider(wxCommandEvent& evt);

 private:
  wxButton* parcourir_;
  void _disposer();
};

}  // namespace common3::ui
