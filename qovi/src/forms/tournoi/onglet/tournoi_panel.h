// The tab of one open tournament: its pages (Infos, Tirage for a cup or a round robin, Joueurs, Rondes,
// Stats), the players list and the three zones of the round, the round-navigation bar, the status strip,
// and the two-second watch that reloads the tournament when another program wrote its file.
#pragma once

#include <wx/font.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/formulaires/controles.h"
#include "mainframe/disposition/page_tournoi.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/listes/filtres.h"
#include "tournoi/listes/tri.h"
#include "tournoi/listes/zones.h"
#include "tournoi/vues/page_infos.h"
#include "tournoi/vues/page_stats.h"

class wxBookCtrlEvent;
class wxChoice;
class wxListCtrl;
class wxNotebook;
class wxSplitterWindow;
class wxStaticText;
class wxStatusBar;

namespace common3::ui {
class MarqueOnglets;
}

namespace qovi::app {
class TournoiStatusStrip;
}

namespace qovi::app::mainframe {
class HoteOnglet;
}

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

namespace berger {
class PanneauTirage;
}
namespace rejeu {
class AvisManques;
}

class BarreProgression;
class ListeJoueurs;
class ListeIndispo;
class ListeTables;
class EnteteFiltre;
class OngletActions;
struct ActionsExternes;
struct SuiviSelection;

// A player's game of a round and its opponent's side, as a write from the tab aims at it.
std::string etat_partie(const db::Tournoi& t, int ronde, int ref);

class TournoiPanel : public wxPanel, public ControlesMixin, public app::mainframe::PageTournoi {
 public:
  // Cheap: the tab is built by `construire`, which may fail; its creator then destroys it.
  TournoiPanel(wxWindow* parent, std::unique_ptr<db::Tournoi> tournoi, app::mainframe::HoteOnglet& frame);
  ~TournoiPanel() override;
  void construire();

  // What the main window reads of a tournament page.
  std::string nom_fichier() const override;
  std::string path() const override;
  std::optional<int> ecart_largeur(std::optional<int> nb_tables = std::nullopt) override;
  std::optional<int> ecart_hauteur(int nb_tables = app::mainframe::TABLES_FENETRE) override;
  void _ajuster_sash() override;
  void disposer_zones() override;
  db::Tournoi* tournoi() override { return t.get(); }
  void finaliser_affichage() override;
  void controler_coherence(const std::string& motif) override;
  void _placer_barre() override;
  // The bar's simulation group shown as the retained simulation says; with `placer`, the status strip
  // and the bar's place brought in line.
  void maj_boutons_simulation(bool placer = true);
  void fermer() override;
  bool executer(app::mainframe::MethodePage methode) override;
  void selectionner_joueur(int ref) override;
  void selectionner_joueurs(const std::vector<int>& refs) override;
  void pointer_nom(const std::string& texte, bool focus) override;
  std::optional<int> joueur_selectionne() override;
  std::optional<int> ref_joueur() override;
  std::optional<int> ref_blanc() override;
  std::optional<std::string> contexte_volet() override;
  std::map<std::string, bool> actions_volet(const std::optional<std::string>& contexte) override;
  std::pair<std::string, std::optional<std::string>> cible_volet(
      const std::optional<std::string>& contexte) override;
  bool volet_actif() override { return zone_active; }
  std::optional<db::Appariement> appariement_selectionne() override;
  std::optional<bool> departage_possible() override;
  bool focus_zone(wxWindow* fenetre) override;
  void action_volet(const std::string& cle) override;
  void set_resultat(int code) override;
  std::optional<int> joueur_table(const db::Appariement& a) override;
  bool en_reselection() const override { return reselection; }

  // Pages.
  int _index_page(std::string_view nom) const;
  std::string page() const;
  void montrer_page(std::string_view nom);
  void _maj_onglet_tirage();
  bool inscrits() const;
  wxListCtrl* lj() const;
  const std::vector<int>& rows_j() const;
  void focus_liste_joueurs();

  // Lists and rounds. With `repondre`, after a long step of this thread: the window answers between the
  // parts of the refill (`laisser_repondre`).
  void rafraichir(bool repondre = false);
  void changement_ronde(bool repondre = false);
  // After the settings dialog saved, `annexes` when a setting of the side files: the file read again,
  // the lists refilled only when what they show may have changed.
  void apres_reglages(bool annexes);
  void _maj_boutons_ronde();
  static void _reselect(wxListCtrl* lst, const std::vector<std::optional<int>>& refs,
                        std::optional<int> ref_sel);
  static void _garder_haut(wxListCtrl* lst, long haut);
  void aller_ronde(int n) override;
  bool relire_avant_ecriture() override {
    return ecriture_a_jour([](const db::Tournoi&) { return std::string(); });
  }

  // Zone bars.
  static wxStatusBar* _barre_zone(wxWindow* panel, const std::vector<int>& largeurs = {});
  void _placer_sr();
  void _maj_sr(int joues, int faits);

  // Zone layout.
  static int _largeur_liste(wxListCtrl* lst, std::optional<int> par_page = std::nullopt);
  void _decouper_zones();
  void _zones();

  // The tool bar's name search and filter as this tab applies them.
  Filtres filtres() const;
  // The White player of the selected table of zone 3, while the Rondes page shows a round.
  std::optional<int> blanc_selectionne() const;

  // The file watch and the reload.
  void _verifier_fichier();
  // Opens the file again; the old model stays when that fails. `restauration` tells a backup put back
  // ("<file> a été restauré depuis …"); empty, the file is another program's. Without `montrer`, the
  // caller brings the tab in line.
  void recharger(const std::string& restauration = {}, bool montrer = true);
  // Before any write from the tab: when another program changed the file, it is read again first, and
  // false (nothing to write, the arbiter told) when what the write aims at is no longer what `cible` saw.
  bool ecriture_a_jour(const Cible& cible);
  bool ecriture_a_jour(const std::function<std::string(const db::Tournoi&)>& etat);

  std::unique_ptr<db::Tournoi> t;
  app::mainframe::HoteOnglet& frame;
  std::map<std::string, std::optional<int>> pending{{"B", std::nullopt}, {"N", std::nullopt}};
  Fictifs fictifs;
  bool reselection = false;
  bool zone_active = true;
  std::string zone = "tables";
  std::string cote_table = "B";

  wxNotebook* pages = nullptr;
  berger::PanneauTirage* tirage = nullptr;
  std::unique_ptr<common3::ui::MarqueOnglets> onglets;
  app::TournoiStatusStrip* status = nullptr;
  rejeu::AvisManques* manques = nullptr;
  wxListCtrl* li = nullptr;
  wxListCtrl* l_ins = nullptr;
  wxListCtrl* l_dispo = nullptr;
  wxListCtrl* lp = nullptr;
  wxStatusBar* sb_ins = nullptr;
  wxStatusBar* sb1 = nullptr;
  wxStatusBar* sb2 = nullptr;
  wxStatusBar* sb12 = nullptr;
  wxStatusBar* sb3 = nullptr;
  std::string sb1_prefixe;
  std::string sb12_prefixe;
  wxStaticText* sr_texte = nullptr;
  BarreProgression* sr_gauge = nullptr;
  wxWindow* barre = nullptr;
  wxStaticText* etiquette = nullptr;
  wxChoice* combo_ronde = nullptr;
  wxSplitterWindow* split_ext = nullptr;
  wxSplitterWindow* split_int = nullptr;
  wxWindow* pz1 = nullptr;
  wxWindow* pz2 = nullptr;
  wxWindow* pz3 = nullptr;
  wxWindow* pz12 = nullptr;
  wxTimer timer_fichier;
  int largeur_tables = 0;
  bool _sash_regle = false;
  wxImageList flags{24, 16};
  std::map<std::string, int> flag_index;
  std::map<bool, std::unique_ptr<ListeJoueurs>> listes_joueurs;
  std::unique_ptr<ListeIndispo> liste_indispo;
  std::unique_ptr<ListeTables> liste_tables;
  std::map<bool, std::unique_ptr<EnteteFiltre>> entetes_joueurs;
  std::unique_ptr<EnteteFiltre> entete_indispo;
  std::unique_ptr<EnteteFiltre> entete_tables;
  VueInfos infos;
  VueStats stats;
  wxFont bold;
  std::optional<std::array<int, 3>> _largeurs_zones;
  EtatCoupe etat_coupe;
  std::optional<ChoixCoupe> choix_coupe;
  // The last reload failure told in the status bar, so that it is told once.
  std::optional<std::string> echec_rechargement;

  class Actions;
  // What the round actions (results, check-in, byes, pairing, menus, keys) see of the tab.
  OngletActions& actions();
  // The actions of the players' menus that go through the main window.
  ActionsExternes actions_externes();
  // How a selection made on the tab reaches the main window (the card, a paste).
  SuiviSelection suivi_selection();

 private:
  class Rondes;
  std::unique_ptr<Rondes> rondes_;
  std::unique_ptr<Actions> actions_;
  void lier_evenements();
  // Another program's write read first; false when the file cannot be read (the arbiter is told).
  bool _relire_si_modifie(bool montrer);
  // What a refresh shows but the lists.
  void _rafraichir_sans_listes();
  // The keys, clicks and context menus of the round actions.
  void lier_actions();
  void construire_parcours();
  // The round selector and the navigation buttons follow the active round.
  void maj_parcours();
  void _icones_onglets();
  void _nommer_onglets();
  void _on_page(wxBookCtrlEvent& evt);
  void _colonnes();
  // The zone layout follows the lists' widths when they changed.
  void _suivre_largeurs();
  void _maj_coupe();
  void _ajuster_pts();
  // After the fills: the Pts columns fitted to their texts; true when one changed.
  bool _ajuster_pts_au_texte();
  void ouvrir_premiere_page();
  int drapeau(const std::string& federation);
  bool dialogue_modal_ouvert() const;
};

}  // namespace qovi::forms
