/*
 * Checks how a model turns six players of two tournaments into a list: filters, sort keys, groups
 * with their titles and counts, and page breaks. The grouping tests run the chain selection,
 * _lignes, rendu_html with one model, which must keep its grouping and columns along the way,
 * since selection orders by group and the later steps rely on that order and on the columns.
 */
#include <gtest/gtest.h>

#include "listes/essai_listes.h"
#include "listes/lignes.h"
#include "listes/selection.h"

namespace qovi::db::listes {
namespace {

using I = std::int64_t;
using Noms = std::vector<std::string>;

class ListesLignes : public test::Tournois {
 protected:
  Tournoi* a = nullptr;
  Tournoi* b = nullptr;
  void SetUp() override {
    test::Tournois::SetUp();
    a = &tournoi("Open A");
    b = &tournoi("Open B");
    joueur(*a, "MARTIN",
           {{"Elo", I{1850}}, {"Cat", "PupM"}, {"Club", "Echiquier du Nord"}, {"Pointe", I{1}}});
    joueur(*a, "BERNARD", {{"Elo", I{0}}, {"Cat", "SenF"}, {"Club", "Club d'echecs"}});
    // The accent makes this another club: neither the filter ech nor the upper-case group key
    // joins it to Echiquier du Nord.
    joueur(*a, "DUBOIS", {{"Elo", I{150}}, {"Cat", "JunM"}, {"Club", "Échiquier du Nord"}});
    joueur(*b, "THOMAS", {{"Elo", I{2000}}, {"Cat", "PupF"}, {"Club", "ECHIQUIER DU NORD"}});
    // An empty category here and an unknown one in the next entry both end up under Sans
    // catégorie.
    joueur(*b, "ROBERT", {{"Elo", I{1999}}, {"Cat", ""}, {"Club", "Echiquier du Nord"}});
    joueur(*b, "PETIT", {{"Elo", I{0}}, {"Cat", "Xyz"}});
  }
  static Noms noms(const Paires& paires) {
    Noms r;
    for (const auto& [t, j] : paires) r.push_back(std::get<std::string>(j->fiche.at("Nom")));
    return r;
  }
  Noms choisis(const Modele& m) { return noms(selection(m, entrees())); }
  static Modele sans_tri() {
    Modele m = modele_vide("M");
    m.tri.clear();
    return m;
  }
};

TEST_F(ListesLignes, Filtres) {
  EXPECT_EQ(choisis(sans_tri()), (Noms{"MARTIN", "BERNARD", "DUBOIS", "THOMAS", "ROBERT", "PETIT"}));
  struct Cas {
    void (*regler)(Modele&);
    Noms attendus;
  };
  // The upper bound 1850 is inclusive and keeps the unrated players, while a lower bound of 1500
  // drops them. A maximum category drops players with an empty or unknown one. Reversed ranges
  // select nobody. The club filter ignores case and matches inside the name, so ech finds Club
  // d'echecs.
  const std::vector<Cas> cas{
      {[](Modele& m) { m.cat_max = "Jun"; }, {"MARTIN", "DUBOIS", "THOMAS"}},
      {[](Modele& m) { m.cat_min = "Sen", m.cat_max = "Pou"; }, {}},
      {[](Modele& m) { m.elo_min = 1500; }, {"MARTIN", "THOMAS", "ROBERT"}},
      {[](Modele& m) { m.elo_max = 1850; }, {"MARTIN", "BERNARD", "DUBOIS", "PETIT"}},
      {[](Modele& m) { m.elo_min = 1999, m.elo_max = 1850; }, {}},
      {[](Modele& m) { m.sexe = "F"; }, {"BERNARD", "THOMAS"}},
      {[](Modele& m) { m.pointes = "oui"; }, {"MARTIN"}},
      {[](Modele& m) { m.pointes = "non"; }, {"BERNARD", "DUBOIS", "THOMAS", "ROBERT", "PETIT"}},
      {[](Modele& m) { m.club = "ech"; }, {"MARTIN", "BERNARD", "THOMAS", "ROBERT"}},
      {[](Modele& m) { m.joueurs = "non_pointes"; }, {"BERNARD", "DUBOIS", "THOMAS", "ROBERT", "PETIT"}},
  };
  for (std::size_t i = 0; i < cas.size(); ++i) {
    Modele m = sans_tri();
    cas[i].regler(m);
    EXPECT_EQ(choisis(m), cas[i].attendus) << i;
  }
}

TEST_F(ListesLignes, TrisEtCasesVides) {
  Modele m = sans_tri();
  m.tri = {{"classement", "desc"}, {"nom", "asc"}};
  EXPECT_EQ(choisis(m), (Noms{"THOMAS", "ROBERT", "MARTIN", "DUBOIS", "BERNARD", "PETIT"}));
  // Unrated players stay last in both directions, instead of leading the ascending list with their
  // 0.
  m.tri = {{"classement", "asc"}};
  EXPECT_EQ(choisis(m), (Noms{"DUBOIS", "MARTIN", "ROBERT", "THOMAS", "BERNARD", "PETIT"}));
  m.tri = {{"tournoi", "desc"}, {"nom", "asc"}};
  EXPECT_EQ(choisis(m), (Noms{"PETIT", "ROBERT", "THOMAS", "BERNARD", "DUBOIS", "MARTIN"}));
  m.tri = {{"pointe", "desc"}};  // everybody but one tied: ties keep the entries' order
  // Not pointed has the higher key, so descending order puts MARTIN last.
  EXPECT_EQ(choisis(m), (Noms{"BERNARD", "DUBOIS", "THOMAS", "ROBERT", "PETIT", "MARTIN"}));
  m.tri = {{"titre", "asc"}};
  EXPECT_THROW(choisis(m), std::out_of_range);
}

TEST_F(ListesLignes, RegroupementParCategorie) {
  Modele m = sans_tri();
  m.tri = {{"nom", "asc"}};
  m.regrouper = "categorie";
  m.colonnes = {"nr", "nom"};
  // The grouping has to be set before the selection, which puts players of one group side by side;
  // _lignes starts a new group at each change of key.
  const auto paires = selection(m, entrees());
  const auto lignes = _lignes(m, paires, {a, b});
  std::vector<std::pair<std::string, std::string>> vus;
  for (const auto& l : lignes) vus.emplace_back(*l.titre, l.cellules[0] + " " + l.cellules[1]);
  EXPECT_EQ(vus, (std::vector<std::pair<std::string, std::string>>{{"Pupille", "1 MARTIN"},
                                                                   {"Pupille", "2 THOMAS"},
                                                                   {"Junior", "1 DUBOIS"},
                                                                   {"Senior", "1 BERNARD"},
                                                                   {"Sans catégorie", "1 PETIT"},
                                                                   {"Sans catégorie", "2 ROBERT"}}));
  const LignesEdition rendu = rendu_html(m, lignes);
  // Six rows and four titles: the title at index 7 follows the groups of 2, 1 and 1, which take 3
  // + 2 + 2 entries.
  ASSERT_EQ(rendu.size(), 10u);
  EXPECT_EQ(std::get<std::string>(rendu[0]), "Pupille (2)");
  EXPECT_EQ(std::get<Cellules>(rendu[1]), (Cellules{{"n", "1"}, {"", "MARTIN"}}));
  EXPECT_EQ(std::get<std::string>(rendu[7]), "Sans catégorie (2)");
}

// The group key decides the group and its title: unrated players are not merged with 0 à 199, and the
// clubs written in other cases are one group with one title and its own count.
TEST_F(ListesLignes, LaCleDuGroupeDecideDuTitre) {
  Modele m = sans_tri();
  m.tri = {{"nom", "desc"}};
  m.colonnes = {"nr"};
  m.regrouper = "tranche_elo";
  const auto titres = [&] {
    std::vector<std::string> r;
    for (const auto& l : rendu_html(m, _lignes(m, selection(m, entrees()), {a, b})))
      if (const auto* t = std::get_if<std::string>(&l)) r.push_back(*t);
    return r;
  };
  // Keys -10, -9, 0 and 1: 1850 and 1999 share band 9, 150 falls in band 0 and the two unrated
  // players follow.
  EXPECT_EQ(titres(), (std::vector<std::string>{"2000 à 2199 (1)", "1800 à 1999 (2)", "0 à 199 (1)",
                                                "Sans classement (2)"}));
  m.regrouper = "club";
  // By rating THOMAS, 2000, leads the group, so the spelling of that entry gives the title for all
  // three.
  m.tri = {{"classement", "desc"}};
  EXPECT_EQ(titres(), (std::vector<std::string>{"Club d'echecs (1)", "ECHIQUIER DU NORD (3)", "Sans club (1)",
                                                "Échiquier du Nord (1)"}));
}

TEST_F(ListesLignes, SansRegroupementEtParTournoi) {
  Modele m = sans_tri();
  m.colonnes = {"nr", "tournoi"};
  const auto lignes = _lignes(m, selection(m, entrees()), {a, b});
  ASSERT_EQ(lignes.size(), 6u);
  EXPECT_EQ(lignes.back().cellules, (std::vector<std::string>{"6", "Open B"}));
  EXPECT_FALSE(lignes.back().titre);
  for (const auto& l : rendu_html(m, lignes)) EXPECT_TRUE(std::holds_alternative<Cellules>(l));

  m.regrouper = "tournoi";
  m.tri = {{"nom", "asc"}};
  // The order given to the list, b then a, decides the groups' order, not the names; both calls
  // need the same one.
  const auto groupes = _lignes(m, selection(m, entrees({b, a})), {b, a});
  EXPECT_EQ(*groupes.front().titre, "Open B");
  EXPECT_EQ(*groupes.back().titre, "Open A");
  m.regrouper = "pointe";
  EXPECT_EQ(*_lignes(m, selection(m, entrees()), {a, b}).front().titre, "Pointés");
}

TEST(ListesSautDePage, Resolution) {
  struct Cas {
    std::string saut, regrouper;
    std::int64_t lignes_page;
    std::optional<std::string> code;
    std::optional<int> par_page;
  };
  // A break set to non still carries its 30 lines, whereas an empty one drops them. 0 lines means
  // no figure, and groupe falls back to lignes only when no grouping is chosen.
  const std::vector<Cas> cas{
      {"", "", 30, std::nullopt, std::nullopt},  {"non", "", 30, "non", 30},
      {"lignes", "", 0, "lignes", std::nullopt}, {"groupe", "", 25, "lignes", 25},
      {"groupe", "club", 25, "groupe", 25},
  };
  for (const auto& c : cas) {
    Modele m = modele_vide();
    m.saut = c.saut;
    m.regrouper = c.regrouper;
    m.lignes_page = c.lignes_page;
    EXPECT_EQ(saut_de_page(m), std::pair(c.code, c.par_page)) << c.saut << c.regrouper;
  }
}

}  // namespace
}  // namespace qovi::db::listes
