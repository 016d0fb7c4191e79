// The command dispatcher: what each id does without a current page, the recent-list ids, and the rows
// whose action depends on the page.
#include "mainframe/commandes/commandes.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <fstream>
#include <map>
#include <stdexcept>

#include "essai/essai_ui.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using Appels = std::vector<std::string>;

// Records every call as "name(arguments)"; pages show as P (current), A (undo target) or -.
class Faux : public Fenetre {
 public:
  // Null by default, which is the state without a current page that most tests start from.
  Page* page = nullptr;
  Page* a_annuler = nullptr;
  // Answers given by `evenement_actif` and `toutes_rondes`; a test sets them to steer BtRecharger
  // and BtGrille.
  bool evenement = false;
  bool berger = false;
  // Both start empty, so BtPlayerForm ends in a `modifier` call with no player until a test fills
  // one of them.
  std::optional<int> ref, blanc;
  // Calls in the order received; tests compare the whole list, so an extra call fails as surely as
  // a missing one.
  Appels appels;

  // Null is tested first: with no current page, `page` is null too and a null argument would
  // otherwise show as P. A page that is neither of the two known ones shows as ?, which no
  // expected list contains.
  std::string nom(const Page* p) const {
    return p == nullptr ? "-" : p == page ? "P" : p == a_annuler ? "A" : "?";
  }
  void note(std::string s) { appels.push_back(std::move(s)); }

  // Not recorded, because `on_menu` calls it for every id and it would head every expected list.
  Page* courant() override { return page; }
  void nouveau_tournoi(Page* s) override { note("nouveau_tournoi(" + nom(s) + ")"); }
  void dialogue_ouvrir() override { note("dialogue_ouvrir"); }
  void ouvrir(const std::string& c) override { note("ouvrir(" + c + ")"); }
  void maj_recents() override { note("maj_recents"); }
  void ouvrir_dossier_recent(int n) override { note("ouvrir_dossier_recent(" + std::to_string(n) + ")"); }
  void rouvrir_espace_travail() override { note("rouvrir_espace_travail"); }
  void fermer(Page& p) override { note("fermer(" + nom(&p) + ")"); }
  void fermer_tout() override { note("fermer_tout"); }
  void ouvrir_qoviweb() override { note("ouvrir_qoviweb"); }
  void enregistrer_sous(Page& p) override { note("enregistrer_sous(" + nom(&p) + ")"); }
  void annuler(Page& p) override { note("annuler(" + nom(&p) + ")"); }
  // Recorded, unlike `courant`, so that a test can tell whether undo had to look for another
  // target or used the current page.
  Page* page_a_annuler() override {
    note("page_a_annuler");
    return a_annuler;
  }
  void options(Onglet o) override {
    note(o == Onglet::appariements ? "options(appariements)" : "options(affichage)");
  }
  void editer_configuration() override { note("editer_configuration"); }
  void database_update_locale() override { note("database_update_locale"); }
  void quitter() override { note("quitter"); }
  void cascade() override { note("cascade"); }
  // Any direction other than the two in use is recorded as ?, so a wrong constant cannot pass for
  // a right one.
  void diviser(int d) override {
    note(d == wxBOTTOM ? "diviser(bas)" : d == wxRIGHT ? "diviser(droite)" : "diviser(?)");
  }
  void a_propos() override { note("a_propos"); }
  void raccourcis() override { note("raccourcis"); }
  void montrer_panneau_gauche(int n) override { note("montrer_panneau_gauche(" + std::to_string(n) + ")"); }
  void basculer_panneau_gauche(int n) override { note("basculer_panneau_gauche(" + std::to_string(n) + ")"); }
  void base_clubs() override { note("base_clubs"); }
  void acces_base() override { note("acces_base"); }
  void choisir_base(const std::string& b) override { note("choisir_base(" + b + ")"); }
  void editer_tournoi(Page& p) override { note("editer_tournoi(" + nom(&p) + ")"); }
  void ouvrir_emplacement(Page& p) override { note("ouvrir_emplacement(" + nom(&p) + ")"); }
  // Page letters are joined without a separator: one current page gives sauvegarder(P).
  void sauvegarder(const std::vector<Page*>& ps) override {
    std::string s = "sauvegarder(";
    for (Page* p : ps) s += nom(p);
    note(s + ")");
  }
  void sauvegarder_tous() override { note("sauvegarder_tous"); }
  void voir_site(Page& p) override { note("voir_site(" + nom(&p) + ")"); }
  void restaurer(Page& p) override { note("restaurer(" + nom(&p) + ")"); }
  void reimporter(Page& p) override { note("reimporter(" + nom(&p) + ")"); }
  // Enumerators are recorded as their integer value; the expected texts are built the same way
  // with `n`, so reordering the enum breaks no test.
  void rapport(Page& p, Ecrivain e) override {
    note("rapport(" + nom(&p) + "," + std::to_string(static_cast<int>(e)) + ")");
  }
  void custom_list(Page& p) override { note("custom_list(" + nom(&p) + ")"); }
  void anniversaires(Page& p) override { note("anniversaires(" + nom(&p) + ")"); }
  void redemarrer() override { note("redemarrer"); }
  void module(Module m, Page* p) override {
    note("module(" + std::to_string(static_cast<int>(m)) + "," + nom(p) + ")");
  }
  void nouvel_evenement() override { note("nouvel_evenement"); }
  // An empty path shows as a dash, which separates asking for a file from opening a given one.
  void ouvrir_evenement(const std::optional<std::string>& c) override {
    note("ouvrir_evenement(" + c.value_or("-") + ")");
  }
  // Stands for the entries shown in the menu, kept apart from the preferences so that a test can
  // make the two differ.
  std::vector<std::string> evenements_montres;
  std::optional<std::string> evenement_recent(int n) override {
    // Ranks count from 1, as in the ids. The lookup is not recorded: a rank outside the list
    // leaves no trace at all.
    if (n < 1 || static_cast<std::size_t>(n) > evenements_montres.size()) return std::nullopt;
    return evenements_montres[static_cast<std::size_t>(n) - 1];
  }
  void action_evenement(const std::string& id) override { note("action_evenement(" + id + ")"); }
  void editer_evenement() override { note("editer_evenement"); }
  // Recorded although it is only a question, which lets the tests check when `on_menu` asks it.
  bool evenement_actif() override {
    note("evenement_actif");
    return evenement;
  }
  void recharger_evenement() override { note("recharger_evenement"); }
  void not_available() override { note("not_available"); }
  void methode(Page& p, MethodePage m) override {
    note("methode(" + nom(&p) + "," + std::to_string(static_cast<int>(m)) + ")");
  }
  // A fixed text, so the PointeurNom test can see that what the field holds reaches `pointer_nom`.
  std::string texte_pointeur() override { return "Dup"; }
  void pointer_nom(Page& p, const std::string& t) override { note("pointer_nom(" + nom(&p) + "," + t + ")"); }
  std::optional<int> ref_joueur(Page&) override { return ref; }
  std::optional<int> ref_blanc(Page&) override { return blanc; }
  void modifier(Page& p, std::optional<int> r) override {
    note("modifier(" + nom(&p) + "," + (r ? std::to_string(*r) : "-") + ")");
  }
  bool toutes_rondes(Page&) override { return berger; }
};

// Takes any of the enums, `Module`, `MethodePage` or `Ecrivain`, and gives the number that `Faux`
// records.
std::string n(auto valeur) { return std::to_string(static_cast<int>(valeur)); }

// Each test gets a fresh recording window, two frames to act as pages, and preferences stored in
// the fixture's folder.
struct Commandes : app::essai::Reglages {
  void SetUp() override {
    app::essai::Reglages::SetUp();
    common3::ui::essai::demarrer();
    // The frames serve as two distinct addresses: `Faux` compares the pointers and calls nothing
    // on the pages.
    page = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("P"));
    cible = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("A"));
    // An optional, because the path depends on `dossier` and the object is therefore built here,
    // after the base `SetUp`, not with the fixture.
    prefs.emplace(dossier / "config.json");
  }
  void TearDown() override {
    // Destroying a wxWidgets frame only schedules its deletion, hence the call to `pomper` before
    // the base fixture is torn down.
    page->Destroy();
    cible->Destroy();
    common3::ui::essai::pomper();
    app::essai::Reglages::TearDown();
  }
  Appels envoyer(const std::string& id) {
    // Cleared first, so the result holds the calls of this one command; the other settings of `f`
    // carry over from one call to the next.
    f.appels.clear();
    on_menu(f, *prefs, id);
    return f.appels;
  }

  Faux f;
  wxFrame* page = nullptr;
  wxFrame* cible = nullptr;
  std::optional<Config> prefs;
};

TEST_F(Commandes, LaTableTientCentQuatreLignesEtNeLanceRienALaConstruction) {
  // The size is the same with and without a page, as page rows are always added. Since a repeated
  // id is dropped on insertion, a duplicate among the rows would also show here as a smaller size.
  EXPECT_EQ(table_commandes(f, nullptr).size(), NB_COMMANDES);
  f.page = page;
  EXPECT_EQ(table_commandes(f, page).size(), NB_COMMANDES);
  // Three tables' worth of helpers could have called the window by now; an empty list shows that
  // the closures were only stored.
  EXPECT_TRUE(f.appels.empty());
  // An id in the set but not in the table would get `not_available`, because the lookup is tested
  // before the set.
  for (const auto& id : IGNORES_SANS_PAGE) EXPECT_TRUE(table_commandes(f, nullptr).contains(id)) << id;
}

// Without a current page, every row that uses it does nothing; these are the rows that act anyway.
TEST_F(Commandes, SansPageSeulesLesLignesSansPageAgissent) {
  // Only rows that leave a trace need an entry; an id absent from this map is expected to record
  // nothing. BtRecharger records the question about the event, then stops, and MenuTournoiAnnuler
  // asks for a target and gets none. BtExplications is listed with no calls since it does nothing
  // by design.
  const std::map<std::string, Appels> sans_page = {
      {"MenuTournoiNouveauTournoi", {"nouveau_tournoi(-)"}},
      {"MenuTournoiOuvrir", {"dialogue_ouvrir"}},
      {"MenuTournoiEspaceTravail", {"rouvrir_espace_travail"}},
      {"MenuTournoiFermerTout", {"fermer_tout"}},
      {"MenuTournoiQoviweb", {"ouvrir_qoviweb"}},
      {"MenuTournoiAnnuler", {"page_a_annuler"}},
      {"MenuTournoiOptions", {"options(appariements)"}},
      {"MenuTournoiConfiguration", {"editer_configuration"}},
      {"MenuTournoiDatabaseUpdate", {"database_update_locale"}},
      {"MenuTournoiQuitter", {"quitter"}},
      {"MenuEvenementNouveau", {"nouvel_evenement"}},
      {"MenuEvenementOuvrir", {"ouvrir_evenement(-)"}},
      {"MenuFenetreCascade", {"cascade"}},
      {"MenuFenetreHorizontal", {"diviser(bas)"}},
      {"MenuFenetreVertical", {"diviser(droite)"}},
      {"MenuFenetreAffichage", {"options(affichage)"}},
      {"MenuAideProgramUpdate", {"module(" + n(Module::rechercher) + ",-)"}},
      {"MenuAideSupport", {"module(" + n(Module::zip_support) + ",-)"}},
      {"MenuAideRaccourcis", {"raccourcis"}},
      {"MenuAideAPropos", {"a_propos"}},
      {"MenuTournoiBaseJoueurs", {"montrer_panneau_gauche(0)"}},
      {"MenuTournoiBaseClubs", {"base_clubs"}},
      {"MenuTournoiAccesBase", {"acces_base"}},
      {"MenuCtxConnectLocal", {"choisir_base(local)"}},
      {"MenuCtxConnectNet", {"choisir_base(net)"}},
      {"MenuTournamentCreateJoueur", {"montrer_panneau_gauche(2)"}},
      {"MenuAppariementsSauvegardeTous", {"sauvegarder_tous"}},
      {"MenuAvanceImporterFFE", {"module(" + n(Module::importer) + ",-)"}},
      {"BtNouveau", {"nouveau_tournoi(-)"}},
      {"BtOuvrir", {"dialogue_ouvrir"}},
      {"BtBackupTous", {"sauvegarder_tous"}},
      {"BtJoueurCreer", {"montrer_panneau_gauche(2)"}},
      {"BtBaseJoueurs", {"basculer_panneau_gauche(0)"}},
      {"BtOptions", {"options(appariements)"}},
      {"BtRedemarrer", {"redemarrer"}},
      {"BtEvenement", {"editer_evenement"}},
      {"BtQoviweb", {"ouvrir_qoviweb"}},
      {"BtRecharger", {"evenement_actif"}},
      {"BtExplications", {}},
  };
  // Walks the real table and not the map, so a new row that acts without a page fails here until
  // it is added above.
  for (const auto& [id, action] : table_commandes(f, nullptr)) {
    Appels appels;
    EXPECT_NO_THROW(appels = envoyer(id)) << id;
    const auto attendu = sans_page.find(id);
    EXPECT_EQ(appels, attendu == sans_page.end() ? Appels{} : attendu->second) << id;
  }
}

TEST_F(Commandes, IdentifiantsNumerotesEtListesRecentes) {
  // Two files, so rank 2 opens the second. Ranks 0 and 3, a missing or malformed number and one
  // too large for an int are all consumed in silence. Folder ids differ: without a number they end
  // in `not_available`. MenuEvenementRecent2 opens nothing yet, as the list shown is still empty.
  prefs->set("last_files", {"/t/a.qvt", "/t/b.qvt"});
  const std::map<std::string, Appels> cas = {
      {"MenuTournoiLastFile2", {"ouvrir(/t/b.qvt)"}},
      {"MenuTournoiLastFile3", {}},
      {"MenuTournoiLastFile0", {}},
      {"MenuTournoiLastFile", {}},
      {"MenuTournoiLastFileX", {}},
      {"MenuTournoiLastFile1a", {}},
      {"MenuTournoiLastFile99999999999999999999", {}},
      {"MenuEvenementRecent2", {}},
      {"MenuEvenementRecentA", {"action_evenement(MenuEvenementRecentA)"}},
      {"MenuEvenementFermer", {"action_evenement(MenuEvenementFermer)"}},
      {"MenuTournoiDossier3", {"ouvrir_dossier_recent(3)"}},
      {"MenuTournoiDossier", {"not_available"}},
      {"MenuTournoiDossierX", {"not_available"}},
      {"MenuInconnu", {"not_available"}},
  };
  for (const auto& [id, attendu] : cas) EXPECT_EQ(envoyer(id), attendu) << id;

  // The entry is the one shown, whatever the stored list holds by now.
  prefs->set("evenements_recents", {"/e/nouveau.qve", "/e/un.qve", "/e/deux.qve"});
  // The stored list has one entry more at its head, so rank 2 would be un.qve there but is
  // deux.qve on screen. Rank 3 exists only in the stored list and must open nothing.
  f.evenements_montres = {"/e/un.qve", "/e/deux.qve"};
  EXPECT_EQ(envoyer("MenuEvenementRecent2"), Appels{"ouvrir_evenement(/e/deux.qve)"});
  EXPECT_EQ(envoyer("MenuEvenementRecent3"), Appels{});
}

TEST_F(Commandes, ViderUneListeLaSauveSansAppelerLEvenement) {
  prefs->set("last_files", {"/t/a.qvt"});
  prefs->set("evenements_recents", {"/e/un.qve"});
  // The id begins like an event command, yet the only call is `maj_recents`: it must not reach
  // `action_evenement`.
  EXPECT_EQ(envoyer("MenuEvenementsRecentsVider"), Appels{"maj_recents"});
  // A new `Config` reads the file again, which shows the list was saved and not merely emptied in
  // memory. The next line checks that the other list was left alone.
  EXPECT_TRUE(Config(dossier / "config.json").evenements_recents().empty());
  EXPECT_EQ(Config(dossier / "config.json").last_files(), std::vector<std::string>{"/t/a.qvt"});
  EXPECT_EQ(envoyer("MenuTournoiRecentsVider"), Appels{"maj_recents"});
  EXPECT_TRUE(Config(dossier / "config.json").last_files().empty());
}

TEST_F(Commandes, RechargerEtAnnulerSansPage) {
  // No page and no event: the question is asked and the command stops there. Once an event is
  // active, the same question is followed by the reload.
  EXPECT_EQ(envoyer("BtRecharger"), Appels{"evenement_actif"});
  f.evenement = true;
  EXPECT_EQ(envoyer("BtRecharger"), (Appels{"evenement_actif", "recharger_evenement"}));
  // With a target available and still no current page, undo asks for it and then acts on it, hence
  // A and not P.
  f.a_annuler = cible;
  EXPECT_EQ(envoyer("MenuTournoiAnnuler"), (Appels{"page_a_annuler", "annuler(A)"}));
}

TEST_F(Commandes, LignesQuiDependentDeLaPage) {
  f.page = page;
  // Set on purpose beside the current page: undo must choose P and not even ask for the other
  // target, so page_a_annuler is missing from its expected list.
  f.a_annuler = cible;
  const std::map<std::string, Appels> cas = {
      {"MenuTournoiAnnuler", {"annuler(P)"}},
      {"MenuTournoiDupliquer", {"nouveau_tournoi(P)"}},
      {"MenuAppariementsComplementaires", {"methode(P," + n(MethodePage::apparier_complementaire) + ")"}},
      {"MenuAppariementsSauvegarde", {"sauvegarder(P)"}},
      {"BtBackup", {"sauvegarder(P)"}},
      {"MenuAideSupport", {"module(" + n(Module::zip_support) + ",P)"}},
      {"MenuDiversEmargementOrdre", {"rapport(P," + n(Ecrivain::emargement_prix_par_prix) + ")"}},
      {"BtRecharger", {"methode(P," + n(MethodePage::recharger) + ")"}},
      {"PointeurNom", {"pointer_nom(P,Dup)"}},
      {"FiltreJoueur", {"methode(P," + n(MethodePage::rafraichir) + ")"}},
      {"BtGrille", {"rapport(P," + n(Ecrivain::grille_americaine) + ")"}},
      {"BtPlayerForm", {"modifier(P,-)"}},
  };
  // With a page, BtRecharger records no question about the event, because the null test on the
  // page comes first in `on_menu`.
  for (const auto& [id, attendu] : cas) EXPECT_EQ(envoyer(id), attendu) << id;

  // From here the settings add up. The player from `blanc` is used while `ref` is empty, giving 7;
  // when `ref` becomes 3 it wins, although `blanc` still holds 7.
  f.berger = true;
  EXPECT_EQ(envoyer("BtGrille"), Appels{"rapport(P," + n(Ecrivain::grille_berger) + ")"});
  f.blanc = 7;
  EXPECT_EQ(envoyer("BtPlayerForm"), Appels{"modifier(P,7)"});
  f.ref = 3;
  EXPECT_EQ(envoyer("BtPlayerForm"), Appels{"modifier(P,3)"});
}

// The same recording window with one action that throws.
struct Echec : Faux {
  void fermer_tout() override { throw std::runtime_error("Fermeture impossible"); }
};

TEST_F(Commandes, LErreurDUneActionRemonteTelleQuelle) {
  Echec e;
  // Needs no page, as closing everything is a row that runs without one, so the exception really
  // comes from the action and passes through `on_menu` unchanged in type.
  EXPECT_THROW(on_menu(e, *prefs, "MenuTournoiFermerTout"), std::runtime_error);
}

}  // namespace
}  // namespace qovi::app::mainframe
