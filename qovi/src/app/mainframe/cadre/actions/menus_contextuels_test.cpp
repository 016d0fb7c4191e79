// The context menus of a tournament and of the event page as the arbiter meets them (entries, separators,
// what each runs and when), and the close of a tournament by its tab's close box.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "conteneur/fenetres/cadre.h"
#include "conteneur/fenetres/conteneur_fenetres.h"
#include "conteneur/onglets/conteneur_onglets.h"
#include "essai/essai_ui.h"
#include "evenement/page/essai_page.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/cadre/page_plaine.h"
#include "mainframe/volet/volet_joueurs.h"
#include "menu/main_menu.h"
#include "menu/table_menu.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;

// The event actions the dispatcher hands over, noted.
class EvenementNote : public HoteEvenement {
 public:
  // The notes belong to the fixture and are held by reference, so the vector must outlive this
  // host.
  explicit EvenementNote(std::vector<std::string>& notes) : notes_(notes) {}
  std::optional<std::string> page_ouverte(MainFrame&) override { return std::nullopt; }
  bool fermer_evenement(MainFrame&, bool) override { return true; }
  void nouvel_evenement(MainFrame&) override { notes_.push_back("nouvel_evenement"); }
  void ouvrir_evenement(MainFrame&, const std::optional<std::string>&) override {
    notes_.push_back("ouvrir_evenement");
  }
  // The id is noted as it comes, which lets a test check which menu entry reached the host.
  void action_evenement(MainFrame&, const std::string& id) override { notes_.push_back(id); }
  void editer_evenement(MainFrame&) override {}
  bool evenement_actif(MainFrame&) override { return true; }
  void recharger_evenement(MainFrame&) override {}

 private:
  std::vector<std::string>& notes_;
};

// A pane whose card notes the tournaments it is asked to forget.
class VoletNote : public VoletJoueurs {
 public:
  VoletNote(wxWindow* parent, std::vector<const db::Tournoi*>& oublies)
      : VoletJoueurs(parent), oublies_(oublies) {
    // A child window of the pane: wxWidgets destroys it with its parent, so nb_ is a plain pointer
    // that owns nothing.
    nb_ = common3::ui::cree<wxNotebook>(this, wxID_ANY);
  }
  wxNotebook* nb() const override { return nb_; }
  bool preparer(int) override { return false; }
  void montrer(int) override {}
  // The address alone is kept, to be compared later; the tournament behind it may be gone by then.
  void oublier(const db::Tournoi& t) override { oublies_.push_back(&t); }
  void afficher_fiche(db::Tournoi*, std::optional<int>) override {}
  void rafraichir_fiche(db::Tournoi*) override {}

 private:
  wxNotebook* nb_;
  std::vector<const db::Tournoi*>& oublies_;
};

// Replaces the modules behind the menu commands with ones that write a line in `notes`, such as
// "editer A", so a test can tell which command ran and on which page. The tests build a menu,
// choose an entry by its label, then let the event loop run before reading the notes again.
class MenusContextuels : public essai::Principale {
 protected:
  void SetUp() override {
    Principale::SetUp();
    // Starts from the provisional modules, so whatever is not replaced below keeps its provisional
    // behaviour.
    Modules m = modules_provisoires();
    // Captured by copy in the handlers below, since this local is gone once SetUp returns.
    const auto noter = [this](const std::string& quoi, wxWindow* page) {
      notes.push_back(quoi + " " + nom(page));
    };
    m.editer_tournoi = [noter](MainFrame&, wxWindow& page) { noter("editer", &page); };
    m.nouveau_tournoi = [noter](MainFrame&, wxWindow* source) { noter("dupliquer", source); };
    // The names follow the order of the pages received: saving A and B together notes "sauvegarder
    // A B", one line and not two.
    m.sauvegarder = [this](MainFrame&, const std::vector<Page*>& pages) {
      std::string quoi = "sauvegarder";
      for (Page* p : pages) quoi += " " + nom(p);
      notes.push_back(quoi);
      return static_cast<int>(pages.size());
    };
    m.commandes[Module::publier] = [noter](MainFrame&, Page* page) { noter("publier", page); };
    m.evenements = std::make_shared<EvenementNote>(notes);
    m.volet = [this](wxWindow* parent, MainFrame&) -> VoletJoueurs* {
      return common3::ui::cree<VoletNote>(parent, oublies);
    };
    definir_modules(m);
  }
  // The handlers installed by SetUp point into this fixture. The provisional modules are put back
  // so that none of them is left to be called once it is destroyed.
  void TearDown() override {
    Principale::TearDown();
    definir_modules(modules_provisoires());
  }

  // A null page or one that is not a tournament gives "?", as dynamic_cast returns null for both;
  // a note then shows the wrong target without crashing.
  static std::string nom(wxWindow* page) {
    auto* p = dynamic_cast<PageTournoi*>(page);
    return p ? p->nom_fichier() : "?";
  }
  // The cast is to a reference, so a page of another type throws and fails the test at once.
  static db::Tournoi& t(Page* page) { return *dynamic_cast<PageTournoi&>(*page).tournoi(); }

  // The menu as it reads: labels with their mnemonics, "-" for a separator.
  static std::vector<std::string> lignes(const wxMenu& menu) {
    std::vector<std::string> l;
    for (const wxMenuItem* item : menu.GetMenuItems())
      l.push_back(item->IsSeparator() ? "-" : utf8(item->GetItemLabel()));
    return l;
  }
  // The label must match in full, mnemonic included: "&Fermer", not "Fermer". SendEvent runs the
  // bound handler before it returns, so what a command does at once is visible right after this
  // call, while deferred work still waits for the event loop. A missing label marks the test as
  // failed but lets it go on.
  static void choisir(wxMenu& menu, const std::string& libelle) {
    for (const wxMenuItem* item : menu.GetMenuItems())
      if (!item->IsSeparator() && utf8(item->GetItemLabel()) == libelle) {
        menu.SendEvent(item->GetId());
        return;
      }
    ADD_FAILURE() << "pas d'entrée " << libelle;
  }

  std::vector<std::string> notes;
  std::vector<const db::Tournoi*> oublies;
};

// The entries that come before those of the container. The list ends with a separator, so what a
// test appends starts a new group.
const std::vector<std::string> DEBUT = {"&Modifier le tournoi...",
                                        "D&upliquer...",
                                        "Ouvrir l'empla&cement",
                                        "&Sauvegarde (auto_save)",
                                        "Sauvegarde de &tous les tournois ouverts",
                                        "-",
                                        "&Publier sur le site fédéral...",
                                        "&Voir sur le site fédéral",
                                        "-"};

// Takes the first list by value, so DEBUT itself is never changed.
std::vector<std::string> avec(std::vector<std::string> debut, const std::vector<std::string>& suite) {
  debut.insert(debut.end(), suite.begin(), suite.end());
  return debut;
}

// With tabs the container adds no entry of its own, so "&Fermer" directly follows the common part.
TEST_F(MenusContextuels, OngletsEntreesDansLOrdre) {
  construire();
  Page* a = frame->ouvrir(tournoi("A"), true);
  const auto menu = frame->menu_tournoi_construit(*a);
  EXPECT_EQ(lignes(*menu), avec(DEBUT, {"&Fermer"}));
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    EXPECT_TRUE(item->IsEnabled()) << utf8(item->GetItemLabel());
    EXPECT_TRUE(item->GetBitmapBundle().IsOk()) << utf8(item->GetItemLabel());
    // In a wxWidgets label, a tab introduces the shortcut text; these entries must show none.
    EXPECT_EQ(utf8(item->GetItemLabel()).find('\t'), std::string::npos);
    EXPECT_TRUE(utf8(item->GetHelp()).empty());
  }
}

// Chosen in the menu of A while B is the active tournament: each command acts on A, once the menu is gone.
TEST_F(MenusContextuels, CommandesDifferesSurLOngletClique) {
  construire();
  const std::vector<Page*> pages = frame->ouvrir_plusieurs({tournoi("A"), tournoi("B")});
  Page* a = pages[0];
  // B has to be the active one: were it A, a command wrongly acting on the current tournament
  // would pass as well.
  ASSERT_EQ(frame->courant(), pages[1]);
  const struct {
    const char* libelle;
    const char* note;
  } cas[] = {
      {"&Modifier le tournoi...", "editer A"},
      {"D&upliquer...", "dupliquer A"},
      {"&Sauvegarde (auto_save)", "sauvegarder A"},
      {"Sauvegarde de &tous les tournois ouverts", "sauvegarder A B"},
      {"&Publier sur le site fédéral...", "publier A"},
  };
  for (const auto& c : cas) {
    notes.clear();
    // The menu is a temporary destroyed at the end of this statement. The deferred command
    // therefore runs in the loop below without its menu, and must not depend on it.
    choisir(*frame->menu_tournoi_construit(*a), c.libelle);
    EXPECT_TRUE(notes.empty()) << c.libelle;
    pomper(50ms);
    EXPECT_EQ(notes, std::vector<std::string>{c.note}) << c.libelle;
  }
  {
    const auto menu = frame->menu_tournoi_construit(*a);
    choisir(*menu, "&Fermer");
    // Choosing "&Fermer" has closed nothing yet: both pages are still there, and the menu is
    // destroyed at the end of this block, before the loop runs.
    EXPECT_EQ(frame->panels().size(), 2u);
  }
  pomper(50ms);
  EXPECT_EQ(frame->panels(), std::vector<Page*>{pages[1]});
  // A menu left without a choice runs nothing.
  notes.clear();
  // Built and dropped at once, without any choice.
  frame->menu_tournoi_construit(*pages[1]);
  pomper(50ms);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(frame->panels().size(), 1u);
}

// The file manager and the browser are asked inside the menu event itself.
TEST_F(MenusContextuels, EmplacementEtSiteToutDeSuite) {
  construire();
  Page* a = frame->ouvrir(tournoi("A"), true);
  // Without a number made of digits, voir_site stops on an error message before it asks the
  // desktop for anything.
  t(a).set_info("Homologation", "61234");
  BureauRemplace bureau;
  choisir(*frame->menu_tournoi_construit(*a), "Ouvrir l'empla&cement");
  // Read without running the event loop, so a deferred command would still be missing here and the
  // test would fail.
  EXPECT_EQ(bureau->demandes.size(), 1u);
  choisir(*frame->menu_tournoi_construit(*a), "&Voir sur le site fédéral");
  ASSERT_EQ(bureau->demandes.size(), 2u);
  EXPECT_EQ(bureau->demandes[1].quoi, "adresse");
}

TEST_F(MenusContextuels, FenetresReduireEtAgrandirOuRestaurer) {
  // Set before the window is built, because the cast below takes for granted that the container is
  // the one with windows.
  config().set("affichage_tournois", "fenetres");
  construire();
  Page* a = frame->ouvrir(tournoi("A"), true);
  auto& fenetres = static_cast<conteneur::ConteneurFenetres&>(*frame->conteneur);
  conteneur::Cadre* cadre = fenetres.cadres.at(a);
  ASSERT_FALSE(cadre->IsMaximized());
  const auto menu = frame->menu_tournoi_construit(*a);
  EXPECT_EQ(lignes(*menu), avec(DEBUT, {"Réd&uire", "A&grandir", "&Fermer"}));
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (utf8(item->GetItemLabel()) == "Réd&uire") {
      // The container's entries are appended with a label and no icon, unlike the tournament's own
      // commands.
      EXPECT_FALSE(item->GetBitmapBundle().IsOk());
    }
  }
  // Deferred like the others: the window changes size in the loop, not inside the menu event.
  choisir(*menu, "A&grandir");
  EXPECT_FALSE(cadre->IsMaximized());
  pomper(50ms);
  ASSERT_TRUE(cadre->IsMaximized());
  // The menu is built again because its labels are fixed at construction: the one above still
  // reads "A&grandir" although the window is now maximized.
  EXPECT_EQ(lignes(*frame->menu_tournoi_construit(*a)), avec(DEBUT, {"Réd&uire", "&Restaurer", "&Fermer"}));
}

// Reads the label from the menu table by id, so the expected list follows the table's wording for
// that entry. An unknown id gives an empty text.
std::string libelle_table(const std::string& id) {
  for (const menu::Entree& m : menu::MENU())
    if (m.id == "MenuEvenement")
      for (const menu::Entree& e : *m.enfants)
        if (e.id == id) return e.label;
  return {};
}

// Creating, opening and the recent events stay out; the separators never open the menu nor double.
TEST_F(MenusContextuels, MenuDeLEvenement) {
  construire();
  const auto menu = frame->menu_evenement_construit();
  // The whole list is compared, so a left-out entry coming back, a submenu slipping in, or two
  // separators in a row would each break it.
  EXPECT_EQ(lignes(*menu),
            (std::vector<std::string>{
                "&Modifier", "&Joueurs de l'événement", "-", "&Importer des inscriptions...",
                "Importer depuis &Billetweb...", "&Créer le fichier d'attente", "Voir fichier d'&attente",
                "Mettre les inscriptions à jo&ur", "-", "&Liste paramétrée...", "&Statistiques",
                "Mise à jour &depuis la base FFE...", "-", "Ouvrir les &tournois", "&Publier...",
                libelle_table("MenuEvenementVoir"), "Ouvrir l'&emplacement", "-", "&Fermer l'événement"}));
  EXPECT_TRUE(menu->FindItemByPosition(0)->GetBitmapBundle().IsOk());
  // The same road as the menu bar's entry, after the menu.
  choisir(*menu, "&Statistiques");
  EXPECT_TRUE(notes.empty());
  pomper(50ms);
  // The choice is deferred, goes through on_menu with the entry's id, and ends in the noting host,
  // which records that same id.
  EXPECT_EQ(notes, std::vector<std::string>{"MenuEvenementStatistiques"});
}

// Shown for real: the popup is noted when it opens, then dismissed with Escape.
class MenusMontres : public MenusContextuels {
 protected:
  // Goes through the container's own menu callback, with a position in screen coordinates, as
  // menu_tournoi expects before it converts it to the frame's.
  std::vector<std::vector<std::string>> montrer(Page* page) {
    return montrer(
        [this](Page* p) {
          frame->conteneur->rappels.menu(p, frame->GetScreenPosition() + wxPoint(200, 200));
        },
        page);
  }
  // A right click inside `fenetre`, as the toolkit reports it.
  std::vector<std::vector<std::string>> clic_droit(wxWindow* fenetre) {
    return montrer(
        [](wxWindow* w) {
          wxContextMenuEvent evt(wxEVT_CONTEXT_MENU, w->GetId(), w->GetScreenPosition() + wxPoint(10, 10));
          // _menu_fond climbs the parents from the event's object, so without it the event page
          // would not be found. The event is handled from the window itself and travels up to the
          // frame.
          evt.SetEventObject(w);
          w->ProcessWindowEvent(evt);
        },
        fenetre);
  }
  // The popups that `declencher` opens over `page`.
  std::vector<std::vector<std::string>> montrer(const std::function<void(wxWindow*)>& declencher,
                                                wxWindow* page) {
    // Gets one list of lines per popup opened, and stays empty when none opens.
    std::vector<std::vector<std::string>> vus;
    // Kept in a named variable because Unbind finds a lambda by the object given to Bind; a second
    // identical lambda would not match.
    const auto noter = [&](wxMenuEvent& evt) {
      evt.Skip();
      // The lines are copied while the popup is open, since the menu is destroyed soon after it
      // closes. The IsPopup test leaves out menus opened from the menu bar.
      if (evt.GetMenu() && evt.IsPopup()) vus.push_back(lignes(*evt.GetMenu()));
    };
    frame->Bind(wxEVT_MENU_OPEN, noter);
    wxTimer echap;
    echap.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
    // PopupMenu does not return until the menu is dismissed, so Escape must come from a timer that
    // fires meanwhile. It repeats every 300 ms, which also covers an Escape that arrives too
    // early. When no popup opens, declencher returns and the timer is stopped.
    echap.Start(300);
    declencher(page);
    echap.Stop();
    frame->Unbind(wxEVT_MENU_OPEN, noter);
    return vus;
  }
};

TEST_F(MenusMontres, OngletDeLEvenementOuDUneAutreAnnexe) {
  construire();
  Page* a = frame->ouvrir(tournoi("A"), true);
  // Checks first that a popup is really seen on a tournament page; the empty results expected
  // further down would otherwise prove nothing.
  ASSERT_EQ(montrer(a).size(), 1u);
  common3::ui::essai_page::HoteEssai hote;
  auto* page = common3::ui::cree<common3::ui::EvenementPage>(
      frame->conteneur->creer_parent_annexe("Festival"), hote, common3::Evenement{});
  frame->conteneur->ajouter_annexe(page, "Festival", [] { return true; });
  const auto vus = montrer(page);
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_EQ(vus[0], lignes(*frame->menu_evenement_construit()));
  // A right click on the event page's background opens the same menu; on a tournament page, none.
  const auto fond = clic_droit(page);
  ASSERT_EQ(fond.size(), 1u);
  EXPECT_EQ(fond[0], vus[0]);
  // No event page is met between this page and the frame, so _menu_fond skips the event.
  EXPECT_TRUE(clic_droit(a).empty());
  auto* autre = common3::ui::cree<wxPanel>(frame->conteneur->creer_parent_annexe("Autre"));
  frame->conteneur->ajouter_annexe(autre, "Autre", [] { return true; });
  // An annex page that is not the event page: menu_tournoi returns before building any menu.
  EXPECT_TRUE(montrer(autre).empty());
}

// The close box of B: the card forgets B, A loses the moves to and from B and keeps its own records, and the
// menus follow the tournament that became active.
TEST_F(MenusContextuels, FermetureParLaCaseDeLOnglet) {
  construire();
  const std::vector<Page*> pages = frame->ouvrir_plusieurs({tournoi("A"), tournoi("B")});
  db::Tournoi& ta = t(pages[0]);
  db::Tournoi& tb = t(pages[1]);
  // The inner call adds the player to A first, and its result is passed on to the transfer noted
  // between the two tournaments. The opposite move, from A to B, is set up below.
  tb.noter_transfert(ta, 1, ta.ajouter_joueur({{"Nom", std::string("VENU DE B")}}));
  ta.ajouter_joueur({{"Nom", std::string("SEUL")}});
  ta.noter_transfert(tb, 2, tb.ajouter_joueur({{"Nom", std::string("PARTI DE A")}}));
  // Counts A's records of any kind but "transfert": this is the number that must remain once B is
  // closed.
  const std::size_t propres = std::count_if(ta.annulations.begin(), ta.annulations.end(),
                                            [](const auto& x) { return x->genre != "transfert"; });
  // At least one transfer must be among A's records, or the check after the close would pass
  // without anything having been removed.
  ASSERT_LT(propres, ta.annulations.size());
  auto* nb = static_cast<conteneur::ConteneurOnglets&>(*frame->conteneur).nb;
  // The close event is built by hand. The notebook normally sends it before removing the page;
  // sending it alone removes nothing, so the test deletes the page itself further down.
  wxAuiNotebookEvent fermeture(wxEVT_AUINOTEBOOK_PAGE_CLOSE, nb->GetId());
  fermeture.SetSelection(nb->GetPageIndex(pages[1]));
  fermeture.SetEventObject(nb);
  nb->GetEventHandler()->ProcessEvent(fermeture);
  // Compared by address while B's page still exists; tb is not used again once the page is
  // deleted.
  EXPECT_EQ(oublies, std::vector<const db::Tournoi*>{&tb});
  EXPECT_EQ(ta.annulations.size(), propres);
  for (const auto& x : ta.annulations) EXPECT_NE(x->genre, "transfert");
  // Stands for the removal the notebook does after a close that was not refused.
  nb->DeletePage(nb->GetPageIndex(pages[1]));
  pomper(50ms);
  EXPECT_EQ(frame->panels(), std::vector<Page*>{pages[0]});
  EXPECT_TRUE(frame->menu->items.at("MenuTournoiFermer")->IsEnabled());
  // The last one closed the same way: no tournament left, the tournament commands go grey.
  fermeture.SetSelection(nb->GetPageIndex(pages[0]));
  nb->GetEventHandler()->ProcessEvent(fermeture);
  nb->DeletePage(nb->GetPageIndex(pages[0]));
  pomper(50ms);
  EXPECT_FALSE(frame->menu->items.at("MenuTournoiFermer")->IsEnabled());
}

}  // namespace
}  // namespace qovi::app::mainframe
