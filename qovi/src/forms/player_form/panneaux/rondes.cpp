// The "Tournoi" page of the player card: the player's rounds, their keys and their context menu.
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <memory>
#include <string>

#include "aides/indicateur.h"
#include "boucles_modales.h"
#include "application.h"
#include "base/champs/aides_saisie.h"
#include "base/dialogues/boites.h"
#include "fichier/formats.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "player_form/panneaux/joueur_fiche_panel.h"
#include "possession.h"
#include "reference/referentiel.h"
#include "texte_ui.h"
#include "tournoi/actions/saisie/absences.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// A stored 5 can be shown in two ways; _fill_rondes asks est_zero_zero which one applies.
constexpr int DOUBLE_FORFAIT = 5;

// The exempt reference is tested before the lookup because it is not a player's. A reference that
// finds nobody is treated like no opponent: "Forfait" when `cl` is "F", otherwise an empty cell.
std::string adversaire(const db::Tournoi& t, const db::Partie& p) {
  if (p.adv == db::EXEMPT_REF) return "EXEMPT";
  if (p.adv)
    if (const db::Joueur* a = t.joueur(*p.adv)) return a->nom_complet();
  return p.cl == "F" ? "Forfait" : "";
}

// The action runs once the menu has closed and its event is handled.
void ajouter_entree(wxMenu& menu, wxWindow* carte, const std::string& texte, bool actif,
                    std::function<void()> action) {
  wxMenuItem* item = menu.Append(wxID_ANY, wx(texte));
  item->Enable(actif);
  // Bound to the item's own id, so each entry runs its own action. The deferred call keeps a copy
  // of `action`, because _rondes_menu has destroyed the menu and its handlers by the time it runs.
  menu.Bind(
      wxEVT_MENU,
      [carte, action = std::move(action)](wxCommandEvent&) {
        // The entry runs once the menu has closed; the tab's watch keeps waiting until it has, since a
        // reload in between would empty the card under it and the entry would do nothing.
        common3::ui::differer(
            carte, [action, attente = std::make_shared<common3::ui::BoucleModale>()] { action(); });
      },
      item->GetId());
}

}  // namespace

void JoueurFichePanel::_init_tab_tournoi() {
  wxWindow* zone = ctrl("ZoneTournoi");
  rondes =
      cree<wxListCtrl>(zone, wxID_ANY, wxDefaultPosition, zone->GetSize(), wxLC_REPORT | wxLC_SINGLE_SEL);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(rondes, 1, wxEXPAND);
  zone->SetSizer(boite);
  zone->Layout();
  // The order of COLONNES_RONDES must match the column numbers written by _fill_rondes: round,
  // `cl`, opponent, result.
  for (long i = 0; const Colonne& c : COLONNES_RONDES)
    rondes->InsertColumn(i++, wx(c.titre), wxLIST_FORMAT_LEFT, c.largeur);
  raccourcis_sans_bip(rondes, [this](wxKeyEvent& evt) { _rondes_key(evt); });
  rondes->Bind(wxEVT_CONTEXT_MENU, &JoueurFichePanel::_rondes_menu, this);
  indicateur(rondes);
}

// Rebuilds the list from the tournament, leaving it empty when the card has no player. Rounds
// count from 1 and rows from 0, so round 3 is on row 2; the keys and the menu rely on that to turn
// a row back into a round.
void JoueurFichePanel::_fill_rondes() {
  rondes->DeleteAllItems();
  const db::Tournoi* t = _tournoi();
  if (!t || !ref) return;
  const db::Joueur& j = t->joueurs().at(*ref);
  for (int r = 1; r <= t->nbr_rondes(); ++r) {
    const db::Partie& p = j.parties.at(static_cast<std::size_t>(r));
    const long i = rondes->InsertItem(r - 1, wx(std::to_string(r)));
    rondes->SetItem(i, 1, wx(p.cl));
    rondes->SetItem(i, 2, wx(adversaire(*t, p)));
    // A 5 becomes RES_ZERO_ZERO only when the tournament says so for this round and player; any
    // other result is displayed as stored.
    const int code = p.res == DOUBLE_FORFAIT && t->est_zero_zero(r, j.ref) ? db::RES_ZERO_ZERO : p.res;
    rondes->SetItem(i, 3, wx(db::res_display(code)));
  }
}

// Gives -1 when no row is selected, which callers test before adding 1 to get the round.
int JoueurFichePanel::_ligne_choisie() const {
  return static_cast<int>(rondes->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void JoueurFichePanel::_rondes_key(wxKeyEvent& evt) {
  const int i = _ligne_choisie();
  // Skipped keys continue to the list and the window, so that arrows and Alt shortcuts keep
  // working.
  if (i < 0 || !ref || evt.HasAnyModifiers()) return evt.Skip();
  const auto joker = [this, n = i + 1](int code) { _action_rondes(n, std::string(statut_joker(code))); };
  switch (evt.GetKeyCode()) {
    case TOUCHE_FORFAIT:
      return _forfait_ronde(true);
    case TOUCHE_RAPPEL:
      return _forfait_ronde(false);
    case TOUCHE_JOKER_1:
      return joker(JOKER_1);
    case TOUCHE_JOKER_DEMI:
      return joker(JOKER_DEMI);
    case TOUCHE_SANS_JOKER:
      return joker(SANS_JOKER);
    default:
      evt.Skip();
  }
}

// Builds the menu for the selected round, or returns null when there is no row, tournament or
// player. Entries that do not apply are greyed rather than left out.
std::unique_ptr<wxMenu> JoueurFichePanel::_menu_rondes() {
  const int i = _ligne_choisie();
  const db::Tournoi* t = _tournoi();
  if (i < 0 || !t || !ref) return nullptr;
  const int n = i + 1;
  const db::Partie p = t->joueurs().at(*ref).parties.at(static_cast<std::size_t>(n));
  std::optional<int> adv;
  // `adv` stays empty for an exempt round or a reference that finds no player, which greys the
  // entry opening the opponent's card.
  if (p.adv && *p.adv != db::EXEMPT_REF && t->joueur(*p.adv)) adv = p.adv;
  const std::string r = std::to_string(n);
  const int moi = *ref;

  auto menu = std::make_unique<wxMenu>();
  const auto entree = [this, &menu](const std::string& texte, bool actif, std::function<void()> action) {
    ajouter_entree(*menu, this, texte, actif, std::move(action));
  };
  // What the arbiter sees while the menu is open is what the write must still find.
  const auto ecriture = [this, t, moi, n](std::string statut) {
    // `vu` is computed here, while the menu is being built, and not when the entry is chosen;
    // _action_rondes compares it with the state at the time of writing.
    return [this, n, statut, vu = etat_absence(*t, moi, n, statut)] { _action_rondes(n, statut, vu); };
  };
  const bool joker_possible = !p.appariee;
  // `cl` cannot be both "R" and "F", so at most one of forfeit and recall is enabled.
  entree("Forfait pour la ronde " + r + " [F]", p.cl == "R", ecriture("absent"));
  entree("Rappeler pour la ronde " + r + " [R]", p.cl == "F", ecriture("present"));
  entree("Forfait général à partir de la ronde " + r, true, ecriture("abandon"));
  entree("Retour définitif à partir de la ronde " + r, true, ecriture("retour"));
  menu->AppendSeparator();
  entree("Point joker ronde " + r + " [4]", joker_possible, ecriture(std::string(statut_joker(JOKER_1))));
  entree("Demi-point joker ronde " + r + " [6]", joker_possible,
         ecriture(std::string(statut_joker(JOKER_DEMI))));
  entree("Annuler le joker ronde " + r + " [0]", joker_possible && (p.res == JOKER_DEMI || p.res == JOKER_1),
         ecriture(std::string(statut_joker(SANS_JOKER))));
  menu->AppendSeparator();
  entree("Aller à la ronde " + r + " du tournoi", true, [this, n] { _aller_ronde(n); });
  entree("Afficher la fiche de l'adversaire", adv.has_value(), [this, adv] {
    // The tournament is looked up again because the action runs later, when the one seen at
    // building time may have been replaced.
    if (db::Tournoi* tt = _tournoi()) afficher(tt, adv);
  });
  return menu;
}

// The tab's watch waits while the menu is open: a reload would empty the card behind it.
void JoueurFichePanel::_rondes_menu(wxContextMenuEvent&) {
  if (const std::unique_ptr<wxMenu> menu = _menu_rondes()) {
    const common3::ui::BoucleModale ouvert;
    PopupMenu(menu.get());
  }
}

// Single path for writing from the menu and the keys. The menu passes the state it showed in `vu`;
// the keys pass none, and the state at the time of the key press is used instead.
void JoueurFichePanel::_action_rondes(int n, const std::string& statut, std::optional<std::string> vu) {
  db::Tournoi* t = _tournoi();
  if (!t || !ref) return;
  // Player and row are copied first: a reload empties the card, and refilling the list loses the
  // selection.
  const int moi = *ref;
  const int i = _ligne_choisie();
  bool a_jour = true;
  try {
    // As from the tab: the file read again when another program wrote, the write refused (and the arbiter
    // told) when this player's rounds changed meanwhile. The reload empties the card.
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page_de(this, t))) {
      const auto etat = [moi, n, statut](const db::Tournoi& tt) { return etat_absence(tt, moi, n, statut); };
      a_jour = onglet->ecriture_a_jour(Cible{etat, vu.value_or(etat(*t))});
      // Bringing the file up to date may replace the tournament object, so the old pointer must
      // not be used past this point.
      t = onglet->t.get();
    }
    // Only these two statuses reach beyond round `n`, so only they ask for agreement. Without it
    // nothing is written, but the card is still refreshed below.
    if (a_jour && (statut == "abandon" || statut == "retour"))
      a_jour = accord_retrait(this, *t, {moi}, n, statut);
    if (a_jour) db::saisies::changer_absence(*t, moi, n, statut, origine_carte(this));
  } catch (const std::exception& e) {
    error(this, e);
  }
  // The player may have disappeared in the reload; there is then nothing to show again.
  if (!t->joueur(moi)) return vider(false);
  // A different tournament or an emptied `ref` means the whole card must be loaded again;
  // otherwise the rounds suffice.
  if (tournoi != t || ref != moi)
    afficher_a_nouveau(t, moi);
  else
    _fill_rondes();
  // Selecting the same row again lets several keys in a row act on the same round.
  if (i >= 0) rondes->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  if (on_change) on_change(*t);
}

void JoueurFichePanel::_forfait_ronde(bool forfait) {
  const int i = _ligne_choisie();
  if (i < 0 || !ref) return;
  _action_rondes(i + 1, forfait ? "absent" : "present");
}

// Finds the tab by comparing tournament objects, not file names, and does nothing when no page
// holds this one.
void JoueurFichePanel::_aller_ronde(int n) {
  db::Tournoi* t = _tournoi();
  const auto* cadre = dynamic_cast<const app::mainframe::MainFrame*>(wxGetTopLevelParent(this));
  if (!t || !cadre) return;
  for (wxWindow* page : cadre->panels())
    if (app::mainframe::PageTournoi* onglet = app::mainframe::joueurs::page_tournoi(page);
        onglet && onglet->tournoi() == t)
      return onglet->aller_ronde(n);
}

}  // namespace qovi::forms
