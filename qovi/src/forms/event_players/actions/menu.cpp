/*
 * Builds the context menu of the players list and opens it over the current selection. The
 * selected rows are first sorted into lists, one for each kind of command; an entry shows the size
 * of its list and is greyed when it has nothing to act on. The handlers keep copies of those lists
 * and a pointer or reference to the view, so the view must outlive the menu.
 */
#include "event_players/actions/menu.h"

#include <wx/menu.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "event_players/vue/vue.h"
#include "registre/evenements/evenement_fichier.h"
#include "texte_ui.h"

namespace qovi::forms::event_players {

namespace {

using common3::ui::wx;

// The lists overlap: one row can be in several. A row without a player present can only be in
// `retires` and `d_origine`.
struct Listes {
  std::vector<Ligne> presents, du_registre, a_la_main, a_identifier, retires, d_origine, en_trop;
};

bool tournoi_de_l_evenement(const common3::Evenement& ev, const std::string& nom) {
  return std::any_of(ev.tournois.begin(), ev.tournois.end(), [&](const auto& t) { return t.nom == nom; });
}

// Keeps the order of the selection in each list. A waiting row of sort "doublon" goes into
// `presents`, `du_registre` and `en_trop`; a registration alone needs a card copy, since the
// player is rebuilt from it, and without one the row enters no list.
Listes repartir(const std::vector<Ligne>& choisies, const common3::Evenement& ev) {
  Listes l;
  for (const Ligne& lg : choisies) {
    if (lg.presence) {
      l.presents.push_back(lg);
      if (lg.tournoi == reg::NOM_REGISTRE) {
        l.du_registre.push_back(lg);
        if (lg.sorte == "doublon") l.en_trop.push_back(lg);
      }
      if (lg.place_a_la_main()) l.a_la_main.push_back(lg);
      if (lg.a_identifier()) l.a_identifier.push_back(lg);
    } else if (lg.ins && !lg.ins->Fiche.empty()) {
      l.retires.push_back(lg);
      // Going back to a tournament also needs that tournament to be still in the event. Otherwise
      // the row can only be put back on the waiting list.
      if ((lg.ins->Etat == reg::RETIRE || lg.ins->Etat == reg::AFFECTE) &&
          tournoi_de_l_evenement(ev, lg.ins->Tournoi))
        l.d_origine.push_back(lg);
    }
  }
  return l;
}

// compte("Supprimer (", 3, ") [Suppr]") gives "Supprimer (3) [Suppr]"; the default ending just
// closes the bracket.
std::string compte(const std::string& avant, std::size_t n, const std::string& apres = ")") {
  return avant + std::to_string(n) + apres;
}

// wxID_ANY gives the item an id of its own, and the handler is bound to that id on the menu, which
// keeps the action for as long as it exists.
void entree(wxMenu& menu, const std::string& libelle, std::function<void()> action, bool actif = true) {
  wxMenuItem* item = menu.Append(wxID_ANY, wx(libelle));
  item->Enable(actif);
  menu.Bind(
      wxEVT_MENU, [action = std::move(action)](wxCommandEvent&) { action(); }, item->GetId());
}

// A tournament name shown as it is, an "&" included.
std::string sans_raccourci(const std::string& nom) {
  // wxWidgets takes a single "&" in a label as the mark of a shortcut letter, so "A & B" has to be
  // passed as "A && B".
  std::string r;
  for (char c : nom) r += c == '&' ? std::string("&&") : std::string(1, c);
  return r;
}

std::unique_ptr<wxMenu> sous_menu_affecter(VueJoueurs& vue, const std::vector<Ligne>& presents) {
  std::vector<std::string> destinations;
  for (const auto& t : vue.ev.tournois) destinations.push_back(t.nom);
  const std::string registre = reg::chemin_registre(vue.ev);
  // With the error code, a failed lookup counts as a missing file instead of throwing while the
  // menu is being built.
  std::error_code ec;
  if (!registre.empty() && std::filesystem::exists(registre, ec))
    destinations.emplace_back(reg::NOM_REGISTRE);
  auto menu = std::make_unique<wxMenu>();
  for (const std::string& nom : destinations) {
    // A destination is offered as soon as one row is somewhere else. With rows in A and B both
    // stay enabled; with no rows at all every destination is greyed.
    const bool ailleurs =
        std::any_of(presents.begin(), presents.end(), [&](const Ligne& lg) { return lg.tournoi != nom; });
    entree(
        *menu, sans_raccourci(nom), [&vue, presents, nom] { vue.affecter(presents, nom); }, ailleurs);
  }
  return menu;
}

}  // namespace

std::unique_ptr<wxMenu> menu_joueurs(VueJoueurs& vue, const std::vector<Ligne>& choisies) {
  if (choisies.empty()) return nullptr;
  const Listes l = repartir(choisies, vue.ev);
  VueJoueurs* v = &vue;
  auto menu = std::make_unique<wxMenu>();
  // Counts the players present, not the rows selected: one player together with a withdrawn
  // registration still enables the single-player entries.
  const bool un_seul = l.presents.size() == 1;

  entree(
      *menu, "Ouvrir la fiche", [v] { v->ouvrir_fiche(); }, un_seul);
  menu->AppendSeparator();
  // AppendSubMenu takes ownership of the submenu, hence the release().
  wxMenuItem* affecter = menu->AppendSubMenu(sous_menu_affecter(vue, l.presents).release(),
                                             wx(compte("Affecter à (", l.presents.size())));
  affecter->Enable(!l.presents.empty());
  entree(
      *menu, compte("Affecter selon le tournoi demandé et les règles (", l.du_registre.size()),
      [v, r = l.du_registre] { v->affecter_regles(r); }, !l.du_registre.empty());
  entree(
      *menu, compte("Réaffecter selon le tournoi demandé et les règles (", l.presents.size()),
      [v, r = l.presents] { v->affecter_regles(r, "Réaffectation"); }, !l.presents.empty());
  entree(
      *menu, compte("Rendre aux règles (placés à la main : ", l.a_la_main.size()),
      [v, r = l.a_la_main] { v->rendre_aux_regles(r); }, !l.a_la_main.empty());
  menu->AppendSeparator();
  entree(
      *menu, "Identifier dans la base FFE...",
      [v, r = l.presents] {
        // front() needs a row, and the handler stays bound even when the entry is greyed, so the
        // size is tested here too.
        if (r.size() == 1) v->identifier(r.front());
      },
      un_seul);
  entree(
      *menu, compte("Identifier automatiquement dans la base FFE (", l.a_identifier.size()),
      [v, r = l.a_identifier] { v->identifier_auto(r); }, !l.a_identifier.empty());
  entree(
      *menu, compte("Supprimer (", l.presents.size(), ") [Suppr]"), [v, r = l.presents] { v->supprimer(r); },
      !l.presents.empty());
  entree(
      *menu, compte("Remettre dans leur tournoi d'origine (", l.d_origine.size()),
      [v, r = l.d_origine] { v->remettre_origine(r); }, !l.d_origine.empty());
  entree(
      *menu, compte("Remettre en attente (", l.retires.size()), [v, r = l.retires] { v->remettre(r); },
      !l.retires.empty());
  entree(
      *menu, compte("Retirer des joueurs en attente (déjà dans un tournoi) (", l.en_trop.size()),
      [v, r = l.en_trop] { v->retirer(r); }, !l.en_trop.empty());
  return menu;
}

// PopupMenu returns once the menu is dismissed, so the local pointer keeps the menu alive while it
// is shown. An empty selection gives a null menu and nothing opens.
void VueJoueurs::_menu(wxContextMenuEvent&) {
  if (const auto menu = menu_joueurs(*this, selection())) PopupMenu(menu.get());
}

}  // namespace qovi::forms::event_players
