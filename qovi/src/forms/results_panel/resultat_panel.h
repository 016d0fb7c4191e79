// The results panel on the right of the main window: the result of the selected game, the table's
// swap, unpairing and cup tie-break, the player actions of the zone that last had the focus, and the
// clearing of the round's results. It never touches a tournament: every click goes to one of the
// callbacks given at construction, and everything shown comes from `contexte` and `afficher`.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/formulaires/controles.h"
#include "fichier/tournoi.h"
#include "mainframe/volet/volet_resultats.h"
#include "results_panel/resultats.h"

class wxStaticText;

namespace qovi::forms {

using app::mainframe::CibleVolet;

class ResultatPanel : public app::mainframe::VoletResultats, public ControlesMixin {
 public:
  using SurResultat = std::function<void(int code)>;
  using SurTable = std::function<void()>;
  using SurAction = std::function<void(const std::string& action)>;

  ResultatPanel(wxWindow* parent, SurResultat on_resultat, SurTable on_permuter, SurTable on_desapparier,
                SurTable on_effacer_ronde, SurAction on_action, SurTable on_departage);

  // Folds (false) or unfolds (true); none inverts. The state is kept in the preferences.
  void basculer(std::optional<bool> ouvert = std::nullopt);
  // The context shown ("tables", "dispo", "indispo", "joueurs"; anything else is "tables"), its enabled
  // actions and its target; `actif` false: the focus left the tournament, everything is greyed.
  void contexte(const std::optional<std::string>& ctx, const std::map<std::string, bool>& actifs = {},
                const CibleVolet& cible = {"", std::nullopt}, bool actif = true) override;
  // The tables context for the selected game (none: no selection). `departage` none: not a cup.
  void afficher(const std::optional<db::Appariement>& appariement, bool actif = true,
                std::optional<bool> departage = std::nullopt) override;
  // The result and table buttons' tooltips with the keypad keys currently assigned.
  void maj_infobulles() override;

  int _largeur_max();
  void _montrer(const std::string& ctx, bool ouvert);
  static void _cible(wxStaticText* lb, const std::string& texte, const std::optional<std::string>& infobulle,
                     bool actif);

  Cadres cadres;
  wxBoxSizer* bas = nullptr;
  Boutons boutons;
  Cibles cibles;
  // Read at each click, so that the creator may redirect the result buttons later.
  SurResultat on_resultat;
  std::string ctx = CONTEXTE_TABLES;
  int largeur = 0;
  bool ouvert = true;

 private:
  void lier(const std::string& nom, SurTable rappel);
  // The tie-break button is shown with its frame only, never on a hidden frame.
  void montrer_departage();

  bool departage_ = false;
};

}  // namespace qovi::forms
