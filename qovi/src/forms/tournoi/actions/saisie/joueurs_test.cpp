// Check-in, forfeits, returns and byes from the players lists and zone 1 of the real tab in the real main
// window, by real clicks and keys; the context menus as tables and as shown.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <fstream>
#include <map>
#include <set>

#include "essai/ecran.h"
#include "essai/essai_ui.h"
#include "saisie/saisies.h"
#include "services/barre_outils/main_toolbar.h"
#include "status_strip/main_status_strip.h"
#include "tournoi/actions/saisie/absences.h"
#include "tournoi/actions/menus/menus.h"
#include "tournoi/actions/saisie/pointage.h"
#include "tournoi/actions/saisie/touches_joueurs.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
namespace fs = std::filesystem;

// Fixture for the tab's player actions. Tests drive the real lists and then check three places:
// the file read anew, the journal, and what the window shows.
class Joueurs : public essai::Onglet {
 protected:
  // Opens the file in a tab and connects the players' keys and clicks through lier_joueurs; the
  // short pump lets pending events run before the test acts.
  TournoiPanel& ouvrir(const std::string& chemin) {
    TournoiPanel& o = onglet(chemin);
    lier_joueurs(o.actions());
    pomper(50ms);
    return o;
  }

  // Lines of the journal containing the action text, in file order. The log sits in "out" beside
  // the tournament, named after its stem. A log not yet created yields an empty list, so a test
  // can expect a size of 0.
  static std::vector<std::string> journal(const std::string& chemin, const std::string& action) {
    const fs::path p =
        fs::path(chemin).parent_path() / "out" / (fs::path(chemin).stem().string() + "_resultats.log");
    std::vector<std::string> lignes;
    std::ifstream f(p);
    for (std::string l; std::getline(f, l);)
      if (l.find(action) != std::string::npos) lignes.push_back(l);
    return lignes;
  }

  // A journal line's ten fields: date, source, action, round, board, White, Black, before, after, text.
  static std::vector<std::string> decouper(const std::string& ligne) {
    // Empty fields are kept, two tabs in a row giving an empty string, so field numbers stay
    // fixed. Nine tabs make ten fields, the last one being what follows the final tab.
    std::vector<std::string> champs;
    std::size_t debut = 0;
    for (std::size_t tab; (tab = ligne.find('\t', debut)) != std::string::npos; debut = tab + 1)
      champs.push_back(ligne.substr(debut, tab - debut));
    champs.push_back(ligne.substr(debut));
    return champs;
  }

  // Opens the file again on purpose: the answer is what was written, not what the tab holds in
  // memory. The player must exist, as the pointer is not tested.
  static bool pointe(const std::string& chemin, int ref) {
    return db::vrai(db::champ(db::Tournoi(chemin, true).joueur(ref)->fiche, "Pointe"));
  }

  // Clears every row first, so the selection afterwards is exactly the rows given, whatever the
  // previous step left.
  static void selectionner(wxListCtrl* lst, std::initializer_list<long> lignes) {
    for (long i = 0; i < lst->GetItemCount(); ++i) lst->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    for (long i : lignes) lst->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }

  // Position of a player in the row-to-reference table, or -1 when he has no row. Callers pass the
  // result straight to selectionner, so the player is expected to be there.
  static long ligne(wxListCtrl*, const std::vector<int>& rows, int ref) {
    const auto it = std::find(rows.begin(), rows.end(), ref);
    return it == rows.end() ? -1 : static_cast<long>(it - rows.begin());
  }

  // A real key typed in `lst`, the focus put there first.
  static void taper(wxListCtrl* lst, int touche, int modificateurs = wxMOD_NONE) {
    // A failed ASSERT leaves this helper only: the test is marked as failed but goes on without
    // the key having been typed.
    ASSERT_TRUE(donner_focus(lst));
    wxUIActionSimulator clavier;
    clavier.Char(touche, modificateurs);
    pomper(150ms);
  }

  // Text of the status column for the player, or an empty string when zone 1 has no row for him.
  // The column is looked up through the plan because its position is not fixed.
  static std::string statut_zone1(TournoiPanel& o, int ref) {
    const long i = ligne(o.li, o.liste_indispo->rows(), ref);
    return i < 0 ? "" : utf8(o.li->GetItemText(i, *o.liste_indispo->colonnes().plan().position(I_ST)));
  }

  std::string barre() { return utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)); }

  // Notices are looked for among the status strip's static texts, by part of their label, apart
  // from the INFO field that barre reads.
  bool avis_montre(const std::string& texte) {
    for (wxWindow* w : frame->status->GetChildren())
      if (auto* t = dynamic_cast<wxStaticText*>(w); t && utf8(t->GetLabel()).find(texte) != std::string::npos)
        return true;
    return false;
  }
};

// The first click ticks, the second unticks, each with its journal line; the row is then the only one
// selected and the list keeps the focus.
TEST_F(Joueurs, PointageParClicSurLaCaseOk) {
  construire();
  const std::string chemin = suisse("Pointage", 8, 5, 0);
  TournoiPanel& o = ouvrir(chemin);
  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  const auto ok = o.listes_joueurs.at(true)->colonnes().plan().position(C_OK);
  ASSERT_TRUE(ok);
  // The reference is read before the click, so the later checks follow the player and not the row
  // number.
  const int ref = o.rows_j()[2];
  // Rows 0 and 5 are selected beforehand to prove that a click on row 2 replaces the selection.
  selectionner(o.l_ins, {0, 5});
  auto cliquer = [&](long rang, int colonne) {
    // The cell's rectangle is in the list's client coordinates, while the simulated mouse needs
    // screen ones; the centre is aimed at so that borders do not matter.
    wxRect cellule;
    ASSERT_TRUE(o.l_ins->GetSubItemRect(rang, colonne, cellule));
    const wxPoint p =
        o.l_ins->ClientToScreen(cellule.GetPosition() + wxPoint(cellule.width / 2, cellule.height / 2));
    wxUIActionSimulator souris;
    souris.MouseMove(p);
    pomper(50ms);
    souris.MouseClick();
    pomper(200ms);
  };
  cliquer(2, *ok);
  EXPECT_TRUE(pointe(chemin, ref));
  // One click must write one line: a second would mean the click was handled twice.
  ASSERT_EQ(journal(chemin, "pointage").size(), 1u);
  EXPECT_TRUE(journal(chemin, "pointage")[0].find(" : pointé") != std::string::npos)
      << journal(chemin, "pointage")[0];
  EXPECT_EQ(refs_joueurs(o.actions()), std::vector<int>{ref});
  wxWindow* focus = wxWindow::FindFocus();
  // A generic list control gives the focus to an inner window, so a focus whose parent is the list
  // is accepted too.
  EXPECT_TRUE(focus == o.l_ins || (focus && focus->GetParent() == o.l_ins));
  wxListItem cellule;
  cellule.SetId(2);
  cellule.SetColumn(*ok);
  // GetItem fills in only what the mask asks for; without the image flag the tick's image index
  // would not be fetched.
  cellule.SetMask(wxLIST_MASK_IMAGE);
  o.l_ins->GetItem(cellule);
  EXPECT_EQ(cellule.GetImage(), o.listes_joueurs.at(true)->images.coche[1]);
  capturer(frame, "qovi", "joueurs_pointage_clic");

  cliquer(2, *ok);
  EXPECT_FALSE(pointe(chemin, ref));
  ASSERT_EQ(journal(chemin, "pointage").size(), 2u);
  EXPECT_TRUE(journal(chemin, "pointage")[1].find("dépointé") != std::string::npos);

  // Any other cell: an ordinary click, nothing written.
  cliquer(4, *o.listes_joueurs.at(true)->colonnes().plan().position(C_NOM));
  EXPECT_EQ(refs_joueurs(o.actions()), std::vector<int>{o.rows_j()[4]});
  EXPECT_EQ(journal(chemin, "pointage").size(), 2u);
}

// Space inverts each selected player from his own state; in zone 2 it is taken and does nothing.
TEST_F(Joueurs, PointageParEspaceSurDeuxLignes) {
  construire();
  const std::string chemin = suisse("Espace", 8, 5, 2);
  {
    // The inner scope closes this tournament before the tab opens the same file.
    db::Tournoi t(chemin);
    db::saisies::pointer(t, t.liste_joueurs()[0]->ref, true);
  }
  TournoiPanel& o = ouvrir(chemin);
  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  const int deja = db::Tournoi(chemin, true).liste_joueurs()[0]->ref;
  const int autre = db::Tournoi(chemin, true).liste_joueurs()[1]->ref;
  // Rows are found by reference, as the list may not show the players in file order. One starts
  // checked in and the other not, which tells an inversion apart from setting both to the same
  // value.
  selectionner(o.l_ins, {ligne(o.l_ins, o.rows_j(), deja), ligne(o.l_ins, o.rows_j(), autre)});
  taper(o.l_ins, ' ');
  EXPECT_FALSE(pointe(chemin, deja));
  EXPECT_TRUE(pointe(chemin, autre));
  EXPECT_EQ(journal(chemin, "pointage").size(), 3u);  // the one made before opening, then two

  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  ASSERT_GT(o.l_dispo->GetItemCount(), 0);
  selectionner(o.l_dispo, {0});
  // The journal must stay at three lines and the row selected: the key is consumed in zone 2
  // without a check-in and without moving the selection.
  taper(o.l_dispo, ' ');
  EXPECT_EQ(journal(chemin, "pointage").size(), 3u);
  EXPECT_EQ(refs_selection(o.l_dispo, o.listes_joueurs.at(false)->rows()).size(), 1u);
}

// F withdraws the selected player from the active round on: zone 1 shows him as F0, also in the next
// round; R in zone 1 brings him back for the round only, R in a players list for good (byes stay).
TEST_F(Joueurs, ForfaitGeneralEtRetours) {
  construire();
  const std::string chemin = suisse("Forfait", 8, 5, 2);
  TournoiPanel& o = ouvrir(chemin);
  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  const int r = o.t->ronde_active();
  ASSERT_GE(r, 1);
  ASSERT_GT(o.l_dispo->GetItemCount(), 1);
  // With no pairing in the active round the withdrawal has no game to forfeit, hence no question;
  // otherwise the key would open a box nobody answers here.
  ASSERT_TRUE(o.t->appariements(r).empty());
  const int ref = o.listes_joueurs.at(false)->rows()[0];
  const std::string nom = o.t->joueur(ref)->nom_complet();
  selectionner(o.l_dispo, {0});
  taper(o.l_dispo, 'f');
  EXPECT_EQ(statut_zone1(o, ref), "F0");
  // No paired game, so no question: the status bar tells what was done.
  EXPECT_EQ(barre(), "Forfait général à partir de la ronde " + std::to_string(r) + " : " + nom);
  // Read from the file for each round up to the fifth: the forfeit covers the whole range, yet the
  // journal gets a single absence line.
  for (int k = r; k <= 5; ++k) EXPECT_EQ(db::Tournoi(chemin, true).joueur(ref)->parties[k].cl, "F") << k;
  EXPECT_EQ(journal(chemin, "absence").size(), 1u);
  {
    // A yes is held ready while the tab moves on to the next round, and the answers are dropped
    // again at the end of the block.
    Reponses reponses;
    reponses.repondre(wxID_YES);
    o.aller_ronde(r + 1);
  }
  ASSERT_EQ(o.t->ronde_active(), r + 1);
  EXPECT_EQ(statut_zone1(o, ref), "F0");
  capturer(frame, "qovi", "joueurs_forfait_general_zone1");

  // Zone 1: R is the return for this round only.
  selectionner(o.li, {ligne(o.li, o.liste_indispo->rows(), ref)});
  taper(o.li, 'r');
  EXPECT_EQ(statut_zone1(o, ref), "");
  // The return for the round frees round r + 1 alone; the round after it must still carry the
  // forfeit.
  EXPECT_EQ(db::Tournoi(chemin, true).joueur(ref)->parties[r + 1].cl, "R");
  EXPECT_EQ(db::Tournoi(chemin, true).joueur(ref)->parties[r + 2].cl, "F");

  // A bye in the last round, then the definitive return from the Joueurs page.
  db::saisies::changer_absence(*o.t, ref, 5, "joker_1");
  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  selectionner(o.l_ins, {ligne(o.l_ins, o.rows_j(), ref)});
  taper(o.l_ins, 'r');
  const db::Tournoi apres(chemin, true);
  // Stops at round 4 because round 5 holds the bye set just above, which the definitive return
  // must leave at 6.
  for (int k = r + 1; k <= 4; ++k) EXPECT_EQ(apres.joueur(ref)->parties[k].cl, "R") << k;
  EXPECT_EQ(apres.joueur(ref)->parties[5].res, 6);
}

// A round robin has every round paired: the withdrawal turns the games left into forfeits, after one
// question that counts them, and the return takes them back; when nothing can change, the arbiter is told.
TEST_F(Joueurs, ForfaitGeneralEnToutesRondes) {
  construire();
  const std::string chemin = tournoi("Berger", 6, 5);
  // Pairings by round, then board, as {White, Black} indexes into refs. SIX[3][1] is {0, 3}: in
  // round 4 player 0 has White against player 3.
  constexpr int SIX[5][3][2] = {{{0, 5}, {1, 4}, {2, 3}},
                                {{5, 3}, {4, 2}, {0, 1}},
                                {{1, 5}, {2, 0}, {3, 4}},
                                {{5, 4}, {0, 3}, {1, 2}},
                                {{2, 5}, {3, 1}, {4, 0}}};
  std::vector<int> refs;
  {
    db::Tournoi t(chemin);
    // Marks the tournament as a round robin, so that the starting round depends on the results and
    // not on the round shown alone.
    t.set_info("Genre", "ToutesRondes");
    for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
    for (int r = 1; r <= 5; ++r)
      for (const auto& [b, n] : SIX[r - 1]) {
        t.apparier(r, refs[b], refs[n]);
        // Rounds 1 to 3 get a result and 4 and 5 stay open, so the last complete round is 3. With
        // the desk on 5 the range starts at min(5, 3 + 1) = 4.
        if (r <= 3) t.set_resultat(r, refs[b], 2);
      }
  }
  TournoiPanel& o = ouvrir(chemin);
  // The desk looks one round ahead of the round being played: the withdrawal still starts at round 4.
  o.aller_ronde(5);
  ASSERT_EQ(o.t->ronde_active(), 5);
  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  const int ref = refs[0];  // plays Delta (3) in round 4 as White, Echo (4) in round 5 as Black
  // Takes an index into refs, not a player reference, and reads the file again at each call.
  const auto res = [&](int i, int r) { return db::Tournoi(chemin, true).joueur(refs[i])->parties[r].res; };
  const std::string nom = o.t->joueur(ref)->nom_complet();

  Reponses reponses;
  // Answers are used in the order queued: cancel for the first withdrawal, OK for the second, OK
  // for the return. The attempt with nothing left to forfeit must use none, or the return would
  // find no answer.
  reponses.repondre(wxID_CANCEL).repondre(wxID_OK).repondre(wxID_OK);
  selectionner(o.l_ins, {ligne(o.l_ins, o.rows_j(), ref)});
  taper(o.l_ins, 'f');  // cancelled
  EXPECT_EQ(res(0, 4), 0);
  // Boards are noted before the withdrawal, to be compared later with those the journal gives for
  // the same games.
  std::map<std::pair<std::string, std::string>, std::string> boards;  // (round, White) as they stood
  for (int r = 4; r <= 5; ++r)
    for (const db::Appariement& a : o.t->appariements(r))
      boards[{std::to_string(r), std::to_string(a.blanc->ref)}] = std::to_string(a.board);
  selectionner(o.l_ins, {ligne(o.l_ins, o.rows_j(), ref)});
  taper(o.l_ins, 'f');
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[1].message,
            "Forfait général de " + nom +
                " à partir de la ronde 4 :\n2 parties déjà appariées deviennent forfait "
                "(l'adversaire gagne par forfait).\n\nContinuer ?");
  // The withdrawn player gets 4 and his opponent 6 in the same game; both sides are checked
  // because the forfeit changes two players' records.
  EXPECT_EQ(std::pair(res(0, 4), res(3, 4)), std::pair(4, 6));
  EXPECT_EQ(std::pair(res(0, 5), res(4, 5)), std::pair(4, 6));
  // Round 3 had its result before the withdrawal and lies outside the range, so it must be
  // unchanged.
  EXPECT_EQ(res(0, 3), 2);  // played before the withdrawal
  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  capturer(frame, "qovi", "toutes_rondes_forfait_general_ronde4");
  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  // Two forfeited games give two result lines, but the withdrawal itself is a single absence line.
  EXPECT_EQ(journal(chemin, "resultat").size(), 2u);
  EXPECT_EQ(journal(chemin, "absence").size(), 1u);
  // Each forfeited game is journaled with its board, as a result typed on it is.
  for (const std::string& l : journal(chemin, "resultat")) {
    // Field 3 is the round, 5 White and 4 the board. The key is looked for before it is read,
    // since operator[] on a map would create a missing entry and hide the mismatch.
    const auto champs = decouper(l);
    ASSERT_EQ(champs.size(), 10u) << l;
    ASSERT_TRUE(boards.contains({champs[3], champs[5]})) << l;
    EXPECT_EQ(champs[4], (boards[{champs[3], champs[5]}])) << l;
  }
  EXPECT_EQ(barre(), "Forfait général à partir de la ronde 4 : " + nom);

  // Nothing left to forfeit: no question, the reason told.
  selectionner(o.l_ins, {ligne(o.l_ins, o.rows_j(), ref)});
  taper(o.l_ins, 'f');
  // Still two boxes seen: with no player to change, the agreement step ends on a notice and asks
  // nothing.
  EXPECT_EQ(reponses.vues.size(), 2u);
  EXPECT_TRUE(avis_montre("Forfait général à partir de la ronde 4 : rien à changer pour " + nom));

  selectionner(o.l_ins, {ligne(o.l_ins, o.rows_j(), ref)});
  taper(o.l_ins, 'r');
  ASSERT_EQ(reponses.vues.size(), 3u);
  EXPECT_EQ(reponses.vues[2].message,
            "Retour définitif de " + nom +
                " à partir de la ronde 4 :\n2 parties perdues par forfait redeviennent "
                "à jouer.\n\nContinuer ?");
  // Back to 0 on both sides, which means the games are to be played again, not that they are
  // unpaired.
  EXPECT_EQ(std::pair(res(0, 4), res(3, 4)), std::pair(0, 0));
  EXPECT_EQ(std::pair(res(0, 5), res(4, 5)), std::pair(0, 0));
  // Two lines from the forfeits and two more from lifting them.
  EXPECT_EQ(journal(chemin, "resultat").size(), 4u);
  // The return names the withdrawal it lifts, though round 4 is a paired game.
  const auto absences = journal(chemin, "absence");
  ASSERT_EQ(absences.size(), 2u);
  EXPECT_NE(absences[1].find(nom + " : abandon -> retour"), std::string::npos) << absences[1];
  EXPECT_EQ(barre(), "Retour définitif à partir de la ronde 4 : " + nom);
}

// The desk on a round already played: the withdrawal forfeits the rounds after it, and the status bar and
// the journal name the first of them.
TEST_F(Joueurs, ForfaitGeneralDepuisUneRondeJouee) {
  construire();
  const std::string chemin = suisse("Jouee", 8, 5, 2);
  TournoiPanel& o = ouvrir(chemin);
  // Goes back to a round already complete, so the round shown and the first round that can change
  // are no longer the same.
  o.aller_ronde(2);
  ASSERT_EQ(o.t->ronde_active(), 2);
  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  const int ref = o.rows_j()[0];
  const std::string nom = o.t->joueur(ref)->nom_complet();
  // The result is kept as found instead of assumed, since the test needs only that it does not
  // move.
  const int avant = db::Tournoi(chemin, true).joueur(ref)->parties[2].res;
  selectionner(o.l_ins, {0});
  taper(o.l_ins, 'f');
  // Not a round robin, so the range is asked from the active round 2; round 2 is already played
  // and premiere_changee moves the announced start to 3.
  EXPECT_EQ(barre(), "Forfait général à partir de la ronde 3 : " + nom);
  const db::Tournoi apres(chemin, true);
  EXPECT_EQ(apres.joueur(ref)->parties[2].res, avant);
  for (int k = 3; k <= 5; ++k) EXPECT_EQ(apres.joueur(ref)->parties[k].cl, "F") << k;
  const auto absences = journal(chemin, "absence");
  ASSERT_EQ(absences.size(), 1u);
  // Field 3 is the round: the journal must name the first forfeited round as the status bar does,
  // not the one on the desk.
  EXPECT_EQ(decouper(absences[0])[3], "3") << absences[0];
}

// 4, 6 and 0 in zone 2 and zone 1; with a modifier, or on the Joueurs page, nothing.
TEST_F(Joueurs, ByesAuClavier) {
  construire();
  const std::string chemin = suisse("Byes", 8, 5, 2);
  TournoiPanel& o = ouvrir(chemin);
  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  const int r = o.t->ronde_active();
  const int ref = o.listes_joueurs.at(false)->rows()[1];
  // Reads the file at each call, so the same lambda serves after every key.
  auto res = [&] { return db::Tournoi(chemin, true).joueur(ref)->parties[r].res; };
  selectionner(o.l_dispo, {1});
  // Tried first, while the player has no bye: a result still at 0 shows that Ctrl+4 wrote nothing.
  taper(o.l_dispo, '4', wxMOD_CONTROL);
  EXPECT_EQ(res(), 0);
  taper(o.l_dispo, '4');
  EXPECT_EQ(res(), 6);
  EXPECT_EQ(statut_zone1(o, ref), "J1");

  // The bye has moved the player from zone 2 to zone 1, so the next keys must go to the other
  // list.
  selectionner(o.li, {ligne(o.li, o.liste_indispo->rows(), ref)});
  taper(o.li, '6');
  EXPECT_EQ(res(), 2);
  EXPECT_EQ(statut_zone1(o, ref), "J½");
  capturer(frame, "qovi", "joueurs_bye_demi_zone1");
  // Key 0 cancels the bye: the player leaves zone 1, and the check below finds him in zone 2
  // again.
  taper(o.li, '0');
  EXPECT_EQ(res(), 0);
  EXPECT_EQ(statut_zone1(o, ref), "");
  EXPECT_GE(ligne(o.l_dispo, o.listes_joueurs.at(false)->rows(), ref), 0);

  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  selectionner(o.l_ins, {ligne(o.l_ins, o.rows_j(), ref)});
  taper(o.l_ins, '4');
  EXPECT_EQ(res(), 0);
  // One line each for 4, 6 and 0. The Ctrl+4 and the 4 typed on the Joueurs page must have added
  // none.
  EXPECT_EQ(journal(chemin, "absence").size(), 3u);
}

// A write prepared on a stale tab: the file read again, and the write refused when another program changed
// what it aims at; another player's write still goes.
TEST_F(Joueurs, EcrituresDepuisUnOngletPerime) {
  construire();
  const std::string chemin = suisse("Perime", 8, 5, 2);
  TournoiPanel& o = ouvrir(chemin);
  const int r = o.t->ronde_active();
  // A copy, not a reference: the tab may rebuild its rows when it reads the file again, and the
  // test keeps using the same players.
  const auto refs = o.listes_joueurs.at(false)->rows();
  // A second tournament object on the same file plays the other program; it is destroyed at the
  // end of the statement, before the tab acts.
  db::saisies::pointer(*std::make_unique<db::Tournoi>(chemin), refs[0], true);
  // The tab still believes the player is not checked in. Were the toggle carried out it would add
  // a journal line; refused, it leaves the other program's state and its single line.
  basculer_pointage(o.actions(), {refs[0]});
  EXPECT_TRUE(pointe(chemin, refs[0]));
  EXPECT_EQ(journal(chemin, "pointage").size(), 1u);  // the phone's line alone
  db::saisies::changer_absence(*std::make_unique<db::Tournoi>(chemin), refs[1], r, "joker_1");
  // Asks for a half-point bye where the other program has just set a one-point one. The refusal
  // leaves 6 in the file.
  joker(o.actions(), 2, refs[1]);
  EXPECT_EQ(db::Tournoi(chemin, true).joueur(refs[1])->parties[r].res, 6);
  // The file changes once more behind the tab, but for refs[1]; the write for refs[2] goes through
  // because the check looks at the target's own game and not at the whole file.
  db::saisies::changer_absence(*std::make_unique<db::Tournoi>(chemin), refs[1], r, "present");
  joker(o.actions(), 2, refs[2]);
  EXPECT_EQ(db::Tournoi(chemin, true).joueur(refs[2])->parties[r].res, 2);
}

// Keys whose command is not one of the lists' go on to them.
TEST_F(Joueurs, TablesDesTouches) {
  EXPECT_EQ(commande_joueurs('F'), CommandeJoueurs::forfait_general);
  EXPECT_EQ(commande_joueurs('R'), CommandeJoueurs::retour_definitif);
  EXPECT_EQ(commande_joueurs('4'), CommandeJoueurs::bye1);
  EXPECT_EQ(commande_joueurs('6'), CommandeJoueurs::bye_demi);
  EXPECT_EQ(commande_joueurs('0'), CommandeJoueurs::annuler_bye);
  EXPECT_EQ(commande_joueurs(WXK_SPACE), CommandeJoueurs::pointage);
  EXPECT_EQ(commande_joueurs(WXK_DELETE), CommandeJoueurs::supprimer);
  // Codes without a command give an empty optional. The keypad's 4 is among them although the
  // typed '4' is a command.
  for (int code : {int('Q'), int('5'), int(WXK_NUMPAD4), int(WXK_F4)})
    EXPECT_FALSE(commande_joueurs(code)) << code;
  // R means the return for the round here and the definitive return in the players lists, which is
  // why the two tables are tested apart.
  EXPECT_EQ(commande_indispo('R'), CommandeIndispo::retour_ronde);
  EXPECT_EQ(commande_indispo('4'), CommandeIndispo::bye1);
  for (int code : {int('F'), int('B'), int(' '), int(WXK_NUMPAD0)})
    EXPECT_FALSE(commande_indispo(code)) << code;
}

// AZERTY: the main-row key of 4 types "'", of 6 "-", of 0 "à"; a typed digit (the keypad's) gives none.
TEST(ToucheAzerty, ChiffresDeLaRangee) {
  struct Cas {
    // One typed character with the physical key behind it, and the digit expected; no value means
    // the key must not be turned into a digit.
    wchar_t caractere;
    unsigned materielle;  // X key code, 0 when unknown
    std::optional<int> chiffre;
  };
  // The same apostrophe appears three times: accepted with an unknown key or with the key of the
  // 4, refused with another key. The character alone cannot settle it when the physical key is
  // known.
  for (const Cas& c : std::vector<Cas>{{L'\'', 0, 4},
                                       {L'\'', 13, 4},
                                       {L'\'', 47, std::nullopt},  // the apostrophe of another layout
                                       {L'-', 0, 6},
                                       {L'à', 0, 0},
                                       {L'4', 0, std::nullopt},
                                       {L'q', 0, std::nullopt}}) {
    wxKeyEvent e(wxEVT_CHAR);
    e.m_uniChar = c.caractere;
    e.m_rawCode = 0;
    // The event is built by hand: on GTK wxWidgets keeps the hardware key code in the raw flags,
    // so that is where the case's value goes.
    e.m_rawFlags = c.materielle;
    EXPECT_EQ(chiffre_azerty(e), c.chiffre) << int(c.caractere) << " " << c.materielle;
  }
}

// F4 in the tab: the tool bar's player search, its text selected.
TEST_F(Joueurs, F4VersLaRecherche) {
  construire();
  TournoiPanel& o = ouvrir(suisse("Recherche", 8, 5, 0));
  // Text is put in the field before F4, so the search has something in it when the key brings the
  // focus there.
  frame->toolbar->pointeur->SetValue(common3::ui::wx("mar"));
  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  taper(o.l_ins, WXK_F4);
  wxWindow* focus = wxWindow::FindFocus();
  // As with the lists, the focus may be on an inner window of the search control.
  EXPECT_TRUE(focus == frame->toolbar->pointeur || (focus && focus->GetParent() == frame->toolbar->pointeur));
}

// Adds to the previous fixture a tournament where a check-in has begun: 8 players less 3 checked
// in leaves 5 to withdraw, and with two rounds complete the forfeit starts at round 3.
class NonPointes : public Joueurs {
 protected:
  // 8 players, the first three checked in; rounds 1 and 2 complete.
  std::string preparer(const std::string& nom) {
    const std::string chemin = suisse(nom, 8, 5, 2);
    db::Tournoi t(chemin);
    for (int i = 0; i < 3; ++i)
      db::saisies::pointer(t, t.liste_joueurs()[static_cast<std::size_t>(i)]->ref, true);
    return chemin;
  }
  // Counts the players forfeited in round 3, the first one still open, as the file has them. relu
  // must outlive the loop, since the players' pointers belong to it.
  static int forfaits(const std::string& chemin) {
    int n = 0;
    const db::Tournoi relu(chemin, true);
    for (const db::Joueur* j : relu.liste_joueurs()) n += j->parties[3].cl == "F";
    return n;
  }
};

TEST_F(NonPointes, ConfirmeSauvegardeEcrit) {
  construire();
  const std::string chemin = preparer("NonPointes");
  TournoiPanel& o = ouvrir(chemin);
  Reponses reponses;
  reponses.repondre(wxID_OK);
  // A command the players' actions do not handle must return false and open no box: the queued
  // answer is still there for the next call.
  EXPECT_FALSE(executer_joueurs(o.actions(), app::mainframe::MethodePage::rafraichir));
  EXPECT_TRUE(executer_joueurs(o.actions(), app::mainframe::MethodePage::forfait_non_pointes));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi");
  EXPECT_TRUE(reponses.vues[0].message.starts_with(
      "Déclarer forfait général à partir de la ronde 3 les 5 joueurs non pointés ?\n\n"))
      << reponses.vues[0].message;
  EXPECT_EQ(forfaits(chemin), 5);
  // Five players give five absence lines, since each withdrawal is journaled by itself.
  EXPECT_EQ(journal(chemin, "absence").size(), 5u);
  EXPECT_EQ(barre(), "Forfait général (ronde 3) : 5 joueurs non pointés");
  // The backup is found by the end of its name, as the part before "avant_forfaits" is not fixed
  // for the test.
  bool sauve = false;
  for (const auto& f : fs::directory_iterator(fs::path(chemin).parent_path() / "auto_save"))
    sauve = sauve || f.path().stem().string().ends_with("avant_forfaits");
  EXPECT_TRUE(sauve);

  // Now everyone left is checked in or withdrawn: told without a box.
  executer_joueurs(o.actions(), app::mainframe::MethodePage::forfait_non_pointes);
  // The count of boxes stays at one: the empty list is told by a notice in the status strip,
  // checked on the next line.
  EXPECT_EQ(reponses.vues.size(), 1u);
  EXPECT_TRUE(avis_montre("Aucun joueur non pointé disponible à la ronde 3."));
}

// An error on the third player stops the loop: the status bar counts the two done, not five.
TEST_F(NonPointes, ErreurArreteLaBoucleEtCompteLesFaits) {
  construire();
  const std::string chemin = preparer("Arret");
  TournoiPanel& o = ouvrir(chemin);
  // The journal function is a replaceable variable shared by the whole program. It is kept here
  // and must be put back, or the tests that follow would write through a lambda whose captures are
  // gone.
  const auto ancien = db::saisies::journal;
  int appels = 0;
  db::saisies::journal = [&](db::Tournoi& t, const db::saisies::EntreeJournal& e, std::string_view source) {
    // Only absence entries are counted, and the third throws before the real journal is called:
    // two lines reach the log.
    if (e.action == "absence" && ++appels == 3) throw std::runtime_error("Écriture refusée");
    ancien(t, e, source);
  };
  Reponses reponses;
  // Two answers, one for the question and one for the box that shows the error.
  reponses.repondre(wxID_OK).repondre(wxID_OK);
  forfait_non_pointes(o.actions());
  db::saisies::journal = ancien;
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[1].message, "Écriture refusée");
  EXPECT_EQ(journal(chemin, "absence").size(), 2u);
  // Two withdrawals returned normally, so the count is "2 sur 5"; the failed third is not included
  // and the last two are not tried.
  EXPECT_EQ(barre(), "Forfait général (ronde 3) : 2 sur 5 joueurs non pointés");
}

// Refusing the question must leave no trace at all: no forfeit, no auto_save folder since the
// backup is made after the agreement, and no report in the status bar.
TEST_F(NonPointes, AnnuleRienNEstEcrit) {
  construire();
  const std::string chemin = preparer("Annule");
  TournoiPanel& o = ouvrir(chemin);
  Reponses reponses;
  reponses.repondre(wxID_CANCEL);
  forfait_non_pointes(o.actions());
  EXPECT_EQ(forfaits(chemin), 0);
  EXPECT_FALSE(fs::exists(fs::path(chemin).parent_path() / "auto_save"));
  EXPECT_EQ(barre().find("Forfait général"), std::string::npos);
}

TEST(TextesNonPointes, ListeEtPluriels) {
  std::vector<std::string> noms;
  // Names go in from 25 down to 1 so that the sort has work to do; the leading zero makes text
  // order match number order.
  for (int i = 25; i >= 1; --i)
    noms.push_back("JOUEUR " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  const std::string q = question_non_pointes(4, noms);
  EXPECT_NE(q.find("JOUEUR 01\nJOUEUR 02"), std::string::npos);
  EXPECT_NE(q.find("JOUEUR 20\n... et 5 autres\n\nUne sauvegarde (auto_save) est faite avant."),
            std::string::npos);
  // The cut falls right after the twentieth name: 25 - 20 leaves the 5 announced, and the
  // twenty-first must not appear.
  EXPECT_EQ(q.find("JOUEUR 21"), std::string::npos);
  EXPECT_EQ(question_non_pointes(2, {"ABEL Éric"}),
            "Déclarer forfait général à partir de la ronde 2 les 1 joueur non pointé ?\n\nABEL Éric\n\n"
            "Une sauvegarde (auto_save) est faite avant.");
  EXPECT_EQ(bilan_non_pointes(2, 1, 1), "Forfait général (ronde 2) : 1 joueur non pointé");
  // Zero done is still "0 sur 3", and the plural follows the total of 3, not the number done.
  EXPECT_EQ(bilan_non_pointes(2, 0, 3), "Forfait général (ronde 2) : 0 sur 3 joueurs non pointés");
}

// The enabled entries of the players' menu per state.
TEST(MenusJoueurs, EntreesActivesSelonLEtat) {
  // A menu state and the labels that must be enabled in it, as a set: the order of the entries is
  // not what is tested.
  struct Cas {
    EtatMenuJoueurs etat;
    std::set<std::string> actives;
  };
  // An arbitrary non-null address for the other tournament's tab. The menu is only turned into a
  // table here and no entry is run.
  wxWindow* autre = reinterpret_cast<wxWindow*>(1);
  const std::set<std::string> toujours = {"Coller [Ctrl+V]", "Créer un Joueur [F5]"};
  const std::set<std::string> selection = {"Copier [Ctrl+C]",
                                           "Modifier [M]",
                                           "Supprimer [Suppr]",
                                           "Absence",
                                           "Absence/Forfait Général [F]",
                                           "Absence/Retour Définitif [R]"};
  const std::set<std::string> ronde = {"Apparier Blancs [B]",
                                       "Apparier Noirs [N]",
                                       "Apparier Exempt [X]",
                                       "Absence/Forfait Rde en cours",
                                       "Absence/Bye 1 point (joker) [4]",
                                       "Absence/Bye ½ point (joker) [6]",
                                       "Absence/Annuler le bye [0]",
                                       "Absence/Retour Rde en cours"};
  // Takes the first set by value, so the union is made on a copy and the shared sets serve for the
  // next cases.
  auto avec = [](std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  // A round view without a selection enables nothing more, and a selection without a round view
  // leaves the pairing and round entries off; the ronde group needs both. Transfers likewise need
  // a selection as well as another open tournament.
  const std::vector<Cas> cas = {
      {{.autres = {}}, toujours},
      {{.peut_annuler = true, .autres = {}}, avec(toujours, {"Annuler [Ctrl+Z]"})},
      {{.vue_ronde = true, .autres = {}}, toujours},
      {{.selectionne = true, .autres = {}}, avec(toujours, selection)},
      {{.selectionne = true, .vue_ronde = true, .autres = {}}, avec(avec(toujours, selection), ronde)},
      {{.selectionne = true, .autres = {{autre, "Open B"}}},
       avec(avec(toujours, selection),
            {"Transférer vers", "Transférer vers/Open B", "Copier vers", "Copier vers/Open B"})},
      {{.autres = {{autre, "Open B"}}}, toujours},
  };
  for (const Cas& c : cas) {
    std::set<std::string> actives;
    for (const LigneMenu& l : table_menu(menu_joueurs(c.etat, {})))
      if (l.actif) actives.insert(l.libelle);
    // Sets are compared whole, so an entry enabled by mistake fails as surely as one missing. The
    // three flags are printed to tell which state failed.
    EXPECT_EQ(actives, c.actives) << c.etat.selectionne << c.etat.vue_ronde << c.etat.peut_annuler;
  }
  const auto lignes = table_menu(menu_joueurs({.autres = {}}, {}));
  // With no other tournament open the sub-menu still has one disabled line saying so, with the key
  // "aucun".
  EXPECT_EQ(lignes.back(), (LigneMenu{"Copier vers/(aucun autre tournoi ouvert)", "aucun", false}));
  EXPECT_EQ(lignes.size(), 26u);
}

// Same method as for the players' menu, on zone 1. Cancelling a bye depends on a second flag, so
// it is tested with a selection that has a bye and one that has none.
TEST(MenusJoueurs, ZoneUn) {
  struct Cas {
    EtatMenuIndispo etat;
    std::set<std::string> actives;
  };
  const std::set<std::string> toujours = {"Créer un Joueur [F5]"};
  const std::set<std::string> sel = {"Modifier [M]",
                                     "Supprimer [Suppr]",
                                     "Absence",
                                     "Absence/Forfait Général",
                                     "Absence/Bye 1 point (joker) [4]",
                                     "Absence/Bye ½ point (joker) [6]",
                                     "Absence/Retour Rde en cours [R]",
                                     "Absence/Retour Définitif"};
  auto avec = [](std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  const std::vector<Cas> cas = {
      {{.autres = {}}, toujours},
      {{.peut_annuler = true, .autres = {}}, avec(toujours, {"Annuler [Ctrl+Z]"})},
      {{.sel = true, .autres = {}}, avec(toujours, sel)},
      {{.sel = true, .bye = true, .autres = {}}, avec(avec(toujours, sel), {"Absence/Annuler le bye [0]"})}};
  for (const Cas& c : cas) {
    std::set<std::string> actives;
    for (const LigneMenu& l : table_menu(menu_indispo(c.etat, {})))
      if (l.actif) actives.insert(l.libelle);
    EXPECT_EQ(actives, c.actives) << c.etat.sel << c.etat.bye;
  }
}

// Sub-menus follow their own command items only; an item chosen runs its action alone.
TEST(ConstructeurMenus, SousMenusEtActions) {
  demarrer();
  std::vector<std::string> faits;
  // Makes an action that records its name: the name is copied into it, while faits is shared by
  // reference and must outlive the menu.
  auto noter = [&faits](std::string quoi) { return [&faits, quoi] { faits.push_back(quoi); }; };
  const EntreesMenu entrees = {
      separateur(),
      separateur(),
      sous_menu("Gris", {separateur(), commande("a", "a", noter("a"), false),
                         sous_menu("Dedans", {commande("b", "b", noter("b"), true)})}),
      sous_menu("Actif", {commande("c", "c", noter("c"), false), commande("d", "d", noter("d"), true)}),
      commande("e", "e", noter("e"), true),
      separateur()};
  // Several menus are built from the same entries before the one tested, so its commands must work
  // without being the first ones made.
  for (int fois = 0; fois < 5; ++fois) _menu(entrees);
  auto menu = _menu(entrees);
  // The six top-level entries are all kept, the two separators in a row included, which fixes the
  // positions used below.
  ASSERT_EQ(menu->GetMenuItemCount(), 6u);
  EXPECT_TRUE(menu->FindItemByPosition(0)->IsSeparator());
  EXPECT_TRUE(menu->FindItemByPosition(5)->IsSeparator());
  // "Gris" stays disabled although "Dedans" holds an enabled command: a nested sub-menu does not
  // count for its parent.
  EXPECT_FALSE(menu->FindItemByPosition(2)->IsEnabled());
  EXPECT_TRUE(menu->FindItemByPosition(3)->IsEnabled());
  wxMenu* actif = menu->FindItemByPosition(3)->GetSubMenu();
  EXPECT_FALSE(actif->FindItemByPosition(0)->IsEnabled());
  // The event is sent to the sub-menu itself with the item's own identifier, then to the main menu
  // for "e"; faits must hold those two in that order and nothing else.
  actif->SendEvent(actif->FindItemByPosition(1)->GetId());
  menu->SendEvent(menu->FindItemByPosition(4)->GetId());
  EXPECT_EQ(faits, (std::vector<std::string>{"d", "e"}));
}

// The menus of the real tab: the other open tournament in the transfer sub-menus, each pop-up shown.
TEST_F(Joueurs, MenusDeLOnglet) {
  construire();
  const std::string chemin = suisse("Menus", 8, 5, 2);
  const std::string autre_chemin = suisse("Autre", 4, 5, 0);
  // A second tab is opened first, so that the transfer sub-menus have a destination; the tab under
  // test is opened last.
  onglet(autre_chemin);
  TournoiPanel& o = ouvrir(chemin);
  o.montrer_page(PAGE_RONDES);
  pomper(100ms);
  selectionner(o.l_dispo, {0});
  const auto lignes = table_menu(entrees_joueurs(o.actions(), {}));
  std::vector<std::string> transferts;
  for (const LigneMenu& l : lignes)
    if (l.libelle.starts_with("Transférer vers/")) transferts.push_back(l.libelle);
  // Exactly one destination: the tournament itself must not be offered as its own target.
  EXPECT_EQ(transferts, std::vector<std::string>{"Transférer vers/Autre"});
  EXPECT_TRUE(std::find(lignes.begin(), lignes.end(), LigneMenu{"Apparier Blancs [B]", "apparier_B", true}) !=
              lignes.end());
  capturer_menu(o.l_dispo, "joueurs_menu_zone2");

  // "Copier vers/Autre" goes through the main window: the player is in both tournaments afterwards.
  const std::vector<int>& dispo = o.listes_joueurs.at(false)->rows();
  // A player is picked whose surname the destination lacks, so finding him there afterwards can
  // only come from the copy.
  const auto petit = std::find_if(dispo.begin(), dispo.end(), [&](int r) {
    return db::texte(db::champ(o.t->joueur(r)->fiche, "Nom")) == "PETIT";  // a name "Autre" does not have
  });
  ASSERT_NE(petit, dispo.end());
  const int copie = *petit;
  selectionner(o.l_dispo, {static_cast<long>(petit - dispo.begin())});
  // Built again after the selection changed, this time with the tab's external actions, because
  // the copy entry is really run below.
  const auto entrees = entrees_joueurs(o.actions(), o.actions_externes());
  const auto copier = std::find_if(entrees.begin(), entrees.end(),
                                   [](const EntreeMenu& e) { return e.libelle == "Copier vers"; });
  ASSERT_NE(copier, entrees.end());
  ASSERT_EQ(copier->entrees.size(), 1u);
  {
    Reponses reponses;
    reponses.repondre(wxID_OK);  // the copy's confirmation
    copier->entrees[0].action();
    EXPECT_EQ(reponses.vues.size(), 1u);
  }
  const std::string nom = o.t->joueur(copie)->nom_complet();
  std::vector<std::string> autre;
  const db::Tournoi relu(autre_chemin, true);  // the players' pointers live as long as their tournament
  for (const db::Joueur* j : relu.liste_joueurs()) autre.push_back(j->nom_complet());
  // The other tournament had 4 players and now has 5. The check that follows on the original tab
  // shows a copy, not a transfer.
  EXPECT_EQ(autre.size(), 5u);
  EXPECT_NE(std::find(autre.begin(), autre.end(), nom), autre.end());
  EXPECT_TRUE(o.t->joueur(copie));

  // A bye in zone 1: "Annuler le bye [0]" enabled there.
  const int ref = o.listes_joueurs.at(false)->rows()[0];
  // Passing the reference skips the list selection; the bye puts the player in zone 1, where the
  // row is then looked up and selected.
  joker(o.actions(), 6, ref);
  selectionner(o.li, {ligne(o.li, o.liste_indispo->rows(), ref)});
  const auto zone1 = table_menu(entrees_indispo(o.actions(), {}));
  EXPECT_TRUE(std::find(zone1.begin(), zone1.end(),
                        LigneMenu{"Absence/Annuler le bye [0]", "annuler_bye", true}) != zone1.end());
  capturer_menu(o.li, "joueurs_menu_zone1");

  o.montrer_page(PAGE_JOUEURS);
  pomper(100ms);
  selectionner(o.l_ins, {1});
  const auto ins = table_menu(entrees_joueurs(o.actions(), {}));
  // On the Joueurs page the pairing entry is still listed but disabled, while the "Absence"
  // sub-menu stays usable. Its key is empty because a sub-menu runs no action itself.
  EXPECT_TRUE(std::find(ins.begin(), ins.end(), LigneMenu{"Apparier Blancs [B]", "apparier_B", false}) !=
              ins.end());
  EXPECT_TRUE(std::find(ins.begin(), ins.end(), LigneMenu{"Absence", "", true}) != ins.end());
  capturer_menu(o.l_ins, "joueurs_menu_inscrits");
}

}  // namespace
}  // namespace qovi::forms
