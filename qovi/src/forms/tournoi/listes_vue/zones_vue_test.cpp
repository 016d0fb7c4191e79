// Zones 1 and 3 on real list controls in a frame, filled from real tournament files and refilled by
// their own header clicks.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "coupe/essai_coupe.h"
#include "departages/essai_tournoi.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournoi/listes/zones.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
namespace ui_essai = common3::ui::essai;
using Textes = std::vector<std::string>;
using Jeu = std::tuple<int, int, int>;  // White, Black, White's result code

wxColour couleur_wx(Couleur c) { return {c.rouge, c.vert, c.bleu}; }

// Zones 1 and 3 of a tournament side by side, each with its bar, refilled as a tab refreshes.
class Zones {
 public:
  // The controls are built first, then the wrappers around them, then the wrappers' bars and
  // callbacks. The first remplir() comes last because it dereferences both wrappers.
  explicit Zones(db::Tournoi& t) : t_(t) {
    ui_essai::demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Rondes"), wxDefaultPosition, wxSize(980, 400));
    fond_ = cree<wxPanel>(cadre);
    li = cree<wxListCtrl>(fond_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    lp = cree<wxListCtrl>(fond_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    sb1 = barre();
    sb3 = barre();
    auto* gauche = cree<wxBoxSizer>(wxVERTICAL);
    gauche->Add(li, 1, wxEXPAND);
    gauche->Add(sb1, 0, wxEXPAND);
    auto* droite = cree<wxBoxSizer>(wxVERTICAL);
    droite->Add(lp, 1, wxEXPAND);
    droite->Add(sb3, 0, wxEXPAND);
    auto* boite = cree<wxBoxSizer>(wxHORIZONTAL);
    // The free width is shared 2 to 5: of 980 pixels, zone 1 gets about 280 and zone 3 about 700.
    boite->Add(gauche, 2, wxEXPAND);
    boite->Add(droite, 5, wxEXPAND);
    fond_->SetSizer(boite);
    // Both wrappers call this after a header click. The counter lets a test tell a click that
    // refilled the lists from one that was ignored; a direct remplir() leaves it unchanged.
    auto rafraichir = [this] {
      remplir();
      ++rafraichissements;
    };
    indispo = std::make_unique<ListeIndispo>(li, rafraichir);
    tables = std::make_unique<ListeTables>(lp, rafraichir);
    // Field 0 of the bar with a prefix of two spaces, which is why the expected text is "  4 non
    // joueurs".
    indispo->barres = {{sb1, 0, "  "}};
    tables->barres = {sb3};
    tables->maj_sr = [this](const ComptesTables& c) { sr = c; };
    cadre->Show();
    remplir();
    // Lets the shown frame work through its pending events before a test reads or captures it.
    ui_essai::pomper(std::chrono::milliseconds(100));
  }
  // The wrappers go while their list controls still exist. Destroy() on a frame is deferred by
  // wxWidgets, so the events are pumped once more to let it happen before the next test.
  ~Zones() {
    indispo.reset();
    tables.reset();
    cadre->Destroy();
    ui_essai::pomper();
  }
  // One refresh: the cup state is computed first, the chosen columns are shown next, and both
  // lists are filled last. Zone 3 is filled with the same cup state that gave the message.
  void remplir() {
    const auto maj = maj_coupe(t_, choix);
    message = maj.message;
    tables->colonnes().afficher(choisir_colonnes(t_).tables);
    indispo->_remplir(t_, filtres, fictifs);
    tables->_remplir(t_, filtres, fictifs, maj.etat);
  }
  static std::string texte(wxListCtrl* lst, long ligne, int col) {
    return utf8(lst->GetItemText(ligne, col));
  }
  // Reads from the top row down, so the result shows the sort order as well as the contents.
  static Textes colonne(wxListCtrl* lst, int col) {
    Textes res;
    for (long i = 0; i < lst->GetItemCount(); ++i) res.push_back(texte(lst, i, col));
    return res;
  }
  static Textes titres(wxListCtrl* lst) {
    Textes res;
    for (int c = 0; c < lst->GetColumnCount(); ++c) {
      wxListItem item;
      // GetColumn() fills in just the fields named by the mask; without it the title would come
      // back empty.
      item.SetMask(wxLIST_MASK_TEXT);
      lst->GetColumn(c, item);
      res.push_back(utf8(item.GetText()));
    }
    return res;
  }
  // Stands for a user's click on a header. ProcessEvent() runs the handlers before it returns, so
  // the list is already sorted and refilled on the next line of a test. `position` counts the
  // displayed columns.
  static void cliquer(wxListCtrl* lst, int position) {
    wxListEvent e(wxEVT_LIST_COL_CLICK, lst->GetId());
    e.m_col = position;
    e.SetEventObject(lst);
    lst->GetEventHandler()->ProcessEvent(e);
  }
  // From a logical column number to its displayed position. The result is dereferenced at once, so
  // the column must have a position in the current plan.
  int pos(int logique) const { return *tables->colonnes().plan().position(logique); }
  // Zone 3's row showing `nom` on either side.
  long table_de(const std::string& nom) const {
    // Logical column 3 holds White's name and 5 Black's. The match is on the start of the text:
    // "Thomas" finds "Thomas Léa" on whichever side the player sits, and -1 means no such row.
    for (long i = 0; i < lp->GetItemCount(); ++i)
      if (texte(lp, i, pos(3)).starts_with(nom) || texte(lp, i, pos(5)).starts_with(nom)) return i;
    return -1;
  }
  wxColour fond(long ligne) const { return lp->GetItemBackgroundColour(ligne); }

  wxFrame* cadre;
  wxListCtrl* li;
  wxListCtrl* lp;
  wxStatusBar* sb1;
  wxStatusBar* sb3;
  std::unique_ptr<ListeIndispo> indispo;
  std::unique_ptr<ListeTables> tables;
  // The inputs of remplir(), read again at each refill: a test changes them, then calls remplir()
  // to see the effect.
  Filtres filtres;
  Fictifs fictifs;
  std::optional<ChoixCoupe> choix;
  // `message` and `sr` are results: the first is rewritten by remplir(), the second by the maj_sr
  // callback of zone 3.
  std::string message;
  ComptesTables sr;
  int rafraichissements = 0;

 private:
  // The size grip is masked out of the default style, since these bars sit in a panel and not at
  // the corner of the frame.
  wxStatusBar* barre() { return cree<wxStatusBar>(fond_, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP); }
  wxPanel* fond_;
  db::Tournoi& t_;
};

db::Fiche fiche(const char* nom, const char* prenom, std::int64_t elo) {
  return {{"Nom", nom}, {"Prenom", prenom}, {"Elo", elo}, {"Fide", "F"}, {"Federation", "FRA"}};
}

// Empty boards keep their numbers while a test lives, so that zone 3 shows "Place".
class TrousGardes {
 public:
  // The hook is static and so shared by all tournaments. Its former value is copied before the
  // body replaces it, and the destructor puts it back for the tests that follow.
  TrousGardes() : ancien_(db::Tournoi::garder_trous) {
    db::Tournoi::garder_trous = [] { return true; };
  }
  ~TrousGardes() { db::Tournoi::garder_trous = ancien_; }

 private:
  std::function<bool()> ancien_;
};

// Round 2 of seventeen: six games (two without result, one moved to fixed board 15), a pairing bye,
// both jokers, a forfeit and a general forfeit.
class Suisse : public ::testing::Test {
 protected:
  // Players are named by their index in this list, from 0: e.ref(16) is Bertrand and e.ref(3) is
  // Thomas.
  Suisse()
      : e(5,
          {fiche("Martin", "Lucas", 2210), fiche("Bernard", "Emma", 2180), fiche("Dubois", "Hugo", 2150),
           fiche("Thomas", "Léa", 2120), fiche("Robert", "Louis", 2090), fiche("Richard", "Chloé", 2060),
           fiche("Petit", "Jules", 2030), fiche("Durand", "Manon", 2000), fiche("Leroy", "Gabriel", 1970),
           fiche("Moreau", "Inès", 1940), fiche("Simon", "Arthur", 1910), fiche("Laurent", "Jade", 1880),
           fiche("Lefèvre", "Raphaël", 1850), fiche("Michel", "Louise", 1820), fiche("Garcia", "Adam", 1790),
           fiche("David", "Alice", 1760), fiche("Bertrand", "Noah", 1730)}) {
    e.t->forfait_general(e.ref(16), 1);
    // Code 3 is a White win, 2 a draw and 1 a Black win: {15, 7, 1} gives Durand the point that
    // zone 1 shows in round 2. Player 16 has forfeited and is in no game.
    for (auto [b, n, code] : std::vector<Jeu>{
             {0, 8, 3}, {9, 1, 1}, {2, 10, 2}, {11, 3, 1}, {4, 12, 3}, {13, 5, 2}, {6, 14, 3}, {15, 7, 1}})
      e.partie(1, b, n, code);
    for (auto [b, n, code] : std::vector<Jeu>{{0, 2, 2}, {1, 4, 3}, {8, 9, 1}, {10, 11, 3}})
      e.partie(2, b, n, code);
    // Paired without a result, so the round has four results for six games.
    e.t->apparier(2, e.ref(3), e.ref(5));
    // Lefèvre gets fixed board 15, which ZoneTables reads back in the first column beside a
    // different "Place".
    e.t->modifier_joueur(e.ref(12), {{"Fixe", std::int64_t{15}}});
    e.t->apparier(2, e.ref(12), e.ref(13));
    e.exempt(2, 14);
    // Joker code 6 shows as "J1" for Petit, code 2 as "J½" for Durand.
    e.t->joker(e.ref(6), 2, 6);
    e.t->joker(e.ref(7), 2, 2);
    e.t->forfait(e.ref(15), 2);
    // The zones show the active round, so it is set once the round is complete.
    e.t->set_ronde_active(2);
  }
  // Declared before `e`, hence built before it and destroyed after it: the setting holds for the
  // whole life of the tournament.
  TrousGardes trous;
  db::test::TournoiEssai e;
};

TEST_F(Suisse, ZoneIndisponibles) {
  Zones z(*e.t);
  EXPECT_EQ(Zones::titres(z.li), (Textes{"ST", "Nom", "Prénom", "Pts"}));
  // The list opens sorted by name, ascending. The later columns and the refs are expected in this
  // same row order.
  EXPECT_EQ(Zones::colonne(z.li, I_NOM), (Textes{"Bertrand", "David", "Durand", "Petit"}));
  EXPECT_EQ(Zones::colonne(z.li, I_ST), (Textes{"F0", "F0", "J½", "J1"}));
  EXPECT_EQ(Zones::colonne(z.li, I_PTS), (Textes{"0", "0", "1", "1"}));
  EXPECT_EQ(utf8(z.sb1->GetStatusText(0)), "  4 non joueurs");
  EXPECT_EQ(z.li->GetSortIndicator(), I_NOM);
  EXPECT_TRUE(z.li->IsAscendingSortIndicator());
  EXPECT_EQ(z.indispo->rows(), (std::vector<int>{e.ref(16), e.ref(15), e.ref(7), e.ref(6)}));

  struct Clic {
    int colonne;
    Tri tri;
    Textes noms;
  };
  // The clicks run in sequence, each from the sort left by the one before. Points start descending
  // and the status ascending; a second click on the same column reverses it. Equal rows stay in
  // name order both ways: Bertrand comes before David whether the zeros are first or last.
  const Clic clics[] = {
      {I_PTS, {I_PTS, false}, {"Durand", "Petit", "Bertrand", "David"}},
      {I_PTS, {I_PTS, true}, {"Bertrand", "David", "Durand", "Petit"}},
      {I_ST, {I_ST, true}, {"Bertrand", "David", "Petit", "Durand"}},
      {I_ST, {I_ST, false}, {"Durand", "Petit", "Bertrand", "David"}},
  };
  for (const auto& c : clics) {
    Zones::cliquer(z.li, c.colonne);
    EXPECT_EQ(z.indispo->tri_i(), c.tri) << c.colonne;
    EXPECT_EQ(Zones::colonne(z.li, I_NOM), c.noms) << c.colonne;
    EXPECT_EQ(z.li->GetSortIndicator(), c.colonne);
    EXPECT_EQ(z.li->IsAscendingSortIndicator(), c.tri.ascendant);
  }
  const int avant = z.rafraichissements;
  Zones::cliquer(z.li, -1);  // beside the last column
  EXPECT_EQ(z.rafraichissements, avant);

  // A search that matches nobody empties the list, and the label takes the singular for zero.
  z.filtres = Filtres::depuis("zzz", 0);
  z.remplir();
  EXPECT_EQ(z.li->GetItemCount(), 0);
  EXPECT_EQ(utf8(z.sb1->GetStatusText(0)), "  0 non joueur");
}

TEST_F(Suisse, ZoneTables) {
  Zones z(*e.t);
  EXPECT_EQ(Zones::titres(z.lp), (Textes{"Ech.", "Pts", "Blancs", "Res.", "Noirs", "Pts", "Place"}));
  EXPECT_EQ(utf8(z.sb3->GetStatusText(0)), "6 tables + exempt");
  // Six tables, four of them with a result, and a bye.
  EXPECT_EQ(z.sr, (ComptesTables{6, 4, true}));
  EXPECT_EQ(z.lp->GetSortIndicator(), z.pos(0));
  // rows() gives the boards in displayed order. Sorted on the first column they ascend, and the
  // bye adds a seventh row to the six tables.
  const auto boards = z.tables->rows();
  EXPECT_EQ(boards.size(), 7u);
  EXPECT_TRUE(std::is_sorted(boards.begin(), boards.end()));

  const long bye = z.table_de("Garcia");
  EXPECT_EQ(Zones::texte(z.lp, bye, z.pos(5)), "EXEMPT");
  EXPECT_EQ(Zones::texte(z.lp, bye, z.pos(6)), "");
  EXPECT_EQ(Zones::texte(z.lp, bye, z.pos(4)), "1-F");
  // A table moved to a fixed board shows 15 as its board but keeps another number in "Place". Its
  // background is derived from the list's own colour, so the test computes it the same way; the
  // bye keeps the plain colour.
  const long deplacee = z.table_de("Lefèvre");
  EXPECT_EQ(Zones::texte(z.lp, deplacee, z.pos(0)), "15");
  EXPECT_NE(Zones::texte(z.lp, deplacee, z.pos(P_PLACE)), "15");
  const wxColour liste = z.lp->GetBackgroundColour();
  EXPECT_EQ(z.fond(deplacee), liste.ChangeLightness(GRIS_DEPLACEE));
  EXPECT_EQ(z.fond(bye), liste);
  const long martin = z.table_de("Martin");
  EXPECT_EQ(Zones::texte(z.lp, martin, z.pos(4)), "1/2");
  EXPECT_EQ(Zones::texte(z.lp, martin, z.pos(P_PLACE)), Zones::texte(z.lp, martin, z.pos(0)));

  struct Clic {
    int logique;
    Tri tri;
  };
  // These are logical columns, turned into positions by pos(). Points columns (2 and 6) start
  // descending, the name and "Place" ascending. The last click leaves the list sorted by "Place",
  // which the check after the loop relies on.
  const Clic clics[] = {
      {2, {2, false}}, {2, {2, true}}, {3, {3, true}}, {6, {6, false}}, {P_PLACE, {P_PLACE, true}}};
  for (const auto& c : clics) {
    Zones::cliquer(z.lp, z.pos(c.logique));
    EXPECT_EQ(z.tables->tri_p(), c.tri) << c.logique;
    EXPECT_EQ(z.lp->GetSortIndicator(), z.pos(c.logique));
    EXPECT_EQ(z.lp->IsAscendingSortIndicator(), c.tri.ascendant);
  }
  // By "Place" the bye comes last; by Black's points ascending first.
  EXPECT_EQ(Zones::texte(z.lp, 6, z.pos(5)), "EXEMPT");
  // The first click sorts Black's points descending, the second ascending, where the empty cell of
  // the bye comes before the numbers.
  Zones::cliquer(z.lp, z.pos(6));
  Zones::cliquer(z.lp, z.pos(6));
  EXPECT_EQ(Zones::texte(z.lp, 0, z.pos(5)), "EXEMPT");
  const int avant = z.rafraichissements;
  // A position past the last column is ignored, without a refill.
  Zones::cliquer(z.lp, 42);
  EXPECT_EQ(z.rafraichissements, avant);

  // The name search keeps the tables of either colour.
  z.filtres = Filtres::depuis("leroy", 0);
  z.remplir();
  EXPECT_EQ(z.tables->rows().size(), 1u);
  EXPECT_EQ(utf8(z.sb3->GetStatusText(0)), "1 table");
}

// The selection is followed by player and not by row. Thomas is White at first; after the swap he
// is Black, so his ref is looked up in the candidates of the refilled list, and the index found
// there is used as the row.
TEST_F(Suisse, SelectionApresPermutation) {
  Zones z(*e.t);
  const long i = z.table_de("Thomas");
  z.lp->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  const auto ref = z.tables->blanc_selectionne();
  ASSERT_EQ(ref, e.ref(3));
  e.t->permuter(2, e.ref(3));
  z.remplir();
  const auto candidats = z.tables->candidats(ref);
  const auto trouve = std::find(candidats.begin(), candidats.end(), ref) - candidats.begin();
  EXPECT_EQ(Zones::texte(z.lp, trouve, z.pos(5)), "Thomas Léa");
  // Nothing was selected in zone 1, so it reports no player.
  EXPECT_EQ(z.indispo->ref_selection(), std::nullopt);
}

TEST_F(Suisse, ResultatSaisiSurPlace) {
  Zones z(*e.t);
  const long i = z.table_de("Thomas");
  e.t->set_resultat(2, e.ref(3), 3);
  // Rewrites one row from its pairing without a refill. Row `i` stays valid because nothing has
  // reordered the list since it was found, and the count of 7 shows that no row was added.
  for (const auto& a : e.t->appariements(2))
    if (a.blanc->ref == e.ref(3)) z.tables->_ligne_pairing(*e.t, i, a);
  EXPECT_EQ(Zones::texte(z.lp, i, z.pos(4)), "1-0");
  EXPECT_EQ(z.lp->GetItemCount(), 7);
}

TEST_F(Suisse, LesColonnesPtsPrennentLaLargeurDeLeurTexte) {
  Zones z(*e.t);
  Colonnes& c = z.tables->colonnes();
  // A refresh in the order the widths need: ajuster_pts() before the filling, and the fitting to
  // the texts after it, once the new cells exist.
  const auto passe = [&](Fictifs fictifs) {
    z.fictifs = std::move(fictifs);
    c.ajuster_pts(!z.fictifs.empty());
    z.remplir();
    c.ajuster_pts_au_texte();
  };
  // The tab's own test of a cut text: its width and 12 pixels more than the column's.
  const auto entier = [&](int position) {
    for (long i = 0; i < z.lp->GetItemCount(); ++i)
      if (z.lp->GetTextExtent(z.lp->GetItemText(i, position)).x + 12 > z.lp->GetColumnWidth(position))
        return Zones::texte(z.lp, i, position) + " coupé";
    return std::string("entier");
  };
  // Martin (1 point) and Dubois (1) with fictitious points: "1+1½", "1+½".
  passe({{e.ref(0), 1.5}, {e.ref(2), 0.5}});
  ASSERT_EQ(Zones::texte(z.lp, z.table_de("Martin"), z.pos(2)), "1+1½");
  ui_essai::capturer(z.cadre, "qovi", "zone_tables_points_fictifs");
  for (int p : c.plan().positions_pts()) EXPECT_EQ(entier(p), "entier") << p;

  // The round without fictitious points: back to the table width.
  passe({});
  for (int p : c.plan().positions_pts()) EXPECT_EQ(z.lp->GetColumnWidth(p), c.largeur_ecran(LARGEUR_PTS));
  // A width set by hand stays.
  const int blanc = c.plan().positions_pts().front();
  // The same 1.5 points that led to a fitted width above are passed again, yet the 30 pixels must
  // survive both adjustments.
  z.lp->SetColumnWidth(blanc, 30);
  passe({{e.ref(0), 1.5}});
  EXPECT_EQ(z.lp->GetColumnWidth(blanc), 30);
}

TEST_F(Suisse, Capture) {
  Zones z(*e.t);
  // Dubois is Black against Martin; table_de() finds the row from either colour.
  z.lp->SetItemState(z.table_de("Dubois"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  const auto png = ui_essai::capturer(z.cadre, "qovi", "zones_indispo_tables");
  EXPECT_TRUE(std::filesystem::exists(png));
}

// A cup of 8 with two-game matches in its return round: 1-8 decided, 4-5 tied.
TEST(CoupeVue, EgalitesEnCouleur) {
  db::test::CoupeEssai c(8, true, 6);
  // Over the two games player 1 wins then draws, 1½ to ½, while 4 and 5 draw twice, 1 to 1.
  // Colours are reversed in round 2, so JOUEUR5 and JOUEUR8 are the White names on screen.
  c.partie(1, 1, 8, 3);
  c.partie(1, 4, 5, 2);
  c.partie(2, 8, 1, 2);
  c.partie(2, 5, 4, 2);
  c.t().set_ronde_active(2);
  Zones z(c.t());
  EXPECT_TRUE(z.message.starts_with("Coupe : éliminé (forfait général) : JOUEUR8 P ; 1 égalité"))
      << z.message;
  // The tied match alone is coloured. In the decided one the tick goes to the qualified player,
  // here on Black's side.
  const auto orange = couleur_wx(FOND_EGALITE);
  EXPECT_EQ(z.fond(z.table_de("JOUEUR5")), orange);
  EXPECT_EQ(z.fond(z.table_de("JOUEUR8")), z.lp->GetBackgroundColour());
  EXPECT_EQ(Zones::texte(z.lp, z.table_de("JOUEUR8"), z.pos(5)), "JOUEUR1 P  ✔");

  // Records a tie-break with no steps, settled by the arbiter for player 4. The next remplir()
  // works out the cup state again, so the colour changes to that of a resolved tie and the tick
  // appears beside JOUEUR4.
  db::coupe::ecrire_departage(
      c.t(), 1, c.ref(4), c.ref(5),
      db::coupe::Objet::parse(R"({"regle":{"etapes":[],"final":"arbitre"},"final":{"qualifie":)" +
                              std::to_string(c.ref(4)) + "}}"));
  z.remplir();
  EXPECT_EQ(z.fond(z.table_de("JOUEUR5")), couleur_wx(FOND_EGALITE_RESOLUE));
  EXPECT_EQ(Zones::texte(z.lp, z.table_de("JOUEUR5"), z.pos(5)), "JOUEUR4 P  ✔");
}

}  // namespace
}  // namespace qovi::forms
