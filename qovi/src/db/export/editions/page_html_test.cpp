/*
 * Checks the paging functions on small hand-built line lists, then the pages written to disk. The
 * builders below make rows, groups and subtitles, and rows carry a number so that a test can tell
 * which one landed where. Paging is judged mainly by the number of lines per page, repeated
 * headings included. The page tests write a real file and read its bytes back. Settings are shared
 * through definir_rapports, and the fixtures derive from ReglagesParDefaut because several tests
 * count on default values.
 */
#include "export/editions/page_html.h"

#include <gtest/gtest.h>

#include "export/editions/pages_test_outils.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

LigneEdition rangee(int i) { return Cellules{{"n", std::to_string(i)}}; }
LigneEdition groupe(const std::string& g) { return g; }
LigneEdition sous(const std::string& s) { return SousTitre{s, std::nullopt}; }
// Numbering restarts at 1 on each call, so rows added after a second title repeat earlier numbers.
void rangees(LignesEdition& l, int n) {
  for (int i = 0; i < n; ++i) l.push_back(rangee(i + 1));
}

std::vector<std::size_t> tailles(const std::vector<Page>& pages) {
  std::vector<std::size_t> t;
  for (const auto& p : pages) t.push_back(p.size());
  return t;
}

using Pagination = test::ReglagesParDefaut;

// Group and subtitle stay with the rows as one block of 100 lines. Each later page spends two
// lines on repeated headings, so the pages hold 43, 43 and 12 rows, and row 44 opens the second.
TEST_F(Pagination, BlocDeCentLignesSurTroisPages) {
  LignesEdition l = {groupe("Open"), sous("Poule A")};
  rangees(l, 98);
  auto pages = _paginer(l, 45);
  EXPECT_EQ(tailles(pages), (std::vector<std::size_t>{45, 45, 14}));
  for (std::size_t p : {1, 2}) {
    EXPECT_EQ(pages[p][0], groupe("Open (suite)"));
    EXPECT_EQ(pages[p][1], sous("Poule A (suite)"));
  }
  EXPECT_EQ(pages[1][2], rangee(44));
  EXPECT_EQ(pages[2].back(), rangee(98));
  EXPECT_EQ(_paginer(l), pages);  // the setting's 45
}

// Group B, 8 lines long, does not fit after 40, so it moves whole; its own title opens the page.
TEST_F(Pagination, GroupeEntierPasseALaPageSuivante) {
  LignesEdition l = {groupe("A")};
  rangees(l, 39);
  l.push_back(groupe("B"));
  rangees(l, 7);
  auto pages = _paginer(l, 45);
  EXPECT_EQ(tailles(pages), (std::vector<std::size_t>{40, 8}));
  EXPECT_EQ(pages[1][0], groupe("B"));  // no continuation line
}

// Group A has 40 + 8 + 8 = 56 lines, over the budget, so its blocks are placed separately. The
// second page holds the repeated group title and both blocks of 8, 17 in all.
TEST_F(Pagination, BlocDeSousTitreDansUnGroupeTropLong) {
  LignesEdition l = {groupe("A")};
  rangees(l, 39);
  l.push_back(sous("S1"));
  rangees(l, 7);
  l.push_back(sous("S2"));
  rangees(l, 7);
  auto pages = _paginer(l, 45);
  ASSERT_EQ(tailles(pages), (std::vector<std::size_t>{40, 17}));
  EXPECT_EQ(pages[1][0], groupe("A (suite)"));
  EXPECT_EQ(pages[1][1], sous("S1"));
}

TEST_F(Pagination, GroupeQuiTientNEstJamaisCoupe) {
  auto edition = [](int avant) {
    LignesEdition l = {groupe("A")};
    rangees(l, avant);
    for (auto x : {groupe("B"), sous("S1")}) l.push_back(x);
    rangees(l, 5);
    l.push_back(sous("S2"));
    rangees(l, 5);
    return l;
  };
  // B with its subtitles takes 13 lines: after 32 lines it fills the first page to exactly 45,
  // after 36 it moves to the next.
  EXPECT_EQ(tailles(_paginer(edition(31), 45)), (std::vector<std::size_t>{45}));
  EXPECT_EQ(tailles(_paginer(edition(35), 45)), (std::vector<std::size_t>{36, 13}));
  // Too long for one page: paged block by block, each block whole.
  EXPECT_EQ(tailles(_paginer(edition(0), 10)), (std::vector<std::size_t>{8, 7}));
}

TEST_F(Pagination, BlocsEtUnites) {
  // S1 joins G because G's block holds only a group title; S2 finds a subtitle there and opens its
  // own block.
  LignesEdition l = {rangee(1), groupe("G"), sous("S1"), sous("S2"), rangee(2), groupe("H"), rangee(3)};
  auto blocs = _blocs(l);
  ASSERT_EQ(blocs.size(), 4u);
  EXPECT_EQ(blocs[0], (Bloc{std::nullopt, std::nullopt, {rangee(1)}}));
  EXPECT_EQ(blocs[1],
            (Bloc{std::nullopt, std::nullopt, {groupe("G"), sous("S1")}}));  // travels with its title
  EXPECT_EQ(blocs[2], (Bloc{"G", "S1", {sous("S2"), rangee(2)}}));           // does not join S1
  EXPECT_EQ(blocs[3], (Bloc{"G", "S2", {groupe("H"), rangee(3)}}));

  auto unites = _unites(l, 45);
  ASSERT_EQ(unites.size(), 3u);
  EXPECT_EQ(unites[1], (Bloc{std::nullopt, std::nullopt, {groupe("G"), sous("S1"), sous("S2"), rangee(2)}}));
  // Group G counts 4 lines, one over this budget, so its two blocks stay separate.
  EXPECT_EQ(_unites(l, 3).size(), 4u);
  EXPECT_EQ(l.size(), 7u);  // input unchanged
}

TEST_F(Pagination, SuiteSansSousTitreApresUnGroupeQuiEnAvait) {
  // B's unit records S, the subtitle in force before it; the cut inside B must walk back to the
  // title B and repeat no subtitle.
  LignesEdition l = {groupe("A"), sous("S"), rangee(1), rangee(2), rangee(3), groupe("B")};
  rangees(l, 60);
  auto pages = _paginer(l, 45);
  ASSERT_EQ(tailles(pages), (std::vector<std::size_t>{5, 45, 17}));
  EXPECT_EQ(pages[2][0], groupe("B (suite)"));
  EXPECT_TRUE(std::holds_alternative<Cellules>(pages[2][1]));
}

TEST_F(Pagination, RangeesSansGroupe) {
  LignesEdition l;
  rangees(l, 25);
  auto pages = _paginer(l, 10);
  EXPECT_EQ(tailles(pages), (std::vector<std::size_t>{10, 10, 5}));
  EXPECT_TRUE(_paginer({}, 10).empty());
}

TEST_F(Pagination, UnGroupeParPage) {
  LignesEdition l = {rangee(1), groupe("A"), rangee(2), groupe("B"), rangee(3), rangee(4)};
  EXPECT_EQ(tailles(_par_groupes(l)), (std::vector<std::size_t>{1, 2, 3}));
  // Group B, 3 lines for a budget of 2, is cut inside its own part, and the repeated title takes
  // one line of the last page.
  auto pages = _paginer_groupes(l, 2);
  EXPECT_EQ(tailles(pages), (std::vector<std::size_t>{1, 2, 2, 2}));
  EXPECT_EQ(pages[3], (Page{groupe("B (suite)"), rangee(4)}));
}

TEST(TitreCourt, Cas) {
  // Covers innermost parentheses, the filter on round labels, white space including the no-break
  // space, and the return of the original when nothing is left.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"Émargement des prix (alphabétique) après la ronde 9", "Émargement des prix après la ronde 9"},
      {"Appariements par table - Ronde 9", "Appariements par table - Ronde 9"},
      {"Classement - Open A - Ronde 5", "Classement - Ronde 5"},
      {"Classement - Ronde 5 - Open A", "Classement - Ronde 5"},
      {"Liste - Ronde 5bis", "Liste"},
      {"(tout)", "(tout)"},
      {"Prix (a (b) c) fin", "Prix (a c) fin"},
      {"Prix\u00a0(x)\u00a0\u00a0 final ", "Prix final"},
      {"Tirages (\u00e9t\u00e9)   -   Ronde 12 ", "Tirages - Ronde 12"},
      {"Stat -  Ronde 3  ", "Stat - Ronde 3"},
  };
  for (const auto& [donne, attendu] : cas) EXPECT_EQ(_titre_court(donne), attendu) << donne;
}

class PageHtml : public test::ReglagesParDefaut {
 protected:
  test::DossierTemporaire dossier;
  std::unique_ptr<Tournoi> t;
  void SetUp() override {
    test::ReglagesParDefaut::SetUp();
    creer_tournoi(dossier / "Open A.dade", {{"Nom", "Open <A> & \"B\""}});
    t = std::make_unique<Tournoi>(dossier / "Open A.dade");
  }
  std::string page(const LignesEdition& l, const OptionsPage& o = {}) {
    return test::lire_octets(_page_html(*t, "Liste", {"Nr"}, l, "_x.htm", o));
  }
  static std::size_t compte(const std::string& texte, const std::string& motif) {
    std::size_t n = 0;
    for (auto p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
  }
};

// The group has 9 lines for a budget of 5: the pages hold the title, subtitle and three rows, then
// both headings repeated and two rows, then the repeated group title, Poule B and its row. The
// repeated subtitle shows its text, Poule & A, and not its cells.
TEST_F(PageHtml, EditionDeGroupesConformeAuGolden) {
  LignesEdition l = {groupe("Open <1>"), SousTitre{"Poule & A", Cellules{{"", "Poule A"}, {"n", "3"}}}};
  for (int i = 1; i <= 5; ++i)
    l.push_back(Cellules{{"", "O'Neil \"" + std::to_string(i) + "\""}, {"n", "1"}});
  l.push_back(sous("Poule B"));
  l.push_back(Cellules{{"", "X"}, {"c", "2"}});
  auto chemin = _page_html(*t, "Prix (détail) - Ronde 3", {"Nom", "Pts"}, l, "_g.htm",
                           {.marque = " (INCOMPLET)", .par_page = 5});
  EXPECT_EQ(chemin, dossier.chemin() / "out" / "Open A_g.htm");
  test::comparer_golden(chemin, "page_groupes.htm");
}

TEST_F(PageHtml, SansLigneUnePageVide) {
  const std::string html = page({});
  EXPECT_NE(html.find("<tr><th>Nr</th></tr>\r\n\r\n</table>\r\n<p class=\"pied\">Page 1 / 1</p>\r\n</div>"),
            std::string::npos);
  definir_rapports({.pagine = false});
  EXPECT_EQ(compte(page({}), "pied\">"), 0u);
}

TEST_F(PageHtml, OctetsEcrits) {
  // A line feed inside a cell is converted like the others, since the conversion runs over the
  // finished document.
  const std::string html = page({Cellules{{"", "a\nb"}}});
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\r\n<html lang=\"fr\">"));  // no byte-order mark
  EXPECT_TRUE(html.ends_with("</body></html>\r\n"));
  EXPECT_NE(html.find("a\r\nb"), std::string::npos);
  for (std::size_t i = 0; i < html.size(); ++i)
    if (html[i] == '\n') {
      ASSERT_EQ(html[i - 1], '\r') << i;
    }
}

TEST_F(PageHtml, Grisage) {
  LignesEdition l;
  rangees(l, 5);
  l.push_back(sous("S"));
  rangees(l, 3);
  EXPECT_EQ(compte(page(l), "<tr class=\"g\">"), 3u);  // rows 2, 4, then the 2nd after S
  definir_rapports({.grise = 3});
  EXPECT_EQ(compte(page(l), "<tr class=\"g\">"), 2u);
  definir_rapports({.grise = 0});
  EXPECT_EQ(compte(page(l), "<tr class=\"g\">"), 0u);
  // Replaces all the settings, so shading is back to its default despite the 0 above. Rows 1 to 10
  // give five shaded rows and rows 11 to 13 give one, row 12.
  definir_rapports({.lignes = 10});
  LignesEdition longues;
  rangees(longues, 13);  // the second page counts from its own start
  const std::string html = page(longues);
  EXPECT_EQ(compte(html, "<tr class=\"g\">"), 6u);
  EXPECT_NE(html.find("<tr class=\"g\"><td class=n>12</td></tr>"), std::string::npos);
}

TEST_F(PageHtml, ModesDeSaut) {
  LignesEdition l = {groupe("A"), rangee(1), groupe("B"), rangee(2)};
  rangees(l, 4);
  struct Cas {
    std::optional<std::string> saut;
    bool pagine;
    std::size_t pages;
    std::size_t pieds;
  };
  // Pages and footers are counted apart because they vary apart: section without pagine still
  // splits by group but prints no footer, and an unknown value such as autre behaves like lignes.
  const std::vector<Cas> cas = {
      {std::nullopt, true, 1, 1}, {std::nullopt, false, 1, 0}, {"non", true, 1, 0},
      {"lignes", false, 1, 1},    {"autre", false, 1, 1},      {"groupe", false, 2, 2},
      {"section", true, 2, 2},    {"section", false, 2, 0},
  };
  for (const auto& c : cas) {
    definir_rapports({.lignes = 10, .pagine = c.pagine});
    const std::string html = page(l, {.saut = c.saut});
    EXPECT_EQ(compte(html, "<div class=\"page\">"), c.pages) << c.saut.value_or("absent") << c.pagine;
    EXPECT_EQ(compte(html, "<p class=\"pied\">"), c.pieds) << c.saut.value_or("absent") << c.pagine;
  }
}

TEST_F(PageHtml, BudgetDonneParLEdition) {
  LignesEdition l;
  rangees(l, 45);
  EXPECT_EQ(compte(page(l, {.par_page = 20}), "<div class=\"page\">"), 3u);
  // 0 falls back to the setting, whose 45 lines hold all the rows on one page.
  EXPECT_EQ(compte(page(l, {.par_page = 0}), "<div class=\"page\">"), 1u);
  EXPECT_NE(page(l, {.par_page = 20}).find("Page 3 / 3"), std::string::npos);
}

TEST_F(PageHtml, NomStylesEtChemin) {
  std::ofstream(dossier / "arbitre.css") << "h1 { color: red; }";
  definir_rapports({.css = (dossier / "arbitre.css").string()});
  const fs::path autre = dossier / "ailleurs.htm";
  // An empty name is kept as given, and an explicit path is returned unchanged, outside the out
  // folder.
  EXPECT_EQ(_page_html(*t, "Liste", {}, {}, "_x.htm", {.style = "td.z { }", .nom = "", .chemin = autre}),
            autre);
  const std::string html = test::lire_octets(autre);
  EXPECT_NE(html.find("<h1></h1>"), std::string::npos);
  const auto style = html.find("<style>\r\nbody {");
  // The edition's rules must come before the arbiter's, which close the style element.
  const auto edition = html.find("td.z { }\r\n/* arbitre.css */\r\nh1 { color: red; }\r\n</style>");
  EXPECT_NE(style, std::string::npos);
  EXPECT_NE(edition, std::string::npos);

  // An empty path counts as none, so the default name applies.
  EXPECT_EQ(_page_html(*t, "Liste", {}, {}, "_x.htm", {.chemin = fs::path()}),
            dossier.chemin() / "out" / "Open A_x.htm");
}

TEST_F(PageHtml, DossierNonInscriptibleLaisseLErreurPasser) {
  // The folder named absent does not exist and ecrire_document creates none, so opening the file
  // fails.
  EXPECT_THROW(_page_html(*t, "Liste", {}, {}, "_x.htm", {.chemin = dossier / "absent" / "x.htm"}),
               std::system_error);
}

}  // namespace
}  // namespace qovi::db
