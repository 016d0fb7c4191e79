/*
 * Turns what is typed in the filter field into a list of clubs and lets the host act on the
 * selected row. The host calls _init_recherche once; from then on the timer or the Enter key leads
 * to chercher, which refills both `resultats` and the list. The two stay in step, row i showing
 * resultats[i], and selection relies on this to turn a row back into a club. The keyboard, a
 * double click and the context menu all end in the host's valider or in copier.
 */
#include "club_search/recherche_club.h"

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "aides/indicateur.h"
#include "base/champs/aides_saisie.h"
#include "base/dialogues/boites.h"
#include "base/formulaires/controles.h"
#include "ffe/ffe.h"
#include "mainframe/commandes/touches.h"
#include "player_search/commun/aides_recherche.h"
#include "possession.h"
#include "reference/ffe.h"
#include "services/reglages/config.h"
#include "systeme/fichiers.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

std::string sans_blancs(const std::string& s) {
  // "  M94 " has its first other character at 2 and its last at 4, so 3 characters are kept; a
  // blank text gives an empty string.
  const auto debut = s.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return {};
  return s.substr(debut, s.find_last_not_of(" \t\r\n") - debut + 1);
}

}  // namespace

RechercheClub::~RechercheClub() {
  // The timer is null until _init_recherche has run.
  if (_timer) _timer->Stop();
}

void RechercheClub::_init_recherche(wxWindow* parent_liste, wxWindow* zone, const std::string& ecrire) {
  wxWindow* fenetre = hote();
  resultats.clear();
  const wxPoint position = parent_liste == fenetre ? zone->GetPosition() : wxPoint(0, 0);
  liste = cree<wxListCtrl>(parent_liste, wxID_ANY, position, zone->GetSize(), wxLC_REPORT | wxLC_SINGLE_SEL);
  for (int i = 0; i < static_cast<int>(COLONNES.size()); ++i)
    liste->InsertColumn(i, wx(COLONNES[i].titre), wxLIST_FORMAT_LEFT, COLONNES[i].largeur);
  libelle_ecrire = ecrire;
  filtre = dynamic_cast<wxTextCtrl*>(controle_requis(fenetre, "FiltreCommune"));
  wxWindow* libelle = controle_requis(fenetre, "LbFiltreNom");
  libelle->SetLabel(wx("Club ou Commune :"));
  ajuster_libelles({{libelle, filtre}});
  filtre->SetToolTip(wx(
      "Une partie du nom du club ou de la commune, ou le début du code club\nPar exemple M94 pour tous les "
      "clubs du 94"));
  // Read once here, so a later change of the setting does not reach this object. When true, typing
  // starts no search and the user presses Enter instead.
  net = app::mainframe::reseau_ffe(app::config());
  _timer = std::make_unique<wxTimer>(fenetre);

  // The handlers keep `this`, so this object must live as long as these windows can send it
  // events.
  fenetre->Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { chercher(); }, _timer->GetId());
  filtre->Bind(wxEVT_TEXT, &RechercheClub::_on_text, this);
  // Bound on the host, the hook also sees keys meant for its other controls, hence the focus test
  // in _on_filtre_key.
  fenetre->Bind(wxEVT_CHAR_HOOK, &RechercheClub::_on_filtre_key, this);
  liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { valider(); });
  raccourcis_sans_bip(liste, [this](wxKeyEvent& evt) { _on_key(evt); });
  liste->Bind(wxEVT_CONTEXT_MENU, &RechercheClub::_on_context, this);
  indicateur(liste);
}

void RechercheClub::chercher() {
  const std::shared_ptr<db::BaseFFE> base = app::ffe::base_ffe();
  if (!base) {
    error(hote(), "Base de référence FFE indisponible :\n" + app::ffe::derniere_erreur());
    return;
  }
  const std::string texte = sans_blancs(utf8(filtre->GetValue()));
  // Filled apart from `resultats`, so an exception leaves the rows and their clubs matching. A
  // blank filter skips the query and empties the list.
  std::vector<db::Fiche> trouves;
  if (!texte.empty()) {
    try {
      trouves = base->chercher_clubs(texte);
    } catch (const std::exception& e) {
      error(hote(), e);
      return;
    }
  }
  resultats = std::move(trouves);
  liste->DeleteAllItems();
  for (long i = 0; i < static_cast<long>(resultats.size()); ++i) {
    // InsertItem creates the row with its first column; SetItem can then fill the others, as it
    // needs an existing row.
    liste->InsertItem(i, wx(db::texte(db::champ(resultats[i], COLONNES[0].cle))));
    for (int c = 1; c < static_cast<int>(COLONNES.size()); ++c)
      liste->SetItem(i, c, wx(db::texte(db::champ(resultats[i], COLONNES[c].cle))));
  }
}

std::optional<db::Fiche> RechercheClub::selection() const {
  const long i = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // GetNextItem gives -1 when no row is selected.
  if (i < 0 || i >= static_cast<long>(resultats.size())) return std::nullopt;
  return resultats[i];
}

std::string RechercheClub::texte_club(const db::Fiche& club) {
  return db::texte(db::champ(club, "NrFFE")) + '\t' + db::texte(db::champ(club, "Nom")) + '\t' +
         db::texte(db::champ(club, "Commune")) + '\t' + db::texte(db::champ(club, "Ligue"));
}

void RechercheClub::copier() {
  if (const auto club = selection()) common3::ui::copier(texte_club(*club));
}

void RechercheClub::_on_text(wxCommandEvent&) {
  // Each keystroke restarts the delay: "M94" typed quickly gives one search, 250 ms after the "4".
  if (!net) _timer->StartOnce(DELAI_MS);
}

void RechercheClub::_on_filtre_key(wxKeyEvent& evt) {
  const int code = evt.GetKeyCode();
  if ((code == WXK_RETURN || code == WXK_NUMPAD_ENTER) && wxWindow::FindFocus() == filtre) {
    // Drops the search still waiting from the last keystroke, which would repeat this one.
    _timer->Stop();
    chercher();
    return;
  }
  evt.Skip();
}

void RechercheClub::_on_key(wxKeyEvent& evt) {
  // Combinations such as Ctrl+C do not match and go on to the default handling.
  if (evt.GetModifiers() == wxMOD_NONE) {
    if (evt.GetKeyCode() == 'E') return valider();
    if (evt.GetKeyCode() == 'C') return copier();
  }
  evt.Skip();
}

std::unique_ptr<wxMenu> RechercheClub::menu_contextuel() {
  const bool choisi = selection().has_value();
  auto menu = std::make_unique<wxMenu>();
  wxMenuItem* ecrire = menu->Append(wxID_ANY, wx(libelle_ecrire + " [E]"));
  wxMenuItem* copie = menu->Append(wxID_ANY, wx("Copier [C]"));
  ecrire->Enable(choisi);
  copie->Enable(choisi);
  menu->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { valider(); }, ecrire->GetId());
  menu->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { copier(); }, copie->GetId());
  return menu;
}

void RechercheClub::_on_context(wxContextMenuEvent&) {
  // PopupMenu returns once the menu is closed, so the menu outlives its use and is freed here.
  const std::unique_ptr<wxMenu> menu = menu_contextuel();
  hote()->PopupMenu(menu.get());
}

}  // namespace qovi::forms
