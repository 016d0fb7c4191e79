/*
 * Turns keys, clicks and double-clicks on the list of boards into actions on a board, and pairs
 * players by hand. A key goes from the event through the key table to a command, which enters a
 * result, swaps colours, opens a player or calls a handler supplied by the caller; a key left
 * untaken goes on to the list. The pairing and swapping done here first check that the games aimed
 * at are up to date, then write, then journal. The clicked side and the remembered players live in
 * the tab's actions object, so they last from one event to the next.
 */
#include "tournoi/actions/saisie/tables.h"

#include <wx/listctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "application.h"
#include "avis/user_notices.h"
#include "base/champs/aides_saisie.h"
#include "coupe/coupe.h"
#include "fichier/stockage/schema.h"
#include "mainframe/cadre/hote_onglet.h"
#include "saisie/saisies.h"
#include "services/journal/journal_app.h"
#include "services/reglages/config.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/saisie/resultats.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {

// ---- without the toolkit

std::optional<CommandeTable> commande_table(const app::Touches& touches,
                                            const std::optional<std::string>& touche, bool modificateur) {
  // A modified key is no command, even when its plain form is one: 1 enters a win, Shift+1 goes to
  // the list.
  if (modificateur) return std::nullopt;
  const auto action = app::_action_de(touches, touche);
  if (!action) return std::nullopt;
  // Actions without a result code stay valid commands: with the default keys, 1 gives "gain" with
  // code 3, P gives "permuter" with no code.
  const auto code = app::CODES_RESULTAT.find(*action);
  return CommandeTable{*action,
                       code != app::CODES_RESULTAT.end() ? std::optional(code->second) : std::nullopt};
}

// Whatever is not a Black column counts as White's, a click right of the last column included:
// logical column 5 gives "N", 8 or none gives "B".
std::string cote_colonne(std::optional<int> logique) {
  return logique && std::find(P_NOIRS.begin(), P_NOIRS.end(), *logique) != P_NOIRS.end() ? "N" : "B";
}

// A board with the bye has no Black, so "N" falls back to White there and the result is always a
// real player.
int joueur_table(const db::Appariement& a, std::string_view cote) {
  return cote == "N" && a.noir ? a.noir->ref : a.blanc->ref;
}

// ---- on the tab

namespace {

db::saisies::Origine origine(OngletActions& o) {
  return {"qovi", [&o](const std::string& texte) { _erreur_journal(o, texte); }};
}

// What a pairing aims at: the games of its players in the round, as another program may change them.
std::function<std::string(const db::Tournoi&)> cible(int ronde, std::vector<int> refs) {
  // The list is moved into the closure because the closure is called after this function has
  // returned.
  return [ronde, refs = std::move(refs)](const db::Tournoi& t) {
    std::string etat;
    for (int ref : refs) etat += etat_partie(t, ronde, ref) + ";";
    return etat;
  };
}

std::string nom_joueur(const db::Tournoi& t, int ref) {
  const db::Joueur* j = t.joueur(ref);
  return j ? j->nom_complet() : "?";
}

void apparier(OngletActions& o, int blanc, int noir) {
  const int ronde = o.t().ronde_active();
  std::vector<int> refs = {blanc};
  // The bye is not a player with games of his own, so White's game alone is watched.
  if (noir != db::EXEMPT_REF) refs.push_back(noir);
  if (!o.ecriture_a_jour(cible(ronde, refs))) return;
  if (!_action(o, [&] {
        db::saisies::apparier_table(o.t(), ronde, blanc, noir,
                                    {"qovi", [&o](const std::string& texte) { _erreur_journal(o, texte); }});
      }))
    return;
  const std::string suite = noir == db::EXEMPT_REF ? " exempt" : " - " + nom_joueur(o.t(), noir);
  journaliser(o, "Appariement manuel : " + nom_joueur(o.t(), blanc) + suite, ronde);
}

// The row under `pos` and the logical column of zone 3 there; no column right of the last one.
std::pair<long, std::optional<int>> sous_souris(OngletActions& o, const wxPoint& pos) {
  int drapeaux = 0;
  const long ligne = o.lp()->HitTest(pos, drapeaux);
  if (ligne < 0) return {ligne, std::nullopt};
  // `c` is a position on screen; callers need the logical column, which is what the side is judged
  // on.
  for (int c = 0; c < o.lp()->GetColumnCount(); ++c) {
    wxRect r;
    if (o.lp()->GetSubItemRect(ligne, c, r) && pos.x >= r.GetLeft() && pos.x <= r.GetRight())
      return {ligne, o.liste_tables().colonnes().logique(c)};
  }
  return {ligne, std::nullopt};
}

// A dispatched action takes the key; false lets the list have it.
bool executer_commande(OngletActions& o, const CommandeTable& c, const AutresActionsTables& autres) {
  // Tests that a code is present, not its value: the clearing key carries code 0 and must come
  // through here.
  if (c.code) {
    set_resultat(o, *c.code, true);  // the clearing key sits among the result keys: it asks
  } else if (c.action == "permuter") {
    permuter(o);
  } else if (c.action == "desapparier") {
    if (!autres.desapparier) return false;
    autres.desapparier(o);
  } else if (c.action == "modifier") {
    // The key counts as taken even when no board is selected.
    if (const auto a = appariement(o)) o.frame().modifier(*o.fenetre(), joueur_table(o, *a));
  } else if (c.action == "departage") {
    // Outside a cup the key goes back to the list; in a cup it is taken, and a message answers
    // when no tie-break could be started.
    if (!db::coupe::est_coupe(o.t())) return false;
    const auto a = appariement(o);
    if (!autres.departager || !autres.departager(o, a))
      common3::ui::informer(o.fenetre(), "Coupe : cette table n'est pas un match à égalité.", {},
                            common3::ui::Niveau::INFO);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<int> joueur_table(OngletActions& o, const db::Appariement& a) {
  return joueur_table(a, o.cote_table());
}

void apparier_manuel(OngletActions& o, std::string_view couleur) {
  const auto ref = ref_joueur(o);
  if (!ref || o.t().ronde_active() == 0 || inscrits(o)) return;
  if (couleur == "X") {
    // Returns before the remembered colours are touched, so a White chosen earlier still waits for
    // his opponent.
    apparier(o, *ref, db::EXEMPT_REF);
    return;
  }
  auto& pending = o.pending();
  // Choosing the same colour again replaces the earlier player: B on one player, then B on
  // another, keeps the second.
  pending[std::string(couleur)] = *ref;
  if (!pending["B"] || !pending["N"]) {
    o.rafraichir();  // the remembered player shows in bold
    return;
  }
  const int blanc = *pending["B"];
  const int noir = *pending["N"];
  // Forgotten before the write, so that a refused pair is forgotten too.
  pending = {{"B", std::nullopt}, {"N", std::nullopt}};
  apparier(o, blanc, noir);
}

void permuter(OngletActions& o) {
  const auto a = appariement(o);
  if (!a) return;
  const int ronde = o.t().ronde_active();
  const int blanc = a->blanc->ref;
  // Built before the swap, while `a` still holds the old colours: the old Black, who becomes
  // White, is named first.
  const std::string texte =
      "Couleurs permutées : " + (a->noir ? a->noir->nom_complet() : "") + " - " + a->blanc->nom_complet();
  if (!o.ecriture_a_jour(cible(ronde, {blanc}))) return;
  if (!_action(o, [&] { db::saisies::permuter(o.t(), ronde, blanc, a->board, origine(o)); })) return;
  app::journal().info(texte_journal(o.t().nom_fichier(), texte, ronde, a->board), "Appariements");
}

void _key_pairings(OngletActions& o, wxKeyEvent& e, const AutresActionsTables& autres) {
  const bool modificateur = e.ShiftDown() || e.HasAnyModifiers();
  const auto c = commande_table(app::touches_tables(app::config()), app::touche_evenement(e), modificateur);
  if (!c || !executer_commande(o, *c, autres)) e.Skip();
}

void _clic_table(OngletActions& o, wxMouseEvent& e) {
  // Skipped at once so that the list still selects the row under the mouse.
  e.Skip();
  const auto [ligne, logique] = sous_souris(o, e.GetPosition());
  if (ligne < 0) return;
  o.cote_table() = cote_colonne(logique);
  wxWindow* onglet = o.fenetre();
  // Put off because the list handles the click after this handler returns; the pane then sees the
  // new selection.
  common3::ui::differer(onglet, [&o, onglet] { o.frame().maj_volet(onglet); });
}

void _dclick_pairing(OngletActions& o, wxMouseEvent& e) {
  const auto [ligne, logique] = sous_souris(o, e.GetPosition());
  const auto& rows = o.liste_tables().rows();
  if (ligne < 0 || static_cast<std::size_t>(ligne) >= rows.size()) return;
  const auto tables = o.t().appariements(o.t().ronde_active());
  const auto a = std::find_if(tables.begin(), tables.end(), [&](const db::Appariement& x) {
    return x.board == rows[static_cast<std::size_t>(ligne)];
  });
  // The side comes from this click's own column, not from the remembered one.
  if (a != tables.end()) o.frame().modifier(*o.fenetre(), joueur_table(*a, cote_colonne(logique)));
}

void lier_tables(OngletActions& o, AutresActionsTables autres) {
  wxListCtrl* lp = o.lp();
  // A key taken at key-down loses its character event; one left over is where AZERTY digits arrive.
  auto prise = std::make_shared<bool>(false);
  // The flag is shared by both handlers, which each hold a copy of the pointer. They also keep a
  // reference to `o`, which must outlive these bindings.
  raccourcis_sans_bip(lp, [&o, autres, prise](wxKeyEvent& e) {
    _key_pairings(o, e, autres);
    *prise = !e.GetSkipped();
  });
  lp->Bind(wxEVT_CHAR, [&o, autres, prise](wxKeyEvent& e) {
    // Reads and resets the flag in one step. Without this, a 1 taken at key-down would be entered
    // a second time by its character event, on the next board, since the selection has already
    // moved on.
    if (std::exchange(*prise, false)) return;
    _key_pairings(o, e, autres);
  });
  lp->Bind(wxEVT_LEFT_DOWN, [&o](wxMouseEvent& e) { _clic_table(o, e); });
  lp->Bind(wxEVT_LEFT_DCLICK, [&o](wxMouseEvent& e) { _dclick_pairing(o, e); });
}

bool executer_tables(OngletActions&, app::mainframe::MethodePage) { return false; }

}  // namespace qovi::forms
