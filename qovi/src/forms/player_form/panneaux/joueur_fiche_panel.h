// The "Joueur" page of the players pane: the card of the registered player selected in a tournament's
// lists. It follows the selection, writes the fields the arbiter changed only when he saves (refused when
// another program changed one of them meanwhile), offers to save before it leaves a modified card, and
// lists the player's rounds with their forfeit and joker actions, written as the tab writes them.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/formulaires/controles.h"
#include "fichier/odbc/valeur.h"
#include "player_search/volet/players_pane.h"
#include "saisie/saisies.h"

class wxContextMenuEvent;
class wxKeyEvent;
class wxListCtrl;
class wxMenu;
class wxStaticText;

namespace common3::ui {
class MarqueOnglets;
}
namespace qovi::app::mainframe {
class PageTournoi;
}
namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class CommentaireBas;
class FicheJoueur;

// The tournament `t` as `fenetre` may use it: none when `fenetre` lies in the main window and no open page
// of it holds `t` any more (its tab closed or reloaded); outside a main window, `t` as it is.
db::Tournoi* tournoi_ouvert(wxWindow* fenetre, db::Tournoi* t);
// The main window's page that holds `t`; none outside a main window.
app::mainframe::PageTournoi* page_de(wxWindow* fenetre, const db::Tournoi* t);
// The card's entries: a journal that cannot be written is told over the card, the entry stands.
db::saisies::Origine origine_carte(wxWindow* carte);

class JoueurFichePanel : public wxPanel, public ControlesMixin, public players_pane::Carte {
 public:
  using Changement = std::function<void(db::Tournoi& tournoi)>;

  // Columns of the rounds list: title and width.
  struct Colonne {
    const char* titre;
    int largeur;
  };
  static constexpr Colonne COLONNES_RONDES[] = {{"Rd", 30}, {"Cl", 30}, {"Adversaire", 160}, {"Res", 45}};
  // Keys of the rounds list and the joker codes they give.
  static constexpr int TOUCHE_FORFAIT = 'F', TOUCHE_RAPPEL = 'R';
  static constexpr int TOUCHE_JOKER_1 = '4', TOUCHE_JOKER_DEMI = '6', TOUCHE_SANS_JOKER = '0';
  static constexpr int JOKER_1 = 6, JOKER_DEMI = 2, SANS_JOKER = 0;

  // `on_change` gets the tournament after each save and each round action.
  JoueurFichePanel(wxWindow* parent, Changement on_change);
  ~JoueurFichePanel() override;

  void afficher(db::Tournoi* tournoi, std::optional<int> ref_joueur) override;
  void vider(bool demander = true);
  void rafraichir(db::Tournoi* tournoi) override;
  void oublier(const db::Tournoi* tournoi) override;
  bool enregistrer();
  bool modifiee() const;
  void maj_indicateur();
  void focus() override;

  // The shown tournament, none when the card is empty or its tournament is no longer open.
  db::Tournoi* _tournoi() const;
  void _activer(bool actif);
  void _charger();
  // The card as read, none when an entry makes it unreadable.
  std::optional<db::Fiche> _lire() const;
  std::optional<std::string> _doublon(const std::string& champ, const std::string& valeur) const;
  void _proposer_enregistrement();
  // The fields of `lu` that differ from the card as loaded.
  db::Fiche _champs_changes(const db::Fiche& lu) const;
  // The player shown again from `t` (the tab's model read again), the typed values dropped.
  void afficher_a_nouveau(db::Tournoi* t, int moi);

  // The rounds list and its actions.
  void _init_tab_tournoi();
  void _fill_rondes();
  void _rondes_key(wxKeyEvent& evt);
  // Index of the selected row, -1 when none.
  int _ligne_choisie() const;
  // The menu of the selected round, its actions deferred until it has closed; none without a selection.
  std::unique_ptr<wxMenu> _menu_rondes();
  void _rondes_menu(wxContextMenuEvent& evt);
  // Sets the absence status of round `n` (as the entry module names them) once the tab has checked that
  // the player's rounds are still what `vu` saw (none: what the model holds now); reports a failure, then
  // refreshes the list and the owner.
  void _action_rondes(int n, const std::string& statut, std::optional<std::string> vu = std::nullopt);
  void _forfait_ronde(bool forfait);
  void _aller_ronde(int n);

  Changement on_change;
  db::Tournoi* tournoi = nullptr;  // not owned: read through `_tournoi`
  std::optional<int> ref;
  std::optional<db::Fiche> _reference;  // the card as read at the last load or save
  db::Fiche _chargee;                   // the stored row the card was loaded from
  bool _sans_question = false;          // while a save has the tab read the file again
  bool _en_oubli = false;               // while the tab closes or reloads the shown tournament
  std::unique_ptr<FicheJoueur> fiche;
  std::unique_ptr<common3::ui::MarqueOnglets> onglets;
  wxStaticText* message_vide = nullptr;
  std::unique_ptr<CommentaireBas> aide;
  wxListCtrl* rondes = nullptr;
};

}  // namespace qovi::forms
