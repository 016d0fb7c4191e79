// Undo of player operations from the main window: which tournament, the pages refreshed, the refusal
// of an undo that would remove a player paired since, Ctrl+Z in a list, and the results pane's buttons.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/uiaction.h>

#include "essai/essai_ui.h"
#include "mainframe/joueurs/essai_joueurs.h"
#include "possession.h"
#include "services/barre_outils/main_toolbar.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;

// A page with a tables list under the tab's name for it, which tells the operations asked of it.
class PageTables : public essai::PageSuivie {
 public:
  // The list goes into the sizer the base page already has. A page needs this child window because
  // _sur_courant moves the focus to the tables once the operation has been asked for.
  PageTables(wxWindow* parent, std::unique_ptr<db::Tournoi> t) : PageSuivie(parent, std::move(t)) {
    tables = cree<wxListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(200, 80), wxLC_REPORT);
    // The name is the key: liste_tables finds the list with FindWindow on this same text, and
    // under another name _sur_courant would leave the focus where it was.
    tables->SetName(common3::ui::wx("ZonePairings"));
    GetSizer()->Add(tables, 0, wxEXPAND | wxALL, 4);
  }
  bool executer(MethodePage methode) override {
    // Refreshes stay with the base page and out of operations, so a test can compare that list
    // exactly with the buttons it pressed.
    if (methode == MethodePage::rafraichir) return PageSuivie::executer(methode);
    operations.push_back(methode);
    return true;
  }
  wxListCtrl* tables = nullptr;
  std::vector<MethodePage> operations;
};

// Fixture whose tabs are PageTables. A path put in lecture_seule before its tab is opened gives a
// read-only tournament, which is how a failure of the model is provoked.
class Annulation : public essai::Joueurs {
 protected:
  void SetUp() override {
    Joueurs::SetUp();
    // Starts from the modules in force after the base SetUp and replaces the page factory alone,
    // so the other modules keep their test settings.
    Modules m = modules();
    m.page = [this](wxWindow* parent, std::unique_ptr<db::Tournoi> t, MainFrame&) -> wxWindow* {
      if (lecture_seule.contains(t->path().string())) {
        // The path is copied first because t is about to be replaced. The first tournament is
        // closed before the same file is opened again read-only.
        const std::filesystem::path chemin = t->path();
        t->close();
        t = std::make_unique<db::Tournoi>(chemin, true);
      }
      return cree<PageTables>(parent, std::move(t));
    };
    definir_modules(m);
  }
  static PageTables& tables(Page* page) { return dynamic_cast<PageTables&>(*page); }
  // Finds a player by his full name, first match. An unknown name throws and so ends the test,
  // instead of handing a made-up ref to the calls that follow.
  static int ref_de(Page* page, const std::string& nom) {
    for (const db::Joueur* j : tournoi_de(page).liste_joueurs())
      if (j->nom_complet() == nom) return j->ref;
    throw std::out_of_range(nom);
  }
};

// B's addition comes second, so its ordre_annulation is the higher and its page is chosen. Once it
// is undone B has nothing left to undo and the choice falls back to A, then to no page at all.
TEST_F(Annulation, LeTournoiDontLaDerniereOperationEstLaPlusRecente) {
  const auto ev = evenement({"A", "B"}, false);
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  Page* b = ouvrir(chemin("B"));
  EXPECT_EQ(f.page_a_annuler(), nullptr);
  ASSERT_TRUE(f._ajouter(carte("DUPONT", "Jean", "A100"), a));
  ASSERT_TRUE(f._ajouter(carte("MARTIN", "Paul", "B200"), b));
  ASSERT_TRUE(reconcilie());
  EXPECT_EQ(f.page_a_annuler(), b);
  f.annuler(*b);
  EXPECT_EQ(info(), "Annulé : l'ajout de MARTIN Paul");
  EXPECT_TRUE(f._registre_minuterie.IsRunning());
  EXPECT_EQ(f.page_a_annuler(), a);
  f.annuler(*a);
  EXPECT_EQ(f.page_a_annuler(), nullptr);
  EXPECT_TRUE(noms(chemin("A")).empty() && noms(chemin("B")).empty());
  // Nothing left: no box, no text.
  f.status->set_info("");
  Reponses reponses;
  // peut_annuler is false by now, so annuler returns before it reads annulations.back(), which
  // needs a non-empty list.
  f.annuler(*a);
  EXPECT_TRUE(reponses.vues.empty());
  EXPECT_EQ(info(), "");
}

// The tournament at the other end of a transfer changed too: every other page is refreshed.
TEST_F(Annulation, TransfertRafraichitLesAutresPages) {
  evenement({"A", "B", "C"}, false, false);
  const int jean = inscrire(chemin("A"), carte("DUPONT", "Jean", "A100"));
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  Page* b = ouvrir(chemin("B"));
  Page* c = ouvrir(chemin("C"));
  f.transferer_joueurs(a, {jean}, b, false, false);
  ASSERT_EQ(noms(chemin("B")), std::vector<std::string>{"DUPONT Jean"});
  // The counts are taken after the opening and the transfer, which may refresh pages too, so each
  // +1 below belongs to the undo alone.
  const int ra = suivie(a).rafraichissements, rb = suivie(b).rafraichissements,
            rc = suivie(c).rafraichissements;
  // Cleared so that the selection found afterwards can come only from the ref that the undo
  // returned. Jean is back in A under the ref he had before.
  suivie(a).selection.reset();
  f.annuler(*a);
  EXPECT_EQ(noms(chemin("A")), std::vector<std::string>{"DUPONT Jean"});
  EXPECT_TRUE(noms(chemin("B")).empty());
  EXPECT_EQ(suivie(a).rafraichissements, ra + 1);
  EXPECT_EQ(suivie(b).rafraichissements, rb + 1);
  EXPECT_EQ(suivie(c).rafraichissements, rc + 1);
  EXPECT_EQ(suivie(a).selection, jean);
  EXPECT_EQ(info(), "Annulé : le transfert de DUPONT Jean");
  // Undoing from A also uses up B's side of the transfer, so B cannot undo it a second time.
  EXPECT_FALSE(tournoi_de(b).peut_annuler());
}

// A player registered (alone, in a paste, or by a transfer) and paired since: the undo is refused whole,
// before anything changes.
TEST_F(Annulation, JoueurAppariéDepuisRefuse) {
  evenement({"A", "B"}, false, false);
  const int autre = inscrire(chemin("B"), carte("AUTRE", "Luc", "Z900"));
  const int lea = inscrire(chemin("A"), carte("PETIT", "Léa", "C300"));
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  Page* b = ouvrir(chemin("B"));
  db::Tournoi& ta = tournoi_de(a);
  db::Tournoi& tb = tournoi_de(b);

  // Index of the first undo record to come: regrouper_ajouts(avant) then makes one group of the
  // two additions, as a paste would.
  const std::size_t avant = ta.annulations.size();
  ASSERT_TRUE(f._ajouter(carte("DUPONT", "Jean", "A100"), a));
  ASSERT_TRUE(f._ajouter(carte("MARTIN", "Paul", "B200"), a));
  ta.regrouper_ajouts(avant);
  // This pairing blocks the paste, while the one in B below blocks the transfer. The rounds
  // differ, 2 and 1, so each message shows which pairing was found.
  ta.apparier(2, ref_de(a, "MARTIN Paul"), lea);
  f.transferer_joueurs(a, {ref_de(a, "DUPONT Jean")}, b, false, false);
  tb.apparier(1, ref_de(b, "DUPONT Jean"), autre);

  struct Cas {
    Page* page;
    std::string refus;
  };
  // The transfer is the last operation on both pages. Seen from A, the check follows cible and
  // ref_cible into B, where Jean is paired, so both pages give the same text.
  const Cas cas[] = {
      {b, "DUPONT Jean est apparié à la ronde 1 : le désapparier d'abord"},
      {a, "DUPONT Jean est apparié à la ronde 1 : le désapparier d'abord"},  // the same transfer from A
  };
  for (const Cas& c : cas) {
    Reponses reponses;
    f.status->set_info("");
    f.annuler(*c.page);
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, c.refus);
    EXPECT_EQ(info(), "");
  }
  // With Jean unpaired the transfer can be undone from B. He returns to A, whose last operation is
  // then the paste.
  tb.desapparier(1, ref_de(b, "DUPONT Jean"));
  f.annuler(*b);
  Reponses reponses;
  f.annuler(*a);  // the paste, of which MARTIN Paul is paired
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "MARTIN Paul est apparié à la ronde 2 : le désapparier d'abord");
  // Jean is not paired and could have been removed, yet he is still there: one paired member holds
  // back the whole group.
  EXPECT_EQ(noms(chemin("A")), (std::vector<std::string>{"PETIT Léa", "DUPONT Jean", "MARTIN Paul"}));
  EXPECT_TRUE(ta.peut_annuler());
}

// The model's own failure is shown; nothing else follows.
TEST_F(Annulation, EchecDuModele) {
  evenement({"A"}, false, false);
  const int jean = inscrire(chemin("A"), carte("DUPONT", "Jean", "A100"));
  // Must come before ouvrir, since the page factory looks the path up while it builds the page.
  lecture_seule.insert(chemin("A"));
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  // A record made by hand gives annuler something to undo. Jean is not paired, so the check finds
  // no refusal and db::saisies::annuler is reached, which throws on the read-only tournament.
  auto ajout = std::make_shared<db::Annulation>();
  ajout->genre = "ajout";
  ajout->ref = jean;
  ajout->nom = "DUPONT Jean";
  tournoi_de(a).annulations.push_back(ajout);
  const int avant = suivie(a).rafraichissements;
  Reponses reponses;
  f.annuler(*a);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_TRUE(reponses.vues[0].message.starts_with("Tournoi ouvert en lecture seule"))
      << reponses.vues[0].message;
  // The catch returns before the refreshes and the status text, so both are as they were.
  EXPECT_EQ(suivie(a).rafraichissements, avant);
  EXPECT_EQ(info(), "");
}

// The player's own name contains the word that libelle_fait replaces. Only the first occurrence
// changes: "Annuler l'ajout de Annuler Jean" becomes "Annulé : l'ajout de Annuler Jean".
TEST_F(Annulation, LibelleAvecDeuxFoisAnnuler) {
  evenement({"A"}, false, false);
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  ASSERT_TRUE(f._ajouter(carte("Annuler", "Jean", "A100"), a));
  f.annuler(*a);
  EXPECT_EQ(info(), "Annulé : l'ajout de Annuler Jean");
}

// Ctrl+Z undoes the tournament's last operation from a list, and only the typing in a text field.
TEST_F(Annulation, CtrlZDansUneListeMaisPasDansUnChamp) {
  evenement({"A"}, false, false);
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  ASSERT_TRUE(f._ajouter(carte("DUPONT", "Jean", "A100"), a));
  ASSERT_TRUE(f._ajouter(carte("MARTIN", "Paul", "B200"), a));
  f.maj_etat();
  wxUIActionSimulator sim;
  f.toolbar->pointeur->ChangeValue(wxString());
  ASSERT_TRUE(donner_focus(f.toolbar->pointeur));
  sim.Text("dup");
  pomper(100ms);
  sim.Char('z', wxMOD_CONTROL);
  // Nothing is expected to happen to the players, so there is no condition to wait for: events run
  // for a fixed time before the count is read. The undo from the list, further down, is awaited
  // with attendre_que instead.
  pomper(200ms);
  EXPECT_EQ(noms(chemin("A")).size(), 2u);
  ASSERT_TRUE(donner_focus(tables(a).tables));
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(attendre_que([&] { return noms(chemin("A")).size() == 1; }, 2s));
  EXPECT_EQ(info(), "Annulé : l'ajout de MARTIN Paul");
}

TEST_F(Annulation, BoutonsDuVoletSurLOngletCourant) {
  evenement({"A"}, false, false);
  MainFrame& f = construire();
  f._sur_courant(MethodePage::effacer_resultats_ronde);  // no tab: nothing
  Page* a = ouvrir(chemin("A"));
  // The focus starts in the toolbar's field, so finding it in the tables list afterwards proves
  // that _sur_courant moved it.
  ASSERT_TRUE(donner_focus(f.toolbar->pointeur));
  f._sur_courant(MethodePage::effacer_resultats_ronde);
  EXPECT_EQ(tables(a).operations, std::vector<MethodePage>{MethodePage::effacer_resultats_ronde});
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == tables(a).tables; }, 1s));
}

}  // namespace
}  // namespace qovi::app::mainframe
