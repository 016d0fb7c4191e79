// The modal dialog in which the arbiter gives what creating, joining or changing a server group needs.
// It only checks that the fields are filled: the group operation itself is the caller's.
#pragma once

#include <wx/dialog.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aides/input_colours.h"
#include "greffons.h"

namespace common3::ui {
class ChampMotDePasse;
}

namespace qw::fenetre::groupe_ui {

class DialogueGroupe : public wxDialog, public common3::ui::input_colours::ChampsObligatoires {
 public:
  // `rejoindre`: the first field is a member's address instead of the group name; `infos`: changes the
  // group this server is in, and shows the event's referee password (read-only). On creation, `adresse`
  // is this PC's address the members poll (its first interface's when empty), chosen or typed.
  DialogueGroupe(wxWindow* parent, bool rejoindre, const std::string& nom = {}, const std::string& code = {},
                 const std::string& membre = {}, bool infos = false,
                 const std::optional<std::string>& mdp_arbitre = std::nullopt,
                 const std::string& adresse = {});

  // Key ("adresse" or "nom", "code", "membre", then on creation "adresse") and field, in display order;
  // the code is masked.
  std::vector<std::pair<std::string, wxWindow*>> champs;
  common3::ui::ChampMotDePasse* mdp_arbitre = nullptr;

  // Each key's text, white space at both ends removed.
  std::vector<std::pair<std::string, std::string>> valeurs() const;
  std::string valeur(const std::string& cle) const;
  std::vector<wxWindow*> champs_obligatoires() override;
  void on_ok(wxCommandEvent& evt);

 private:
  void ajouter_champ(wxSizer* grille, const std::string& cle, const std::string& libelle,
                     const std::string& texte, const std::string& aide);
  void ajouter_mot_de_passe(wxSizer* grille, const std::string& mdp);
  void ajouter_adresse_pc(wxSizer* grille, const std::string& adresse);
  void placer_focus();
  bool rejoindre_;
};

// The window's group dialog: creation, or information when this server is already in a group, unless
// `rejoindre`; repeated until the values pass. None when cancelled.
std::optional<ValeursGroupe> dialogue_groupe(Fenetre& f, const ValeursGroupe& v, bool rejoindre);

}  // namespace qw::fenetre::groupe_ui
