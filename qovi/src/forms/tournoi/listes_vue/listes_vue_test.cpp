/*
 * Exercises the players list and the part-by-part writer in real windows, with the event loop
 * pumped by hand. `Vue` plays the owner: it shows the columns, fills the list, marks the header
 * and refills when the list asks for it, and the tests then read the cells back as text. Small
 * fixed tournaments give exact expected orders; a larger one serves for screenshots. The last two
 * tests depend on when the loop is pumped: what they check before a pump is the state between two
 * parts of a fill.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "avis/apropos.h"
#include "departages/essai_tournoi.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournoi/listes_vue/entetes.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/remplissage.h"

namespace qovi::forms {
namespace {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
namespace ui_essai = common3::ui::essai;

// An `elo` of 0 leaves the field out of the card altogether, which makes an unrated player.
db::Fiche fiche(const char* nom, const char* prenom, std::int64_t elo) {
  db::Fiche f{{"Nom", nom}, {"Prenom", prenom}, {"Fide", "F"}, {"Federation", "FRA"}};
  if (elo) f["Elo"] = elo;
  return f;
}

// The Joueurs-page list of a real tournament in a test frame, refilled by its own header clicks.
class Vue {
 public:
  // The order matters: the list object needs the control, and the status bar and header must be in
  // place before the first fill, which writes to both. The final pump lets the window be laid out
  // and painted before a test reads or clicks it.
  Vue(db::Tournoi& t, wxSize taille = {900, 360}) : t_(t) {
    ui_essai::demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Joueurs"), wxDefaultPosition, taille);
    lst = cree<wxListCtrl>(cadre, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    barre = cadre->CreateStatusBar();
    auto* boite = cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(lst, 1, wxEXPAND);
    cadre->SetSizer(boite);
    // Counts the refreshes asked for by the list; a direct call to `remplir` is not counted, so a
    // test can tell that a click did nothing.
    liste = std::make_unique<ListeJoueurs>(lst, true, [this] {
      remplir();
      ++rafraichissements;
    });
    liste->barres = {barre};
    entete = std::make_unique<EnteteFiltre>(lst);
    cadre->Show();
    remplir();
    ui_essai::pomper(std::chrono::milliseconds(100));
  }
  ~Vue() {
    // The list object goes first, while its control still exists. Destroying a frame is deferred
    // by the toolkit, hence the pump after it.
    liste.reset();
    cadre->Destroy();
    ui_essai::pomper();
  }
  // Columns before rows: showing a new set of columns empties the list. The header mark is set
  // from the same filters as the rows.
  void remplir() {
    auto choix = choisir_colonnes(t_);
    liste->colonnes().afficher(choix.joueurs, choix.titres);
    liste->_remplir_joueurs(t_, filtres);
    _entetes_filtre(filtres, {entete.get(), nullptr, nullptr, nullptr});
  }
  // The logical column must be displayed; a hidden one has no position to dereference.
  int position(int logique) const { return *liste->colonnes().plan().position(logique); }
  std::string cellule(long ligne, int logique) const {
    return utf8(lst->GetItemText(ligne, position(logique)));
  }
  // Reads the control, not the model: a row that a fill has inserted but not yet written comes
  // back as an empty string.
  std::vector<std::string> colonne(int logique) const {
    std::vector<std::string> res;
    for (long i = 0; i < lst->GetItemCount(); ++i) res.push_back(cellule(i, logique));
    return res;
  }
  std::vector<std::string> titres() const {
    std::vector<std::string> res;
    for (int c = 0; c < lst->GetColumnCount(); ++c) {
      wxListItem item;
      item.SetMask(wxLIST_MASK_TEXT);
      lst->GetColumn(c, item);
      res.push_back(utf8(item.GetText()));
    }
    return res;
  }
  // The event carries the displayed position, which the list turns back into a logical column.
  // `ProcessEvent` runs the handler before it returns, so the refill has been started by then and
  // a short list is already written.
  void cliquer(int logique) {
    wxListEvent e(wxEVT_LIST_COL_CLICK, lst->GetId());
    e.m_col = position(logique);
    e.SetEventObject(lst);
    lst->GetEventHandler()->ProcessEvent(e);
  }
  std::string compte() const { return utf8(barre->GetStatusText(0)); }

  wxFrame* cadre;
  wxListCtrl* lst;
  wxStatusBar* barre;
  std::unique_ptr<ListeJoueurs> liste;
  std::unique_ptr<EnteteFiltre> entete;
  Filtres filtres;
  int rafraichissements = 0;

 private:
  db::Tournoi& t_;
};

// A Swiss of 8 after one round: accented names, Martin unrated and checked in, three at 1800.
class Suisse : public ::testing::Test {
 protected:
  Suisse()
      : e(5, {fiche("Zola", "Émile", 1800), fiche("Élie", "Anne", 2100), fiche("durand", "Luc", 1800),
              fiche("DURAND", "Alice", 1650), fiche("Dupont", "Jean", 1800), fiche("Martin", "Chloé", 0),
              fiche("Ébert", "Zoé", 1950), fiche("Abel", "Hélène", 1400)}) {
    // Players are given by their index in the cards above, from 0: 5 is Martin, the one left when
    // a test filters on those not checked in.
    e.t->modifier_joueur(e.ref(5), {{"Pointe", std::int64_t{1}}, {"Club", "Échecs Club"}});
    e.partie(1, 1, 0, 3);
    e.partie(1, 6, 4, 2);
    e.partie(1, 2, 3, 1);
    e.partie(1, 7, 5, 3);
  }
  db::test::TournoiEssai e;
};

TEST_F(Suisse, EntetesComptesEtCellules) {
  Vue v(*e.t);
  EXPECT_EQ(v.titres(), (std::vector<std::string>{"", "N°", "Ref", "Pts", "Nom", "Prénom", "Elo", "Ty", "",
                                                  "Né le", "Cat", "Sexe", "Ok", "Payé", "Commentaire", "Club",
                                                  "Ligue", "Fédération"}));
  EXPECT_EQ(v.lst->GetColumnWidth(0), 0);
  EXPECT_EQ(v.compte(), "8 joueurs");
  // Accents and case folded, as in the event's list.
  EXPECT_EQ(v.colonne(C_NOM), (std::vector<std::string>{"Abel", "Dupont", "DURAND", "durand", "Ébert", "Élie",
                                                        "Martin", "Zola"}));
  // Row 6 is Martin, whose card has no rating: the cell shows 0 rather than staying blank.
  EXPECT_EQ(v.cellule(6, C_ELO), "0");
  EXPECT_EQ(v.cellule(6, C_CLUB), "Échecs Club");
  EXPECT_EQ(v.cellule(0, C_PTS), "1");
  EXPECT_EQ(v.colonne(C_NUM).back(), "8");
  // No sort has been chosen, so no arrow is shown even though the rows are in name order.
  EXPECT_EQ(v.lst->GetSortIndicator(), -1);

  // Same display again: a width set by hand and the rows stay.
  v.lst->SetColumnWidth(v.position(C_NOM), 150);
  auto choix = choisir_colonnes(*e.t);
  EXPECT_FALSE(v.liste->colonnes().afficher(choix.joueurs, choix.titres));
  EXPECT_EQ(v.lst->GetColumnWidth(v.position(C_NOM)), 150);
  EXPECT_EQ(v.lst->GetItemCount(), 8);
  // Another rating kind rebuilds the columns at their table widths, empty.
  e.t->set_info("ClassElo", "Rapide");
  // The choice of columns is read from the tournament, so it has to be made again after the
  // setting changes.
  choix = choisir_colonnes(*e.t);
  EXPECT_TRUE(v.liste->colonnes().afficher(choix.joueurs, choix.titres));
  EXPECT_EQ(v.lst->GetItemCount(), 0);
  EXPECT_EQ(v.titres()[6], "Rapide");
  // The 150 set by hand is lost with the old columns; 110 is the table width before its conversion
  // for the screen.
  EXPECT_EQ(v.lst->GetColumnWidth(v.position(C_NOM)), v.liste->colonnes().largeur_ecran(110));
  // A hidden column is never written.
  EXPECT_NO_THROW(v.liste->colonnes().set(0, C_TIRAGE, "3"));
}

TEST_F(Suisse, LesPtsSElargissentAvecLesPointsFictifsSaufReglesALaMain) {
  Vue v(*e.t);
  Colonnes& c = v.liste->colonnes();
  const int pts = v.position(C_PTS);
  c.ajuster_pts(true);
  EXPECT_EQ(v.lst->GetColumnWidth(pts), c.largeur_ecran(LARGEUR_PTS_FICTIFS));
  // Repeating the call must change nothing: the widened column is still one the code may adjust,
  // not one set by hand.
  c.ajuster_pts(true);
  EXPECT_EQ(v.lst->GetColumnWidth(pts), c.largeur_ecran(LARGEUR_PTS_FICTIFS));
  c.ajuster_pts(false);
  EXPECT_EQ(v.lst->GetColumnWidth(pts), c.largeur_ecran(LARGEUR_PTS));
  // From here the width is the user's: asking for the wider column leaves it at 60.
  v.lst->SetColumnWidth(pts, 60);
  c.ajuster_pts(true);
  EXPECT_EQ(v.lst->GetColumnWidth(pts), 60);
  // The date fills its column, whatever the font.
  EXPECT_LE(v.lst->GetTextExtent(wx("00/00/0000")).x, v.lst->GetColumnWidth(v.position(C_NELE)) - 8);
}

TEST_F(Suisse, ClicsSurEloDescendantPuisAscendantEgalitesParNom) {
  Vue v(*e.t);
  v.cliquer(C_ELO);
  // Dupont, durand and Zola share 1800 and stay in name order in both directions, so the second
  // order is not simply the first one reversed. Martin, unrated, counts as 0: last here, first
  // after the second click.
  EXPECT_EQ(v.colonne(C_NOM), (std::vector<std::string>{"Élie", "Ébert", "Dupont", "durand", "Zola", "DURAND",
                                                        "Abel", "Martin"}));
  EXPECT_EQ(v.lst->GetSortIndicator(), v.position(C_ELO));
  EXPECT_FALSE(v.lst->IsAscendingSortIndicator());
  v.cliquer(C_ELO);
  EXPECT_EQ(v.colonne(C_NOM), (std::vector<std::string>{"Martin", "Abel", "DURAND", "Dupont", "durand",
                                                        "Zola", "Ébert", "Élie"}));
  EXPECT_TRUE(v.lst->IsAscendingSortIndicator());
  // The number is the row's place in the current order, so it starts at 1 again whatever the sort.
  EXPECT_EQ(v.colonne(C_NUM).front(), "1");
  // "N°" and the leading column sort nothing and refresh nothing.
  const int avant = v.rafraichissements;
  v.cliquer(C_NUM);
  v.cliquer(0);
  EXPECT_EQ(v.rafraichissements, avant);
  // The ignored clicks left the Elo sort as it was; `true` stands for ascending.
  EXPECT_EQ(v.liste->tri(), (Tri{C_ELO, true}));
}

TEST_F(Suisse, UnClicReelSurLEntete) {
  Vue v(*e.t);
  wxWindow* entete = fenetre_entete(*v.lst);
  ASSERT_NE(entete, nullptr);
  int x = 0;
  // The header is a window of its own, so the target is worked out there: the widths of the
  // columns before Pts, plus 10 pixels to be inside it and off its edge.
  for (int c = 0; c < v.position(C_PTS); ++c) x += v.lst->GetColumnWidth(c);
  wxUIActionSimulator souris;
  souris.MouseMove(entete->ClientToScreen(wxPoint(x + 10, entete->GetClientSize().y / 2)));
  ui_essai::pomper(std::chrono::milliseconds(50));
  souris.MouseClick();
  // A simulated click comes through the system's queue, so the sort appears some turns of the loop
  // later, unlike with `cliquer`.
  ASSERT_TRUE(ui_essai::attendre_que([&] { return v.liste->tri().has_value(); }));
  // A first click on the points puts the highest first: after one round, 1 at the top and 0 at the
  // bottom.
  EXPECT_EQ(v.liste->tri(), (Tri{C_PTS, false}));
  EXPECT_EQ(v.cellule(0, C_PTS), "1");
  EXPECT_EQ(v.cellule(7, C_PTS), "0");
}

TEST_F(Suisse, FiltreEtRechercheReduisentEtMarquentLesEntetes) {
  Vue v(*e.t);
  wxWindow* entete = fenetre_entete(*v.lst);
  ASSERT_NE(entete, nullptr);
  // Taken before any filter is set, to check at the end that the bold is fully undone.
  const wxFont normale = entete->GetFont();
  struct Cas {
    const char* saisie;
    int choix;
    std::vector<std::string> noms;
    bool marque;
  };
  // The blank entry comes last on purpose: spaces alone are no filter, so it must bring back the
  // eight rows and the plain header that the final check looks at. The first entry shows that
  // spaces around a search are ignored.
  const std::vector<Cas> cas = {
      {" dur ", wxNOT_FOUND, {"DURAND", "durand"}, true},
      {"", 3, {"Abel", "Dupont", "DURAND", "durand", "Ébert", "Élie", "Zola"}, true},  // not checked in
      {"ebert", 0, {"Ébert"}, true},                                                   // accents folded
      {"   ", wxNOT_FOUND, {"Abel", "Dupont", "DURAND", "durand", "Ébert", "Élie", "Martin", "Zola"}, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.saisie);
    v.filtres = filtres_saisis(wx(c.saisie), c.choix);
    v.remplir();
    EXPECT_EQ(v.colonne(C_NOM), c.noms);
    // "ebert" leaves one row and so tests the singular, "1 joueur".
    EXPECT_EQ(v.compte(), fmt::format("{} joueur{}", c.noms.size(), c.noms.size() > 1 ? "s" : ""));
    EXPECT_EQ(v.entete->actif(), c.marque);
    EXPECT_EQ(entete->GetForegroundColour() == common3::ui::ORANGE_FONCE, c.marque);
    EXPECT_EQ(entete->GetFont().GetWeight() == wxFONTWEIGHT_BOLD, c.marque);
  }
  EXPECT_EQ(entete->GetFont(), normale);
}

// A club tournament of 60 after three rounds, as an arbiter sees it on the Joueurs page.
class Open60 : public ::testing::Test {
 protected:
  static std::vector<db::Fiche> cartes() {
    const char* noms[] = {"Lefèvre", "Moreau",   "Girard",    "Bérenger", "Fontaine", "Rousseau",
                          "Dubois",  "Lemaître", "Chevalier", "Gauthier", "Perrin",   "Morel",
                          "Mercier", "Blanc",    "Guérin",    "Boyer",    "Garnier",  "Chevreau",
                          "Faure",   "André",    "Rivière",   "Masson",   "Sánchez",  "Noël",
                          "Hébert",  "Lacroix",  "Ménard",    "Dumas",    "Brunet",   "Schmitt"};
    const char* prenoms[] = {"Émilie", "Louis", "Chloé", "Théo",   "Inès",   "Raphaël", "Léa",   "Hugo",
                             "Zoé",    "Gaël",  "Anaïs", "Jérôme", "Océane", "Noé",     "Hélène"};
    const char* clubs[] = {"Échiquier Lyonnais",    "Cercle d'Échecs de Grenoble",
                           "Annecy Échecs",         "Tour Blanche Valence",
                           "Club de Saint-Étienne", "Les Fous du Roi (Chambéry)"};
    const char* cats[] = {"PouM", "BenF", "MinM", "CadF", "JunM", "SenM", "SenF", "SepM", "VetM", "SupF"};
    std::vector<db::Fiche> res;
    // The remainders spread the values without randomness, so the captures can be reproduced.
    // Cards i and i + 30 share a surname but not a first name: 1 gives Lemaître Inès, 31 gives
    // Lemaître Raphaël. Days stay within 1 to 28, valid in any month.
    for (int i = 0; i < 60; ++i) {
      db::Fiche f{{"Nom", noms[(i * 7) % 30]},
                  {"Prenom", prenoms[(i * 4 + i / 30) % 15]},
                  {"Fide", i % 5 == 3 ? "N" : "F"},
                  {"Federation", i % 13 == 5 ? "SUI" : "FRA"},
                  {"Ligue", i % 13 == 5 ? "" : "ARA"},
                  {"Club", clubs[i % 6]},
                  {"Cat", cats[i % 10]},
                  {"NeLe", db::Date{1950 + (i * 37) % 65, 1 + i % 12, 1 + (i * 5) % 28}},
                  {"Pointe", std::int64_t{i % 9 != 4}},
                  {"InscriptionRegle", std::int64_t{i % 7 == 2 ? 0 : 15 + 5 * (i % 3)}}};
      // Cards 8, 25, 42 and 59 are unrated. The others lie between 1151 and 2450 with no two
      // alike, as 97 and 1300 have no common factor; card 14 gets 2450 - 58 = 2392.
      if (i % 17 != 8) f["Elo"] = std::int64_t{2450 - (i * 97) % 1300};
      if (i % 11 == 6) f["Commentaire"] = "Arrivée ronde 2";
      res.push_back(f);
    }
    return res;
  }
  Open60() : e(7, cartes()) {
    // The first half of the field meets the second, shifted by 7 each round so that no pair meets
    // twice: player 25 has 55 in round 1, then 32 and 39.
    for (int r = 1; r <= 3; ++r)
      for (int k = 0; k < 30; ++k) e.partie(r, k, 30 + (k + 7 * (r - 1)) % 30, 1 + (k * r) % 3);
  }
  db::test::TournoiEssai e;
};

// The ticked and empty boxes of the "Ok" column, as the tab draws them.
wxBitmap case_a_cocher(wxWindow* w, bool cochee) {
  // The size must be that of the image list it is added to, 24 by 16. The background is painted
  // because a new bitmap's content is undefined.
  wxBitmap bmp(24, 16);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  wxRendererNative::Get().DrawCheckBox(w, dc, wxRect(5, 1, 14, 14), cochee ? int(wxCONTROL_CHECKED) : 0);
  // The bitmap must be released from the drawing context before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

TEST_F(Open60, CaptureDeLaListeDesJoueurs) {
  Vue v(*e.t, {1280, 760});
  wxImageList images(24, 16);
  // Braces evaluate from left to right, so the empty box is added first, as `coche` expects. The
  // list was already filled without images; the click below refills it with them.
  v.liste->images.coche = {images.Add(case_a_cocher(v.lst, false)), images.Add(case_a_cocher(v.lst, true))};
  v.lst->SetImageList(&images, wxIMAGE_LIST_SMALL);
  v.cliquer(C_ELO);
  EXPECT_EQ(v.compte(), "60 joueurs");
  ui_essai::capturer(v.cadre, "qovi", "liste_joueurs");
  v.filtres = filtres_saisis(wx("ÈRE"), 1);
  v.remplir();
  EXPECT_GT(v.lst->GetItemCount(), 0);
  ui_essai::capturer(v.cadre, "qovi", "liste_joueurs_filtree");
  // `SetImageList` does not take ownership, and `images` is destroyed before `v`: the control must
  // let go of it first.
  v.lst->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

// A field longer than a screen: every row is there at once and the first ones are written, the others come
// from the event loop; the points columns are measured again once the last one is written.
TEST(GrandeListe, LesDernieresLignesArriventParLaBoucle) {
  std::vector<db::Fiche> cartes;
  const std::size_t n = 3 * RemplissageParTours::IMMEDIAT;
  // 900 players, numbered on four digits so that text order is also number order.
  for (std::size_t i = 0; i < n; ++i) cartes.push_back(fiche(fmt::format("J{:04}", i).c_str(), "P", 0));
  db::test::TournoiEssai e(5, cartes);
  Vue v(*e.t);
  int mesures = 0;
  // Set after the first fill was started by the constructor; the fill below drops whatever that
  // one had left, so one call is expected.
  v.liste->apres_remplissage = [&mesures] { ++mesures; };
  v.remplir();
  ASSERT_EQ(v.lst->GetItemCount(), static_cast<int>(n));
  EXPECT_NE(v.cellule(0, C_NOM), "");
  // Checked with no pump in between: rows 0 to 299 are written, row 899 exists but is still empty.
  EXPECT_EQ(v.cellule(static_cast<long>(n) - 1, C_NOM), "");
  EXPECT_EQ(v.compte(), fmt::format("{} joueurs", n));
  // Rows are written from the top down, so text in the last one means the whole list is done, here
  // after two more parts of 300.
  ui_essai::attendre_que([&] { return v.cellule(static_cast<long>(n) - 1, C_NOM) != ""; });
  std::vector<std::string> noms = v.colonne(C_NOM);
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms.front(), "J0000");
  EXPECT_EQ(noms.back(), fmt::format("J{:04}", n - 1));
  // With 900 rows, J0000 first, J0899 last and no duplicate, no row was skipped or written with
  // another's text.
  EXPECT_EQ(std::adjacent_find(noms.begin(), noms.end()), noms.end());
  EXPECT_EQ(mesures, 1);
  // The end of the list, where the rows written by the loop are.
  v.lst->EnsureVisible(static_cast<long>(n) - 1);
  ui_essai::capturer(v.cadre, "qovi", "grande_liste_remplie");
}

// A row rewritten in place while a fill is under way keeps its new text; a new fill drops what the last
// one had left to write.
TEST(GrandeListe, UneLigneReecriteOuUnNouveauRemplissageNEstPasRecouvert) {
  ui_essai::demarrer();
  auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Tables"), wxDefaultPosition, wxSize(400, 300));
  auto* lst = cree<wxListCtrl>(cadre, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  lst->InsertColumn(0, wx("Table"));
  cadre->Show();
  const auto texte = [lst](long i) { return utf8(lst->GetItemText(i)); };
  const std::size_t n = 3 * RemplissageParTours::IMMEDIAT;
  {
    RemplissageParTours r(lst);
    int fins = 0;
    r.lancer(
        n, [lst](long i) { lst->SetItemText(i, wx("avant")); }, [&fins] { ++fins; });
    EXPECT_TRUE(r.en_cours());
    // Writes the 600 rows left and calls the end function at once, without the loop. The text set
    // next would otherwise be written over by the pending part.
    r.terminer();
    lst->SetItemText(static_cast<long>(n) - 1, wx("après"));
    ui_essai::pomper(std::chrono::milliseconds(100));
    EXPECT_EQ(texte(static_cast<long>(n) - 1), "après");
    EXPECT_EQ(texte(static_cast<long>(n) - 2), "avant");
    // Called by `terminer`, and not a second time by the idle events of the pump.
    EXPECT_EQ(fins, 1);

    r.lancer(n, [lst](long i) { lst->SetItemText(i, wx("premier")); });
    // Replaces a fill with 600 rows still to write. Ten rows fit in the immediate part, so the
    // pump has nothing to add; leftovers of the first fill would show up as "premier".
    r.lancer(10, [lst](long i) { lst->SetItemText(i, wx("second")); });
    ui_essai::pomper(std::chrono::milliseconds(100));
    ASSERT_EQ(lst->GetItemCount(), 10);
    for (long i = 0; i < 10; ++i) EXPECT_EQ(texte(i), "second");
    ui_essai::capturer(cadre, "qovi", "grande_liste_second_remplissage");
  }
  cadre->Destroy();
  ui_essai::pomper();
}

}  // namespace
}  // namespace qovi::forms
