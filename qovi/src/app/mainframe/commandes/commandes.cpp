/*
 * Turns a command id into an action on the main window. `on_menu` reads the current page, builds a
 * fresh table of closures for it, lets `recents` take the ids matched by prefix and the two that
 * clear a recent list, and only then looks the id up and runs its closure. The table is filled
 * section by section through `Lignes`, whose helpers decide what an absent page means for a row.
 * The closures hold the window by reference and the page by pointer, so a table must be used while
 * both are alive.
 */
#include "mainframe/commandes/commandes.h"

#include <wx/defs.h>

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "services/reglages/config.h"

namespace qovi::app::mainframe {

namespace {

// Adds rows to the table under construction; `avec` rows get the page and are skipped without one.
struct Lignes {
  // Refers to the caller's table, so the rows land there directly; the struct itself can go once
  // the sections have run.
  TableCommandes& table;
  Fenetre& f;
  Page* page;

  // `emplace` keeps the first row of a repeated id and drops the second, so each id must be used
  // once across all sections for the size to equal NB_COMMANDES.
  void sans(const char* id, Action action) { table.emplace(id, std::move(action)); }
  void avec(const char* id, std::function<void(Page&)> action) {
    // The page pointer is copied into the closure, not read through `this`, because the row
    // outlives this helper struct. The null test runs when the command does, so a row that needs a
    // page exists in the table even without one.
    table.emplace(id, [p = page, action = std::move(action)] {
      if (p) action(*p);
    });
  }
  void rapport(const char* id, Ecrivain e) {
    // The init-capture binds to the window itself; a plain `this` capture would dangle after
    // `table_commandes` returns.
    avec(id, [&f = f, e](Page& p) { f.rapport(p, e); });
  }
  void methode(const char* id, MethodePage m) {
    avec(id, [&f = f, m](Page& p) { f.methode(p, m); });
  }
  void module_page(const char* id, Module m) {
    // The module receives a real page here, never null; rows that may run a module without a page
    // use `sans` and pass the pointer themselves.
    avec(id, [&f = f, m](Page& p) { f.module(m, &p); });
  }
};

void fichier(Lignes& l) {
  Fenetre& f = l.f;
  // Null means no source tournament; MenuTournoiDupliquer calls the same method with the current
  // page.
  l.sans("MenuTournoiNouveauTournoi", [&f] { f.nouveau_tournoi(nullptr); });
  l.sans("MenuTournoiOuvrir", [&f] { f.dialogue_ouvrir(); });
  l.sans("MenuTournoiEspaceTravail", [&f] { f.rouvrir_espace_travail(); });
  l.avec("MenuTournoiFermer", [&f](Page& p) { f.fermer(p); });
  l.sans("MenuTournoiFermerTout", [&f] { f.fermer_tout(); });
  l.sans("MenuTournoiQoviweb", [&f] { f.ouvrir_qoviweb(); });
  l.avec("MenuTournoiEnregistrerSous", [&f](Page& p) { f.enregistrer_sous(p); });
  // Registered with `sans` because undo can still have a target when no page is current: the
  // window is then asked for one, at the time of the command, and nothing happens if it has none.
  l.sans("MenuTournoiAnnuler", [&f, page = l.page] {
    if (Page* cible = page ? page : f.page_a_annuler()) f.annuler(*cible);
  });
  l.sans("MenuTournoiOptions", [&f] { f.options(Onglet::appariements); });
  l.sans("MenuTournoiConfiguration", [&f] { f.editer_configuration(); });
  l.sans("MenuTournoiDatabaseUpdate", [&f] { f.database_update_locale(); });
  l.sans("MenuTournoiQuitter", [&f] { f.quitter(); });
}

void fenetre_evenement_aide(Lignes& l) {
  Fenetre& f = l.f;
  l.sans("MenuEvenementNouveau", [&f] { f.nouvel_evenement(); });
  l.sans("MenuEvenementOuvrir", [&f] { f.ouvrir_evenement(std::nullopt); });
  l.sans("MenuFenetreCascade", [&f] { f.cascade(); });
  l.sans("MenuFenetreHorizontal", [&f] { f.diviser(wxBOTTOM); });
  l.sans("MenuFenetreVertical", [&f] { f.diviser(wxRIGHT); });
  l.sans("MenuFenetreAffichage", [&f] { f.options(Onglet::affichage); });
  l.sans("MenuAideProgramUpdate", [&f] { f.module(Module::rechercher, nullptr); });
  // Runs with or without a page, so the pointer is handed over as it is and may be null.
  l.sans("MenuAideSupport", [&f, page = l.page] { f.module(Module::zip_support, page); });
  l.sans("MenuAideRaccourcis", [&f] { f.raccourcis(); });
  l.sans("MenuAideAPropos", [&f] { f.a_propos(); });
  l.sans("MenuTournoiBaseJoueurs", [&f] { f.montrer_panneau_gauche(PAGE_BASE); });
  l.sans("MenuTournoiBaseClubs", [&f] { f.base_clubs(); });
  l.sans("MenuTournoiAccesBase", [&f] { f.acces_base(); });
  l.sans("MenuCtxConnectLocal", [&f] { f.choisir_base("local"); });
  l.sans("MenuCtxConnectNet", [&f] { f.choisir_base("net"); });
}

void tournoi(Lignes& l) {
  Fenetre& f = l.f;
  l.methode("MenuAppariementsApparier", MethodePage::apparier_ronde);
  l.methode("MenuAppariementsComplementaires", MethodePage::apparier_complementaire);
  l.methode("MenuAppariementsDesapparier", MethodePage::desapparier_ronde);
  l.methode("MenuAppariementsToutDesapparier", MethodePage::tout_desapparier);
  l.methode("MenuAppariementsEffacerResultats", MethodePage::effacer_resultats_ronde);
  l.methode("MenuTournoiForfaitNonPointes", MethodePage::forfait_non_pointes);
  l.sans("MenuTournamentCreateJoueur", [&f] { f.montrer_panneau_gauche(PAGE_MANUEL); });
  l.avec("MenuTournoiEditer", [&f](Page& p) { f.editer_tournoi(p); });
  l.avec("MenuTournoiDupliquer", [&f](Page& p) { f.nouveau_tournoi(&p); });
  l.avec("MenuTournoiEmplacement", [&f](Page& p) { f.ouvrir_emplacement(p); });
  // The method takes a list of pages; the braces make a list of one.
  l.avec("MenuAppariementsSauvegarde", [&f](Page& p) { f.sauvegarder({&p}); });
  l.sans("MenuAppariementsSauvegardeTous", [&f] { f.sauvegarder_tous(); });
  l.module_page("MenuTournoiPublier", Module::publier);
  l.avec("MenuTournoiVoirSite", [&f](Page& p) { f.voir_site(p); });
}

void corrections_avance_outils(Lignes& l) {
  Fenetre& f = l.f;
  l.module_page("MenuExportMaJ", Module::maj_donnees);
  l.module_page("MenuExportMaJFide", Module::maj_fide);
  l.avec("MenuExportRestaurer", [&f](Page& p) { f.restaurer(p); });
  // Beside the restore, in the menus every arbiter sees: writes a file lost are given back from here.
  l.module_page("MenuExportRejeu", Module::rejouer_journal);
  l.sans("MenuAvanceImporterFFE", [&f] { f.module(Module::importer, nullptr); });
  l.avec("MenuAvanceReimporter", [&f](Page& p) { f.reimporter(p); });
  l.module_page("MenuAvanceCompareEngines", Module::compare_engines);
  l.module_page("MenuAvanceCompareTiebreaks", Module::compare_tiebreaks);
  l.module_page("MenuAvanceSimulation", Module::simuler);
  // Same action as MenuExportRejeu under another id; change both rows together to keep the two
  // entries alike.
  l.module_page("MenuAvanceRejeu", Module::rejouer_journal);
  l.methode("MenuOutilsCoherence", MethodePage::controler_coherence);
  l.rapport("MenuOutilsPerfsRonde", Ecrivain::perfs_ronde);
  l.rapport("MenuOutilsPerfs", Ecrivain::perfs_surprises);
  l.module_page("MenuOutilsTirage", Module::tirage_au_sort);
  l.avec("MenuOutilsAnniversaires", [&f](Page& p) { f.anniversaires(p); });
}

void editions_prix(Lignes& l) {
  Fenetre& f = l.f;
  l.rapport("MenuRapportsListeJoueurs", Ecrivain::liste_joueurs);
  l.rapport("MenuRapportsListeFiltree", Ecrivain::liste_filtree);
  l.rapport("MenuRapportsListeElo", Ecrivain::liste_elo);
  l.avec("MenuRapportsCustomList", [&f](Page& p) { f.custom_list(p); });
  l.rapport("MenuRapportsAppariementsTable", Ecrivain::appariements_table);
  l.rapport("MenuRapportsAppariementsAlpha", Ecrivain::appariements_alpha);
  l.rapport("MenuRapportsClassement", Ecrivain::classement);
  l.rapport("MenuRapportsClassementCSV", Ecrivain::classement_csv);
  l.module_page("MenuRapportsClubStandings", Module::club_standings);
  l.rapport("MenuRapportsGrille", Ecrivain::grille_americaine);
  l.rapport("MenuRapportsToutesRondes", Ecrivain::appariements_toutes_rondes);
  l.rapport("MenuRapportsGrilleBerger", Ecrivain::grille_berger);
  l.module_page("MenuRapportsCoupe", Module::cup_bracket);
  l.rapport("MenuRapportsForfaitsRecap", Ecrivain::forfaits_recap);
  l.rapport("MenuRapportsForfaitsDetails", Ecrivain::forfaits_details);
  l.rapport("MenuRapportsStatistiques", Ecrivain::statistiques);
  l.rapport("MenuRapportsTRF26", Ecrivain::export_trf26);
  l.rapport("MenuRapportsJCH", Ecrivain::export_jch);
  l.rapport("MenuRapportsJSONComplet", Ecrivain::export_json_complet);
  l.module_page("MenuDiversPrix", Module::definir_prix);
  l.rapport("MenuDiversListePrix", Ecrivain::liste_prix);
  l.rapport("MenuDiversCalculPrix", Ecrivain::palmares);
  l.rapport("MenuDiversEmargementPrix", Ecrivain::emargement_prix);
  l.rapport("MenuDiversEmargementOrdre", Ecrivain::emargement_prix_par_prix);
}

// Toolbar buttons and fields. Many repeat the action of a menu row under their own id, since a
// lookup knows one id per row: BtNouveau does what MenuTournoiNouveauTournoi does.
void outils_barre(Lignes& l) {
  Fenetre& f = l.f;
  l.sans("BtNouveau", [&f] { f.nouveau_tournoi(nullptr); });
  l.sans("BtOuvrir", [&f] { f.dialogue_ouvrir(); });
  l.module_page("BtPublier", Module::publier);
  l.avec("BtVoirSite", [&f](Page& p) { f.voir_site(p); });
  l.sans("BtBackupTous", [&f] { f.sauvegarder_tous(); });
  l.avec("BtBackup", [&f](Page& p) { f.sauvegarder({&p}); });
  l.sans("BtJoueurCreer", [&f] { f.montrer_panneau_gauche(PAGE_MANUEL); });
  l.sans("BtBaseJoueurs", [&f] { f.basculer_panneau_gauche(PAGE_BASE); });
  l.sans("BtOptions", [&f] { f.options(Onglet::appariements); });
  l.sans("BtRedemarrer", [&f] { f.redemarrer(); });
  l.sans("BtEvenement", [&f] { f.editer_evenement(); });
  l.sans("BtQoviweb", [&f] { f.ouvrir_qoviweb(); });
  l.rapport("BtListe", Ecrivain::liste_joueurs);
  l.rapport("BtListeElo", Ecrivain::liste_elo);
  l.rapport("BtPairingsTable", Ecrivain::appariements_table);
  l.rapport("BtPairingsAlpha", Ecrivain::appariements_alpha);
  l.rapport("BtClassement", Ecrivain::classement);
  // The report depends on the tournament, so the choice is made when the button is pressed and not
  // while the table is built.
  l.avec("BtGrille", [&f](Page& p) {
    f.rapport(p, f.toutes_rondes(p) ? Ecrivain::grille_berger : Ecrivain::grille_americaine);
  });
  l.rapport("BtStats", Ecrivain::statistiques);
  l.avec("PointeurNom", [&f](Page& p) { f.pointer_nom(p, f.texte_pointeur()); });
  l.methode("FiltreJoueur", MethodePage::rafraichir);
  // With a page the button reloads that page, without one the event. The case with neither is
  // stopped in `on_menu` before this closure runs.
  l.sans("BtRecharger", [&f, page = l.page] {
    if (page)
      f.methode(*page, MethodePage::recharger);
    else
      f.recharger_evenement();
  });
  l.avec("BtPlayerForm", [&f](Page& p) {
    // The player given by `ref_joueur` comes first, the one from `ref_blanc` only when that is
    // empty. Both may be empty, and `modifier` then receives an empty value.
    std::optional<int> ref = f.ref_joueur(p);
    if (!ref) ref = f.ref_blanc(p);
    f.modifier(p, ref);
  });
  l.methode("BtApparier", MethodePage::apparier_ronde);
  l.methode("BtDesapparier", MethodePage::desapparier_ronde);
  // Does nothing, but the row must stay: an id missing from the table would end in
  // `not_available`.
  l.sans("BtExplications", [] {});
}

// What follows `prefixe` in `nom`, when `nom` begins with it.
std::optional<std::string_view> suite(std::string_view nom, std::string_view prefixe) {
  // No match gives an empty optional, while an id equal to the prefix gives an empty text. Callers
  // rely on the difference: MenuTournoiLastFile alone is still recognised as a recent-file id.
  if (!nom.starts_with(prefixe)) return std::nullopt;
  return nom.substr(prefixe.size());
}

// Decimal digits only, at least one; a number too large for an int is past every list.
std::optional<int> numero(std::string_view texte) {
  // Checked before the conversion because `from_chars` stops at the first bad character: it would
  // read 1a as 1 and accept a minus sign.
  if (texte.empty() || texte.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int n = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  // The id still counts as numbered, so it is recognised and then opens nothing, as `rang` finds
  // the rank beyond its list.
  if (erreur == std::errc::result_out_of_range) return std::numeric_limits<int>::max();
  return n;
}

// The N-th entry counted from 1, none outside the list.
std::optional<std::string> rang(const std::vector<std::string>& liste, std::optional<int> n) {
  // The test for less than 1 comes before the cast, which would turn a negative number into a huge
  // index. With two entries, 2 gives index 1, while 0 and 3 give none.
  if (!n || *n < 1 || static_cast<std::size_t>(*n) > liste.size()) return std::nullopt;
  return liste[static_cast<std::size_t>(*n) - 1];
}

// Writes an empty array under `cle` and saves it before `maj_recents`, so the window is told only
// once the stored list is already empty.
void vider(Fenetre& f, Config& preferences, const char* cle) {
  preferences.set(cle, nlohmann::ordered_json::array());
  preferences.save();
  f.maj_recents();
}

// The ids recognised by their prefix or their whole name before the table; true when `nom` was one.
bool recents(Fenetre& f, Config& preferences, const std::string& nom) {
  // Every id with this prefix is consumed, even when its suffix is no number or its rank is
  // outside the list; such an id opens nothing and shows no message.
  if (const auto n = suite(nom, "MenuTournoiLastFile")) {
    if (const auto chemin = rang(preferences.last_files(), numero(*n))) f.ouvrir(*chemin);
    return true;
  }
  // Unlike the files above, the suffix must be a number. MenuEvenementRecentA fails here and goes
  // on to the general event case below.
  if (const auto n = suite(nom, "MenuEvenementRecent"); n && numero(*n)) {
    // The path comes from the window and not from the preferences, so the rank is the one in the
    // list the window shows.
    if (const auto chemin = f.evenement_recent(*numero(*n))) f.ouvrir_evenement(*chemin);
    return true;
  }
  // Takes the whole family of event ids, hence the exclusions: Nouveau and Ouvrir have rows in the
  // table, and MenuEvenementsRecentsVider, which shares the prefix, is handled just below.
  if (nom.starts_with("MenuEvenement") && nom != "MenuEvenementNouveau" && nom != "MenuEvenementOuvrir" &&
      nom != "MenuEvenementsRecentsVider") {
    f.action_evenement(nom);
    return true;
  }
  if (nom == "MenuEvenementsRecentsVider") {
    vider(f, preferences, "evenements_recents");
    return true;
  }
  if (nom == "MenuTournoiRecentsVider") {
    vider(f, preferences, "last_files");
    return true;
  }
  // Without a valid number the id is not consumed; it falls through to the table, where it is
  // unknown and gets `not_available`.
  if (const auto n = suite(nom, "MenuTournoiDossier")) {
    if (const auto rang_dossier = numero(*n)) {
      f.ouvrir_dossier_recent(*rang_dossier);
      return true;
    }
  }
  return false;
}

}  // namespace

TableCommandes table_commandes(Fenetre& fenetre, Page* page) {
  TableCommandes table;
  // Room for all rows at once, which spares rehashing while the sections fill the table.
  table.reserve(NB_COMMANDES);
  Lignes l{table, fenetre, page};
  fichier(l);
  fenetre_evenement_aide(l);
  tournoi(l);
  corrections_avance_outils(l);
  editions_prix(l);
  outils_barre(l);
  return table;
}

void on_menu(Fenetre& fenetre, Config& preferences, const std::string& nom) {
  Page* page = fenetre.courant();
  const TableCommandes table = table_commandes(fenetre, page);
  // Must precede the lookup, since numbered ids have no row and would otherwise be reported as
  // unavailable.
  if (recents(fenetre, preferences, nom)) return;
  const auto action = table.find(nom);
  // With neither page nor event there is nothing to reload. The order of the tests matters: the
  // window is asked about its event only for this id and only without a page.
  if (nom == "BtRecharger" && !page && !fenetre.evenement_actif()) return;
  if (action == table.end()) {
    fenetre.not_available();
    return;
  }
  // Tested after the unknown ids, so it silences only commands that exist. A row built with `avec`
  // and absent from the set still does nothing, through its own null test.
  if (!page && IGNORES_SANS_PAGE.contains(nom)) return;
  // The closure belongs to the local table, so it stays alive until the action returns, even if
  // the action closes the page.
  action->second();
}

}  // namespace qovi::app::mainframe
