// The club search shared by the club dialog and the Clubs tab: a filter on the town, the name or the
// beginning of the club code, the list of the clubs found, their copy and the host's "Ecrire" action.
#pragma once

#include <wx/listctrl.h>
#include <wx/timer.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fichier/odbc/valeur.h"

class wxMenu;
class wxTextCtrl;

namespace qovi::forms {

class RechercheClub {
 public:
  struct Colonne {
    const char* titre;
    int largeur;
    const char* cle;
  };
  static constexpr std::array<Colonne, 4> COLONNES = {
      {{"Code", 60, "NrFFE"}, {"Nom", 150, "Nom"}, {"Commune", 90, "Commune"}, {"Ligue", 40, "Ligue"}}};
  static constexpr int DELAI_MS = 250;

  virtual ~RechercheClub();

  // The host's "Ecrire" action: the selected club written into its form; nothing without a selection.
  virtual void valider() = 0;

  // Builds the list (at the place and size of `zone`; at its position only when `parent_liste` is the
  // host) and wires the filter, the list and the timer. Called once by the host, its form built.
  void _init_recherche(wxWindow* parent_liste, wxWindow* zone, const std::string& ecrire);
  // Searches now; a failure is shown and leaves the list as it was.
  void chercher();
  std::optional<db::Fiche> selection() const;
  void copier();
  // The club as one line: code, name, town, league, tab-separated.
  static std::string texte_club(const db::Fiche& club);

  void _on_text(wxCommandEvent& evt);
  void _on_filtre_key(wxKeyEvent& evt);
  void _on_key(wxKeyEvent& evt);
  void _on_context(wxContextMenuEvent& evt);
  // The context menu of the moment, its actions bound on it.
  std::unique_ptr<wxMenu> menu_contextuel();

  std::vector<db::Fiche> resultats;
  wxListCtrl* liste = nullptr;
  std::string libelle_ecrire;
  wxTextCtrl* filtre = nullptr;
  bool net = false;
  std::unique_ptr<wxTimer> _timer;

 protected:
  // The host window, which the behaviour binds on and pops its menu over.
  virtual wxWindow* hote() = 0;
};

}  // namespace qovi::forms
