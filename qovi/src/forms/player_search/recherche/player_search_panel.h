// The "Base FFE" page of the players pane: searches the federation's reference player base by name, FFE
// code or FIDE code, and registers, shows, copies or drags the players found.
#pragma once

#include <wx/dataobj.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aides/clipboard_keys.h"
#include "base/formulaires/controles.h"
#include "fichier/odbc/valeur.h"

class wxMenu;

namespace qovi::db {
class BaseFFE;
}
namespace qovi::app {
class FFEStatusStrip;
}

namespace qovi::forms {

class CommentaireBas;

namespace player_search {

// The drag-and-drop format of reference-base players ("qovi/joueur-ffe").
const wxDataFormat& FORMAT_JOUEUR();
// The players being dragged from a search list; none outside a drag.
const std::vector<db::Fiche>* joueur_glisse();
// The bytes of a drag: each `Ref` as text (empty when missing, null or zero), joined by one blank, UTF-8.
std::string donnees_glisse(const std::vector<db::Fiche>& joueurs);

// Runs the toolkit's drag of `donnees` from `source` until it ends; tests put their own in place.
using Glisser = std::function<void(wxWindow* source, wxDataObject& donnees)>;
Glisser& glisser();

// Shows the read-only card of one player, modally; tests put their own in place.
using MontrerFiche = std::function<void(wxWindow* parent, const db::Fiche& joueur)>;
MontrerFiche& montrer_fiche();

// The result list: its copy text (Ctrl+C) is the panel's copy text.
class ListeJoueurs : public wxListCtrl, public common3::ui::clipboard_keys::SourceCopie {
 public:
  using wxListCtrl::wxListCtrl;
  std::string texte_copie() override { return copie ? copie() : std::string(); }
  std::function<std::string()> copie;
};

}  // namespace player_search

class PlayerSearchPanel : public wxPanel, public ControlesMixin {
 public:
  using Joueurs = std::vector<db::Fiche>;
  // Registers players into the tournament of `page`, the active one when null.
  using Inscrire = std::function<void(const Joueurs& joueurs, wxWindow* page)>;
  using Tournois = std::pair<std::vector<std::pair<wxWindow*, std::string>>, wxWindow*>;
  using ListeTournois = std::function<Tournois()>;

  struct Colonne {
    const char* titre;
    int largeur;
  };
  static constexpr std::array<Colonne, 8> COLONNES = {
      {{"", 0}, {"L", 24}, {"", 32}, {"Code", 56}, {"Nom", 100}, {"Prénom", 70}, {"Elo", 44}, {"Club", 150}}};
  static constexpr int C_ELO = 6;
  static inline const std::map<std::string, std::string, std::less<>> CHAMPS_ELO = {
      {"Elo", "Elo"}, {"Rapide", "Rapide"}, {"Blitz", "Blitz"}};
  static constexpr int LIMITE = 300;
  static constexpr int DELAI_MS = 300;

  PlayerSearchPanel(wxWindow* parent, Inscrire on_inscrire, std::function<void(const std::string&)> on_base,
                    ListeTournois tournois = {});
  ~PlayerSearchPanel() override;

  // Layout, base and filters.
  void _on_size(wxSizeEvent* evt);
  void _on_text(wxCommandEvent& evt);
  void _on_filtre_key(wxKeyEvent& evt);
  void database_update(const std::shared_ptr<db::BaseFFE>& base, bool net);
  void focus();
  void effacer();

  // The search and its list.
  void chercher();
  std::string _rating(const db::Fiche& j) const;
  void set_classement(const std::optional<std::string>& classe);
  int _flag(const std::string& code);

  // What is done with the players found.
  std::optional<db::Fiche> selection() const;
  std::vector<long> lignes_selectionnees() const;
  Joueurs selections() const;
  void _selectionner_seul(long i);
  void ecrire();
  void editer();
  void copier();
  void _on_double_clic(wxMouseEvent& evt);
  void _on_key(wxKeyEvent& evt);
  void _on_context(wxContextMenuEvent& evt);
  // The context menu of the moment, its actions bound on it.
  std::unique_ptr<wxMenu> menu_contextuel();
  void _glisser(wxListEvent& evt);
  // The drag from row `i`, its data handed to `glisser()`; nothing for a row without a player.
  void glisser_depuis(long i);

  Inscrire on_inscrire;
  ListeTournois tournois;
  Joueurs resultats;
  std::string classement = "Elo";
  bool net = false;
  app::FFEStatusStrip* status;
  std::unique_ptr<CommentaireBas> aide;
  player_search::ListeJoueurs* liste;
  wxImageList flags;
  std::map<std::string, int, std::less<>> flag_index;
  wxTimer timer;
  bool _double_clic = false;
  std::optional<bool> _aide_branchee;

 private:
  wxTextCtrl* filtre_nom() const;
  wxTextCtrl* filtre_prenom() const;
  void vider_liste();
  void _on_activation(wxListEvent& evt);
};

}  // namespace qovi::forms
