// The tab's context menus written as data (entry lists), the builder that turns a list into a pop-up
// menu, and the menus of the players lists and of zone 1.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxMenu;
class wxWindow;

namespace qovi::forms {

class OngletActions;

// A separator, a sub-menu (`entrees`) or a command item (`action`, `actif`). `id` names a command for
// the tests and the tables; the toolkit never sees it.
struct EntreeMenu {
  enum class Sorte { separateur, sous_menu, commande };
  Sorte sorte = Sorte::separateur;
  std::string libelle;
  std::string id;
  std::function<void()> action;
  bool actif = false;
  std::vector<EntreeMenu> entrees;
};
using EntreesMenu = std::vector<EntreeMenu>;

EntreeMenu separateur();
EntreeMenu sous_menu(std::string libelle, EntreesMenu entrees);
EntreeMenu commande(std::string libelle, std::string id, std::function<void()> action, bool actif);
// Enabled when one of its own command items is; separators and nested sub-menus do not count.
bool sous_menu_actif(const EntreeMenu& sous);

// One row per entry, in order: a sub-menu's items follow it with "<sous-menu>/" before their label; a
// separator is "—" with an empty id.
struct LigneMenu {
  std::string libelle;
  std::string id;
  bool actif = false;
  bool operator==(const LigneMenu&) const = default;
};
std::vector<LigneMenu> table_menu(const EntreesMenu& entrees);

// Each item's action is bound on the (sub-)menu holding it, so it dies with the menu.
std::unique_ptr<wxMenu> _menu(const EntreesMenu& entrees);
// Shown at the mouse over `panneau`; returns once the menu is closed.
void _popup(wxWindow* panneau, const EntreesMenu& entrees);

// Another open tournament: its tab and the title of its tab or window.
using AutreTournoi = std::pair<wxWindow*, std::string>;
using Transfert = std::function<void(wxWindow* cible, bool copie)>;
// "Transférer vers" / "Copier vers": one item per other tournament, a single disabled item when none.
EntreeMenu _vers_tournoi(const std::string& libelle, const Transfert& transferer, bool sel,
                         const std::vector<AutreTournoi>& autres, bool copie = false);

// What a menu of the players lists reads at the right click.
struct EtatMenuJoueurs {
  bool selectionne = false;
  bool vue_ronde = false;  // the Rondes page shows an active round
  bool peut_annuler = false;
  std::vector<AutreTournoi> autres;
};
// What the menus call. An empty function does nothing.
struct OperationsMenus {
  std::function<void()> copier, coller, annuler, creer, modifier, supprimer;
  std::function<void(const std::string& couleur)> apparier_manuel;
  std::function<void()> forfait_ronde, forfait_general, retour_ronde, retour_definitif;
  std::function<void(int res)> joker;
  Transfert transferer;
};
EntreesMenu menu_joueurs(const EtatMenuJoueurs& e, const OperationsMenus& op);

// Zone 1 at the right click.
struct EtatMenuIndispo {
  bool sel = false;
  bool bye = false;  // the first selected player's game of the active round holds a bye's 2 or 6
  bool peut_annuler = false;
  std::vector<AutreTournoi> autres;
};
EntreesMenu menu_indispo(const EtatMenuIndispo& e, const OperationsMenus& op);

// The other open tournaments of the main window, this tab left out; none when the window offers no list.
std::vector<AutreTournoi> autres_tournois(OngletActions& o);

// Operations of other modules of the tab that the menus and keys call. One left empty tells the arbiter
// that the command is not available.
struct ActionsExternes {
  // None: the selection of the players list shown.
  std::function<void(std::optional<std::vector<int>> refs)> supprimer;
  std::function<void(const std::string& couleur)> apparier_manuel;
  std::function<void(const std::vector<int>& refs, wxWindow* cible, bool copie)> transferer;
};
void supprimer(OngletActions& o, const ActionsExternes& ext, std::optional<std::vector<int>> refs);
void apparier_manuel(OngletActions& o, const ActionsExternes& ext, const std::string& couleur);
// The player card of `ref` in the main window's left pane; nothing without a player.
void modifier(OngletActions& o, std::optional<int> ref);
// A command of the main window's table ("MenuTournoiAnnuler"...).
void commande_principale(OngletActions& o, const std::string& nom);

// The menus as the tab shows them now, with their actions on this tab.
EntreesMenu entrees_joueurs(OngletActions& o, const ActionsExternes& ext);
EntreesMenu entrees_indispo(OngletActions& o, const ActionsExternes& ext);
void _ctx_joueurs(OngletActions& o, const ActionsExternes& ext);
void _ctx_indispo(OngletActions& o, const ActionsExternes& ext);

}  // namespace qovi::forms
