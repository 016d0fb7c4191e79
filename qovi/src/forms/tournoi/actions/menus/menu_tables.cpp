/*
 * Builds and opens the context menu of the pairings list. A right click reads the selected board
 * and the tournament into a state struct and wraps the tab's operations in closures; menu_tables
 * then derives labels, order and enabling from these two and the keys, without touching the tab.
 * The entries go to _popup. Closures hold the tab by reference, so it must outlive the menu and
 * the binding.
 */
#include "tournoi/actions/menus/menu_tables.h"

#include <fmt/format.h>
#include <wx/listctrl.h>

#include <exception>

#include "aides/clipboard_keys.h"
#include "base/dialogues/boites.h"
#include "berger/berger.h"
#include "coupe/coupe.h"
#include "mainframe/cadre/hote_onglet.h"
#include "services/reglages/config.h"
#include "tournoi/actions/appariement/desapparier.h"
#include "tournoi/actions/ecriture/selection.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/saisie/resultats.h"

namespace qovi::forms {

namespace {

// The devices sent past a game postponed in an earlier round: that game is entered at the desk.
void passer_les_appareils(OngletActions& o, int ronde) {
  try {
    db::berger::passer_les_appareils(o.t(), ronde);
  } catch (const std::exception& e) {
    // A failure is reported and ends the action, so the status line below appears after a
    // successful change and not otherwise.
    _echec_ecriture(o, e);
    return;
  }
  o.frame().informer_statut(fmt::format(
      "Téléphones : la ronde {} se saisit sur les téléphones, les parties remises avant elle au bureau",
      ronde));
}

}  // namespace

EntreesMenu menu_tables(const EtatMenuTables& e, const OperationsTables& op, const app::Touches& touches) {
  auto k = [&touches](std::string_view action) { return " " + app::_libelle(touches, action); };
  // One factory, so that each item keeps its own code.
  auto resultat = [&op](int code) -> std::function<void()> {
    // The function is copied into the item: op is a local of entrees_tables and is gone before the
    // menu opens.
    return [f = op.set_resultat, code] {
      if (f) f(code);
    };
  };
  // Result codes are seen from White: 3 is White's win and 1 White's loss, as 6 and 4 are for
  // forfeits. They need a Black player, so a board without one has these items greyed.
  EntreesMenu entrees = {
      commande("Gain &Blanc" + k("gain"), "gain", resultat(3), e.partie),
      commande("Gain &Noir" + k("defaite"), "defaite", resultat(1), e.partie),
      commande("&Nulle" + k("nulle"), "nulle", resultat(2), e.partie),
      commande("&Sans résultat" + k("sans_resultat"), "sans_resultat", resultat(0), e.partie),
      commande("Gain Blanc &Forfait" + k("gain_forfait"), "gain_forfait", resultat(6), e.partie),
      commande("Gain Noir F&orfait" + k("perte_forfait"), "perte_forfait", resultat(4), e.partie),
      commande("&Double Forfait" + k("double_forfait"), "double_forfait", resultat(5), e.partie),
      commande("&Zéro partout, joué (0-0)" + k("zero_zero"), "zero_zero", resultat(7), e.partie),
      separateur()};
  // The separator comes with the item, so a tournament that is not a cup does not show two
  // separators in a row.
  if (e.coupe) {
    entrees.push_back(commande("Coupe : dé&partage (égalité)..." + k("departage"), "departage", op.departager,
                               e.table && e.egalite));
    entrees.push_back(separateur());
  }
  // The number serves both as the condition and as the round in the label: 5 adds an item for "la
  // ronde 5", 0 adds nothing.
  if (e.toutes_rondes) {
    // Only this says the round is played on: the round the desk shows moves no device.
    entrees.push_back(
        commande(fmt::format("Téléphones : saisir la ronde {} (parties remises au bureau)", e.toutes_rondes),
                 "appareils", op.appareils, e.appareils));
    entrees.push_back(separateur());
  }
  entrees.push_back(commande("Permuter" + k("permuter"), "permuter", op.permuter, e.partie));
  // A board without a Black player can still be unpaired, copied or modified, so these items test
  // the board and not the game.
  entrees.push_back(commande("Désapparier" + k("desapparier"), "desapparier", op.desapparier, e.table));
  entrees.push_back(commande("Sauve&garde (auto_save)", "sauvegarde", op.sauvegarder, true));
  entrees.push_back(separateur());
  entrees.push_back(commande("&Copier [Ctrl+C]", "copier", op.copier, e.table));
  entrees.push_back(commande("&Modifier" + k("modifier"), "modifier", op.modifier, e.table));
  return entrees;
}

EntreesMenu entrees_tables(OngletActions& o, const ActionsMenuTables& a) {
  const std::optional<db::Appariement> table = appariement(o);
  const bool coupe = db::coupe::est_coupe(o.t());
  // Each test guards the next: without a board noir is not read, and the tie callback runs for a
  // cup, with a board selected, if it was supplied.
  EtatMenuTables etat{.table = table.has_value(),
                      .partie = table && table->noir,
                      .coupe = coupe,
                      .egalite = coupe && table && a.egalite && a.egalite(o, *table)};
  // The menu outlives no reload, but its items only keep the board's round and White's Ref: the board is
  // looked up again, on the tournament as it is when the item is chosen.
  const int ronde = o.t().ronde_active();
  if (db::berger::est_toutes_rondes(o.t()) && ronde > 0) {
    etat.toutes_rondes = ronde;
    // The item is shown but greyed when the round on screen is already the current one.
    etat.appareils = ronde != o.t().ronde_en_cours() && db::berger::appareils_peuvent_passer(o.t(), ronde);
  }
  const std::optional<int> blanc = table ? std::optional(table->blanc->ref) : std::nullopt;
  // The search goes by White's Ref, so it gives nothing if that player no longer has White in the
  // round.
  const auto table_actuelle = [&o, ronde, blanc]() -> std::optional<db::Appariement> {
    if (!blanc) return std::nullopt;
    return table_de(o.t(), ronde, *blanc);
  };
  OperationsTables op;
  op.set_resultat = [&o](int code) { set_resultat(o, code); };
  // The callback must accept an empty board, which it gets when the lookup fails at the time of
  // the choice.
  op.departager = [&o, table_actuelle, departager = a.autres.departager] {
    if (departager)
      departager(o, table_actuelle());
    else
      o.frame().not_available();
  };
  op.permuter = [&o] { permuter(o); };
  // An unpairing function supplied by the tab takes precedence over the built-in one.
  op.desapparier = [&o, desapp = a.autres.desapparier] { desapp ? desapp(o) : desapparier(o); };
  op.sauvegarder = [&o] { o.frame().sauvegarder({o.fenetre()}); };
  op.appareils = [&o, ronde] { passer_les_appareils(o, ronde); };
  op.copier = [&o] { common3::ui::clipboard_keys::copier(o.lp()); };
  op.modifier = [&o, table_actuelle] {
    if (const auto actuelle = table_actuelle()) modifier(o, joueur_table(o, *actuelle));
  };
  // The keys are read from the configuration at each opening, so a label shows the key in force at
  // that right click.
  return menu_tables(etat, op, app::touches_tables(app::config()));
}

void _ctx_pairings(OngletActions& o, const ActionsMenuTables& a) {
  _popup(o.fenetre(), entrees_tables(o, a));
}

void lier_menu_tables(OngletActions& o, ActionsMenuTables a) {
  // The callbacks are moved into the handler and live as long as the binding.
  o.lp()->Bind(wxEVT_CONTEXT_MENU, [&o, a = std::move(a)](wxContextMenuEvent&) { _ctx_pairings(o, a); });
}

}  // namespace qovi::forms
