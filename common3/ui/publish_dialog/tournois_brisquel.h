// The tournaments of the event present on the event site (their files t_<TAG>.json, format 2), ticked to
// be removed from it; one still in event.xni would come back with the next publication, so it is flagged.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>
#include <vector>

#include "publish_dialog/controleur_publication.h"

class wxButton;
class wxCheckListBox;
class wxStaticText;

namespace common3::ui {

// "2026-11-03T15:44:59" as "03/11 15:44"; any other text unchanged.
std::string _heure(const std::string& maj);

class DialogueTournoisBrisquel : public wxDialog {
 public:
  // The controller is borrowed: it must outlive the dialog.
  DialogueTournoisBrisquel(wxWindow* parent, ControleurPublication& publication, const std::string& titre);

  ControleurPublication& publication;
  const std::string titre;
  std::vector<TournoiSurSite> tournois;
  wxCheckListBox* liste = nullptr;
  wxStaticText* etat = nullptr;
  wxButton* retirer = nullptr;

  void _afficher(const std::vector<TournoiSurSite>& tournois, const std::optional<std::string>& erreur);
  void _maj_bouton();
  void _lire();
  void _retirer();

 private:
  std::string confirmation(const std::vector<const TournoiSurSite*>& coches) const;
};

}  // namespace common3::ui
