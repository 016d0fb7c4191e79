/*
 * Exercises the player lists by creating real tournament files in temporary folders, writing the
 * pages and reading them back. The fixture opens one tournament and remembers each player's
 * reference under a short key, so a test can name players without knowing their numbers. Whole
 * pages are compared with golden files, while the order is checked through the cells of the name
 * column. Tests needing other ratings or no players open a second tournament of their own.
 */
#include "export/editions/listes_joueurs.h"

#include <gtest/gtest.h>

#include "export/editions/pages_test_outils.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
using Noms = std::vector<std::string>;

class ListesJoueurs : public test::ReglagesParDefaut {
 protected:
  test::DossierTemporaire dossier;
  std::unique_ptr<Tournoi> t;
  std::map<std::string, int> refs;

  void ouvrir(const std::string& classement) {
    // The file must exist before Tournoi opens it.
    creer_tournoi(dossier / "Open A.dade", {{"Nom", "Open A"}, {"ClassElo", classement}});
    t = std::make_unique<Tournoi>(dossier / "Open A.dade");
  }
  void ajouter(const std::string& cle, const Fiche& fiche) { refs[cle] = t->ajouter_joueur(fiche); }
  // Keeps the order of the keys given, so a test can hand over an unsorted selection; at() throws
  // on a key that was never added.
  std::vector<const Joueur*> joueurs(const Noms& cles) {
    std::vector<const Joueur*> j;
    for (const auto& c : cles) j.push_back(t->joueur(refs.at(c)));
    return j;
  }
  // Column 2, counted from 0, is the name; cells come back still escaped, hence the entity for the
  // apostrophe of O'Brien in the expectations.
  static Noms noms(const fs::path& page) { return test::colonne_html(test::lire_octets(page), 2); }

  // File order differs from both list orders; names typed by anyone, to be escaped.
  void SetUp() override {
    test::ReglagesParDefaut::SetUp();
    ouvrir("Elo");
    ajouter("jean", {{"Nom", "DUPONT"},
                     {"Prenom", "Jean"},
                     {"Elo", std::int64_t{1800}},
                     {"Fide", "F"},
                     {"Cat", "SenM"},
                     {"Federation", "FRA"},
                     {"Ligue", "IDF"},
                     {"Club", "Paris Échecs"}});
    // Same family name as jean in another case, and a rating of 0, which counts as unrated.
    ajouter("albert", {{"Nom", "Dupont"},
                       {"Prenom", "Albert"},
                       {"Elo", std::int64_t{0}},
                       {"Fide", "E"},
                       {"FideTitre", "WG"},
                       {"Club", "Lyon & Co"}});
    // No family name, so the sort key starts with an empty text; the type is stored with blanks
    // around it, which the list trims.
    ajouter("marie", {{"Prenom", "Marie"}, {"Elo", std::int64_t{2000}}, {"Fide", " N "}, {"FideTitre", "g"}});
    ajouter("elu", {{"Nom", "ÉLU"},
                    {"Prenom", "Zoé"},
                    {"Elo", std::int64_t{1800}},
                    {"FideTitre", "cm"},
                    {"Club", "<Club>"}});
    ajouter("obrien", {{"Nom", "O'Brien"},
                       {"Prenom", "Seán"},
                       {"Elo", std::int64_t{1500}},
                       {"Fide", "F"},
                       {"Club", "Cercle \"L'Échiquier\""}});
  }
};

TEST_F(ListesJoueurs, AlphabetiqueConformeAuGolden) {
  const fs::path page = liste_joueurs_html(*t);
  EXPECT_EQ(page, dossier.chemin() / "out" / "Open A_ls.htm");
  test::comparer_golden(page, "liste_alpha.htm");
  // Keys in capitals: Albert before Jean whatever the stored case; no family name first; É after Z.
  EXPECT_EQ(noms(page), (Noms{"Marie", "Dupont Albert", "DUPONT Jean", "O&#x27;Brien Seán", "ÉLU Zoé"}));
}

TEST_F(ListesJoueurs, ParClassementConformeAuGolden) {
  const fs::path page = liste_elo_html(*t);
  EXPECT_EQ(page, dossier.chemin() / "out" / "Open A_le.htm");
  test::comparer_golden(page, "liste_elo.htm");
  // Equal ratings and the unrated keep the alphabetical order.
  EXPECT_EQ(noms(page), (Noms{"Marie", "DUPONT Jean", "ÉLU Zoé", "O&#x27;Brien Seán", "Dupont Albert"}));
}

TEST_F(ListesJoueurs, FiltreeConformeAuGolden) {
  // The keys are given out of order: the list must sort them as marie, jean, elu, and the title
  // built ends in Club X (3).
  const fs::path page = liste_filtree_html(*t, joueurs({"elu", "jean", "marie"}), "Club X");
  EXPECT_EQ(page, dossier.chemin() / "out" / "Open A_lsf.htm");
  test::comparer_golden(page, "liste_filtree.htm");
}

TEST_F(ListesJoueurs, FiltreVideRefuse) {
  try {
    liste_filtree_html(*t, {}, "Club X");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Aucun joueur pour ce filtre : Club X");
  }
  // The refusal must come before writing, so no file may be left behind.
  EXPECT_FALSE(fs::exists(dossier.chemin() / "out" / "Open A_lsf.htm"));
}

TEST_F(ListesJoueurs, ClassementEgauxEtNonClasses) {
  // A and D tie at 1800 and keep their name order, while B at 0 goes last.
  const std::vector<std::pair<std::string, std::int64_t>> cas = {
      {"A", 1800}, {"B", 0}, {"C", 2000}, {"D", 1800}};
  test::DossierTemporaire autre;
  creer_tournoi(autre / "t.dade", {});
  Tournoi t2(autre / "t.dade");
  for (const auto& [nom, elo] : cas) t2.ajouter_joueur({{"Nom", nom}, {"Elo", elo}});
  EXPECT_EQ(noms(liste_elo_html(t2)), (Noms{"C", "A", "D", "B"}));
  // An explicit title and suffix replace the list's own; the file name is the stem t followed by
  // the suffix.
  EXPECT_EQ(_liste_html(t2, true, std::nullopt, "Mon titre", "_x.htm"), autre.chemin() / "out" / "t_x.htm");
}

TEST_F(ListesJoueurs, TournoiRapideRetombeSurLElo) {
  test::DossierTemporaire autre;
  creer_tournoi(autre / "r.dade", {{"ClassElo", "Rapide"}});
  Tournoi r(autre / "r.dade");
  // A has a rapid rating of 0 and C has none, so both show Elo, 1650 and 1600, behind B at 1700.
  r.ajouter_joueur(
      {{"Nom", "A"}, {"Rapide", std::int64_t{0}}, {"RapideFide", "N"}, {"Elo", std::int64_t{1650}}});
  r.ajouter_joueur(
      {{"Nom", "B"}, {"Rapide", std::int64_t{1700}}, {"RapideFide", "F"}, {"Elo", std::int64_t{1500}}});
  r.ajouter_joueur({{"Nom", "C"}, {"Elo", std::int64_t{1600}}});
  const std::string html = test::lire_octets(liste_elo_html(r));
  EXPECT_NE(html.find("<th>Rapide</th>"), std::string::npos);
  EXPECT_NE(html.find("Liste des participants par classement Rapide"), std::string::npos);
  EXPECT_EQ(test::colonne_html(html, 2), (Noms{"B", "A", "C"}));
  EXPECT_EQ(test::colonne_html(html, 3), (Noms{"1700", "1650", "1600"}));
  EXPECT_EQ(test::colonne_html(html, 4), (Noms{"F", "N", ""}));  // the rapid rating's type stays
}

TEST_F(ListesJoueurs, TournoiSansJoueur) {
  test::DossierTemporaire autre;
  creer_tournoi(autre / "v.dade", {});
  Tournoi v(autre / "v.dade");
  const std::string html = test::lire_octets(liste_joueurs_html(v));
  // With no rating named in the file, the column is Elo; the page is still written, with headings
  // and no rows.
  EXPECT_NE(html.find("<th>Nr</th><th>T</th><th>Nom</th><th>Elo</th>"), std::string::npos);
  EXPECT_TRUE(test::colonne_html(html, 0).empty());
}

TEST(CleNom, Majuscules) {
  test::DossierTemporaire dossier;
  creer_tournoi(dossier / "t.dade", {});
  Tournoi t(dossier / "t.dade");
  const int a = t.ajouter_joueur({{"Nom", "de la Tour"}, {"Prenom", "élise"}});
  // Without a family name the first part is empty, which puts this key before all named ones.
  const int b = t.ajouter_joueur({{"Prenom", "Marie"}});
  using Cle = std::pair<std::string, std::string>;
  EXPECT_EQ(_cle_nom(*t.joueur(a)), Cle("DE LA TOUR", "ÉLISE"));
  EXPECT_EQ(_cle_nom(*t.joueur(b)), Cle("", "MARIE"));
}

}  // namespace
}  // namespace qovi::db
