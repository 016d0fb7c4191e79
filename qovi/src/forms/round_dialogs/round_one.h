// The questions asked before round 1 (or a knock-out cup's first round) is paired: the colour of player
// no. 1 and, for an accelerated Swiss, the separation values with the group sizes shown live.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxButton;
class wxKeyEvent;
class wxSizer;
class wxSpinCtrl;
class wxStaticText;

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms::round_one {

// A colour choice for player no. 1: the code stored in `CouleurInitiale`, none for a draw by lot.
struct Couleur {
  std::optional<std::string> code;
  std::string libelle;
};
extern const std::vector<Couleur> COULEURS;
inline const wxColour ROUGE{220, 38, 38};
inline constexpr const char* LIBELLE_COULEUR = "Couleur du joueur le plus fort (n°1) :";

// The only option a caller may give; any other is a compile-time error.
struct Options {
  std::string libelle_couleur = LIBELLE_COULEUR;
  // False: the answers are only returned, for a pairing that writes them in its own transaction.
  bool ecrire = true;
  // Where a journal that cannot take the colour's line is told.
  std::function<void(const std::string&)> erreur_journal{};
};

// The group sizes as shown: `colorer` is false when the text colour is left as it is (groups by rank).
struct Compte {
  std::string texte;
  bool alerte = false;
  bool colorer = true;
};
// Group sizes of `tournoi` for the separation values `valeurs`; `rating` names the rating in the bounds.
Compte compter(const db::Tournoi& tournoi, const std::optional<std::string>& systeme,
               const std::vector<int>& valeurs, const std::string& rating);

// The help zone of the dialog (a short grey line), placed in `sizer`; returns its window.
wxWindow* zone_aide_sizer(wxWindow* fenetre, wxSizer* sizer);

class RoundOneDialog : public wxDialog {
 public:
  RoundOneDialog(wxWindow* parent, db::Tournoi& tournoi, const std::string& couleur_defaut = "white1",
                 const Options& options = {});

  void _compter();
  void _valider(int k);
  void _touche(wxKeyEvent& evt);
  // (colour, drawn by lot); writes the answers into the tournament, all in one transaction, unless
  // `ecrire` is false.
  std::pair<std::string, bool> appliquer(bool ecrire = true,
                                         const std::function<void(const std::string&)>& erreur_journal = {});

  db::Tournoi& tournoi;
  std::optional<std::string> systeme;
  bool haley = false;
  std::vector<int> notes;
  std::vector<wxSpinCtrl*> valeurs;
  wxStaticText* compte = nullptr;
  std::optional<int> choix;
  wxWindow* aide = nullptr;
  std::vector<int> propose;
  std::vector<wxButton*> boutons;  // one per entry of COULEURS
  wxButton* proposer = nullptr;

 private:
  void construire_acceleration(wxSizer* principal);
  void construire_couleurs(wxSizer* principal, const std::string& couleur_defaut, const Options& options);
  std::string rating_;
};

// None when the arbiter cancels; else (colour, true when drawn by lot), the answers written.
std::optional<std::pair<std::string, bool>> demander_round_one(wxWindow* parent, db::Tournoi& tournoi,
                                                               const std::string& couleur_defaut = "white1",
                                                               const Options& options = {});

}  // namespace qovi::forms::round_one
