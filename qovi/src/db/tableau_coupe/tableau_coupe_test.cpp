// The cup bracket on real tournament files; players are named by their draw numbers.
#include <gtest/gtest.h>

#include "coupe/essai_coupe.h"
#include "export/editions/capture_page_essai.h"
#include "export/editions/pages_test_outils.h"
#include "tableau_coupe/coupe_html.h"
#include "tableau_coupe/noms_tours.h"

namespace qovi::db {
namespace {

using test::CoupeEssai;
using Lignes = std::vector<std::string>;

// The text between the first `debut` found from `depuis` on and the next `fin`. Both marks are
// expected to be there, as the searches are not checked.
std::string entre(const std::string& s, std::size_t depuis, const std::string& debut,
                  const std::string& fin) {
  const std::size_t a = s.find(debut, depuis) + debut.size();
  return s.substr(a, s.find(fin, a) - a);
}

// The player lines of each stage column, in page order: the mark (q, e, or none) and the draw number, or
// the text of an empty line ("…", "exempt").
std::vector<Lignes> colonnes(const std::string& html) {
  std::vector<Lignes> c;
  // The closing quote matters: it keeps the "tour echelle" column out of the result, so the scale
  // column is never counted as a stage.
  const std::string tour = "<div class=\"tour\">";
  for (std::size_t p = html.find(tour); p != std::string::npos; p = html.find(tour, p + 1)) {
    // The column ends where the next one starts; without this cut its list would also take in the
    // lines of later stages.
    const std::size_t fin = html.find(tour, p + 1);
    const std::string col = html.substr(p, fin == std::string::npos ? std::string::npos : fin - p);
    Lignes l;
    // The class is left open on purpose, to match "j", "j q", "j e" and "j vide" alike.
    for (std::size_t j = col.find("<div class=\"j"); j != std::string::npos;
         j = col.find("<div class=\"j", j + 1)) {
      // Read up to the closing quote, the state keeps its leading space: " q" with number 1
      // becomes "q1" once substr(1) has dropped it.
      const std::string etat = entre(col, j, "<div class=\"j", "\"");
      const std::string no = entre(col, j, "<span class=no>", "</span>");
      l.push_back(etat == " vide" ? entre(col, j, "<span class=nom>", "</span>")
                                  : (etat.empty() ? "" : etat.substr(1)) + no);
    }
    c.push_back(l);
  }
  return c;
}

std::string page(const Tournoi& t, int premier = 1, std::optional<int> dernier = std::nullopt,
                 bool echelle = true, int groupe = 0) {
  return test::page_sans_style(coupe_html(t, premier, dernier, echelle, groupe));
}

class TableauCoupe : public test::ReglagesParDefaut {};

// With no game played, the first stage shows the draw and the later ones stay undecided.
TEST_F(TableauCoupe, HuitJoueursSansPartie) {
  CoupeEssai c(8);
  const auto chemin = coupe_html(c.t());
  EXPECT_EQ(chemin.filename(), "Coupe_Coupe.htm");
  const std::string html = test::page_sans_style(chemin);
  EXPECT_NE(html.find("<p class=\"info\">Tableau de la coupe</p>"), std::string::npos);
  EXPECT_NE(html.find("<h2>Quarts de finale</h2><p class=\"info\">Ronde 1</p>"), std::string::npos);
  EXPECT_NE(html.find("<h2>Finale</h2><p class=\"info\">Ronde 3</p>"), std::string::npos);
  const auto col = colonnes(html);
  ASSERT_EQ(col.size(), 4u);  // three stages and the winner's column
  // The draw numbers of a pair add up to 9, one more than the 8 places, which keeps 1 and 2 apart
  // until the final.
  EXPECT_EQ(col[0], (Lignes{"1", "8", "4", "5", "2", "7", "3", "6"}));
  EXPECT_EQ(col[1], (Lignes{"…", "…", "…", "…"}));
  EXPECT_NE(html.find("<div class=\"champion\">…</div>"), std::string::npos);
  test::capturer_page(chemin, "coupe_8");
}

TEST_F(TableauCoupe, CinqJoueursLesTroisPremiersPassent) {
  CoupeEssai c(5);
  const auto col = colonnes(page(c.t()));
  // Three byes qualify at once, while 4 and 5 carry no mark because their game has no result yet.
  EXPECT_EQ(col[0], (Lignes{"q1", "exempt", "4", "5", "q2", "exempt", "q3", "exempt"}));
  // The byes already stand in the semi-finals; the place next to 1 waits for the winner of 4-5.
  EXPECT_EQ(col[1], (Lignes{"1", "…", "2", "3"}));
  c.partie(1, 5, 4, 3);  // 5 beats 4 with White
  EXPECT_EQ(colonnes(page(c.t()))[1], (Lignes{"1", "5", "2", "3"}));
}

// Covers byes, wins, an upset and drawn games in one stage, then a play-off that decides one of
// the ties.
TEST_F(TableauCoupe, TreizeJoueursQualifiesEtEgalite) {
  CoupeEssai c(13);
  // Arguments are the round, White, Black and White's result; the marks expected below show 3 as a
  // win and 2 as a draw.
  c.partie(1, 8, 9, 3);
  c.partie(1, 13, 4, 3);  // an upset, 13 with White: on the upper line
  c.partie(1, 5, 12, 2);
  c.partie(1, 10, 7, 2);  // level: a play-off awaits
  c.partie(1, 6, 11, 3);
  // 5-12 drawn in a single game: level as well.
  const auto chemin = coupe_html(c.t());
  const std::string html = test::page_sans_style(chemin);
  const auto col = colonnes(html);
  ASSERT_EQ(col.size(), 5u);
  // In bracket order 4 comes before 13 and 7 before 10; both pairs are swapped here because 13 and
  // 10 had White. The two drawn matches have no q or e.
  EXPECT_EQ(col[0], (Lignes{"q1", "exempt", "q8", "e9", "q13", "e4", "5", "12", "q2", "exempt", "10", "7",
                            "q3", "exempt", "q6", "e11"}));
  // The two "…" stand for the winners of 5-12 and 10-7, which a drawn game leaves open.
  EXPECT_EQ(col[1], (Lignes{"1", "8", "13", "…", "2", "…", "3", "6"}));
  // The class "egal" marks a tie still to be decided, with White on the upper line as in other
  // matches.
  EXPECT_NE(
      html.find("<div class=\"match egal\"><div class=\"j\"><span class=\"cl B\"></span><span class=no>10<"),
      std::string::npos);
  EXPECT_NE(html.find("<span class=no>13</span><span class=nom>JOUEUR13 P</span><span class=sc>1</span>"),
            std::string::npos);
  test::capturer_page(chemin, "coupe_13");

  // The play-off of 10 and 7 decides: the match is resolved, its scores follow the game's.
  coupe::ecrire_departage(
      c.t(), 1, c.ref(10), c.ref(7),
      coupe::Objet{
          {"etapes", coupe::Objet::array({coupe::Objet::array({{{"blanc", c.ref(10)}, {"res", "1-0"}},
                                                               {{"blanc", c.ref(7)}, {"res", "1/2"}}})})}});
  // The play-off was written into the same tournament, so the page has to be drawn again to show
  // it.
  const std::string apres = page(c.t());
  // The scores are read from 10's side: ½ for the drawn game, then a win with White and a draw
  // with Black give "1 ½" in the rapid step. The blitz step has no games but still prints its
  // empty span.
  EXPECT_NE(apres.find("<div class=\"match resolu\"><div class=\"j q\"><span class=\"cl B\"></span><span "
                       "class=no>10</span><span class=nom>JOUEUR10 P</span><span class=sc>½ <span class=et "
                       "title=\"Rapide\">1 ½</span> <span class=et title=\"Blitz\"></span></span></div>"),
            std::string::npos);
  // Index 5 is the place that showed "…" before the play-off.
  EXPECT_EQ(colonnes(apres)[1][5], "10");
}

// Checks the title, the cut into sheets, the scale column and the clamping of the range. Thirteen
// players make 4 stages, and 2 to 4 by twos gives sheets 2-3 and 4.
TEST_F(TableauCoupe, EtapesChoisiesEtFeuilles) {
  CoupeEssai c(13);
  std::string html = page(c.t(), 2, 4, true, 2);  // 4 stages on two sheets
  EXPECT_NE(
      html.find(
          "<p class=\"info\">Tableau de la coupe, de « Quarts de finale » à « Finale », feuille 1/2</p>"),
      std::string::npos);
  // The second sheet starts after stage 1, so the scale column comes first in its tree.
  EXPECT_NE(
      html.find("<div class=\"feuille\"><h1>Coupe</h1><p class=\"info\">Tableau de la coupe, de « Quarts de "
                "finale » à « Finale », feuille 2/2</p><div class=\"arbre\"><div class=\"tour echelle\">"),
      std::string::npos);
  html = page(c.t(), 3, 3);
  EXPECT_NE(html.find("<p class=\"info\">Tableau de la coupe, demi-finales</p>"), std::string::npos);
  // The range stops before the final, so there is no winner's column.
  EXPECT_EQ(html.find("Vainqueur"), std::string::npos);
  // The scale column is on this page too, but the helper leaves it out of the count.
  EXPECT_EQ(colonnes(html).size(), 1u);
  html = page(c.t(), 9, 9, false);  // clamped to the final
  EXPECT_NE(html.find("Tableau de la coupe, finale</p>"), std::string::npos);
  EXPECT_NE(html.find("Vainqueur"), std::string::npos);
}

// One tournament for each refusal; every one passes the checks that come before its own.
TEST_F(TableauCoupe, Refus) {
  CoupeEssai un(1), trois(3);
  // Number 1 is given twice and 2 is missing, so the draw counts as incomplete although all three
  // players have a number.
  coupe::ecrire_numeros(trois.t(), {{trois.ref(1), 1}, {trois.ref(2), 1}, {trois.ref(3), 3}});
  test::TournoiEssai suisse{3, {test::carte("A", 1500)}};
  struct Cas {
    Tournoi* t;
    std::string message;
  };
  for (const Cas& cas : {Cas{suisse.t.get(), "Edition réservée aux tournois en système coupe"},
                         Cas{&trois.t(), "Coupe : numéros du tirage incomplets (appariement de la ronde 1)"},
                         Cas{&un.t(), "Coupe : il faut au moins deux joueurs numérotés"}}) {
    try {
      coupe_html(*cas.t);
      // Reached only when coupe_html returns normally; the message tells which case failed to
      // throw.
      ADD_FAILURE() << cas.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), cas.message);
    }
    // A refused request must leave no page behind.
    EXPECT_FALSE(std::filesystem::exists(cas.t->path().parent_path() / "out" / "Coupe_Coupe.htm"));
  }
}

TEST(NomsToursCoupe, EtapesEtRondes) {
  EXPECT_EQ(_nom_tour(1, 1), "Finale");
  // Stage 2 of 6 leaves 4 stages, the last distance with a name of its own; stage 1 leaves 5 and
  // falls back to its number.
  EXPECT_EQ(_nom_tour(2, 6), "Seizièmes de finale");
  EXPECT_EQ(_nom_tour(1, 6), "Tour 1");
  EXPECT_EQ(_libelle_rondes({7, 8}), "Rondes 7-8");
  CoupeEssai huit(8), trois(3, true), un(1);
  EXPECT_EQ(
      noms_tours_coupe(huit.t()),
      (std::vector<std::string>{"Quarts de finale (ronde 1)", "Demi-finales (ronde 2)", "Finale (ronde 3)"}));
  // Two-legged ties take two rounds per stage, so 3 players need 2 stages and 4 rounds.
  EXPECT_EQ(noms_tours_coupe(trois.t()),
            (std::vector<std::string>{"Demi-finales (rondes 1-2)", "Finale (rondes 3-4)"}));
  // A single player still gets one stage in this list, although coupe_html refuses to draw that
  // cup.
  EXPECT_EQ(noms_tours_coupe(un.t()), (std::vector<std::string>{"Finale (ronde 1)"}));
}

}  // namespace
}  // namespace qovi::db
