// The on-demand publication of an event: for each tournament, whether it goes to the event site and to the
// federation site, and its two federation send settings; links to both sites' pages and to the tournaments
// the event site holds. Everything shown is read from the controller once, when the dialog is built.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "evenement/page/page_evenement.h"
#include "publish_dialog/controleur_publication.h"

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxFlexGridSizer;
class wxSizer;
class wxStaticText;

namespace common3::ui {

class DialoguePublier : public wxDialog {
 public:
  // The controller is borrowed: it must outlive the dialog.
  DialoguePublier(wxWindow* parent, ControleurPublication& publication, const std::string& titre);

  struct Ligne {
    std::string tag;
    wxCheckBox* site;
    wxCheckBox* ffe;
    wxCheckBox* nettoyer;
    bool nettoyer_initial;
    wxStaticText* nom;
    wxBitmapButton* oeil;
  };
  struct Manuel {
    std::string tag;
    wxCheckBox* manuel;
    bool initial;
  };

  ControleurPublication& publication;
  std::vector<Ligne> lignes;
  std::vector<Manuel> manuels;
  wxCheckBox* tous_site = nullptr;  // null: fewer than two enabled boxes in the column
  wxCheckBox* tous_ffe = nullptr;
  wxStaticText* avertissement = nullptr;  // only when the client targets another site
  wxStaticText* sans_tournoi = nullptr;
  wxStaticText* sans_compte = nullptr;
  wxButton* bouton_tournois = nullptr;
  wxButton* bouton_voir = nullptr;
  wxStaticText* automatique = nullptr;

  // The tags chosen for the event site and for the federation site, in row order.
  std::pair<std::vector<std::string>, std::vector<std::string>> choix() const;
  // Records the send settings changed since opening, "Sans données privées" ones first.
  void enregistrer_options();
  wxCheckBox* _case_tous(const std::vector<wxCheckBox*>& cases);
  void _tournois_brisquel(const std::string& titre);

 private:
  wxFlexGridSizer* grille(bool configure);
  void ligne(wxFlexGridSizer* grille, const TournoiAPublier& t, bool configure);
  wxSizer* liens(bool configure, const std::string& titre);
};

// Shows the dialog; on "Publier" records the changed settings and gives the choice, else nothing.
std::optional<ChoixPublication> choisir_publication(wxWindow* parent, ControleurPublication& publication,
                                                    const std::string& titre);

}  // namespace common3::ui
