// Bringing the tab back in line with its tournament in memory: the lists, their counts, the round buttons,
// the selections and scroll positions kept across the refill.
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <fmt/format.h>

#include "acceleration/acceleration.h"
#include "berger/panneau_tirage.h"
#include "tournoi/actions/appariement/attente_fenetre.h"
#include "tournoi/listes_vue/selection_liste.h"
#include "application.h"
#include "possession.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "status_strip/tournoi_status_strip.h"
#include "texte_ui.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes/filtres.h"
#include "tournoi/listes_vue/entetes.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/constantes.h"
#include "tournoi/pages/progression.h"
#include "tournoi/vues/barre_progression.h"
#include "avis/onglets.h"
#include "simulation/simulation.h"

namespace qovi::forms {

using common3::ui::wx;

namespace {

// Saves the selections and scroll positions, sets the columns, refills the lists and then restores
// what was saved, ending with the statistics, the infos, the status strip and a notice to the
// frame. A change of round goes through the same refill after the bar and zones are updated and
// the pending pair is emptied. Selections travel as player references rather than row numbers,
// since a sort or filter can move the rows. Column widths feed back into the layout: when a
// measured list width changes during a round, the sash is adjusted later.
std::vector<std::optional<int>> optionnels(const std::vector<int>& refs) {
  return {refs.begin(), refs.end()};
}

// Maps a player's reference to the fictitious points held at round r, read at index r - 1. Players
// with zero or with too short a series are left out: points {1, 1, 0} give 1 at round 2 and no
// entry at round 3. The map is empty below round 1, and _ajuster_pts relies on that emptiness to
// tell whether there are such points to show.
Fictifs fictifs_de(const db::Tournoi& t, int r) {
  Fictifs f;
  if (r < 1) return f;
  for (const auto& [ref, points] : db::acceleration::points_fictifs(t, r))
    if (static_cast<int>(points.size()) >= r && points[static_cast<std::size_t>(r - 1)] != 0)
      f[ref] = points[static_cast<std::size_t>(r - 1)];
  return f;
}

}  // namespace

Filtres TournoiPanel::filtres() const {
  return filtres_saisis(wx(frame.recherche_joueur()), frame.filtre_joueur());
}

void TournoiPanel::rafraichir(bool repondre) {
  const auto pause = [repondre] {
    if (repondre) laisser_repondre();
  };
  // Lives until the method returns, so it spans the reads of the tournament below, pauses
  // included.
  const db::Tournoi::AppariementsRetenus retenus(*t);
  _maj_onglet_tirage();
  if (page() == PAGE_TIRAGE) tirage->actualiser();
  _maj_boutons_ronde();
  _maj_coupe();
  const int r = t->ronde_active();
  // Selections and top rows must be read before _colonnes and the refills: afterwards rows()
  // describes the new content and no longer matches the row that was selected.
  const std::optional<int> sel_i = liste_indispo->ref_selection();
  const std::optional<int> sel_ins = ligne_selectionnee(l_ins, listes_joueurs.at(true)->rows());
  const std::optional<int> sel_dispo = ligne_selectionnee(l_dispo, listes_joueurs.at(false)->rows());
  const std::optional<int> sel_table = blanc_selectionne();
  const long hauts[] = {li->GetTopItem(), l_ins->GetTopItem(), l_dispo->GetTopItem(), lp->GetTopItem()};
  fictifs = fictifs_de(*t, r);
  _colonnes();
  const Filtres f = filtres();
  // Players already put on one side of a pairing being composed; a side still empty holds no
  // reference and is skipped.
  std::set<int> memorises;
  for (const auto& [cote, ref] : pending)
    if (ref) memorises.insert(*ref);
  pause();
  listes_joueurs.at(true)->_remplir_joueurs(*t, f, fictifs, memorises);
  // Without an active round only the registered players' list is refilled; the other three depend
  // on a round.
  if (r > 0) {
    pause();
    listes_joueurs.at(false)->_remplir_joueurs(*t, f, fictifs, memorises);
    liste_indispo->_remplir(*t, f, fictifs);
    pause();
    liste_tables->_remplir(*t, f, fictifs, etat_coupe);
  }
  pause();
  // The text can only be measured once the rows are in, so the widths are followed a second time,
  // and only if a column changed.
  if (_ajuster_pts_au_texte()) _suivre_largeurs();
  {
    // Held true just around the _reselect calls, whose SetItemState raises selection events. The
    // destructor of Fin lowers it even if one of them throws.
    reselection = true;
    struct Fin {
      bool& drapeau;
      ~Fin() { drapeau = false; }
    } fin{reselection};
    _reselect(li, optionnels(liste_indispo->rows()), sel_i);
    _reselect(l_ins, optionnels(listes_joueurs.at(true)->rows()), sel_ins);
    _reselect(l_dispo, optionnels(listes_joueurs.at(false)->rows()), sel_dispo);
    _reselect(lp, liste_tables->candidats(sel_table), sel_table);
  }
  wxListCtrl* listes[] = {li, l_ins, l_dispo, lp};
  // Comes after the reselection because EnsureVisible may have scrolled the lists away from their
  // saved top rows.
  for (int i = 0; i < 4; ++i) _garder_haut(listes[i], hauts[i]);
  _entetes_filtre(f, {entetes_joueurs.at(true).get(), entetes_joueurs.at(false).get(), entete_indispo.get(),
                      entete_tables.get()});
  pause();
  _rafraichir_sans_listes();
}

void TournoiPanel::_rafraichir_sans_listes() {
  rafraichir_stats(stats, *t, page());
  _remplir_infos(infos, *t);
  status->update(*t, simulation::nom_montre(*t));
  onglets->placer();
  frame.on_tournoi_change(*this);
}

// The White player of the table selected in zone 3, while the Rondes page shows a round.
std::optional<int> TournoiPanel::blanc_selectionne() const {
  if (page() != PAGE_RONDES || t->ronde_active() == 0) return std::nullopt;
  return liste_tables->blanc_selectionne();
}

// Eliminations follow the results before anything is read for the lists.
void TournoiPanel::_maj_coupe() {
  MajCoupe m = maj_coupe(*t, choix_coupe);
  // The tables list is filled from this state, so rafraichir calls this method before the refill.
  etat_coupe = std::move(m.etat);
  if (!m.message.empty()) frame.informer_statut(m.message);
}

void TournoiPanel::changement_ronde(bool repondre) {
  const db::Tournoi::AppariementsRetenus retenus(*t);
  maj_parcours();
  // The round buttons follow in the refill.
  common3::ui::differer(this, [this] { _placer_barre(); });
  _zones();
  // A half-composed pair belongs to the round being left; it is emptied before the refill, which
  // would otherwise still pass its players to the lists.
  pending = {{"B", std::nullopt}, {"N", std::nullopt}};
  rafraichir(repondre);
  Layout();
}

// Pairing needs only a tournament with rounds, so it stays available at round 0. The two pairing
// reports need an active round that has pairings, and testing r first avoids asking for those of
// round 0.
void TournoiPanel::_maj_boutons_ronde() {
  const int r = t->ronde_active();
  ctrl("BtRdApparier")->Enable(t->nbr_rondes() > 0);
  const bool apparie = r > 0 && !t->appariements(r).empty();
  ctrl("BtRdAlpha")->Enable(apparie);
  ctrl("BtRdTable")->Enable(apparie);
}

// The position of ref_sel in refs is taken as the row number: refs {12, 7, 30} with 7 selects row
// 1. A reference that is absent, for instance filtered out, leaves the list as it is, and so does
// an empty one against a list made by optionnels.
void TournoiPanel::_reselect(wxListCtrl* lst, const std::vector<std::optional<int>>& refs,
                             std::optional<int> ref_sel) {
  const auto it = std::find(refs.begin(), refs.end(), ref_sel);
  if (it == refs.end()) return;
  const long i = it - refs.begin();
  if (i >= lst->GetItemCount()) return;
  lst->SetItemState(i, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  lst->EnsureVisible(i);
}

void TournoiPanel::selectionner_joueur(int ref) { _reselect(lj(), optionnels(rows_j()), ref); }

// Brings row haut back to the top, or the last row if the list became shorter: with haut 15 and 10
// rows left, it aims for row 9, and from top row 0 scrolls nine row heights, as ScrollList counts
// in pixels. The selected row has the last word and is made visible even if that moves the top
// again.
void TournoiPanel::_garder_haut(wxListCtrl* lst, long haut) {
  const long n = lst->GetItemCount();
  if (n == 0) return;
  haut = std::min(haut, n - 1);
  const long d = haut - lst->GetTopItem();
  if (d != 0) {
    wxRect rect;
    lst->GetItemRect(lst->GetTopItem(), rect);
    lst->ScrollList(0, static_cast<int>(d) * rect.height);
  }
  if (const long sel = premier_selectionne(lst); sel >= 0) lst->EnsureVisible(sel);
}

// Column sets --------------------------------------------------------------------------------------------

void TournoiPanel::_colonnes() {
  const ChoixColonnes choix = choisir_colonnes(*t);
  listes_joueurs.at(true)->colonnes().afficher(choix.joueurs, choix.titres);
  listes_joueurs.at(false)->colonnes().afficher(choix.dispo, choix.titres);
  liste_tables->colonnes().afficher(choix.tables);
  _ajuster_pts();
  _suivre_largeurs();
}

void TournoiPanel::_suivre_largeurs() {
  const std::array<int, 3> largeurs = {_largeur_liste(lp), _largeur_liste(li), _largeur_liste(l_dispo)};
  // Unchanged widths stop here, so an ordinary refill does not move the sash.
  if (_largeurs_zones == largeurs) return;
  _largeurs_zones = largeurs;
  largeur_tables = largeurs[0];
  if (t->ronde_active() > 0) common3::ui::differer(this, [this] { _ajuster_sash(); });
}

void TournoiPanel::_ajuster_pts() {
  const bool avec_fictifs = !fictifs.empty();
  for (Colonnes* c : {&liste_indispo->colonnes(), &listes_joueurs.at(true)->colonnes(),
                      &listes_joueurs.at(false)->colonnes(), &liste_tables->colonnes()})
    c->ajuster_pts(avec_fictifs);
}

bool TournoiPanel::_ajuster_pts_au_texte() {
  bool change = false;
  // The call stands on the left of the || so that each list is adjusted even after an earlier one
  // has reported a change.
  for (Colonnes* c : {&liste_indispo->colonnes(), &listes_joueurs.at(true)->colonnes(),
                      &listes_joueurs.at(false)->colonnes(), &liste_tables->colonnes()})
    change = c->ajuster_pts_au_texte() || change;
  return change;
}

// Zone bars ----------------------------------------------------------------------------------------------

wxStatusBar* TournoiPanel::_barre_zone(wxWindow* panel, const std::vector<int>& largeurs) {
  wxLogNull silence;
  auto* barre = common3::ui::cree<wxStatusBar>(panel, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP);
  // No widths leaves the bar with its single default field. The panel must already have a sizer,
  // as it is used below without a test.
  if (!largeurs.empty()) {
    barre->SetFieldsCount(static_cast<int>(largeurs.size()));
    barre->SetStatusWidths(static_cast<int>(largeurs.size()), largeurs.data());
  }
  panel->GetSizer()->Add(barre, 0, wxEXPAND);
  return barre;
}

void TournoiPanel::_placer_sr() {
  // Before the bar has a width its field rectangle is of no use for placing anything.
  if (sb3->GetClientSize().x <= 0) return;
  wxLogNull silence;
  wxRect r;
  sb3->GetFieldRect(1, r);
  const wxSize texte = sr_texte->GetBestSize();
  sr_texte->Move(r.x + 4, r.y + (r.height - texte.y) / 2);
  // The text counts for at least 44 pixels, so the gauge does not shift as short numbers change.
  // For a field at x 100 that is 200 wide and a text of 30, the gauge starts at 154 and is 141
  // wide; it never gets narrower than 10.
  const int g = r.x + 4 + std::max(texte.x, 44) + 6;
  sr_gauge->SetSize(g, r.y + 3, std::max(r.GetRight() - g - 4, 10), r.height - 6);
}

// SR is the number of games without a result: 30 played and 18 entered show 12. The text may
// change width, so text and gauge are placed again at the end.
void TournoiPanel::_maj_sr(int joues, int faits) {
  const int sr = joues - faits;
  sr_texte->SetLabel(wx(fmt::format("SR : {}", sr)));
  sr_gauge->SetValue(progression_resultats(faits, joues));
  const wxString aide =
      wx(fmt::format("{} résultats saisis sur {} parties - {} sans résultat", faits, joues, sr));
  sr_texte->SetToolTip(aide);
  sr_gauge->SetToolTip(aide);
  _placer_sr();
}

}  // namespace qovi::forms
