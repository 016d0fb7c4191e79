/*
 * Builds the table of functions that the main window calls to make a tournament tab, open the
 * dialogs and fill the side panes. modules_fenetre starts from the provisional table, replaces
 * entries one by one and returns the result by value; on the way it also installs hooks that live
 * outside the table, for type labels, translation, the event page's list and the drag sources.
 * Many commands receive the window and a page, cast the page to TournoiPanel and do nothing when
 * it is something else. Commands wrapped by sur_le_fichier first bring the tab up to date with its
 * file, which may replace the tab's tournament, so they fetch that tournament only afterwards.
 */
#include "tournoi/onglet/modules_onglet.h"

#include "database_update/mettre_a_jour.h"
#include "event_players/vue/vue.h"
#include "evenement/evenements.h"
#include "federation_import/federation_import.h"
#include "ffe/ffe.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/depot.h"
#include "mainframe/joueurs/pages.h"
#include "tournoi/actions/menus/glisser.h"
#include "player_search/recherche/player_search_panel.h"
#include "player_search/volet/players_pane.h"
#include "results_panel/resultat_panel.h"
#include "club_standings/club_standings.h"
#include "cup_bracket/tableau_coupe.h"
#include "custom_list/hote_fenetre.h"
#include "demarrage/demarrage.h"
#include "options/commun.h"
#include "options/fenetre_options.h"
#include "rejeu/rejeu_dialog.h"
#include "restauration/restauration.h"
#include "sauvegarde/sauvegarde.h"
#include "session_check/session_check.h"
#include "simulation/simulation.h"
#include "support/support.h"
#include "engine_comparison/compare_engines.h"
#include "round_dialogs/tirage_dialog.h"
#include "tiebreak_comparison/compare_tiebreaks.h"
#include "possession.h"
#include "traduction.h"
#include "program_update/program_update.h"
#include "prix/prix_dialog.h"
#include "publier/publier.h"
#include "tournament_create/creation/creation.h"
#include "tournament_update/maj_donnees.h"
#include "tournament_update/maj_fide.h"
#include "tournoi/listes/filtres.h"
#include "evenement/hote.h"
#include "status_strip/tournoi_status_strip.h"
#include "tournament_create/tables/types.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

namespace {

// The status bar and the Infos page name a tournament's type from the creation dialog's tables.
void installer_libelle_type() {
  // The lambda captures nothing, so it can stay installed whatever becomes of the window, and
  // installing it again changes nothing.
  app::definir_libelle_type([](const std::map<std::string, std::string>& info, const db::Tournoi* t) {
    return tournament_create::libelle_type(info, t);
  });
}

// "Tirage au sort...", its "État des tirages" written through the window's report service on the tournament
// the dialog holds: reading the file again then would free it under the dialog.
void commande_tirage(app::mainframe::MainFrame& f, wxWindow* page) {
  // The callback holds the window by reference, so f must outlive the dialog.
  tirage::tirage_au_sort(&f, page, tirage::edition_tirages([&f](wxWindow& p, const auto& ecrire) {
    // The tournament is looked up from the window passed in, at the moment of the report; when
    // there is none, no report is written.
    if (db::Tournoi* t = app::mainframe::joueurs::tournoi_de(&p)) f.rapport(*t, ecrire);
  }));
}

// The shared event page and its dialogs speak the program's language.
void installer_traduction_evenement() {
  // traduire yields a wxString and the hook's callers expect a std::string, hence the conversion
  // back to UTF-8.
  common3::ui::definir_traduction(
      [](const std::string& texte) { return common3::ui::utf8(common3::ui::traduire(texte)); });
}

// A dialog that prints or writes the tab's tournament starts from what the file holds: a phone's result
// that landed since the last check is read before the dialog takes the tournament, which reading again
// may replace (the dialog keeps it while it is open).
template <class Commande>
auto sur_le_fichier(Commande commande) {
  // The command is captured by value because the returned function is stored in the table and runs
  // long after this call has ended.
  return [commande](app::mainframe::MainFrame& f, wxWindow* page) {
    // Only a tournament tab whose read fails stops the command. Another page, or a null one, skips
    // the check and still reaches the command, which has to test the page itself.
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page); onglet && !onglet->relire_avant_ecriture()) return;
    commande(f, page);
  };
}

}  // namespace

// Calling this has effects even when the result is dropped, because the hooks are set for the
// whole program.
app::mainframe::Modules modules_fenetre() {
  installer_libelle_type();
  installer_traduction_evenement();
  // Entries not assigned below keep what the provisional table gives them, so this line must come
  // before every assignment to m.
  app::mainframe::Modules m = app::mainframe::modules_provisoires();
  m.page = [](wxWindow* parent, std::unique_ptr<db::Tournoi> t,
              app::mainframe::MainFrame& frame) -> wxWindow* {
    auto* onglet = common3::ui::cree<TournoiPanel>(parent, std::move(t), frame);
    try {
      // Building is a second step after the constructor, and by then the tab is already a child of
      // parent and owns the tournament moved into it.
      onglet->construire();
    } catch (...) {
      // The parent already knows the half-built tab, so it goes through Destroy rather than
      // delete, and the tournament goes with it. The exception then carries on to whoever asked
      // for the page.
      onglet->Destroy();
      throw;
    }
    return onglet;
  };
  m.volet = &players_pane::creer;
  using app::mainframe::Module;
  m.commandes[Module::compare_engines] = [](app::mainframe::MainFrame& f, wxWindow* page) {
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page)) compare_engines(&f, *onglet);
  };
  m.commandes[Module::compare_tiebreaks] = sur_le_fichier([](app::mainframe::MainFrame& f, wxWindow* page) {
    // onglet->t is dereferenced here, after the wrapper's read: a reload puts a new object in that
    // pointer and frees the old one, so a reference taken earlier would dangle.
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page))
      compare_tiebreaks::compare_tiebreaks(&f, *onglet->t);
  });
  // These functions already take the window and the page, so their address is enough; they receive
  // the page uncast.
  m.commandes[Module::custom_list] = sur_le_fichier(&custom_list::commande);
  m.commandes[Module::club_standings] = sur_le_fichier(&club_standings::editer);
  m.commandes[Module::simuler] = &simulation::simuler;
  m.commandes[Module::zip_support] = &support::zip_support;
  m.commandes[Module::definir_prix] = sur_le_fichier([](app::mainframe::MainFrame& f, wxWindow* page) {
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page)) prix::definir_prix(&f, *onglet->t);
  });
  m.commandes[Module::cup_bracket] = [](app::mainframe::MainFrame& f, wxWindow* page) {
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page)) cup_bracket::editer(f, *onglet);
  };
  m.commandes[Module::maj_donnees] = [](app::mainframe::MainFrame& f, wxWindow* page) {
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page)) tournament_update::maj_donnees(&f, *onglet);
  };
  m.commandes[Module::maj_fide] = [](app::mainframe::MainFrame& f, wxWindow* page) {
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page)) tournament_update::maj_fide(&f, *onglet);
  };
  m.commandes[Module::tirage_au_sort] = sur_le_fichier(&commande_tirage);
  m.commandes[Module::rejouer_journal] = [](app::mainframe::MainFrame& f, wxWindow* page) {
    rejeu::rejouer_journal(&f, page);
  };
  // The three options commands call the same function and differ only in the tab constant they
  // pass. They ignore the page, so they need no open tournament.
  m.commandes[Module::options] = [](app::mainframe::MainFrame& f, wxWindow*) {
    options::options(f, options::ONGLET_APPARIEMENTS);
  };
  m.commandes[Module::options_affichage] = [](app::mainframe::MainFrame& f, wxWindow*) {
    options::options(f, options::ONGLET_AFFICHAGE);
  };
  m.commandes[Module::acces_base] = [](app::mainframe::MainFrame& f, wxWindow*) {
    options::options(f, options::ONGLET_BASE);
  };
  m.commandes[Module::maj_base_locale] = [](app::mainframe::MainFrame& f, wxWindow*) {
    // The window is told of the update only when mettre_a_jour returns true.
    if (app::database_update::mettre_a_jour(&f)) f._database_update();
  };
  m.commandes[Module::publier] = [](app::mainframe::MainFrame& f, wxWindow* page) {
    if (auto* onglet = dynamic_cast<TournoiPanel*>(page)) publier::publier(&f, *onglet);
  };
  m.commandes[Module::rechercher] = [](app::mainframe::MainFrame& f, wxWindow*) {
    program_update::rechercher(f);
  };
  m.services_maj.proposer = &program_update::proposer;
  m.services_maj.noter_verification = &program_update::noter_verification;
  // Called now, unlike the two functions above whose addresses are stored: the table keeps the
  // object returned.
  m.programme_maj = program_update::programme_maj();
  m.commandes[Module::base_locale] = [](app::mainframe::MainFrame& f, wxWindow*) {
    options::choisir_base(f, "local");
  };
  m.commandes[Module::base_net] = [](app::mainframe::MainFrame& f, wxWindow*) {
    options::choisir_base(f, "net");
  };
  m.sauvegarder = [](app::mainframe::MainFrame& f, const std::vector<wxWindow*>& pages) {
    return sauvegarde::sauvegarder_avec_rapport(&f, pages);
  };
  m.restaurer = [](app::mainframe::MainFrame& f, wxWindow& page) -> std::optional<std::string> {
    auto* onglet = dynamic_cast<TournoiPanel*>(&page);
    if (!onglet) return std::nullopt;
    const auto copie = restauration::restaurer(&f, *onglet);
    // An empty result means either that the page is no tournament tab or that restaurer gave no
    // copy; the caller cannot tell the two apart. reimporter below follows the same rule.
    return copie ? std::optional(copie->string()) : std::nullopt;
  };
  m.joueurs_filtres = [](wxWindow& page) {
    auto* onglet = dynamic_cast<TournoiPanel*>(&page);
    // Tournament and filters are read at each call, so the answer follows the tab's present state.
    // A page of another kind gives an empty list, just as filters that keep nobody would.
    return onglet ? joueurs_filtres(*onglet->t, onglet->filtres(), true) : std::vector<int>{};
  };
  m.commandes[Module::importer] = [](app::mainframe::MainFrame& f, wxWindow*) {
    federation_import::importer(f);
  };
  m.reimporter = [](app::mainframe::MainFrame& f, wxWindow& page) -> std::optional<std::string> {
    auto* onglet = dynamic_cast<TournoiPanel*>(&page);
    if (!onglet) return std::nullopt;
    const auto copie = federation_import::reimporter(f, *onglet);
    return copie ? std::optional(copie->string()) : std::nullopt;
  };
  m.choisir_tournois = [](app::mainframe::MainFrame& f, const std::vector<std::string>& ouverts,
                          const std::vector<std::string>& recents,
                          const std::optional<std::string>& evenement, bool evenement_ouvert) {
    return demarrage::choisir_tournois(&f, ouverts, recents, evenement, evenement_ouvert);
  };
  m.controler_session = [](app::mainframe::MainFrame& f, const std::string& trace) {
    session_check::controler_session(&f, trace);
  };
  m.controler_fichiers = [](app::mainframe::MainFrame& f, const std::vector<std::string>& fichiers) {
    return session_check::controler_fichiers(&f, fichiers);
  };
  m.resultats = [](wxWindow* parent, app::mainframe::MainFrame& f) -> app::mainframe::VoletResultats* {
    using app::mainframe::MethodePage;
    // Turns a page method into a button callback. The method is copied since the callback outlives
    // this function, and no page is captured: _sur_courant settles that at the click, so the pane
    // is not tied to one tab.
    const auto sur_courant = [&f](MethodePage m) { return [&f, m] { f._sur_courant(m); }; };
    // The callbacks made by sur_courant share one type, so two of them exchanged would still
    // compile and put the wrong action behind a button.
    return common3::ui::cree<ResultatPanel>(
        parent, [&f](int code) { f.on_resultat(code); }, sur_courant(MethodePage::permuter),
        sur_courant(MethodePage::desapparier), sur_courant(MethodePage::effacer_resultats_ronde),
        [&f](const std::string& action) { f._action_volet(action); },
        sur_courant(MethodePage::departager_selection));
  };
  // Held by shared pointer: copies of the table use this same object.
  m.evenements = std::make_shared<EvenementsQovi>();
  m.nouveau_tournoi = &tournament_create::nouveau_tournoi;
  m.editer_tournoi = &tournament_create::editer_tournoi;
  m.rafraichir_vue = &event_players::rafraichir_vue;
  m.fermer_base = &app::ffe::fermer;
  // Set in event_players and not in m, so it takes effect at this call rather than when the window
  // receives the table.
  event_players::definir_liste_parametree(
      [](event_players::Principale& p, db::Tournoi* page, const std::vector<db::Tournoi*>& pages,
         const std::string& tous) { custom_list::depuis_evenement(p.fenetre(), page, pages, tous); });
  app::mainframe::Glisses glisses;
  glisses.joueur_glisse = [] {
    std::optional<std::vector<db::Fiche>> r;
    // The dragged records are copied, so the receiver keeps its own list after the drag ends;
    // without a drag the result stays empty.
    if (const auto* joueurs = player_search::joueur_glisse()) r = *joueurs;
    return r;
  };
  glisses.joueurs_tournoi_glisses = [] {
    std::optional<std::pair<conteneur::Page*, std::vector<int>>> r;
    // The player numbers are copied but the source page remains a plain pointer that owns nothing:
    // players 4 and 7 dragged from a page give that page's address and {4, 7}.
    if (const auto& g = joueurs_tournoi_glisses()) r.emplace(g->source, g->refs);
    return r;
  };
  app::mainframe::definir_glisses(std::move(glisses));
  return m;
}

}  // namespace qovi::forms
