// The draw page of a tournament tab: every player's Berger number (round robin) or place in the bracket
// (knock-out cup), typed or drawn, stored at once, with undo; for a cup also its third-place match,
// colour rule and play-off rule. The page rebuilds itself only when what it shows has changed.
#pragma once

#include <wx/scrolwin.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "berger/tirage.h"

class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxGrid;
class wxGridEvent;
class wxGridEditorCreatedEvent;
class wxGridRangeSelectEvent;
class wxKeyEvent;
class wxRadioBox;
class wxStaticText;

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::berger {

// One entry per grid row: none for an empty cell, 0 for text that is not a number.
using Valeurs = std::vector<std::optional<int>>;

// What the page shows: a change of any of these rebuilds it.
struct Signature {
  std::string mode;
  std::vector<int> refs;
  bool fige = false;
  std::vector<std::pair<int, int>> numeros;
  int nbr_rondes = 0;
  bool aller_retour = false;
  std::string classement;
  bool operator==(const Signature&) const = default;
};

class PanneauTirage : public wxScrolledWindow {
 public:
  PanneauTirage(wxWindow* parent, TournoiPanel& hote);

  // The tab's tournament now: a reload may replace it.
  db::Tournoi& tournoi() const;
  std::optional<Signature> _signature() const;
  void actualiser();
  void _construire(const std::string& mode);

  // Cup options.
  void _petite_finale(wxCommandEvent& evt);
  void _regle_couleurs(wxCommandEvent& evt);
  void _regle_departage(wxCommandEvent& evt);
  void _maj_departage();

  // Grid editing and selection.
  void _editeur_cree(wxGridEditorCreatedEvent& evt);
  static void _touche_numero(wxKeyEvent& evt);
  void _editeur_touche(wxKeyEvent& evt);
  void _touche_grille(wxKeyEvent& evt);
  std::vector<int> _selection() const;
  void _maj_portee(const std::optional<std::set<int>>& lignes = std::nullopt);
  void _en_selection(wxGridRangeSelectEvent& evt);
  Valeurs _valeurs() const;

  // Storing and undo.
  void _ecrire(const Valeurs& valeurs, bool confirmer = true);
  void _modifie(bool garder = true);
  void _annuler();

  // Draws and verification.
  std::pair<Valeurs, std::optional<std::vector<int>>> _cibles() const;
  static std::vector<int> _libres(const Valeurs& valeurs, int n, const std::set<int>& sauf);
  void _hasard();
  void _classement(bool melanger = false);
  void _hasard_premiers();
  void _effacer(bool confirmer = true);
  void _verifier();

  TournoiPanel& hote;
  std::optional<Signature> _sig;

  // Made by each build; players are kept by Ref only, since a reload replaces the model.
  std::string mode;
  const ModuleTirage* module = nullptr;
  bool fige = false;
  std::vector<int> refs;
  int n = 0;
  wxGrid* grille = nullptr;
  std::vector<Valeurs> _historique;
  std::optional<Valeurs> _dernier;
  wxButton* annuler = nullptr;
  wxRadioBox* couleurs = nullptr;
  wxCheckBox* petite = nullptr;
  wxStaticText* texte_departage = nullptr;
  wxStaticText* etat = nullptr;
  wxStaticText* libres = nullptr;
  wxStaticText* portee = nullptr;
  wxWindow* aide = nullptr;

 private:
  // Row i gets entry i, from the program: no cell-changed event.
  void _remplir_numeros(const Valeurs& valeurs);
  void _creer_grille(const std::map<int, int>& numeros);
  wxSizer* _colonne_boutons();
  wxSizer* _options_coupe();
  wxStaticText* _explication();
};

}  // namespace qovi::forms::berger
