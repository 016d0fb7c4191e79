// The dialog in which the arbiter creates a tournament, duplicates one or edits the settings of an open
// one. It is built on the generated form "TournamentCreate", which it completes and rearranges: one type
// list, a tie-break page, bye points, table numbering, a plain rounds field, homologation buttons and the
// tournament password, and a round schedule page.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/base.h"

class wxBitmapButton;
class wxButton;
class wxChoice;
class wxDatePickerCtrl;
class wxKeyEvent;
class wxScrolledWindow;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace common3::ui {
class ChampMotDePasse;
class MarqueOnglets;
}  // namespace common3::ui

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class LignesDepartages;

namespace tournament_create {

class Calendrier;

using Info = std::map<std::string, std::string>;
// A calendar date: year, month 1 to 12, day.
struct Date {
  int annee = 0;
  int mois = 0;
  int jour = 0;
  auto operator<=>(const Date&) const = default;
};

// What `valeurs` gives: the INFO variables, and the settings the INFO table cannot hold.
struct Valeurs {
  Info info;
  double points_exempt = 1.0;
  std::string table_format;
  int table_depart = 1;
  std::vector<std::string> departages;  // five, "" for none
  std::string acceleration;             // the pairing method, or the cup's legs "Simple" / "AR"
  std::optional<nlohmann::ordered_json> acceleration_def;
  std::optional<std::string> coupe;  // "Simple" or "AR" for a cup
};

// Information applied to the dialog from another tournament file or the federation site: INFO
// variables, and the side settings when the source has them.
struct InfoAppliquee {
  Info info;
  std::optional<double> points_exempt{};
  std::optional<std::pair<std::string, int>> tables{};  // format, first table
  std::optional<std::vector<std::string>> departages{};
};

// One row of the round schedule page, in its fixed order.
struct LigneHoraire {
  wxStaticText* libelle = nullptr;
  wxTextCtrl* date = nullptr;
  wxBitmapButton* calendrier = nullptr;
  wxTextCtrl* heure = nullptr;
  wxStaticText* jour = nullptr;
};

class TournamentCreateDialog : public DadeDialog {
 public:
  // `tournoi`: the open tournament edited; `modele`: the open tournament a new one is made from. Neither:
  // a new tournament. Both must outlive the dialog.
  explicit TournamentCreateDialog(wxWindow* parent, db::Tournoi* tournoi = nullptr,
                                  db::Tournoi* modele = nullptr);
  ~TournamentCreateDialog() override;

  db::Tournoi* tournoi = nullptr;
  db::Tournoi* modele_source = nullptr;
  // Reads the edited tournament again after a save refused because another program wrote it; gives the
  // model to edit from then on. The window that opens the dialog may read it through its tab.
  std::function<db::Tournoi*()> relire;
  // Text field name -> INFO variable, in the order the dialog's windows are walked.
  std::vector<std::pair<std::string, std::string>> textes;
  std::unique_ptr<common3::ui::MarqueOnglets> onglets;
  // Spins whose stored value they could not show as it is (not a whole number in their range): name ->
  // the value shown after construction. The save leaves their variable alone unless it changed.
  std::map<std::string, int> spins_ignores;

  // Type list and the arbiter's system.
  std::optional<nlohmann::ordered_json> acc_perso;
  wxButton* bouton_systeme = nullptr;
  // The type code (genre, pairing) of each entry of the type list, in list order.
  std::vector<std::pair<std::string, std::string>> codes_types;
  // The selected entry's type code; none when nothing is selected.
  std::optional<std::pair<std::string, std::string>> type_choisi() const;
  void _init_type(const Info& info);
  void _choisir_type(const Info& info);
  void _maj_systeme(bool ouvrir = false);
  void _systeme();

  // Tie-break page.
  LignesDepartages* lignes_dep = nullptr;
  void _init_departages(const db::Tournoi* source, const Info& info);
  void _choisir_departages(const std::vector<std::string>& deps);
  std::vector<std::string> departages() const;

  // Bye points.
  wxStaticText* lb_exempt = nullptr;
  wxChoice* points_exempt = nullptr;
  void _init_exempt(const db::Tournoi* source);
  void _choisir_exempt(double points);

  // Table numbering.
  wxStaticText* lb_tables = nullptr;
  wxTextCtrl* format_table = nullptr;
  wxStaticText* lb_depart = nullptr;
  wxSpinCtrl* depart_table = nullptr;
  wxStaticText* apercu_table = nullptr;
  void _init_numerotation(const db::Tournoi* source);
  void _maj_apercu_table();

  // Rounds field.
  wxTextCtrl* rondes = nullptr;
  void _init_rondes(const Info& info);

  // Homologation buttons and password.
  wxStaticText* lb_mdp = nullptr;
  common3::ui::ChampMotDePasse* mdp_ffe = nullptr;
  std::string mdp_initial;
  wxStaticText* note_mdp = nullptr;
  wxButton* bt_import = nullptr;
  wxButton* bt_copie = nullptr;
  void _boutons_homologation();

  // General page layout.
  wxStaticText* format_fichier = nullptr;
  void _format_en_bas(const Info& info);
  void _disposer_generalites();

  // Applying another tournament's values, the federation import, the copy, page hiding.
  void _appliquer(const InfoAppliquee& info);
  void _importer_ffe();
  void _copier();
  void _masquer_onglets();

  // Round schedule page, entry, check, proposed dates, round display and date pickers.
  wxScrolledWindow* liste_rondes = nullptr;
  std::map<int, LigneHoraire> horaires;
  std::map<int, wxBitmapButton*> poubelles;
  wxButton* bouton_verifier = nullptr;
  bool _recopie = false;
  Calendrier* _calendrier = nullptr;
  std::map<std::string, wxDatePickerCtrl*> pickers;
  void _preparer_horaires();
  static std::optional<Date> _lire_date(const std::string& texte);
  void _horaires_depuis_textes();
  void _maj_jour(int r);
  void _effacer_horaire(int r);
  void _horaire_change(int r, bool date_changee = false);
  // The schedule's faults, as the check shows them; empty when all is well.
  std::vector<std::string> verifier_horaires();
  void _afficher_verification();
  std::pair<std::optional<Date>, std::optional<Date>> _intervalle();
  Date _date_proposee(int r);
  void _ouvrir_calendrier(int r);
  void _afficher_rondes();
  void _dates_avec_calendrier();
  void _date_changee(const std::string& name);

  // Values, checks and saving.
  Valeurs valeurs();
  std::vector<wxWindow*> champs_obligatoires() override;
  void _calculer_total();
  // Asks before the byes already given (`lignes`) change to `points`: false when the arbiter refused, and
  // nothing is written. The save writes only if the file under its lock holds the byes he approved.
  bool _enregistrer_exempt(const std::vector<std::string>& lignes, double points);
  std::vector<std::string> exempts_acceptes_;
  // The settings the arbiter changed, all or nothing, on the file as it is then.
  void _enregistrer(const Valeurs& v);
  // The save wrote a setting the side files hold (bye points, boards, tie-breaks, type).
  bool annexes_enregistrees() const { return annexes_enregistrees_; }
  // Each setting by name (an INFO variable, or a setting of the side files), as the file holds it now, as
  // the dialog holds it; and both as they were when the dialog read the file.
  static std::map<std::string, std::string> _reglages_fichier(const db::Tournoi& t);
  std::map<std::string, std::string> _reglages_dialogue(const Valeurs& v) const;
  std::map<std::string, std::string> fichier_lu_, dialogue_lu_;
  void _noter_lecture();
  std::set<std::string> _changes(const std::map<std::string, std::string>& dialogue) const;
  void _prendre_du_fichier(const std::set<std::string>& noms);
  void _rafraichir();
  bool _garder_les_siens(const std::vector<std::string>& noms, const Valeurs& v);
  std::string mot_de_passe() const;
  void on_save(wxCommandEvent& evt);

  // Keys, and the question before a filled new tournament is dropped.
  void _on_key(wxKeyEvent& evt);
  bool _abandon_accepte();
  static std::vector<wxWindow*> _descendants(wxWindow* win);

 private:
  bool annexes_enregistrees_ = false;
  std::vector<std::string> saisie_initiale_;
  std::vector<std::string> _saisie();
  void _remplir_spins(const Info& info);
  void _remplir_textes(const Info& info);
  void _lier_boutons();
  void _ajuster_taille();
  void _placer();
  wxRect place_;  // where `_placer` put it
  void _ordre_tabulation();
};

}  // namespace tournament_create
}  // namespace qovi::forms
