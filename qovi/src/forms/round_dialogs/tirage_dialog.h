// The random draw of present players (Outils > Tirage au sort...): one player drawn at a time among this
// tournament's or all open tournaments' players, validated when present (stored for good in the side
// file of his tournament) or set aside while the window stays open when absent.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tirage/tirage.h"

class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxRadioButton;
class wxStaticText;

namespace qovi::forms::tirage {

inline constexpr const char* TITRE_FENETRE = "Tirage au sort";
inline const wxColour VERT{30, 130, 60};
inline const wxColour ROUGE{190, 40, 40};

using Noms = std::map<std::filesystem::path, std::string>;
// The edition "État des tirages" of the tournaments in scope, run for `page` by the main window's report
// service; none while the program has no such edition.
using Edition =
    std::function<void(wxWindow& page, const std::vector<db::Tournoi*>& portee, const Noms& noms)>;

// The main window's report service: runs `ecrire` on the page's tournament, then shows or opens the file.
using Rapport =
    std::function<void(wxWindow& page, const std::function<std::filesystem::path(db::Tournoi&)>& ecrire)>;
// "État des tirages" through that service: the edition of `tirages_html` for the scope, each tournament
// as its file holds it now.
Edition edition_tirages(Rapport rapport);

class TirageDialog : public wxDialog {
 public:
  // `frame`: the main window (its open tournaments are read when it offers them); `page`: its current tab.
  TirageDialog(wxWindow* frame, wxWindow* page, Edition edition = {});

  std::vector<db::Tournoi*> _portee() const;
  void _changer_portee();
  std::vector<db::tirage::Candidat> _candidats() const;
  void _tirer();
  void _afficher(const std::string& nom, const std::string& details, const wxColour& couleur);
  std::string _details(const db::Tournoi& t, const db::Joueur& j) const;
  void _decider(bool present);
  void _annuler();
  void _maj();
  void _historique();
  void _editer();

  wxWindow* frame;
  wxWindow* page;
  db::Tournoi* t;
  std::vector<db::Tournoi*> ouverts;
  Noms noms;
  db::tirage::ParTournoi lignes;
  std::set<db::tirage::Cle> absents;
  std::optional<db::tirage::Candidat> tire;

  wxRadioButton* ce_tournoi = nullptr;
  wxRadioButton* tous = nullptr;
  wxCheckBox* presents = nullptr;
  wxStaticText* nom = nullptr;
  wxStaticText* details = nullptr;
  wxButton* bt_tirer = nullptr;
  wxButton* bt_present = nullptr;
  wxButton* bt_absent = nullptr;
  wxStaticText* etat = nullptr;
  wxListCtrl* liste = nullptr;
  wxButton* bt_annuler = nullptr;
  wxButton* bt_etat = nullptr;

 private:
  void lire_ouverts();
  void construire();
  std::string nom_de(const db::Tournoi& x) const;
  Edition edition_;
};

// The command's entry: nothing without a current tab (or one without a tournament); else the window,
// run modally and destroyed on every way out.
void tirage_au_sort(wxWindow* frame, wxWindow* page, Edition edition = {});

}  // namespace qovi::forms::tirage
