// The entry replay dialog (Avancé > Rejouer le journal des saisies...): the lines of an entry journal with
// what each would do to the tab's tournament, filtered by period and state, checked per line, and the
// checked lines replayed in journal order after a backup.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/journal.h"
#include "fichier/odbc/valeur.h"
#include "rejeu/rejeu.h"

class wxButton;
class wxCheckBox;
class wxDatePickerCtrl;
class wxStaticText;
class wxTimePickerCtrl;

namespace qovi::app::mainframe {
class HoteOnglet;
}

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::rejeu {

inline constexpr const char* TITRE_FENETRE = "Rejouer le journal des saisies";

// The text colour of a row by its state.
wxColour couleur(const std::string& etat);

class RejeuDialog : public wxDialog {
 public:
  RejeuDialog(wxWindow* frame, TournoiPanel& page);

  // Reading and display.
  void _choisir();
  void _lire();
  static std::optional<db::DateHeure> _date(const db::LigneJournal& x);
  std::optional<std::array<db::DateHeure, 2>> _limites() const;
  void _afficher();
  wxListItem _colonne_date() const;
  std::vector<std::size_t> _cochees() const;
  void _maj_bouton();

  // Order, check marks and the run.
  void _clic_entete(wxListEvent& evt);
  void _case(long i, bool oui);
  std::vector<long> _selection() const;
  void _cocher(bool oui, bool selection = false);
  void _rejouer();

  wxWindow* frame;
  TournoiPanel& page;
  db::Tournoi* t;
  std::filesystem::path chemin;
  std::vector<db::LigneJournal> lignes;
  std::size_t autres = 0;  // lines of the tournament's own journal written on another tournament
  std::vector<db::rejeu::Etat> etats;
  db::rejeu::Provenance provenance = db::rejeu::Provenance::etrangere;
  std::vector<std::size_t> vues;
  std::set<std::size_t> coches;
  bool recentes = false;
  bool _remplissage = false;

  wxStaticText* fichier = nullptr;
  wxStaticText* avertissement = nullptr;  // shown when the file is not this tournament's own journal
  wxCheckBox* periode = nullptr;
  std::array<std::pair<wxDatePickerCtrl*, wxTimePickerCtrl*>, 2> bornes{};
  wxCheckBox* a_appliquer = nullptr;
  wxListCtrl* liste = nullptr;
  wxStaticText* etat = nullptr;
  wxButton* bt_rejouer = nullptr;

 private:
  void construire();
  std::filesystem::path journal_du_tournoi() const;
};

// The summary of a run: the counts, then the first 10 conflicts and the first 3 errors, then the writes the
// journal acknowledged that the tournament still lacks.
// What the journal does not hold, so that no replay can bring it back: the summary says so.
inline constexpr std::string_view NON_REJOUES =
    "\n\nLe journal ne contient pas le tableau des prix, les réglages du classement des clubs, le mot de "
    "passe du tournoi ni la ronde affichée : vérifiez-les.";
std::string texte_bilan(const db::rejeu::Bilan& b, const std::vector<std::string>& erreurs,
                        const std::vector<db::rejeu::Manque>& restent = {});

// The command's entry: nothing without a tournament tab; else the dialog, run modally.
void rejouer_journal(wxWindow* frame, wxWindow* page);

}  // namespace qovi::forms::rejeu
