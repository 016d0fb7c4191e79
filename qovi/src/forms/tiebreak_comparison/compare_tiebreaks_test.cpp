// The tie-break comparison on real windows: value texts, the engines offered by qovi.xni, the choice
// dialog and its remembered choice, the tables and their colours, the result window, and the whole
// entry with the matchloom program of this build on a tournament with a forfeit and a bye.
#include "tiebreak_comparison/compare_tiebreaks.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "appariement/configuration/parametres.h"
#include "departages/departages.h"
#include "departages/essai_tournoi.h"
#include "engine_comparison/grille.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tiebreak_comparison/choix_departages.h"
#include "tiebreak_comparison/moteur.h"
#include "tiebreak_comparison/textes_comparaison.h"
#include "tiebreak_rows/lignes_departages.h"

namespace qovi::forms::compare_tiebreaks {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
namespace fs = std::filesystem;
namespace tc = db::tiebreak_comparison;
using Textes = std::vector<std::string>;

// Numbers are shown with two decimals at most and without trailing zeros, so that values from the
// program and from an engine compare as the same text.
TEST(Textes, ValeursAffichees) {
  struct Cas {
    db::ValeurDepartage v;
    std::string attendu;
  };
  // Rounding works on the stored binary value: 2.675 is held slightly below itself and gives 2.67,
  // and 1.005 gives 1.00, shortened to "1". Negative zero loses its sign, and a value that carries
  // its own text shows that text instead of the number.
  const Cas nombres[] = {{std::monostate{}, ""},
                         {0.0, "0"},
                         {3.0, "3"},
                         {-0.0, "0"},
                         {2.5, "2.5"},
                         {2.25, "2.25"},
                         {2.10, "2.1"},
                         {1.0 / 3, "0.33"},
                         {2.999, "3"},
                         {2.675, "2.67"},
                         {1.005, "1"},
                         {-1.5, "-1.5"},
                         {1e15, "1000000000000000"},
                         {db::departages::ValeurAffichee{19800101, "01/01/1980"}, "01/01/1980"}};
  for (const auto& c : nombres) EXPECT_EQ(_texte(c.v), c.attendu) << c.attendu;
  EXPECT_EQ(_texte(std::optional<double>()), "");
  EXPECT_EQ(_texte(std::optional<double>(4.0)), "4");
  // Text from an engine is tidied only when the whole of it is a number: " 3.0 " becomes "3",
  // while "2,5" and "1.2.3" come back unchanged.
  const std::pair<std::string, std::string> textes[] = {{"", ""},          {"12.50", "12.5"}, {"7", "7"},
                                                        {" 3.0 ", "3"},    {"abc", "abc"},    {"2,5", "2,5"},
                                                        {"1.2.3", "1.2.3"}};
  for (const auto& [v, attendu] : textes) EXPECT_EQ(_texte(std::string_view(v)), attendu) << v;
}

// The cut falls after twelve characters, not twelve bytes: the accented result below has 12
// characters in 20 bytes, and no letter is split.
TEST(Textes, NomCourt) {
  EXPECT_EQ(_court(""), "");
  EXPECT_EQ(_court("matchloom"), "matchloom");
  EXPECT_EQ(_court("douze_lettre"), "douze_lettre");
  EXPECT_EQ(_court("ÉtéÉtéÉtéÉtéXYZ"), "ÉtéÉtéÉtéÉté");
}

// A private qovi.xni and config.json, and a frame as the main window.
class Comparaison_ : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    // The current path is saved before it is replaced, for `TearDown` to put back.
    ancien_ = appariement::app_xni();
    appariement::definir_app_xni(dossier / "qovi.xni");
    // Reloaded so that preferences held in memory from an earlier test do not carry over.
    app::recharger_config();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(40, 40), wxSize(1000, 760));
    cadre->Show();
  }
  void TearDown() override {
    cadre->Destroy();
    // `Destroy` on a frame is deferred, so events are pumped to let the deletion happen before the
    // paths change back.
    pomper(50ms);
    appariement::definir_app_xni(ancien_);
    app::recharger_config();
  }
  // Replaces the whole file on each call. The temporary stream closes at the end of the statement,
  // so the text is on disk when the engines are read.
  void xni(const std::string& texte) const { std::ofstream(dossier / "qovi.xni") << texte; }
  // Writes a small shell script to act as an engine and returns its command line. The quotes
  // protect a path with spaces, and `%1` and `%2` are left for the caller of the command to fill
  // in.
  std::string script(const std::string& nom, const std::string& corps) const {
    const auto chemin = dossier / nom;
    std::ofstream(chemin) << "#!/bin/sh\n" << corps << "\n";
    // Without the execute permission the script could not be started directly.
    fs::permissions(chemin, fs::perms::owner_all);
    return "\"" + chemin.string() + "\" \"%1\" %2";
  }
  // A working command for the matchloom program, to be placed in a section of any name.
  static std::string matchloom() { return tc::commande_par_defaut(MATCHLOOM_PROGRAMME); }

  AppData dossier;
  // Owned by the toolkit: `TearDown` calls `Destroy` rather than deleting it.
  wxFrame* cadre = nullptr;

 private:
  fs::path ancien_;
};

using Moteurs_ = Comparaison_;

// Goes through successive contents of qovi.xni, beginning with no file at all, which gives no
// engine.
TEST_F(Moteurs_, SelonQoviXni) {
  EXPECT_TRUE(moteurs().empty());
  // Sections [a] and [blanc] drop out, one without the key and one with a blank value. The
  // fallback to [matchloom] is not used either, since two other sections do declare a command;
  // their order is kept and their blanks trimmed.
  xni("[a]\nengine_cmd = x\n[tolvane]\ndepartages_cmd =  t %1 %2 \n[matchloom]\nprogram = /opt/m\n[b]\n"
      "departages_cmd = b %1 %2\n[blanc]\ndepartages_cmd =   \n");
  EXPECT_EQ(moteurs(), (Moteurs{{"tolvane", "t %1 %2"}, {"b", "b %1 %2"}}));
  // No section declares a tie-break command here, so the program of [matchloom] is offered with
  // its default command.
  xni("[a]\nengine_cmd = x\n[matchloom]\nprogram = /opt/m\n");
  EXPECT_EQ(moteurs(), (Moteurs{{"matchloom", tc::commande_par_defaut("/opt/m")}}));
  // A blank program counts as no program.
  xni("[matchloom]\nprogram =   \n");
  EXPECT_TRUE(moteurs().empty());
  xni("[matchloom]\nengine_cmd = x\n");
  EXPECT_TRUE(moteurs().empty());
  // The unclosed header makes the file unreadable; the result is an empty list and not an
  // exception.
  xni("[matchloom\nprogram = /opt/m\n");
  EXPECT_TRUE(moteurs().empty());
}

// Fixture for the choice dialog: two declared engines, "un" and "deux", whose commands are not run
// because the tests stop at the choice.
class Choix : public Comparaison_ {
 protected:
  void SetUp() override {
    Comparaison_::SetUp();
    xni("[un]\ndepartages_cmd = u %1 %2\n[deux]\ndepartages_cmd = d %1 %2\n");
  }
  // `choisir` with `action` on the dialog; the boxes seen are kept.
  std::pair<Moteurs, std::optional<Departages>> avec(std::function<int(ChoixDepartagesDialog&)> action) {
    Reponses r;
    // The cast is on a reference, so a dialog of another class throws instead of going unnoticed.
    r.agir([&](wxDialog& w) { return action(dynamic_cast<ChoixDepartagesDialog&>(w)); });
    auto resultat = choisir(cadre, *e.t);
    // Copied because `r` ends with this function while the tests may look at the boxes afterwards.
    vues = r.vues;
    return resultat;
  }
  static bool comparer_possible(wxDialog& d) { return d.FindWindow(wxID_OK)->IsEnabled(); }
  // Writes the tie-breaks to the tournament's file and to the loaded object, which keeps the two
  // in agreement.
  void departages_du_tournoi(const Textes& deps) {
    db::departages::ecrire(e.t->path(), deps);
    e.t->set_infos(db::departages::pour_dade(deps));
  }

  db::test::TournoiEssai e{3, {db::test::carte("A", 2000), db::test::carte("B", 1900)}};
  std::vector<Boite> vues;
};

// With no saved preference all engines are checked and the tournament's tie-breaks are selected.
// The blank in the middle of the list disappears from both the label and the rows.
TEST_F(Choix, PremiereFoisLesDepartagesDuTournoi) {
  departages_du_tournoi({"BH/C1", "", "Solkoff"});
  const auto [moteurs_, departages] = avec([](ChoixDepartagesDialog& d) {
    EXPECT_EQ(d.choisis(), (Textes{"un", "deux"}));
    EXPECT_EQ(utf8(d.tournoi->GetLabel()), "Ceux du tournoi : BH/C1, Solkoff");
    EXPECT_TRUE(d.tournoi->GetValue());
    EXPECT_FALSE(d.lignes_dep->IsEnabled());
    EXPECT_EQ(d.departages_choisis(), (Textes{"BH/C1", "Solkoff"}));
    // The number of rows is fixed: eight, although two are filled.
    EXPECT_EQ(d.lignes_dep->lignes.size(), 8u);
    EXPECT_TRUE(comparer_possible(d));
    EXPECT_EQ(utf8(d.alerte->GetLabel()), "");
    capturer(&d, "qovi", "compare_tiebreaks_choix");
    // `SetValue` sends no event, so `_maj` is called by hand as the handler would do.
    std::get<1>(d.cases[0])->SetValue(false);
    d._maj();
    return wxID_OK;
  });
  EXPECT_EQ(moteurs_, (Moteurs{{"deux", "d %1 %2"}}));
  EXPECT_FALSE(departages);
  EXPECT_EQ(app::config().get("compare_tiebreaks"), nlohmann::ordered_json({"deux"}));
  // Null records "the tournament's own", which leaves the choice open to each tournament instead
  // of freezing this one's list.
  EXPECT_TRUE(app::config().get("compare_tiebreaks_choix").is_null());
  EXPECT_TRUE(fs::exists(app::config().chemin()));

  // Remembered: only "deux" checked.
  avec([](ChoixDepartagesDialog& d) {
    // Second opening in the same test: the preference saved above is what unchecks "un".
    EXPECT_EQ(d.choisis(), Textes{"deux"});
    return wxID_CANCEL;
  });
}

// A tournament without tie-breaks does not block the comparison, unlike an empty list under
// "Choisir :".
TEST_F(Choix, SansDepartageDansLeTournoi) {
  departages_du_tournoi({});
  const auto [moteurs_, departages] = avec([](ChoixDepartagesDialog& d) {
    EXPECT_EQ(utf8(d.tournoi->GetLabel()), "Ceux du tournoi : aucun");
    EXPECT_TRUE(comparer_possible(d));
    return wxID_OK;
  });
  EXPECT_EQ(moteurs_.size(), 2u);
  EXPECT_FALSE(departages);
}

// Starts from odd preferences, a lone string naming an unknown engine and an empty tie-break list,
// then repairs them one at a time and cancels.
TEST_F(Choix, ChoixRetenuEtAnnulation) {
  auto& config = app::config();
  config.set("compare_tiebreaks", "ancien");
  // An empty array, unlike null, means a personal choice, so "Choisir :" is selected when the
  // dialog opens.
  config.set("compare_tiebreaks_choix", nlohmann::ordered_json::array());
  const auto [moteurs_, departages] = avec([](ChoixDepartagesDialog& d) {
    EXPECT_TRUE(d.choisis().empty()) << "a name no longer offered is ignored";
    EXPECT_FALSE(comparer_possible(d));
    EXPECT_EQ(utf8(d.alerte->GetLabel()), "Cocher au moins 1 moteur.");
    // Once an engine is checked the first objection is gone, and the missing tie-break is reported
    // in its turn.
    std::get<1>(d.cases[1])->SetValue(true);
    d._maj();
    EXPECT_TRUE(d.autres->GetValue());
    EXPECT_TRUE(d.lignes_dep->IsEnabled());
    EXPECT_FALSE(comparer_possible(d));
    EXPECT_EQ(utf8(d.alerte->GetLabel()), "Choisir au moins un départage.");
    // The rows are set from code, so their change callback is called by hand to have the dialog
    // judge its state again.
    d.lignes_dep->definir(Textes{"", "Koya"});
    d.lignes_dep->au_changement();
    EXPECT_TRUE(comparer_possible(d));
    EXPECT_EQ(d.departages(), Textes{"Koya"});
    return wxID_CANCEL;
  });
  EXPECT_TRUE(moteurs_.empty());
  EXPECT_FALSE(departages);
  // Both values stay exactly as set above, down to the string that was not an array: cancelling
  // rewrites nothing.
  EXPECT_EQ(config.get("compare_tiebreaks"), "ancien");
  EXPECT_EQ(config.get("compare_tiebreaks_choix"), nlohmann::ordered_json::array());
}

// Switching to the tournament's tie-breaks and back must not lose the rows, which are greyed and
// not cleared.
TEST_F(Choix, DepartagesChoisisRetenus) {
  app::config().set("compare_tiebreaks_choix", Textes{"Koya", "Solkoff"});
  const auto [moteurs_, departages] = avec([](ChoixDepartagesDialog& d) {
    EXPECT_TRUE(d.autres->GetValue());
    EXPECT_EQ(d.departages_choisis(), (Textes{"Koya", "Solkoff"}));
    d.tournoi->SetValue(true);  // the rows keep their content
    d._maj();
    EXPECT_FALSE(d.lignes_dep->IsEnabled());
    EXPECT_EQ(d.departages_choisis(), (Textes{"Koya", "Solkoff"}));
    d.autres->SetValue(true);
    d._maj();
    return wxID_OK;
  });
  EXPECT_EQ(departages, (Textes{"Koya", "Solkoff"}));
  EXPECT_EQ(app::config().get("compare_tiebreaks_choix"), nlohmann::ordered_json({"Koya", "Solkoff"}));
}

// With no engine declared `choisir` returns before any window opens, hence no recorded box.
TEST_F(Choix, SansMoteurAucunDialogue) {
  xni("[a]\nengine_cmd = x\n");
  Reponses r;
  const auto [moteurs_, departages] = choisir(cadre, *e.t);
  EXPECT_TRUE(moteurs_.empty());
  EXPECT_FALSE(departages);
  EXPECT_TRUE(r.vues.empty());
}

// Comparisons made by hand on three players, the program's standings A, B, C.
class Tables : public Comparaison_ {
 protected:
  // A comparison in full agreement, which each test then spoils where it needs to. For `i` of 0,
  // 1, 2 the ranks are 1, 2, 3, the points 2.5, 1.5, 0.5 and the first tie-break 4.5, 3.5, 2.5, on
  // both sides.
  Comparaison comparaison(const std::string& moteur) const {
    Comparaison c;
    c.moteur = moteur;
    c.ronde = 3;
    c.trf = (e.dossier / "out" / "Essai_C03.trf").string();
    // The second tie-break has no counterpart in the engine, so its values below have an empty
    // second half.
    c.departages = {{"Solkoff", "BH", "buchholz"}, {"AgeJeune", "Âge", std::nullopt}};
    for (int i = 0; i < 3; ++i) {
      LigneComparaison l;
      // Points at the fixture's player, so the comparison must not outlive `e`.
      l.joueur = &e.joueur(i);
      l.rang = i + 1;
      l.points = 2.5 - i;
      l.rang_mtl = i + 1;
      l.points_mtl = 2.5 - i;
      l.valeurs = {
          {4.5 - i, 4.5 - i},
          {db::departages::ValeurAffichee{1980.0 + i, "01/01/198" + std::to_string(i)}, std::nullopt}};
      c.lignes.push_back(l);
    }
    return c;
  }
  // Does by search what the window does with its maps: the same player in each comparison, null if
  // absent. The vector is held by reference and must stay alive as long as the table that uses the
  // function.
  static Autres par_position(const std::vector<Comparaison>& cs) {
    return [&cs](const LigneComparaison& l) {
      std::vector<const LigneComparaison*> r;
      for (const auto& c : cs) {
        const LigneComparaison* trouvee = nullptr;
        for (const auto& x : c.lignes)
          if (x.joueur->ref == l.joueur->ref) trouvee = &x;
        r.push_back(trouvee);
      }
      return r;
    };
  }
  // (value, background, text colour) of a cell.
  static std::tuple<std::string, wxColour, wxColour> cellule(const Tableau& t, int i, int j) {
    return {utf8(t.grille->GetCellValue(i, j)), t.grille->GetCellBackgroundColour(i, j),
            t.grille->GetCellTextColour(i, j)};
  }
  static Textes titres(const Tableau& t) {
    Textes r;
    for (int j = 0; j < t.grille->GetNumberCols(); ++j) r.push_back(utf8(t.grille->GetColLabelValue(j)));
    return r;
  }

  db::test::TournoiEssai e{
      3, {db::test::carte("A", 2000), db::test::carte("B", 1900), db::test::carte("C", 1800)}};
};

// Two engines, one disagreement on the points of player B, and one value missing for player C.
TEST_F(Tables, ClassementDeuxMoteurs) {
  std::vector<Comparaison> cs{comparaison("matchloom"), comparaison("tolvane_long_nom")};
  // The program and the first engine give B 1.5 points, the second engine 2. The list of
  // differences is filled by hand because no real comparison runs here.
  cs[1].lignes[1].points_mtl = 2.0;
  cs[1].lignes[1].ecarts = {"points"};
  // A missing value is not entered as a difference, so the count below stays at 1.
  cs[1].lignes[2].points_mtl.reset();
  auto* t = _onglet_classement(cadre, cs, par_position(cs));
  // The long engine name is cut to twelve characters in the titles: "tolvane_long_nom" becomes
  // "tolvane_long".
  EXPECT_EQ(titres(*t), (Textes{"Joueur", "Rang qovi", "Rang matchloom", "Rang tolvane_long", "Pts qovi",
                                "Pts matchloom", "Pts tolvane_long"}));
  EXPECT_EQ(t->nb_ecarts(), 1);
  t->remplir(false);
  ASSERT_EQ(t->grille->GetNumberRows(), 3);
  // The value that stands alone gets the strong colour. The other cells of that row get the
  // lighter difference colour, including the player's name.
  EXPECT_EQ(cellule(*t, 1, 6), std::tuple(std::string("2"), FOND_MINORITE, *wxWHITE));
  EXPECT_EQ(cellule(*t, 1, 0), std::tuple(std::string("B P"), FOND_DIFFERENCE, *wxBLACK));
  EXPECT_EQ(cellule(*t, 1, 4), std::tuple(std::string("1½"), FOND_DIFFERENCE, *wxBLACK));
  EXPECT_EQ(cellule(*t, 0, 2), std::tuple(std::string("1"), FOND_IDENTIQUE, *wxBLACK));
  EXPECT_EQ(std::get<0>(cellule(*t, 2, 6)), "") << "no points from that engine";
  int h = 0, v = 0;
  t->grille->GetCellAlignment(0, 3, &h, &v);
  EXPECT_EQ(h, wxALIGN_CENTRE);
  t->grille->GetCellAlignment(0, 0, &h, &v);
  EXPECT_NE(h, wxALIGN_CENTRE);

  t->remplir(true);
  // Only B's row remains and it moves to index 0.
  ASSERT_EQ(t->grille->GetNumberRows(), 1);
  EXPECT_EQ(std::get<0>(cellule(*t, 0, 0)), "B P");
  EXPECT_EQ(t->nb_ecarts(), 1);
  t->remplir(false);
  // Index 0 held B's coloured row a moment ago and now holds A's, so the colours must have been
  // reset on refilling.
  EXPECT_EQ(cellule(*t, 0, 6), std::tuple(std::string("2½"), FOND_IDENTIQUE, *wxBLACK));
  EXPECT_EQ(cellule(*t, 1, 6), std::tuple(std::string("2"), FOND_MINORITE, *wxWHITE));

  // Kept in a named variable because `par_position` refers to it.
  const std::vector<Comparaison> un{comparaison("matchloom")};
  const auto* seul = _onglet_classement(cadre, un, par_position(un));
  int somme = 0;
  for (int c = 0; c < seul->grille->GetNumberCols(); ++c) somme += seul->grille->GetColSize(c);
  // The margin of 60 comes on top of the columns' actual widths.
  EXPECT_EQ(seul->largeur, somme + 60);
  EXPECT_GE(seul->largeur, 585) << "the planned widths are a floor";

  // Each title shown whole in the grid's title font.
  for (int c = 0; c < t->grille->GetNumberCols(); ++c) {
    const wxString titre = t->grille->GetColLabelValue(c);
    int l = 0, h = 0;
    // Measured with the font of the titles, which may be wider than that of the cells.
    const wxFont police = t->grille->GetLabelFont();
    t->grille->GetTextExtent(titre, &l, &h, nullptr, nullptr, &police);
    EXPECT_GT(t->grille->GetColSize(c), l + 8) << utf8(titre);
  }
}

// Two kinds of gap in the data: an engine that does not compute the tie-break, and an engine that
// does not list a player.
TEST_F(Tables, DepartageNonCompareEtJoueurAbsent) {
  std::vector<Comparaison> cs{comparaison("matchloom"), comparaison("autre")};
  cs[1].departages[0].moteur.reset();
  // The engine says 5.25 where the program has 4.5. The 0 entered next is the index of the
  // tie-break, which marks the difference for that tab alone.
  cs[0].lignes[0].valeurs[0].second = 5.25;
  cs[0].lignes[0].ecarts_colonnes = {0};
  cs[1].lignes.erase(cs[1].lignes.begin() + 2);
  auto* t = _onglet_departage(cadre, cs, par_position(cs), 0);
  EXPECT_EQ(titres(*t), (Textes{"Joueur", "Rang qovi", "BH qovi", "BH matchloom", "autre (non comparé)"}));
  EXPECT_EQ(t->grille->GetColSize(4), 150);
  t->remplir(false);
  EXPECT_EQ(cellule(*t, 0, 3), std::tuple(std::string("5.25"), FOND_MINORITE, *wxWHITE));
  EXPECT_EQ(cellule(*t, 0, 2), std::tuple(std::string("4.5"), FOND_DIFFERENCE, *wxBLACK));
  // The third player is absent from the second engine's rows; the cell stays empty and is not
  // coloured as a difference.
  EXPECT_EQ(cellule(*t, 2, 4), std::tuple(std::string(""), FOND_IDENTIQUE, *wxBLACK));
  auto* age = _onglet_departage(cadre, cs, par_position(cs), 1);
  // No engine compares this tie-break, so there is no difference to filter on: no row is left, but
  // the five columns stay.
  age->remplir(true);
  EXPECT_EQ(age->grille->GetNumberRows(), 0);
  EXPECT_EQ(age->grille->GetNumberCols(), 5);
  EXPECT_EQ(age->nb_ecarts(), 0);
  age->remplir(false);
  EXPECT_EQ(std::get<0>(cellule(*age, 1, 2)), "01/01/1981");
}

// The window holds its widest table, within the screen's bounds.
int largeur_tenue(const CompareTiebreaksDialog& d) {
  // Repeats the window's own sizing, since the real column widths depend on the fonts of the
  // machine.
  int plus_large = 0;
  for (const auto& [titre, tableau] : d.pages) plus_large = std::max(plus_large, tableau->largeur);
  return std::clamp(plus_large + 20, 640, 1400);
}

// The whole result window on made-up comparisons: summaries, merged remarks, tab titles, filter
// and size.
TEST_F(Tables, FenetreDeResultats) {
  e.t->set_info("Nom", "Open d'été");
  std::vector<Comparaison> cs{comparaison("matchloom"), comparaison("tolvane")};
  // The first engine swaps the first two players, which makes two differences on the standings
  // tab.
  cs[0].lignes[0].rang_mtl = 2;
  cs[0].lignes[0].ecarts = {"rang"};
  cs[0].lignes[1].rang_mtl = 1;
  cs[0].lignes[1].ecarts = {"rang"};
  cs[0].remarques = {"Première remarque", "Commune"};
  cs[1].remarques = {"Commune", "Seconde"};
  // One engine with a counterpart is enough for the tab to lose its "(non comparé)" mark, although
  // the first has none.
  cs[1].departages[1].moteur = "age";
  // Removes the first player from the second comparison, which `autres` must report as null.
  cs[1].lignes.erase(cs[1].lignes.begin());
  CompareTiebreaksDialog d(cadre, *e.t, cs);
  d.Show();
  EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Comparer les départages (après la ronde 3)");
  Textes textes;
  for (auto* w : d.GetChildren())
    if (auto* s = dynamic_cast<wxStaticText*>(w)) textes.push_back(utf8(s->GetLabel()));
  // The children come in order of creation, so the first six texts are the header's: title, two
  // summaries, three remarks. "Commune" appears once although both engines give it.
  EXPECT_EQ(Textes(textes.begin(), textes.begin() + 6),
            (Textes{"Open d'été : classement après la ronde 3, 3 joueurs",
                    "matchloom : 2 joueurs avec un écart", "tolvane : aucun écart, même classement que qovi",
                    "• Première remarque", "• Commune", "• Seconde"}));
  EXPECT_TRUE(d.seuls->GetValue());
  EXPECT_TRUE(d.seuls->IsEnabled());
  ASSERT_EQ(d.notebook->GetPageCount(), 3u);
  EXPECT_EQ(utf8(d.notebook->GetPageText(0)), "Classement (2)");
  EXPECT_EQ(utf8(d.notebook->GetPageText(2)), "Âge (le plus jeune devant)");
  EXPECT_EQ(d.pages[0].second->grille->GetNumberRows(), 2);
  // The row belongs to the test's own `cs`, not to the window's copy; the lookup goes by the
  // player's reference and still works.
  EXPECT_EQ(d.autres(cs[0].lignes[0])[1], nullptr);
  EXPECT_EQ(d.GetSize().y, 680);
  EXPECT_EQ(d.GetSize().x, largeur_tenue(d));
  EXPECT_GE(d.GetSize().x, 775 + 20) << "the planned widths are a floor";
  capturer(&d, "qovi", "compare_tiebreaks_fenetre");
  // Changing the box from code sends no event, so the tables are refilled explicitly.
  d.seuls->SetValue(false);
  d._remplir();
  EXPECT_EQ(d.pages[0].second->grille->GetNumberRows(), 3);
}

// With nothing to filter the box is off and greyed, and the tables show all three players.
TEST_F(Tables, SansEcartNiNom) {
  e.t->set_info("Nom", "");
  std::vector<Comparaison> cs{comparaison("matchloom")};
  cs[0].departages[1].moteur.reset();
  CompareTiebreaksDialog d(cadre, *e.t, cs);
  EXPECT_FALSE(d.seuls->GetValue());
  EXPECT_FALSE(d.seuls->IsEnabled());
  EXPECT_EQ(d.GetSize(), wxSize(largeur_tenue(d), 680));
  EXPECT_EQ(utf8(d.notebook->GetPageText(0)), "Classement");
  EXPECT_EQ(utf8(d.notebook->GetPageText(2)), "Âge (le plus jeune devant) (non comparé)");
  EXPECT_EQ(d.pages[1].second->grille->GetNumberRows(), 3);
  bool entete = false;
  for (auto* w : d.GetChildren())
    if (auto* s = dynamic_cast<wxStaticText*>(w))
      entete = entete || utf8(s->GetLabel()).rfind(" : classement après la ronde 3", 0) == 0;
  EXPECT_TRUE(entete);
}

// Five players, three rounds: a bye every round and a forfeit in round 2.
class Entree : public Comparaison_ {
 protected:
  // The numbers after the round are positions in the player list. Each round has two games and one
  // bye, so all five players are accounted for and the three rounds are complete.
  Entree() {
    e.partie(1, 0, 1, 3);
    e.partie(1, 2, 3, 2);
    e.exempt(1, 4);
    e.partie(2, 4, 0, 6);  // White wins by forfeit
    e.partie(2, 1, 2, 3);
    e.exempt(2, 3);
    e.partie(3, 0, 3, 3);
    e.partie(3, 2, 4, 1);
    e.exempt(3, 1);
  }
  // The entry with its boxes answered: the choice confirmed, then `resultat` on the result window.
  void lancer(std::function<void(CompareTiebreaksDialog&)> resultat = {}, bool choix = true) {
    Reponses r;
    // Queued only when a choice dialog is expected; without an engine none opens, and this answer
    // would go to the wrong box.
    if (choix) r.agir([](wxDialog&) { return wxID_OK; });
    r.agir([&](wxDialog& w) {
      // A box that is not the result window is closed in the same way, without running the checks.
      if (auto* d = dynamic_cast<CompareTiebreaksDialog*>(&w); d && resultat) resultat(*d);
      return wxID_CLOSE;
    });
    compare_tiebreaks(cadre, *e.t);
    vues = r.vues;
  }
  // Checks that the tournament's file keeps its size and its modification time through the action.
  void fichier_inchange(const std::function<void()>& action) {
    const auto avant = std::filesystem::last_write_time(e.t->path());
    const auto taille = std::filesystem::file_size(e.t->path());
    action();
    EXPECT_EQ(std::filesystem::last_write_time(e.t->path()), avant);
    EXPECT_EQ(std::filesystem::file_size(e.t->path()), taille);
  }

  db::test::TournoiEssai e{
      3,
      {db::test::carte("Alpha", 2200), db::test::carte("Bravo", 2100), db::test::carte("Charlie", 2000),
       db::test::carte("Delta", 1900), db::test::carte("Echo", 1800)}};
  std::vector<Boite> vues;
};

// The full path with the real program: the choice, the engine's run, the window, and the TRF file
// left in "out". The tournament's file must come out untouched.
TEST_F(Entree, MatchloomMontreLesEcarts) {
  xni("[matchloom]\nprogram = " + std::string(MATCHLOOM_PROGRAMME) + "\n");
  e.t->set_info("Nom", "Open de printemps");
  fichier_inchange([&] {
    lancer([](CompareTiebreaksDialog& d) {
      ASSERT_EQ(d.comparaisons.size(), 1u);
      const auto& c = d.comparaisons[0];
      EXPECT_EQ(c.moteur, "matchloom");
      EXPECT_EQ(c.ronde, 3);
      EXPECT_EQ(c.lignes.size(), 5u);
      EXPECT_GT(c.nb_ecarts(), 0) << "byes and forfeits count differently";
      EXPECT_TRUE(d.seuls->GetValue());
      // Counts the cells marked as standing out, over all tabs, so that the difference is seen to
      // reach the tables and not just the summary.
      int rouges = 0;
      for (const auto& [titre, tableau] : d.pages)
        for (const auto& l : tableau->lignes) rouges += static_cast<int>(l.rouges.size());
      EXPECT_GT(rouges, 0);
      EXPECT_EQ(d.notebook->GetPageCount(), c.departages.size() + 1);
      // Leaves the last tab that has a difference in front for the capture.
      for (std::size_t p = 0; p < d.pages.size(); ++p)
        if (d.pages[p].second->nb_ecarts() > 0) d.notebook->SetSelection(p);
      capturer(&d, "qovi", "compare_tiebreaks_matchloom");
    });
  });
  ASSERT_EQ(vues.size(), 2u);
  EXPECT_EQ(vues[0].titre, "Qovi - Comparer les départages");
  EXPECT_EQ(vues[1].titre, "Qovi - Comparer les départages (après la ronde 3)");
  EXPECT_TRUE(fs::exists(e.dossier / "out" / "Essai_C03.trf"));
}

// Accents, letters beyond Latin-1 and a four-byte character in the names: the standings file is UTF-8
// with its columns in characters, and the engine reads it so.
TEST_F(Entree, NomsAccentuesLusParMatchloom) {
  xni("[matchloom]\nprogram = " + std::string(MATCHLOOM_PROGRAMME) + "\n");
  const std::pair<std::string, std::string> noms[] = {{"BÉRANGER", "Léa"},
                                                      {"Zoë", "Ïsaac"},
                                                      {"Garçon", "François"},
                                                      {"Łukasiewicz", "Ağaoğlu"},
                                                      {"Émoji", "😀"}};
  // Names are changed after the games are set, so the results and references stay those of the
  // fixture.
  for (int i = 0; i < 5; ++i)
    e.t->modifier_joueur(e.ref(i), {{"Nom", noms[i].first}, {"Prenom", noms[i].second}});
  lancer([](CompareTiebreaksDialog& d) {
    ASSERT_EQ(d.comparaisons.size(), 1u);
    const auto& c = d.comparaisons[0];
    ASSERT_EQ(c.lignes.size(), 5u);
    for (const auto& l : c.lignes) {
      // A rank and points for each player show that each line was read and matched; a misaligned
      // column would leave some empty.
      EXPECT_TRUE(l.rang_mtl && l.points_mtl) << l.joueur->nom_complet();
    }
  });
  // On failure the last message is printed, which is where an engine's error would be.
  ASSERT_EQ(vues.size(), 2u) << vues.back().message;
  EXPECT_EQ(vues[1].titre, "Qovi - Comparer les départages (après la ronde 3)");
}

// One engine works and the other exits with an error: the error box comes first, then the window
// with the surviving comparison.
TEST_F(Entree, UnMoteurEchoueSurDeux) {
  xni("[bon]\ndepartages_cmd = " + matchloom() +
      "\n[casse]\ndepartages_cmd = " + script("casse.sh", "echo 'plus de licence' >&2; exit 3") + "\n");
  lancer([](CompareTiebreaksDialog& d) {
    ASSERT_EQ(d.comparaisons.size(), 1u);
    EXPECT_EQ(d.comparaisons[0].moteur, "bon");
  });
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_EQ(vues[1].classe, "message");
  EXPECT_EQ(vues[1].titre, "Qovi - Comparer les départages");
  // Two engines were chosen, so the failing one is named. The single-engine test that follows
  // expects no such prefix.
  EXPECT_EQ(vues[1].message.rfind("casse : ", 0), 0u) << vues[1].message;
  EXPECT_NE(vues[1].message.find("plus de licence"), std::string::npos) << vues[1].message;
  EXPECT_NE(vues[1].message.find("\n\nLes moteurs des départages sont déclarés dans qovi.xni"),
            std::string::npos);
  EXPECT_NE(vues[1].message.find("engine/tolvane ou engine/matchloom."), std::string::npos);
  EXPECT_EQ(vues[2].titre, "Qovi - Comparer les départages (après la ronde 3)");
}

// With no successful comparison the sequence ends at the error box, hence two boxes and no result
// window.
TEST_F(Entree, SeulMoteurEnEchecSansPrefixe) {
  xni("[casse]\ndepartages_cmd = " + script("casse.sh", "echo 'plus de licence' >&2; exit 3") + "\n");
  lancer();
  ASSERT_EQ(vues.size(), 2u);
  EXPECT_EQ(vues[1].classe, "message");
  EXPECT_EQ(vues[1].message.rfind("casse : ", 0), std::string::npos) << vues[1].message;
  EXPECT_NE(vues[1].message.find("plus de licence"), std::string::npos) << vues[1].message;
}

// No qovi.xni is written here. The choice returns at once without a dialog, and a single run with
// an empty command produces the explanation, followed by the help on declaring engines.
TEST_F(Entree, SansMoteurLeMessageDeLaComparaison) {
  lancer({}, false);
  ASSERT_EQ(vues.size(), 1u);
  EXPECT_EQ(
      vues[0].message,
      "Aucun moteur ne calcule les départages (clé departages_cmd d'une section d'qovi.xni, comme "
      "[matchloom])\n\nLes moteurs des départages sont déclarés dans qovi.xni (clé departages_cmd, sections "
      "[tolvane] et [matchloom]) : Options > Appariements > Importer un moteur..., fichier install.xni du "
      "dossier engine/tolvane ou engine/matchloom.");
}

// Two early ends: a cancelled choice, and a tournament whose standings cannot be computed.
TEST_F(Entree, AnnulationOuRienAComparer) {
  xni("[matchloom]\nprogram = " + std::string(MATCHLOOM_PROGRAMME) + "\n");
  {
    Reponses r;
    r.repondre(wxID_CANCEL);
    compare_tiebreaks(cadre, *e.t);
    EXPECT_EQ(r.vues.size(), 1u);
    // No "out" folder means that no standings file was written, so nothing ran after the cancel.
    EXPECT_FALSE(fs::exists(e.dossier / "out"));
  }
  db::test::TournoiEssai vide{3, {db::test::carte("A", 2000), db::test::carte("B", 1900)}};
  // The game is paired but has no result, which leaves the tournament without a complete round.
  vide.t->apparier(1, vide.ref(0), vide.ref(1));
  Reponses r;
  r.repondre(wxID_OK).repondre(wxID_OK);
  compare_tiebreaks(cadre, *vide.t);
  // The choice dialog still opens, because the lack of a complete round is found only when the
  // comparison runs.
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[1].classe, "message");
  EXPECT_NE(r.vues[1].message.find("Aucune ronde complète"), std::string::npos) << r.vues[1].message;
}

}  // namespace
}  // namespace qovi::forms::compare_tiebreaks
