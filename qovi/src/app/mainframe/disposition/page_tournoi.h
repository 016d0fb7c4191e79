// What the main window reads of a tournament page for its sizing, its Fenêtres menu and its zone layout.
// The tournament tab implements it beside its window class; the main window finds it with dynamic_cast,
// so an annex page or any other window simply offers none of it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fichier/tournoi.h"
#include "mainframe/commandes/fenetre.h"

namespace qovi::app::mainframe {

// Tables a tournament window is made tall enough to show.
inline constexpr int TABLES_FENETRE = 20;

class PageTournoi {
 public:
  virtual ~PageTournoi() = default;

  // The tournament file's name without extension, and its full path.
  virtual std::string nom_fichier() const = 0;
  virtual std::string path() const = 0;

  // Width to add (or remove, negative) so that the Rondes tab shows all its columns exactly; a vertical
  // scroll bar counts only past `nb_tables` tables. None until the layout is computed.
  virtual std::optional<int> ecart_largeur(std::optional<int> nb_tables = std::nullopt) = 0;
  // Height to add or remove so that the tables list shows `nb_tables` lines; none until laid out.
  virtual std::optional<int> ecart_hauteur(int nb_tables = TABLES_FENETRE) = 0;
  // Its zones take their widths.
  virtual void _ajuster_sash() = 0;
  // Lays zones 1 and 2 of the Rondes tab out again from the preference `zones_superposees`.
  virtual void disposer_zones() = 0;

  // What the opening, the closing and the relayout ask of the page; a page without a tournament of its
  // own (a test's) keeps the defaults.
  // The tournament it owns while it is open (`t`).
  virtual db::Tournoi* tournoi() { return nullptr; }
  // After the first layout in the window.
  virtual void finaliser_affichage() {}
  // The data check of a tournament just opened ("ouverture").
  virtual void controler_coherence(const std::string& /*motif*/) {}
  // Puts the round-navigation bar back at the right end of the tab row once the new sizes hold.
  virtual void _placer_barre() {}
  // Stops watching the file and closes the tournament.
  virtual void fermer() {}
  // One of the page's methods that the commands call; false when the page does not offer it (yet).
  virtual bool executer(MethodePage /*methode*/) { return false; }
  // After a registration: the player's row of the shown players list selected, focused and scrolled into
  // view; nothing when the list does not show him.
  virtual void selectionner_joueur(int /*ref*/) {}
  // Several players selected at once (a paste); the card does not follow this selection.
  virtual void selectionner_joueurs(const std::vector<int>& /*refs*/) {}
  // The tool bar's name search: the first player whose name begins with `texte` selected, with his card,
  // else the board he plays on; that list takes the keyboard when `focus`.
  virtual void pointer_nom(const std::string& /*texte*/, bool /*focus*/) {}
  // The selected row of the players list shown; the White player of the selected table.
  virtual std::optional<int> ref_joueur() { return std::nullopt; }
  virtual std::optional<int> ref_blanc() { return std::nullopt; }
  // The player the card should show for the page's selection; none without one.
  virtual std::optional<int> joueur_selectionne() { return std::nullopt; }
  // Round `n` shown and made current (0: the players page), as the tab's round chooser would.
  virtual void aller_ronde(int /*n*/) {}
  // Before a write the page does not make itself (a registration): a change from another program read
  // first; false when the file cannot be read, which the page has told.
  virtual bool relire_avant_ecriture() { return true; }

  // What the right-hand pane shows of the page: the context of the zone that last had the focus, that
  // context's enabled player actions and their target, whether the focus is in the page's lists, the
  // selected table, and for a cup whether that table is a tied match (none: no cup).
  virtual std::optional<std::string> contexte_volet() { return std::nullopt; }
  virtual std::map<std::string, bool> actions_volet(const std::optional<std::string>& /*contexte*/) {
    return {};
  }
  virtual std::pair<std::string, std::optional<std::string>> cible_volet(
      const std::optional<std::string>& /*contexte*/) {
    return {"", std::nullopt};
  }
  virtual bool volet_actif() { return false; }
  virtual std::optional<db::Appariement> appariement_selectionne() { return std::nullopt; }
  virtual std::optional<bool> departage_possible() { return std::nullopt; }
  // The focus went to `fenetre`: true when the page's zone or its active state changed.
  virtual bool focus_zone(wxWindow* /*fenetre*/) { return false; }
  // The pane's buttons: a player action on the zone's selection, a result for the selected table.
  virtual void action_volet(const std::string& /*cle*/) {}
  virtual void set_resultat(int /*code*/) {}
  // The player of a table the card shows: the side of the last click, White for the bye.
  virtual std::optional<int> joueur_table(const db::Appariement& /*a*/) { return std::nullopt; }
  // True while the page sets its selection itself: the card does not follow then.
  virtual bool en_reselection() const { return false; }
};

}  // namespace qovi::app::mainframe
