/*
 * Feeds the main window's side panel from the tab's state: focus moves set the zone, the page and
 * zone give a context string, and that string decides the enabled buttons, the text naming the
 * target and the action run. The zone lives in the tab behind o.zone(), while zone_active belongs
 * to the caller. action_volet works the context out again when it is called instead of taking it
 * as a parameter, so it acts on the page, round and zone of that moment.
 */
#include "tournoi/actions/menus/volet_contexte.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "fichier/stockage/schema.h"
#include "fichier/tournoi.h"
#include "tournoi/actions/saisie/absences.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/ecriture/selection.h"
#include "tournoi/actions/saisie/tables.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {

namespace {

// Walks up the parent chain, fenetre itself included; a null window gives false.
bool dans(wxWindow* fenetre, wxWindow* parent) {
  for (wxWindow* w = fenetre; w; w = w->GetParent())
    if (w == parent) return true;
  return false;
}

bool bye_ronde(const db::Tournoi& t, int ref) {
  const db::Joueur* j = t.joueur(ref);
  const auto r = static_cast<std::size_t>(t.ronde_active());
  // Player and round index are both checked before the read, so an unknown reference or a round
  // past the end of parties gives false.
  return j && r < j->parties.size() && (j->parties[r].res == 2 || j->parties[r].res == 6);
}

std::string champ(const db::Joueur& j, std::string_view nom) { return db::texte(db::champ(j.fiche, nom)); }

}  // namespace

bool focus_zone(OngletActions& o, bool& zone_active, wxWindow* fenetre) {
  // The focus may be a list's inner window (the generic list control of GTK) rather than the list.
  const std::vector<std::pair<wxWindow*, std::string>> zones = {
      {o.li(), "indispo"}, {o.l_dispo(), "dispo"}, {o.lp(), "tables"}};
  const auto z =
      std::find_if(zones.begin(), zones.end(), [&](const auto& zone) { return dans(fenetre, zone.first); });
  // Outside the three zone lists the last zone stands, so moving the focus to a panel button does
  // not lose what the button aims at.
  const std::string zone = z != zones.end() ? z->second : o.zone();
  bool active = zone_active;
  // The l_ins list activates without changing the zone. Elsewhere inside the tab zone_active stays
  // as it was; outside the tab it drops to false.
  if (z != zones.end() || dans(fenetre, o.l_ins()))
    active = true;
  else if (!dans(fenetre, o.fenetre()))
    active = false;
  if (zone == o.zone() && active == zone_active) return false;
  o.zone() = zone;
  zone_active = active;
  return true;
}

std::optional<std::string> contexte_volet(OngletActions& o) {
  if (o.page() == PAGE_JOUEURS) return "joueurs";
  if (o.page() != PAGE_RONDES || o.t().ronde_active() <= 0) return std::nullopt;
  return o.zone();
}

std::map<std::string, bool> actions_volet(OngletActions& o, const std::optional<std::string>& contexte) {
  if (contexte == "indispo") {
    const std::optional<int> r = ref_indispo(o);
    const bool sel = r.has_value();
    // bye_forfait tests sel first, because *r may be read only when a player is selected.
    return {{"retour_ronde", sel},     {"bye1", sel},
            {"bye_demi", sel},         {"forfait_general", sel},
            {"retour_definitif", sel}, {"bye_forfait", sel && bye_ronde(o.t(), *r)}};
  }
  const bool sel = (contexte == "dispo" || contexte == "joueurs") && ref_joueur(o).has_value();
  if (contexte == "joueurs")
    return {{"forfait_general", sel}, {"retour_definitif", sel}, {"forfait_non_pointes", true}};
  // The "tables" context and no context also end here, with sel false, so these keys come back
  // disabled.
  return {{"apparier_B", sel},      {"apparier_N", sel}, {"apparier_X", sel}, {"forfait_ronde", sel},
          {"forfait_general", sel}, {"bye1", sel},       {"bye_demi", sel}};
}

std::pair<std::string, std::optional<std::string>> cible_volet(OngletActions& o,
                                                               const std::optional<std::string>& contexte) {
  std::vector<int> refs;
  if (contexte == "indispo")
    refs = refs_indispo(o);
  else if (contexte == "dispo" || contexte == "joueurs")
    refs = refs_joueurs(o);
  else
    return {"", std::nullopt};
  std::vector<const db::Joueur*> joueurs;
  // References the model does not know are dropped, so the count and names cover existing players;
  // none left gives "(aucun)".
  for (int ref : refs)
    if (const db::Joueur* j = o.t().joueur(ref)) joueurs.push_back(j);
  if (joueurs.empty()) return {"(aucun)", std::nullopt};
  if (joueurs.size() == 1)
    return {champ(*joueurs[0], "Nom") + "\n" + champ(*joueurs[0], "Prenom"), joueurs[0]->nom_complet()};
  std::string noms;
  for (const db::Joueur* j : joueurs) noms += (noms.empty() ? "" : "\n") + j->nom_complet();
  return {std::to_string(joueurs.size()) + " joueurs", noms};
}

void action_volet(OngletActions& o, const std::string& cle) {
  const std::optional<std::string> contexte = contexte_volet(o);
  std::map<std::string, std::function<void()>> table;
  wxListCtrl* liste = nullptr;
  if (contexte == "indispo") {
    // Taken before the operation, which refreshes the lists.
    const std::vector<int> refs = refs_indispo(o);
    // A bye goes to the first selected player alone, while the returns and the general forfeit
    // take the whole of refs.
    const std::optional<int> r = refs.empty() ? std::nullopt : std::optional<int>(refs.front());
    table = {{"retour_ronde", [&o, refs] { retour_ronde(o, refs); }},
             {"bye1", [&o, r] { joker(o, 6, r); }},
             {"bye_demi", [&o, r] { joker(o, 2, r); }},
             {"bye_forfait",
              [&o, r] {
                if (r) absence_a_jour(o, *r, o.t().ronde_active(), "absent");
              }},
             {"forfait_general", [&o, refs] { forfait_general(o, refs); }},
             {"retour_definitif", [&o, refs] { retour_definitif(o, refs); }}};
    liste = o.li();
  } else if (contexte == "dispo" || contexte == "joueurs") {
    table = {{"apparier_B", [&o] { apparier_manuel(o, "B"); }},
             {"apparier_N", [&o] { apparier_manuel(o, "N"); }},
             {"apparier_X", [&o] { apparier_manuel(o, "X"); }},
             {"forfait_ronde", [&o] { forfait_ronde(o); }},
             {"forfait_general", [&o] { forfait_general(o); }},
             {"retour_definitif", [&o] { retour_definitif(o); }},
             {"bye1", [&o] { joker(o, 6); }},
             {"bye_demi", [&o] { joker(o, 2); }},
             {"forfait_non_pointes", [&o] { forfait_non_pointes(o); }}};
    liste = o.lj();
  }
  const auto action = table.find(cle);
  // In the "tables" context, or with none, the table is empty and this return also keeps the null
  // liste from being used below.
  if (action == table.end()) return;
  action->second();
  liste->SetFocus();
}

}  // namespace qovi::forms
