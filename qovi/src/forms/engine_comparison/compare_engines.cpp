/*
 * Takes the user from a round to a choice of engines, then to the comparison and its result
 * window. The page overload only adapts the tab to a function giving the round, then hands over to
 * the other one. That one gets the round first, since the explanation, the minimum number of
 * engines and the comparison all depend on it. Cancelling the choice, or an `AppariementError`
 * from the engine list or the comparison, ends the command before the result window opens.
 */
#include "engine_comparison/compare_engines.h"

#include <wx/utils.h>

#include <nlohmann/json.hpp>

#include "appariement/configuration/constantes.h"
#include "appariement/configuration/liste_moteurs.h"
#include "appariement/ronde/comparaison.h"
#include "base/dialogues/boites.h"
#include "engine_comparison/choix_moteurs_dialog.h"
#include "engine_comparison/compare_engines_dialog.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "services/reglages/config.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/parcours/navigation.h"

namespace qovi::forms {

namespace {

// The round moves over the tab, as far as the round to pair needs them: it never asks.
class RondesOnglet : public OngletRondes {
 public:
  // Keeps only a reference, so the panel must outlive this adapter.
  explicit RondesOnglet(TournoiPanel& p) : p_(p) {}
  db::Tournoi& t() override { return *p_.t; }
  std::string page() const override { return p_.page(); }
  void montrer_page(std::string_view nom) override { p_.montrer_page(nom); }
  void changement_ronde() override { p_.changement_ronde(); }
  void rafraichir() override { p_.rafraichir(); }
  void differer_focus_joueurs() override {}
  // Answers yes to every question, so the search for the round goes on without a box.
  bool demander(const std::string&) override { return true; }
  void maj_navigation() override { p_.changement_ronde(); }
  void maj_etat() override { p_.frame.on_tournoi_change(p_); }

 private:
  TournoiPanel& p_;
};

// Returns nothing when the stored value isn't an array, which makes the dialog check every engine.
// Entries that aren't strings are skipped, so an array without strings gives an empty list and
// checks none.
std::optional<std::vector<std::string>> choix_precedent() {
  const auto v = app::config().get(CLE_COMPARAISON);
  if (!v.is_array()) return std::nullopt;
  std::vector<std::string> noms;
  for (const auto& n : v)
    if (n.is_string()) noms.push_back(n.get<std::string>());
  return noms;
}

// The checked names, remembered at once; none when the arbiter cancels.
std::optional<std::vector<std::string>> choisir(wxWindow* parent, int ronde, bool appariee,
                                                const std::vector<std::string>& noms) {
  // One engine is enough for a paired round, as the current pairings give it something to be
  // compared with; otherwise two are needed.
  ChoixMoteursDialog d(parent, TITRE_COMPARAISON, texte_choix(ronde, appariee), noms, choix_precedent(),
                       appariee ? 1 : 2);
  if (d.ShowModal() != wxID_OK) return std::nullopt;
  auto choisis = d.choisis();
  // Saved before the comparison runs, so the choice is remembered even if that fails. A cancelled
  // dialog leaves the earlier one in place.
  app::config().set(CLE_COMPARAISON, choisis);
  app::config().save();
  return choisis;
}

}  // namespace

std::string texte_choix(int ronde, bool appariee) {
  return "Ronde " + std::to_string(ronde) + " : chaque moteur coché calcule les appariements de la ronde" +
         (appariee ? " (comme si elle n'était pas appariée), comparés à ses appariements actuels" : "") +
         ".\n\nLe tournoi n'est pas modifié : aucun appariement n'est écrit.\n"
         "Seuls les fichiers de chaque moteur sont créés dans le dossier « out » du tournoi.";
}

void compare_engines(wxWindow* parent, TournoiPanel& page) {
  RondesOnglet rondes(page);
  // The lambda holds `rondes` by reference, which is valid because the call uses it before
  // returning.
  compare_engines(parent, *page.t, [&rondes] { return _ronde_a_apparier(rondes); });
}

void compare_engines(wxWindow* parent, db::Tournoi& t, const std::function<int()>& ronde_a_apparier) {
  const int ronde = ronde_a_apparier();
  std::vector<std::string> noms;
  try {
    for (const auto& m : appariement::moteurs()) noms.push_back(m.nom);
  } catch (const appariement::AppariementError& e) {
    return error(parent, e.what(), TITRE_COMPARAISON);
  }
  const bool appariee = !t.appariements(ronde).empty();
  const auto choisis = choisir(parent, ronde, appariee, noms);
  if (!choisis) return;
  appariement::Comparaison c;
  try {
    // Limited to the `try` block: the normal cursor is back before either the error box or the
    // result window appears.
    wxBusyCursor attente;
    c = appariement::comparer(t, ronde, *choisis);
  } catch (const appariement::AppariementError& e) {
    return error(parent, e.what(), TITRE_COMPARAISON);
  }
  CompareEnginesDialog d(parent, t, ronde, c.actuels, c.resultats, c.durees, c.tables);
  d.ShowModal();
}

}  // namespace qovi::forms
