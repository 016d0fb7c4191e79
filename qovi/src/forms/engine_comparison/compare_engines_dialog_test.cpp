// The result dialog on real windows, from a comparison made up for the test: the Détail grid (reference
// colours, minorities painted red, other engine boards in blue, rows in disagreement), the Synthèse
// (heading, one row per source, pairwise differences, failures), the width and the "out" button.
#include "engine_comparison/compare_engines_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

#include "engine_comparison/grille.h"
#include "essai/essai_ui.h"
#include "fichier/stockage/schema.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using appariement::Table;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using db::EXEMPT_REF;
using Paires = comparaison::Paires;

// Eight players, pairing numbers in the order of addition; after round 1: 1 point for players 0 and 5,
// ½ for 2, 3, 6 and 7, 0 for 1 and 4.
class Resultat : public ::testing::Test {
 protected:
  // Builds a real tournament file with one finished round, because the rows are sorted and
  // labelled by the points the players hold before round 2.
  void SetUp() override {
    demarrer();
    db::creer_tournoi(dossier / "Essai.dade", {{"Nom", "Essai"}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}});
    t = std::make_unique<db::Tournoi>(dossier / "Essai.dade");
    // Ratings fall from 2400 to 2330 in steps of 10. The references are kept in order of creation,
    // so tests can name players 0 to 7 whatever references they receive.
    for (int i = 0; i < 8; ++i)
      refs.push_back(t->ajouter_joueur({{"Nom", "JOUEUR" + std::to_string(i)},
                                        {"Prenom", std::string("Paul")},
                                        {"Elo", std::int64_t{2400 - 10 * i}}}));
    // Each entry is first player, second player, result code. Here 3 is a win for the first, 1 a
    // win for the second and 2 a draw, which gives the points stated above the class.
    const int jeux[4][3] = {{0, 4, 3}, {1, 5, 1}, {2, 6, 2}, {3, 7, 2}};
    for (const auto& j : jeux) {
      t->apparier(1, r(j[0]), r(j[1]));
      t->set_resultat(1, r(j[0]), j[2]);
    }
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(20, 20), wxSize(1000, 760));
    cadre->Show();
  }
  void TearDown() override {
    cadre->Destroy();
    pomper(50ms);
  }
  int r(int i) const { return refs.at(static_cast<std::size_t>(i)); }
  // A negative second player stands for the bye, so p(1, -1) pairs player 1 with `EXEMPT_REF`.
  std::pair<int, int> p(int blanc, int noir) const { return {r(blanc), noir < 0 ? EXEMPT_REF : r(noir)}; }
  // Placements are looked up by this key. The tables below use k(0, 5) both for the game 0-5 and
  // for the same game with colours reversed.
  std::pair<int, int> k(int a, int b) const { return comparaison::cle(p(a, b)); }
  std::string nom(int i, const std::string& points) const {
    return t->joueurs().at(r(i)).nom_complet() + " (" + points + ")";
  }
  static std::string cellule(wxGrid* g, int i, int k) { return utf8(g->GetCellValue(i, k)); }
  // Needs both the red background and the white text, so a cell with only one of them doesn't
  // pass.
  static bool rouge(wxGrid* g, int i, int k) {
    return g->GetCellBackgroundColour(i, k) == FOND_MINORITE && g->GetCellTextColour(i, k) == *wxWHITE;
  }
  static bool orange(wxGrid* g, int i, int k) { return g->GetCellBackgroundColour(i, k) == FOND_DIFFERENCE; }

  // Declared before `t`, so it is destroyed after it: the tournament is released before its folder
  // goes.
  db::test::DossierTemporaire dossier;
  std::unique_ptr<db::Tournoi> t;
  std::vector<int> refs;
  wxFrame* cadre = nullptr;
};

// One scenario feeds every part of the window. "INTERNE" agrees with the current pairings in
// another order, "faux" reverses 0-5 and exchanges the opponents in 2-3 and 6-7, and "casse"
// fails. The distinct games are 0-5, 2-3, 2-6, 3-7, 6-7 and 1-4, hence six rows.
TEST_F(Resultat, RondeAppariéeDeuxMoteursEtUnEchec) {
  const Paires actuels = {p(0, 5), p(2, 3), p(6, 7), p(1, 4)};
  const CompareEnginesDialog::Sources resultats = {
      {"INTERNE", Paires{p(2, 3), p(0, 5), p(6, 7), p(1, 4)}},
      {"faux", Paires{p(5, 0), p(2, 6), p(3, 7), p(1, 4)}},
      {"casse", std::string("Echec de casse (code 2)")},
  };
  const CompareEnginesDialog::Durees durees = {{"INTERNE", 2.34}, {"faux", 61.04}, {"casse", 0.01}};
  // In each pair the first number is the engine's own table and the second is qovi's. The current
  // pairings have no engine table, so their first number is empty. "INTERNE" has 0-5 as {2, 1},
  // which shows as "(t. 2)" on the row numbered 1.
  const CompareEnginesDialog::TablesResultat tables = {
      {"Actuel",
       {{k(0, 5), {std::nullopt, 1}},
        {k(2, 3), {std::nullopt, 2}},
        {k(6, 7), {std::nullopt, 3}},
        {k(1, 4), {std::nullopt, 4}}}},
      {"INTERNE", {{k(2, 3), {1, 2}}, {k(0, 5), {2, 1}}, {k(6, 7), {3, 3}}, {k(1, 4), {4, 4}}}},
      {"faux", {{k(0, 5), {1, 1}}, {k(2, 6), {2, 2}}, {k(3, 7), {3, 3}}, {k(1, 4), {4, 4}}}},
  };
  CompareEnginesDialog d(cadre, *t, 2, actuels, resultats, durees, tables);
  EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Comparer les moteurs (ronde 2)");
  // The detail's columns, or the engines' table when it is wider.
  EXPECT_EQ(d.GetSize().GetWidth(), std::max(380 + 90 + 90 + 90 + 117 + 80, d.largeur_synthese + 80));
  EXPECT_EQ(d.GetSize().GetHeight(), 640);
  ASSERT_EQ(d.classeur->GetPageCount(), 2u);
  EXPECT_EQ(utf8(d.classeur->GetPageText(0)), "Synthèse");
  EXPECT_EQ(d.classeur->GetSelection(), 0);

  // Détail: lines by points then pairing number; Actuel gives the colours.
  wxGrid* g = d.grille;
  ASSERT_EQ(g->GetNumberRows(), 6);
  ASSERT_EQ(g->GetNumberCols(), 5);
  EXPECT_EQ(utf8(g->GetColLabelValue(4)), "casse (échec)");
  EXPECT_EQ(g->GetColSize(4), 117);
  EXPECT_EQ(cellule(g, 0, 0), "  1.  " + nom(0, "1") + " - " + nom(5, "1"));
  // This game isn't among the current pairings, so its number 2 comes from the placements of
  // "faux". The row of 2-3 has the same number.
  EXPECT_EQ(cellule(g, 2, 0), "  2.  " + nom(2, "½") + " - " + nom(6, "½"));
  EXPECT_EQ(cellule(g, 5, 0), "  4.  " + nom(1, "0") + " - " + nom(4, "0"));
  // The arrows mean the same opponents with colours reversed, as "faux" has 5-0 for 0-5. An empty
  // cell means the source doesn't have that game, or that it failed, as in the whole last column.
  const std::vector<std::vector<std::string>> attendu = {
      {"✔", "✔ (t. 2)", "⇄", ""}, {"✔", "✔ (t. 1)", "", ""}, {"", "", "✔", ""},
      {"", "", "✔", ""},          {"✔", "✔", "", ""},        {"✔", "✔", "✔", ""},
  };
  for (int i = 0; i < 6; ++i)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(cellule(g, i, c), attendu[i][c - 1]) << i << "," << c;
  EXPECT_EQ(g->GetCellTextColour(0, 2), TEXTE_TABLE);
  // In the first five rows "faux" stands alone against two sources, whether it has a game the
  // others lack, lacks one they have, or reverses its colours. Its cell is red in each case, even
  // when empty, and the rest of the row is orange.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(rouge(g, i, 3)) << i;
    EXPECT_TRUE(orange(g, i, 0) && orange(g, i, 1) && orange(g, i, 2) && orange(g, i, 4)) << i;
  }
  // All the engines that succeeded agree on 1-4. The failed one doesn't make it a disagreement.
  EXPECT_FALSE(orange(g, 5, 0) || rouge(g, 5, 3));

  // Synthèse.
  auto* page = d.classeur->GetPage(0);
  auto* titre = dynamic_cast<wxStaticText*>(page->GetChildren().front());
  ASSERT_NE(titre, nullptr);
  EXPECT_EQ(
      utf8(titre->GetLabel()),
      "Ronde 2 : 6 parties proposées, 5 en désaccord.\nAppariements identiques : Actuel = INTERNE ; faux.");
  wxGrid* m = d.grille_moteurs;
  // The fifth column repeats the minority cells of the detail page: 5 for "faux". The last one
  // counts tables that differ from qovi's: 2-3 as {1, 2} and 0-5 as {2, 1} make 2 for "INTERNE".
  // Times show one decimal after a comma, so 61.04 becomes "61,0 s".
  const std::vector<std::vector<std::string>> lignes = {
      {"Actuel", "appariement de la ronde", "4", "", "0", ""},
      {"INTERNE", "ok", "4", "2,3 s", "0", "2 à une autre table que qovi"},
      {"faux", "ok", "4", "61,0 s", "5", "même ordre que qovi"},
      {"casse", "échec (voir ci-dessous)", "", "0,0 s", "", ""},
  };
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(cellule(m, i, c), lignes[i][c]) << i << "," << c;
  EXPECT_TRUE(rouge(m, 2, 4));
  EXPECT_TRUE(rouge(m, 3, 1));
  EXPECT_FALSE(rouge(m, 1, 4));
  EXPECT_EQ(m->GetCellTextColour(1, 5), TEXTE_TABLE);
  wxGrid* e = d.grille_ecarts;
  // Three rows for four sources: the failed engine has no pairings to compare.
  ASSERT_EQ(e->GetNumberRows(), 3);
  EXPECT_EQ(cellule(e, 0, 1), "—");
  EXPECT_EQ(cellule(e, 0, 2), "identique");
  EXPECT_EQ(e->GetCellBackgroundColour(0, 2), FOND_IDENTIQUE);
  // Of the four current games, "faux" reproduces only 1-4. The other three differ, and 0-5 among
  // them differs by colours alone. The mirrored cell, row 2 column 1, must read the same.
  EXPECT_EQ(cellule(e, 0, 3), "3 (dont 1 ⇄)");
  EXPECT_EQ(cellule(e, 2, 1), "3 (dont 1 ⇄)");
  EXPECT_EQ(e->GetCellBackgroundColour(2, 1), FOND_DIFFERENCE);
  wxTextCtrl* echecs = nullptr;
  // The message box has no member of its own in the dialog, so it is found by its type among the
  // page's children.
  for (auto* w : page->GetChildren())
    if (auto* z = dynamic_cast<wxTextCtrl*>(w)) echecs = z;
  ASSERT_NE(echecs, nullptr);
  EXPECT_EQ(utf8(echecs->GetValue()), "casse : Echec de casse (code 2)");

  d.Show();
  // Every title and cell of the engines' table whole, its texts and the table inside the page.
  for (int c = 0; c < m->GetNumberCols(); ++c) {
    const int largeur = m->GetColSize(c);
    // Strictly wider than the text, so that neither titles nor values are cut off.
    EXPECT_GT(largeur, m->GetTextExtent(m->GetColLabelValue(c)).x) << c;
    for (int i = 0; i < m->GetNumberRows(); ++i)
      EXPECT_GT(largeur, m->GetTextExtent(m->GetCellValue(i, c)).x) << i << "," << c;
  }
  for (auto* w : page->GetChildren())
    EXPECT_LE(w->GetRect().GetRight(), page->GetClientSize().x) << utf8(w->GetClassInfo()->GetClassName());
  // The columns are summed because the grid's own rectangle could fit in the page while its
  // columns needed scrolling.
  int occupee = 0;
  for (int c = 0; c < m->GetNumberCols(); ++c) occupee += m->GetColSize(c);
  EXPECT_LE(m->GetPosition().x + occupee, page->GetClientSize().x);
  capturer(&d, "qovi", "compare_engines_synthese");
  d.classeur->SetSelection(1);
  capturer(&d, "qovi", "compare_engines_detail");

  // Set up before the click, so the request to open the folder is recorded in `demandes` and can
  // be checked.
  BureauRemplace bureau;
  wxButton* out = nullptr;
  for (auto* w : d.GetChildren())
    if (auto* b = dynamic_cast<wxButton*>(w); b && b->GetId() != wxID_CANCEL) out = b;
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(utf8(out->GetLabel()), "Dossier « out »");
  wxCommandEvent clic(wxEVT_BUTTON, out->GetId());
  clic.SetEventObject(out);
  out->ProcessWindowEvent(clic);
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(bureau->demandes[0].quoi, "dossier");
  EXPECT_EQ(bureau->demandes[0].arguments, std::vector<std::string>{(dossier / "out").string()});
  // A refusal by the desktop must come out as an exception, and the dialog must stay open after
  // it. The method is called directly so the exception reaches the test.
  bureau->reponse = false;
  EXPECT_THROW(d.ouvrir_out(), std::runtime_error);
  EXPECT_TRUE(d.IsShown());
}

// Without current pairings there is no "Actuel" column: the grid has the games and the two
// engines. With only "A" successful, no row can be in disagreement, and the comparison between
// sources shrinks to one row against itself.
TEST_F(Resultat, RondeNonAppariéeUnSeulMoteurAvecExempt) {
  const CompareEnginesDialog::Sources resultats = {
      {"A", Paires{p(0, 5), p(2, 3), p(6, 7), p(1, -1)}},
      {"B", std::string("Programme introuvable : /nulle/part")},
  };
  CompareEnginesDialog d(cadre, *t, 2, {}, resultats);
  EXPECT_EQ(d.GetSize().GetWidth(), std::max(760, d.largeur_synthese + 80));
  wxGrid* g = d.grille;
  ASSERT_EQ(g->GetNumberCols(), 3);
  EXPECT_EQ(utf8(g->GetColLabelValue(1)), "A");
  ASSERT_EQ(g->GetNumberRows(), 4);
  // Six spaces take the place of a number such as "  1.  ", so the names stay aligned when no
  // placements are given.
  EXPECT_EQ(cellule(g, 3, 0), "      " + nom(1, "0") + " - EXEMPT");
  EXPECT_EQ(cellule(g, 0, 0).substr(0, 6), "      ");  // no placements given
  EXPECT_EQ(cellule(g, 3, 1), "✔");
  EXPECT_FALSE(orange(g, 3, 0));
  auto* titre = dynamic_cast<wxStaticText*>(d.classeur->GetPage(0)->GetChildren().front());
  EXPECT_EQ(utf8(titre->GetLabel()), "Ronde 2 : 4 parties proposées, 0 en désaccord.\nTous identiques : A.");
  // No durations were passed, so the time is blank rather than "0,0 s".
  EXPECT_EQ(cellule(d.grille_moteurs, 0, 3), "");
  EXPECT_EQ(cellule(d.grille_moteurs, 0, 5), "");
  ASSERT_EQ(d.grille_ecarts->GetNumberRows(), 1);
  EXPECT_EQ(cellule(d.grille_ecarts, 0, 1), "—");
}

// With no pairings at all, both pages must still build: the games grid has no rows, and the grid
// of differences keeps just its first column.
TEST_F(Resultat, ToutEchoueAucunAppariement) {
  const CompareEnginesDialog::Sources resultats = {{"A", std::string("a")}, {"B", std::string("b")}};
  CompareEnginesDialog d(cadre, *t, 2, {}, resultats);
  EXPECT_EQ(d.grille->GetNumberRows(), 0);
  auto* page = d.classeur->GetPage(0);
  auto* titre = dynamic_cast<wxStaticText*>(page->GetChildren().front());
  EXPECT_EQ(utf8(titre->GetLabel()),
            "Ronde 2 : 0 parties proposées, 0 en désaccord.\nAucun appariement obtenu.");
  EXPECT_EQ(d.grille_ecarts->GetNumberRows(), 0);
  EXPECT_EQ(d.grille_ecarts->GetNumberCols(), 1);
  for (auto* w : page->GetChildren())
    if (auto* z = dynamic_cast<wxTextCtrl*>(w)) {
      // The messages follow the order of the sources, separated by an empty line.
      EXPECT_EQ(utf8(z->GetValue()), "A : a\n\nB : b");
    }
}

// Eight columns of 90 would need 460 + 720 = 1180, still below the upper limit. The long names are
// there to push the wanted width past 1200, where it must stop.
TEST_F(Resultat, LargeurPlafonnee) {
  CompareEnginesDialog::Sources resultats;
  for (int i = 0; i < 8; ++i)
    resultats.emplace_back("Moteur au nom bien long " + std::to_string(i), Paires{p(0, 5)});
  CompareEnginesDialog d(cadre, *t, 2, {}, resultats);
  EXPECT_EQ(d.GetSize().GetWidth(), 1200);
}

}  // namespace
}  // namespace qovi::forms
