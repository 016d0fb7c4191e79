// The "Nouveau" page of the players pane: a blank player card filled by hand and handed to the main
// window, which registers the player in the active tournament. Sex and birth date are mandatory here;
// the category always follows the birth date.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/formulaires/controles.h"
#include "fichier/odbc/valeur.h"
#include "player_search/recherche/player_search_panel.h"
#include "player_search/volet/players_pane.h"

class wxCommandEvent;
class wxKeyEvent;

namespace common3::ui {
class MarqueOnglets;
}

namespace qovi::forms {

class CommentaireBas;
class FicheJoueur;

class PlayerFormPanel : public wxPanel, public ControlesMixin, public players_pane::Saisie {
 public:
  // Given the card of the new player (28 columns, no Ref nor RefFFE): true when it was registered.
  using Inscrire = std::function<bool(const db::Fiche& fiche)>;

  // `tournois`: the open tournaments and the active page, whose tournament the duplicate checks search.
  PlayerFormPanel(wxWindow* parent, Inscrire on_save, PlayerSearchPanel::ListeTournois tournois = {});
  ~PlayerFormPanel() override;

  void focus() override;
  void set_club(const db::Fiche& club) override;

  // Full name of a player of the active tournament whose `champ` holds `valeur`; none when nobody does.
  std::optional<std::string> _doublon(const std::string& champ, const std::string& valeur) const;
  // The typed birth date, none unless it reads as dd/mm/yyyy.
  std::optional<db::Date> _ne_le() const;
  void _calculer_cat(wxCommandEvent& evt);
  void _entree(wxKeyEvent& evt);
  void _save();

  Inscrire on_save;
  PlayerSearchPanel::ListeTournois tournois;
  std::unique_ptr<common3::ui::MarqueOnglets> onglets;
  std::unique_ptr<FicheJoueur> fiche;
  std::unique_ptr<CommentaireBas> aide;
};

}  // namespace qovi::forms
