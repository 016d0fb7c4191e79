// The context menu of zone 3, player deletion, and the selection aids (clipboard, type-ahead, side
// panel) on the real tab in the real main window.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <set>

#include "essai/ecran.h"
#include "tournoi/listes_vue/selection_liste.h"
#include "essai/essai_ui.h"
#include "mainframe/cadre/modules.h"
#include "mainframe/volet/essai_volet.h"
#include "saisie/saisies.h"
#include "status_strip/main_status_strip.h"
#include "systeme/fichiers.h"
#include "tournoi/actions/saisie/absences.h"
#include "tournoi/actions/menus/menu_tables.h"
#include "tournoi/actions/menus/presse_papiers.h"
#include "tournoi/actions/menus/suppression.h"
#include "tournoi/actions/menus/volet_contexte.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
namespace fs = std::filesystem;

// ---- the menu's entries without the toolkit

std::set<std::string> actifs(const EntreesMenu& entrees) {
  // Reduces a menu to the ids of its enabled lines, so the cases below depend neither on order nor
  // on labels.
  std::set<std::string> ids;
  for (const LigneMenu& l : table_menu(entrees))
    if (l.actif) ids.insert(l.id);
  return ids;
}

TEST(MenuTables, EntreesActivesSelonLaTable) {
  const std::set<std::string> resultats = {"gain",         "defaite",       "nulle",          "sans_resultat",
                                           "gain_forfait", "perte_forfait", "double_forfait", "zero_zero"};
  // Takes its set by value: `resultats` stays as it is from one case to the next.
  auto avec = [](std::set<std::string> a, std::initializer_list<std::string> b) {
    a.insert(b);
    return a;
  };
  struct Cas {
    EtatMenuTables etat;
    std::set<std::string> attendus;
  };
  const std::vector<Cas> cas = {
      {{}, {"sauvegarde"}},
      {{.table = true}, {"sauvegarde", "desapparier", "copier", "modifier"}},  // the bye's board
      {{.table = true, .partie = true},
       avec(resultats, {"permuter", "desapparier", "sauvegarde", "copier", "modifier"})},
      {{.table = true, .partie = true, .coupe = true, .egalite = true},
       avec(resultats, {"departage", "permuter", "desapparier", "sauvegarde", "copier", "modifier"})},
      {{.table = true, .partie = false, .coupe = true, .egalite = true},
       {"departage", "sauvegarde", "desapparier", "copier", "modifier"}},
      {{.coupe = true, .egalite = true}, {"sauvegarde"}},
      // A round robin's round the devices may be sent to, and one they may not (or are on already).
      {{.toutes_rondes = 4, .appareils = true}, {"appareils", "sauvegarde"}},
      {{.toutes_rondes = 4}, {"sauvegarde"}},
  };
  // The operations are left empty on purpose: whether an entry is enabled follows from the state
  // alone, not from the callbacks supplied.
  for (const Cas& c : cas) EXPECT_EQ(actifs(menu_tables(c.etat, {}, app::DEFAUTS)), c.attendus);
}

TEST(MenuTables, LibellesEtDepartageSeulementEnCoupe) {
  const auto sans = table_menu(menu_tables({.table = true, .partie = true}, {}, app::DEFAUTS));
  std::vector<std::string> libelles;
  for (const LigneMenu& l : sans) libelles.push_back(l.libelle);
  // The comparison is on the whole list, separators included, because the checks below address
  // entries by position: eight results, a separator, then the rest.
  EXPECT_EQ(libelles, (std::vector<std::string>{
                          "Gain &Blanc [1]", "Gain &Noir [2]", "&Nulle [3]", "&Sans résultat [0]",
                          "Gain Blanc &Forfait [4]", "Gain Noir F&orfait [5]", "&Double Forfait [7]",
                          "&Zéro partout, joué (0-0) [8]", "—", "Permuter [P]", "Désapparier [D]",
                          "Sauve&garde (auto_save)", "—", "&Copier [Ctrl+C]", "&Modifier [M]"}));
  const auto coupe = table_menu(menu_tables({.table = true, .coupe = true}, {}, app::DEFAUTS));
  // Fatal check, since indexes 9 and 10 are read next. The tie-break entry takes position 9, just
  // after the separator that closes the eight results, and brings its own separator at 10. It is
  // listed but disabled here because `egalite` is not set.
  ASSERT_GE(coupe.size(), 11u);
  EXPECT_EQ(coupe[9], (LigneMenu{"Coupe : dé&partage (égalité)... [E]", "departage", false}));
  EXPECT_EQ(coupe[10].libelle, "—");
  const auto toutes_rondes =
      table_menu(menu_tables({.toutes_rondes = 4, .appareils = true}, {}, app::DEFAUTS));
  ASSERT_GE(toutes_rondes.size(), 11u);
  // Same position 9 as the cup's entry. The round number in the label comes from `toutes_rondes`.
  EXPECT_EQ(toutes_rondes[9],
            (LigneMenu{"Téléphones : saisir la ronde 4 (parties remises au bureau)", "appareils", true}));
  EXPECT_EQ(toutes_rondes[10].libelle, "—");

  // The arbiter's own key shows in the next menu; each result item keeps its code.
  app::Touches touches = app::DEFAUTS;
  // Only the label's key may change: "&Nulle [3]" becomes "&Nulle [9]", and the code the entry
  // sends stays 2.
  touches["nulle"] = "9";
  std::vector<int> codes;
  OperationsTables operations;
  operations.set_resultat = [&](int c) { codes.push_back(c); };
  const EntreesMenu entrees = menu_tables({.table = true, .partie = true}, operations, touches);
  EXPECT_EQ(entrees[2].libelle, "&Nulle [9]");
  // Runs the eight result entries in menu order. The code sent is not the key shown: "Gain &Blanc
  // [1]" sends 3, "Gain &Noir [2]" sends 1 and "&Nulle [3]" sends 2.
  for (std::size_t i = 0; i < 8; ++i) entrees[i].action();
  EXPECT_EQ(codes, (std::vector<int>{3, 1, 2, 0, 6, 4, 5, 7}));
}

TEST(Suppression, TexteDuRefus) {
  EXPECT_EQ(texte_refus({{"DUBOIS Lucas", 2}, {"MARTIN Paul", 1}}, 2),
            "Suppression impossible : DUBOIS Lucas (apparié ronde 2), MARTIN Paul (apparié ronde 1) ; "
            "désappariez d'abord.");
  // One refused out of three asked: the other two can still be deleted, hence the milder prefix.
  EXPECT_EQ(texte_refus({{"PETIT Léa", 3}}, 3),
            "Non supprimé : PETIT Léa (apparié ronde 3) ; désappariez d'abord.");
  EXPECT_EQ(question_suppression({"A b", "C d"}), "Confirmez-vous la suppression du Joueur ?\nA b, C d");
}

TEST(PressePapiers, PremierNomSansAccentsNiCasse) {
  const std::vector<std::string> noms = {"DUPONT", "GUÉRIN", "DANIÉLOU", "Guerlain"};
  // The result is an index into `noms` as given, so the accented "GUÉRIN" is found at 1 by a
  // search without accents.
  EXPECT_EQ(premier_nom(noms, "GUERIN"), 1u);
  EXPECT_EQ(premier_nom(noms, "DANIELOU"), 2u);
  EXPECT_EQ(premier_nom(noms, "GUER"), 1u);  // the first in the list's order
  EXPECT_EQ(premier_nom(noms, "GUERL"), 3u);
  EXPECT_EQ(premier_nom(noms, "UERIN"), std::nullopt);  // from the start of the name only
}

TEST(PressePapiers, FormatDesJoueurs) {
  // Untidy on purpose: outer spaces, runs of spaces, and a tab inside a first name, which would
  // add a column to the line if it were copied as it is.
  const db::Fiche a = {{"NrFFE", std::string(" K12  345 ")},
                       {"FideCode", std::string(" 00012345 ")},
                       {"Nom", std::string("DE  LA TOUR")},
                       {"Prenom", std::string("Jean\tLuc")}};
  const db::Fiche b = {{"FideCode", std::string("0")}, {"Nom", std::string("X")}};
  const db::Fiche c = {
      {"FideCode", std::int64_t{4242}}, {"Nom", std::string("Y")}, {"Prenom", std::string("z")}};
  // Blanks shrink to one space and the leading zeros of "00012345" go. A code of "0" gives an
  // empty column, as do missing fields, so `b` still has its three tabs; `c` shows that an integer
  // code is accepted like a text one.
  EXPECT_EQ(texte_fiches({&a, &b, &c}), "K12 345\t12345\tDE LA TOUR\tJean Luc\r\n\t\tX\t\r\n\t4242\tY\tz");
  EXPECT_EQ(texte_fiches({}), "");
}

// ---- on the real tab

class TablesMenu : public essai::Onglet {
 protected:
  // Opens the tournament in a tab and binds zone 3's menu and the selection events to it, then
  // lets pending events run. Tests that post menu events or keys need these bindings.
  TournoiPanel& ouvrir(const std::string& chemin) {
    TournoiPanel& o = onglet(chemin);
    lier_menu_tables(o.actions());
    lier_selection(o.actions());
    pomper(50ms);
    return o;
  }

  // Clears each row before selecting, so that the selection is exactly `lignes`; an empty list
  // deselects everything.
  static void selectionner(wxListCtrl* lst, std::initializer_list<long> lignes) {
    for (long i = 0; i < lst->GetItemCount(); ++i) lst->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    for (long i : lignes) lst->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }

  // Row of a player in a list's refs, or -1 when he is not there.
  static long ligne(const std::vector<int>& rows, int ref) {
    const auto it = std::find(rows.begin(), rows.end(), ref);
    return it == rows.end() ? -1 : static_cast<long>(it - rows.begin());
  }

  // A simulated key goes to whichever window has the keyboard, hence the focus first. A failed
  // ASSERT leaves only this helper, not the test that called it; the final wait lets the key's
  // handler run.
  static void touche(wxListCtrl* lst, int code, int modificateurs) {
    ASSERT_TRUE(donner_focus(lst));
    wxUIActionSimulator().Char(code, modificateurs);
    pomper(200ms);
  }

  // A notice may show either in a text control placed on the status bar or in its INFO field, so
  // both are searched, for a part of the text.
  bool avis_montre(const std::string& texte) {
    for (wxWindow* w : frame->status->GetChildren())
      if (auto* t = dynamic_cast<wxStaticText*>(w); t && utf8(t->GetLabel()).find(texte) != std::string::npos)
        return true;
    return utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)).find(texte) != std::string::npos;
  }

  static std::string nom(const TournoiPanel& o, int ref) { return o.t->joueur(ref)->nom_complet(); }
};

// Zone 3's menu of the real tab, then shown by its event and photographed.
TEST_F(TablesMenu, MenuDeLaZoneDesTables) {
  construire();
  TournoiPanel& o = ouvrir(suisse("Tables", 8, 5, 0, true, 1));
  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  // With no board selected only the save entry remains enabled; selecting row 1 then gives the
  // entries of a real game.
  selectionner(o.lp, {});
  EXPECT_EQ(actifs(entrees_tables(o.actions(), {})), std::set<std::string>{"sauvegarde"});
  selectionner(o.lp, {1});
  const auto lignes = table_menu(entrees_tables(o.actions(), {}));
  EXPECT_TRUE(std::find(lignes.begin(), lignes.end(), LigneMenu{"Permuter [P]", "permuter", true}) !=
              lignes.end());
  EXPECT_TRUE(
      std::none_of(lignes.begin(), lignes.end(), [](const LigneMenu& l) { return l.id == "departage"; }));

  capturer_menu(o.lp, "tables_menu_zone3", {120, 50});
}

// The real menu of zone 3 open while another program writes the file: the tab does not reload behind it
// (its items would act on a replaced model). Closed, it reads the change; a result chosen in it is refused,
// the other program's result kept.
TEST_F(TablesMenu, MenuOuvertPendantUneEcritureAilleurs) {
  construire();
  // Escape closes the menu without a choice, so no refusal is expected. 'b' is the mnemonic of
  // "Gain &Blanc": it picks a result while the tab still shows the model from before the other
  // write.
  const struct {
    const char* nom;
    int touche;  // what closes the menu
    bool refus;
  } cas[] = {{"Ferme", WXK_ESCAPE, false}, {"GainBlanc", 'b', true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = suisse(std::string("MenuOuvert") + c.nom, 8, 5, 0, true, 0);
    TournoiPanel& o = ouvrir(chemin);
    o.montrer_page(PAGE_RONDES);
    pomper(100ms);
    selectionner(o.lp, {1});
    const std::optional<int> blanc = o.liste_tables->blanc_selectionne();
    ASSERT_TRUE(blanc);
    // `recharge_pendant` starts at the failing value, so only a tick that really ran can turn it
    // to false.
    bool ouvert = false, recharge_pendant = true;
    wxTimer minuterie;
    // The call that opens the menu does not return before the menu closes. What has to happen
    // while it is open therefore runs from a timer, which also sends the key that closes it;
    // without that key the test would hang.
    minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      ouvert = true;
      // A second Tournoi on the same path plays the other program: it writes result 2 for round 1
      // straight to the file.
      db::Tournoi(chemin).set_resultat(1, *blanc, 2);
      // A reload replaces the object held by `o.t`, so comparing addresses around the tick tells
      // whether one took place.
      const db::Tournoi* vu = o.t.get();
      o._verifier_fichier();  // the watch's tick while the menu is open
      recharge_pendant = o.t.get() != vu;
      wxUIActionSimulator().Char(c.touche);
    });
    // Must be started before the menu's event is processed, with enough delay for the menu to be
    // up when it fires.
    minuterie.StartOnce(300);
    wxContextMenuEvent e(wxEVT_CONTEXT_MENU, o.lp->GetId());
    e.SetEventObject(o.lp);
    o.lp->GetEventHandler()->ProcessEvent(e);
    pomper(100ms);
    ASSERT_TRUE(ouvert);
    EXPECT_FALSE(recharge_pendant);
    // Once the menu is closed the tab catches up by itself, so the test polls for up to 3 seconds
    // instead of reading at once.
    EXPECT_TRUE(attendre_que([&] { return o.t->joueur(*blanc)->parties[1].res == 2; }, 3000ms));
    // Read again from the file: "Gain Blanc" would have written 3, so finding 2 proves that the
    // menu's choice was not written.
    EXPECT_EQ(db::Tournoi(chemin, true).joueur(*blanc)->parties[1].res, 2);
    EXPECT_EQ(avis_montre("Tournoi rechargé (modifié par un autre programme) : vérifiez puis recommencez"),
              c.refus);
  }
}

// The tab reloaded while the menu of zone 3 is open (a re-import replaces the model whatever is open):
// "Modifier" then opens the card of the board's White on the tournament as reloaded, found by Ref.
TEST_F(TablesMenu, ModifierApresUnRechargementMenuOuvert) {
  app::mainframe::Modules m = app::mainframe::modules();
  app::mainframe::essai::VoletNote* volet = nullptr;
  // Stands in for the side panel and notes what it is asked to show. `volet` is captured by
  // reference because the panel is only created later, by the main window.
  m.volet = [&volet](wxWindow* parent, app::mainframe::MainFrame&) -> app::mainframe::VoletJoueurs* {
    volet = common3::ui::cree<app::mainframe::essai::VoletNote>(parent);
    return volet;
  };
  // Has to come before `construire`, which builds the window from the modules set at that moment;
  // the ASSERT_NE just after checks that the factory was used.
  app::mainframe::definir_modules(m);
  construire();
  ASSERT_NE(volet, nullptr);
  const std::string chemin = suisse("MenuRecharge", 8, 5, 0, true, 0);
  TournoiPanel& o = ouvrir(chemin);
  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  selectionner(o.lp, {2});
  const std::optional<int> blanc = o.liste_tables->blanc_selectionne();
  ASSERT_TRUE(blanc);
  // Kept only to be compared with the address after the reload; it must not be dereferenced then,
  // as the model it points to has been replaced.
  const db::Tournoi* avant = o.t.get();
  // Forgets what was shown while the tab opened and the row was selected, so that the last entry
  // can only come from the menu.
  volet->affichages.clear();
  wxTimer minuterie;
  // In order: change the file, reload the tab under the open menu, then press the mnemonic of
  // "&Modifier".
  minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    db::Tournoi(chemin).set_resultat(1, *blanc, 3);
    o.recharger();
    wxUIActionSimulator().Char('m');
  });
  minuterie.StartOnce(300);
  wxContextMenuEvent e(wxEVT_CONTEXT_MENU, o.lp->GetId());
  e.SetEventObject(o.lp);
  o.lp->GetEventHandler()->ProcessEvent(e);
  pomper(100ms);
  ASSERT_NE(o.t.get(), avant);
  ASSERT_FALSE(volet->affichages.empty());
  // Both halves matter: the tournament must be the reloaded object, and the player the White who
  // was on the board before the reload.
  EXPECT_EQ(volet->affichages.back(), std::make_pair(o.t.get(), std::optional<int>(*blanc)));
}

// An unpaired player is deleted after the question (undo record kept); a paired one is refused by a
// notice without a box; in a mixed request only the unpaired ones reach the question.
TEST_F(TablesMenu, SuppressionDeJoueurs) {
  construire();
  const std::string chemin = suisse("Suppr", 8, 5, 0);
  std::vector<int> refs;
  {
    db::Tournoi t(chemin);
    for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
    // Round 1 stays unpaired for both, which shows that a pairing in any round is enough to
    // refuse. The file is closed before the tab opens it.
    t.apparier(2, refs[0], refs[1]);  // paired in a later round only
    t.close();
  }
  TournoiPanel& o = ouvrir(chemin);
  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);

  {
    Reponses reponses;  // no box expected
    supprimer_joueurs(o.actions(), std::vector<int>{refs[0], refs[1]});
    EXPECT_TRUE(reponses.vues.empty());
  }
  EXPECT_TRUE(avis_montre("Suppression impossible : " + nom(o, refs[0]) + " (apparié ronde 2), " +
                          nom(o, refs[1]) + " (apparié ronde 2) ; désappariez d'abord."));
  {
    Reponses reponses;
    reponses.repondre(wxID_CANCEL);
    supprimer_joueurs(o.actions(), std::vector<int>{refs[2]});
    EXPECT_EQ(reponses.vues.size(), 1u);
  }
  // Read from the file: neither the refusal nor the cancelled question removed anyone, so all 8
  // remain.
  EXPECT_EQ(db::Tournoi(chemin, true).joueurs().size(), 8u);

  // Names in the order of the rows, top to bottom.
  const bool ordre = ligne(o.rows_j(), refs[3]) < ligne(o.rows_j(), refs[4]);
  // The question lists names in row order, which need not be the order of `refs`, so the expected
  // text is built from the rows.
  const std::string noms =
      ordre ? nom(o, refs[3]) + ", " + nom(o, refs[4]) : nom(o, refs[4]) + ", " + nom(o, refs[3]);
  // One paired and two unpaired players. No refs are passed below, so the request comes from this
  // selection.
  selectionner(o.l_ins, {ligne(o.rows_j(), refs[0]), ligne(o.rows_j(), refs[3]), ligne(o.rows_j(), refs[4])});
  {
    Reponses reponses;
    reponses.repondre(wxID_OK);
    supprimer_joueurs(o.actions());
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Confirmez-vous la suppression du Joueur ?\n" + noms);
  }
  EXPECT_TRUE(avis_montre("Non supprimé : " + nom(o, refs[0]) + " (apparié ronde 2) ; désappariez d'abord."));
  const db::Tournoi relu(chemin, true);
  // 8 players less the 2 confirmed; the paired one is still there.
  EXPECT_EQ(relu.joueurs().size(), 6u);
  EXPECT_FALSE(relu.joueur(refs[3]));
  EXPECT_FALSE(relu.joueur(refs[4]));
  EXPECT_EQ(o.rows_j().size(), 6u);
  ASSERT_FALSE(o.t->annulations.empty());
  EXPECT_EQ(o.t->annulations.back()->genre, "suppression");

  Reponses rien;
  selectionner(o.l_ins, {});
  supprimer_joueurs(o.actions());  // nothing selected: no question
  EXPECT_TRUE(rien.vues.empty());
}

// Ctrl+C in zone 1 copies the players' clipboard lines; Ctrl+V in zone 2 asks the main window, which
// cannot register pasted players yet: it says so, nothing is registered.
TEST_F(TablesMenu, CopierEtCollerAuClavier) {
  construire();
  const std::string chemin = suisse("Presse", 8, 5, 2);
  TournoiPanel& o = ouvrir(chemin);
  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  const int a = o.listes_joueurs.at(false)->rows()[0];
  const int b = o.listes_joueurs.at(false)->rows()[1];
  // The leading zero is there to be lost: the copied line must read 654321.
  o.t->modifier_joueur(a, {{"NrFFE", std::string("K00123")}, {"FideCode", std::string("0654321")}});
  joker(o.actions(), 6, a);
  joker(o.actions(), 2, b);
  pomper(100ms);
  selectionner(o.li, {0, 1});
  const auto refs = refs_indispo(o.actions());
  ASSERT_EQ(refs.size(), 2u);
  std::vector<std::string> lignes;
  // Expected lines follow the refs as zone 1 gives them, so the test does not assume that `a`
  // comes before `b`.
  for (int ref : refs) {
    const db::Fiche& f = o.t->joueur(ref)->fiche;
    lignes.push_back((ref == a ? std::string("K00123\t654321\t") : std::string("\t\t")) +
                     db::texte(db::champ(f, "Nom")) + "\t" + db::texte(db::champ(f, "Prenom")));
  }
  // Puts a known text on the clipboard first, so that a Ctrl+C without effect cannot pass on
  // earlier content.
  common3::ui::copier("avant");
  touche(o.li, 'C', wxMOD_CONTROL);
  EXPECT_EQ(common3::ui::coller(), lignes[0] + "\r\n" + lignes[1]);

  common3::ui::copier("K00123\t\tMARTIN\tPaul");
  {
    Reponses reponses;
    selectionner(o.l_dispo, {0});
    touche(o.l_dispo, 'V', wxMOD_CONTROL);
    // The box may come after the key has been handled, so it is waited for; the count below then
    // checks that there was exactly one.
    attendre_que([&] { return !reponses.vues.empty(); }, 2s);
    EXPECT_EQ(reponses.vues.size(), 1u);
  }
  EXPECT_EQ(db::Tournoi(chemin, true).joueurs().size(), 8u);
}

// The name search selects by the start of the name: zone 2 first, then a board of zone 3; the bell
// and no change when nothing matches.
TEST_F(TablesMenu, SelectionParLeDebutDuNom) {
  construire();
  TournoiPanel& o = ouvrir(suisse("Pointeur", 9, 5, 0, true));
  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  auto nom_de = [&](int ref) { return db::texte(db::champ(o.t->joueur(ref)->fiche, "Nom")); };
  // Nine players leave one without an opponent, so zone 2 holds a single name and any other search
  // must go on to zone 3.
  ASSERT_EQ(o.listes_joueurs.at(false)->rows().size(), 1u);  // LEROY waits in zone 2

  // Spaces around the text are ignored and case is folded: "  le " finds LEROY.
  pointer_nom(o.actions(), std::string("  le "));
  EXPECT_EQ(refs_joueurs(o.actions()), std::vector<int>{o.listes_joueurs.at(false)->rows()[0]});
  EXPECT_EQ(wxWindow::FindFocus(), o.l_dispo);

  // LEROY does not match, so the search moves to the boards, where either player of the board may
  // be the one found.
  pointer_nom(o.actions(), std::string("du"));
  const auto table = appariement(o.actions());
  ASSERT_TRUE(table);
  EXPECT_TRUE(nom_de(table->blanc->ref).starts_with("DU") || nom_de(table->noir->ref).starts_with("DU"));
  // Every row above the selected one is then checked to hold no "DU" name, which proves that the
  // first match was taken.
  const long avant = premier_selectionne(o.lp);
  for (long i = 0; i < avant; ++i) {
    // The rows hold board numbers, not indexes into the pairings, hence the search by `board`
    // below.
    const int board = o.liste_tables->rows()[static_cast<std::size_t>(i)];
    for (const db::Appariement& x : o.t->appariements(1))
      if (x.board == board) {
        EXPECT_FALSE(nom_de(x.blanc->ref).starts_with("DU") || nom_de(x.noir->ref).starts_with("DU"));
      }
  }
  EXPECT_EQ(wxWindow::FindFocus(), o.lp);

  // A text that matches nobody and a missing text both leave the selected board as it was.
  pointer_nom(o.actions(), std::string("zz"));
  pointer_nom(o.actions(), std::nullopt);
  EXPECT_EQ(premier_selectionne(o.lp), avant);
}

// The side panel's context, its enabled buttons, the players aimed at and the focus tracking.
TEST_F(TablesMenu, VoletLateral) {
  construire();
  TournoiPanel& o = ouvrir(suisse("Volet", 8, 5, 2));
  OngletActions& a = o.actions();
  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  EXPECT_EQ(contexte_volet(a), "joueurs");
  // With nobody selected the panel says "(aucun)" and has no tooltip.
  EXPECT_EQ(cible_volet(a, "joueurs"), std::make_pair(std::string("(aucun)"), std::optional<std::string>()));
  // Two buttons need a selected player; "forfait_non_pointes" stays enabled without one.
  EXPECT_EQ(actions_volet(a, "joueurs"),
            (std::map<std::string, bool>{
                {"forfait_general", false}, {"retour_definitif", false}, {"forfait_non_pointes", true}}));

  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  selectionner(o.l_dispo, {0, 1, 2});
  bool active = true;
  EXPECT_TRUE(focus_zone(a, active, o.l_dispo));
  EXPECT_EQ(contexte_volet(a), "dispo");
  // The round choice belongs to no zone: the call answers false, and the context just set by the
  // list remains.
  EXPECT_FALSE(focus_zone(a, active, o.combo_ronde));
  // For several players the text is a count and the tooltip gives the full names, one per line.
  const auto [texte, bulle] = cible_volet(a, "dispo");
  EXPECT_EQ(texte, "3 joueurs");
  std::string noms;
  for (int ref : refs_joueurs(a)) noms += (noms.empty() ? "" : "\n") + nom(o, ref);
  EXPECT_EQ(bulle, noms);
  // Focus on the main frame clears `active` but leaves `o.zone` alone, so the last zone is
  // remembered.
  EXPECT_TRUE(focus_zone(a, active, frame));
  EXPECT_FALSE(active);
  EXPECT_EQ(o.zone, "dispo");

  // Zone 1: a forfeit greys the bye-to-forfeit button, a half-point bye enables it.
  const int r = o.listes_joueurs.at(false)->rows()[0];
  db::saisies::changer_absence(*o.t, r, o.t->ronde_active(), "absent");
  o.rafraichir();
  // Selected after the refresh, because the absence has just moved the player into zone 1; the
  // same is done after the bye below.
  selectionner(o.li, {0});
  EXPECT_FALSE(actions_volet(a, "indispo").at("bye_forfait"));
  EXPECT_TRUE(actions_volet(a, "indispo").at("retour_ronde"));
  joker(a, 2, r);
  selectionner(o.li, {0});
  EXPECT_TRUE(actions_volet(a, "indispo").at("bye_forfait"));
  // For a single player the text is the name and first name on two lines, and the tooltip his full
  // name.
  const auto [un, complet] = cible_volet(a, "indispo");
  EXPECT_EQ(un, db::texte(db::champ(o.t->joueur(r)->fiche, "Nom")) + "\n" +
                    db::texte(db::champ(o.t->joueur(r)->fiche, "Prenom")));
  EXPECT_EQ(complet, nom(o, r));

  // Zone 1 must be the context before the action runs, since the action takes its players from
  // there. The bye then becomes result 0 in the active round.
  EXPECT_TRUE(focus_zone(a, active, o.li));
  action_volet(a, "bye_forfait");
  EXPECT_EQ(o.t->joueur(r)->parties[static_cast<std::size_t>(o.t->ronde_active())].res, 0);
  EXPECT_TRUE(focus_zone(a, active, o.lp));
  action_volet(a, "bye1");  // the tables context has no player action
  EXPECT_EQ(o.t->joueur(r)->parties[static_cast<std::size_t>(o.t->ronde_active())].res, 0);
}

}  // namespace
}  // namespace qovi::forms
