/*
 * Describes context menus as entry lists and turns them into toolkit menus. For a players list or
 * zone 1, a right click reads the tab into a state struct and a set of closures, a layout function
 * derives the entries from these two, and _popup builds the wxMenu and runs it. The same entries
 * can be flattened into plain rows without the toolkit. Closures hold the tab by reference, so the
 * tab must outlive the entries.
 */
#include "tournoi/actions/menus/menus.h"

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>

#include "boucles_modales.h"
#include "mainframe/cadre/hote_onglet.h"
#include "texte_ui.h"
#include "tournoi/actions/menus/presse_papiers.h"
#include "fichier/tournoi.h"
#include "tournoi/actions/saisie/absences.h"
#include "tournoi/actions/onglet_actions.h"

namespace qovi::forms {

namespace {

// An action left empty by its caller does nothing.
std::function<void()> ou_rien(std::function<void()> f) {
  // The result can be called without a test, which the menu handler relies on: calling an empty
  // std::function throws.
  return f ? std::move(f) : [] {};
}

// Recurses with a growing prefix: "Annuler le bye [0]" inside "Absence" becomes "Absence/Annuler
// le bye [0]". Rows are appended to the caller's vector, so a sub-menu's own row comes before its
// items.
void ajouter_lignes(const EntreesMenu& entrees, const std::string& prefixe, std::vector<LigneMenu>& lignes) {
  for (const EntreeMenu& e : entrees) switch (e.sorte) {
      case EntreeMenu::Sorte::separateur:
        lignes.push_back({prefixe + "—", "", false});
        break;
      case EntreeMenu::Sorte::sous_menu:
        lignes.push_back({prefixe + e.libelle, "", sous_menu_actif(e)});
        ajouter_lignes(e.entrees, prefixe + e.libelle + "/", lignes);
        break;
      case EntreeMenu::Sorte::commande:
        lignes.push_back({prefixe + e.libelle, e.id, e.actif});
        break;
    }
}

}  // namespace

// A default-built entry is a separator because that is the initial value of sorte; changing that
// default would change this function.
EntreeMenu separateur() { return {}; }

// Leaves actif false on purpose of no reader: whether a sub-menu is enabled is worked out from its
// items by sous_menu_actif.
EntreeMenu sous_menu(std::string libelle, EntreesMenu entrees) {
  EntreeMenu e;
  e.sorte = EntreeMenu::Sorte::sous_menu;
  e.libelle = std::move(libelle);
  e.entrees = std::move(entrees);
  return e;
}

EntreeMenu commande(std::string libelle, std::string id, std::function<void()> action, bool actif) {
  EntreeMenu e;
  e.sorte = EntreeMenu::Sorte::commande;
  e.libelle = std::move(libelle);
  e.id = std::move(id);
  e.action = ou_rien(std::move(action));
  e.actif = actif;
  return e;
}

bool sous_menu_actif(const EntreeMenu& sous) {
  // An empty sub-menu counts as disabled, since any_of is false on an empty range.
  return std::any_of(sous.entrees.begin(), sous.entrees.end(),
                     [](const EntreeMenu& e) { return e.sorte == EntreeMenu::Sorte::commande && e.actif; });
}

std::vector<LigneMenu> table_menu(const EntreesMenu& entrees) {
  std::vector<LigneMenu> lignes;
  ajouter_lignes(entrees, "", lignes);
  return lignes;
}

std::unique_ptr<wxMenu> _menu(const EntreesMenu& entrees) {
  auto menu = std::make_unique<wxMenu>();
  for (const EntreeMenu& e : entrees) switch (e.sorte) {
      case EntreeMenu::Sorte::separateur:
        menu->AppendSeparator();
        break;
      case EntreeMenu::Sorte::sous_menu: {
        // The parent menu takes ownership of the sub-menu, hence the release: keeping it in the
        // unique_ptr would delete it twice.
        wxMenuItem* item = menu->AppendSubMenu(_menu(e.entrees).release(), common3::ui::wx(e.libelle));
        item->Enable(sous_menu_actif(e));
        break;
      }
      case EntreeMenu::Sorte::commande: {
        // The toolkit picks the id, and the handler below is bound to that id so that it answers
        // this item alone.
        wxMenuItem* item = menu->Append(wxID_ANY, common3::ui::wx(e.libelle));
        item->Enable(e.actif);
        // The action is copied, so the menu does not depend on the entry list staying alive.
        menu->Bind(
            wxEVT_MENU, [action = e.action](wxCommandEvent&) { action(); }, item->GetId());
        break;
      }
    }
  return menu;
}

void _popup(wxWindow* panneau, const EntreesMenu& entrees) {
  // Owned by this call: the menu and the handlers bound on it are destroyed when the function
  // returns.
  std::unique_ptr<wxMenu> menu = _menu(entrees);
  // The toolkit runs its own loop while the menu is open, unseen by the dialog hook.
  common3::ui::BoucleModale ouverte;
  panneau->PopupMenu(menu.get());
}

EntreeMenu _vers_tournoi(const std::string& libelle, const Transfert& transferer, bool sel,
                         const std::vector<AutreTournoi>& autres, bool copie) {
  EntreesMenu entrees;
  // The target tab and the callback are copied into each item. With an empty callback the items
  // still follow sel but do nothing when chosen.
  for (const auto& [onglet, titre] : autres)
    entrees.push_back(commande(
        titre, copie ? "copier" : "transferer",
        [transferer, cible = onglet, copie] {
          if (transferer) transferer(cible, copie);
        },
        sel));
  // The placeholder is a disabled command, so the sub-menu holding it is greyed as well.
  if (entrees.empty()) entrees.push_back(commande("(aucun autre tournoi ouvert)", "aucun", {}, false));
  return sous_menu(libelle, std::move(entrees));
}

EntreesMenu menu_joueurs(const EtatMenuJoueurs& e, const OperationsMenus& op) {
  const bool sel = e.selectionne;
  // Commands on one round need a selection and a round on screen; on the Joueurs page they are
  // greyed whatever is selected.
  const bool ronde = sel && e.vue_ronde;
  // The number passed is a result code, not the key shown in brackets: the one-point bye shows [4]
  // but passes 6, the half-point bye shows [6] but passes 2, and 0 cancels.
  auto joker = [&op](int res) -> std::function<void()> {
    return [j = op.joker, res] {
      if (j) j(res);
    };
  };
  auto apparier = [&op](std::string couleur) -> std::function<void()> {
    return [a = op.apparier_manuel, couleur] {
      if (a) a(couleur);
    };
  };
  // The general forfeit and the final return do not concern one round, so a selection is enough
  // and they also work from the Joueurs page.
  EntreesMenu absence = {commande("Forfait Rde en cours", "forfait_ronde", op.forfait_ronde, ronde),
                         commande("Forfait Général [F]", "forfait_general", op.forfait_general, sel),
                         separateur(),
                         commande("Bye 1 point (joker) [4]", "bye1", joker(6), ronde),
                         commande("Bye ½ point (joker) [6]", "bye_demi", joker(2), ronde),
                         commande("Annuler le bye [0]", "annuler_bye", joker(0), ronde),
                         separateur(),
                         commande("Retour Rde en cours", "retour_ronde", op.retour_ronde, ronde),
                         commande("Retour Définitif [R]", "retour_definitif", op.retour_definitif, sel)};
  // The id "copier" names both the clipboard command and the items under "Copier vers"; in the
  // flattened rows the prefix of the label tells them apart.
  return {commande("Copier [Ctrl+C]", "copier", op.copier, sel),
          commande("Coller [Ctrl+V]", "coller", op.coller, true),
          commande("Annuler [Ctrl+Z]", "annuler", op.annuler, e.peut_annuler),
          separateur(),
          commande("Créer un Joueur [F5]", "creer", op.creer, true),
          commande("Modifier [M]", "modifier", op.modifier, sel),
          commande("Supprimer [Suppr]", "supprimer", op.supprimer, sel),
          separateur(),
          commande("Apparier Blancs [B]", "apparier_B", apparier("B"), ronde),
          commande("Apparier Noirs [N]", "apparier_N", apparier("N"), ronde),
          commande("Apparier Exempt [X]", "apparier_X", apparier("X"), ronde),
          separateur(),
          sous_menu("Absence", std::move(absence)),
          _vers_tournoi("Transférer vers", op.transferer, sel, e.autres),
          _vers_tournoi("Copier vers", op.transferer, sel, e.autres, true)};
}

EntreesMenu menu_indispo(const EtatMenuIndispo& e, const OperationsMenus& op) {
  auto joker = [&op](int res) -> std::function<void()> {
    return [j = op.joker, res] {
      if (j) j(res);
    };
  };
  // Unlike in the players lists, the round commands ask for a selection alone, and cancelling a
  // bye asks that the first selected player has one.
  EntreesMenu absence = {commande("Forfait Général", "forfait_general", op.forfait_general, e.sel),
                         separateur(),
                         commande("Bye 1 point (joker) [4]", "bye1", joker(6), e.sel),
                         commande("Bye ½ point (joker) [6]", "bye_demi", joker(2), e.sel),
                         commande("Annuler le bye [0]", "annuler_bye", joker(0), e.bye),
                         separateur(),
                         commande("Retour Rde en cours [R]", "retour_ronde", op.retour_ronde, e.sel),
                         commande("Retour Définitif", "retour_definitif", op.retour_definitif, e.sel)};
  return {commande("Annuler [Ctrl+Z]", "annuler", op.annuler, e.peut_annuler),
          separateur(),
          commande("Créer un Joueur [F5]", "creer", op.creer, true),
          commande("Modifier [M]", "modifier", op.modifier, e.sel),
          commande("Supprimer [Suppr]", "supprimer", op.supprimer, e.sel),
          separateur(),
          sous_menu("Absence", std::move(absence)),
          _vers_tournoi("Transférer vers", op.transferer, e.sel, e.autres),
          _vers_tournoi("Copier vers", op.transferer, e.sel, e.autres, true)};
}

std::vector<AutreTournoi> autres_tournois(OngletActions& o) {
  std::vector<AutreTournoi> autres;
  // Tabs are compared by window pointer, so two tournaments with the same title both stay
  // distinct.
  for (const auto& [page, titre] : o.frame().tournois_ouverts().first)
    if (page != o.fenetre()) autres.emplace_back(page, titre);
  return autres;
}

void supprimer(OngletActions& o, const ActionsExternes& ext, std::optional<std::vector<int>> refs) {
  if (ext.supprimer)
    ext.supprimer(std::move(refs));
  else
    o.frame().not_available();
}

void apparier_manuel(OngletActions& o, const ActionsExternes& ext, const std::string& couleur) {
  if (ext.apparier_manuel)
    ext.apparier_manuel(couleur);
  else
    o.frame().not_available();
}

void modifier(OngletActions& o, std::optional<int> ref) {
  // A missing Ref, 0 and EXEMPT_REF open no card, so callers can pass on what a lookup gave
  // without testing it.
  if (ref && *ref != 0 && *ref != db::EXEMPT_REF) o.frame().modifier(*o.fenetre(), *ref);
}

void commande_principale(OngletActions& o, const std::string& nom) { o.frame().on_menu(nom); }

namespace {

// The Refs come from a function called when the item is chosen: the players list reads its
// selection at that time, while zone 1 returns the list it stored at the right click. The external
// operations are copied, so the caller's struct need not live on.
Transfert transfert(OngletActions& o, const ActionsExternes& ext, std::function<std::vector<int>()> refs) {
  return [&o, ext, refs = std::move(refs)](wxWindow* cible, bool copie) {
    if (ext.transferer)
      ext.transferer(refs(), cible, copie);
    else
      o.frame().not_available();
  };
}

}  // namespace

EntreesMenu entrees_joueurs(OngletActions& o, const ActionsExternes& ext) {
  // This state decides what is enabled when the menu opens; the actions below look up the
  // selection again when they run.
  const EtatMenuJoueurs etat{.selectionne = ref_joueur(o).has_value(),
                             .vue_ronde = !inscrits(o) && o.t().ronde_active() > 0,
                             .peut_annuler = o.t().peut_annuler(),
                             .autres = autres_tournois(o)};
  OperationsMenus op{
      .copier = [&o] { copier_joueurs(o, o.lj()); },
      .coller = [&o] { _coller_presse_papiers(o, {}); },
      .annuler = [&o] { commande_principale(o, "MenuTournoiAnnuler"); },
      .creer = [&o] { commande_principale(o, "MenuTournamentCreateJoueur"); },
      .modifier = [&o] { modifier(o, ref_joueur(o)); },
      .supprimer = [&o, ext] { supprimer(o, ext, std::nullopt); },
      .apparier_manuel = [&o, ext](const std::string& couleur) { apparier_manuel(o, ext, couleur); },
      .forfait_ronde = [&o] { forfait_ronde(o); },
      .forfait_general = [&o] { forfait_general(o); },
      .retour_ronde = [&o] { retour_ronde(o); },
      .retour_definitif = [&o] { retour_definitif(o); },
      .joker = [&o](int res) { joker(o, res); },
      .transferer = transfert(o, ext, [&o] { return refs_joueurs(o); })};
  return menu_joueurs(etat, op);
}

EntreesMenu entrees_indispo(OngletActions& o, const ActionsExternes& ext) {
  // The selection is taken once here and stored in the closures, so the actions apply to the
  // players selected at the right click even if the list is refilled before they run. The card and
  // the byes act on the first player, the other player commands on the whole selection.
  const std::optional<int> r = ref_indispo(o);
  const std::vector<int> refs = refs_indispo(o);
  bool bye = false;
  // With no selection, or a Ref the tournament does not know, j is null and bye stays false.
  if (const db::Joueur* j = r ? o.t().joueur(*r) : nullptr) {
    const auto ronde = static_cast<std::size_t>(o.t().ronde_active());
    // parties is indexed by round number, so round 3 needs at least four entries; with fewer the
    // player counts as having no bye. The size test must come first.
    bye = ronde < j->parties.size() && (j->parties[ronde].res == 2 || j->parties[ronde].res == 6);
  }
  const EtatMenuIndispo etat{
      .sel = r.has_value(), .bye = bye, .peut_annuler = o.t().peut_annuler(), .autres = autres_tournois(o)};
  OperationsMenus op;
  op.annuler = [&o] { commande_principale(o, "MenuTournoiAnnuler"); };
  op.creer = [&o] { commande_principale(o, "MenuTournamentCreateJoueur"); };
  op.modifier = [&o, r] { modifier(o, r); };
  op.supprimer = [&o, ext, refs] { supprimer(o, ext, refs); };
  op.forfait_general = [&o, refs] { forfait_general(o, refs); };
  op.retour_ronde = [&o, refs] { retour_ronde(o, refs); };
  op.retour_definitif = [&o, refs] { retour_definitif(o, refs); };
  op.joker = [&o, r](int res) { joker(o, res, r); };
  op.transferer = transfert(o, ext, [refs] { return refs; });
  return menu_indispo(etat, op);
}

void _ctx_joueurs(OngletActions& o, const ActionsExternes& ext) {
  _popup(o.fenetre(), entrees_joueurs(o, ext));
}

void _ctx_indispo(OngletActions& o, const ActionsExternes& ext) {
  _popup(o.fenetre(), entrees_indispo(o, ext));
}

}  // namespace qovi::forms
