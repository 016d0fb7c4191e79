/*
 * Prints both pairing sheets for small tournaments built on disk and compares them with golden
 * pages, single columns or exact rows. `Crochets` saves and restores the global hooks, and
 * `FeuillesAppariement` adds a played first round and a second one with a fixed table and a bye.
 * The tests vary the display mode and the gap option on that same round, then cover refusals,
 * fictitious points, names and a round with only a bye.
 */
#include "export/editions/feuilles_appariement.h"

#include <fstream>

#include <gtest/gtest.h>

#include "export/editions/pages_test_outils.h"
#include "fichier/test_outils.h"
#include "reference/referentiel.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
using Textes = std::vector<std::string>;

// Replaces the programs' hooks for one test.
class Crochets : public test::ReglagesParDefaut {
 protected:
  // Copied when the test object is built, before any call to `regler` can replace them.
  std::function<std::string()> ancien_affichage = affichage_fixe;
  std::function<bool()> anciens_trous = Tournoi::garder_trous;
  // The hooks are global: without this, a test's mode would leak into the ones that run after it
  // in the same program.
  void TearDown() override {
    affichage_fixe = ancien_affichage;
    Tournoi::garder_trous = anciens_trous;
    test::ReglagesParDefaut::TearDown();
  }
  static void regler(const std::string& mode, bool trous) {
    // The mode is captured by value, as the hook is called long after this function returns.
    affichage_fixe = [mode] { return mode; };
    Tournoi::garder_trous = [trous] { return trous; };
  }
};

// Round 2 of nine players: 1 ALPHA-MARTIN (½-½), 2 MARTIN-ZULU (a played 0-0), 3 BRAVO-CHARLIE moved
// to CHARLIE's fixed table 150, 4 O'Hara-DELTA, ECHO has the bye.
class FeuillesAppariement : public Crochets {
 protected:
  // Declared before `t` and so destroyed after it: the tournament is closed before its folder
  // goes.
  test::DossierTemporaire dossier;
  std::unique_ptr<Tournoi> t;
  std::map<char, int> refs;

  void SetUp() override {
    Crochets::SetUp();
    creer_tournoi(dossier / "Open A.dade", {{"Nom", "Open A"}, {"NbrRondes", "5"}});
    t = std::make_unique<Tournoi>(dossier / "Open A.dade");
    const std::vector<std::tuple<char, std::string, std::string, int, std::string>> joueurs = {
        {'A', "ALPHA", "Anna", 2400, "G"}, {'B', "BRAVO", "Bob", 2300, ""},
        {'C', "CHARLIE", "Cyd", 2200, ""}, {'D', "DELTA", "", 2100, "wf"},
        {'E', "ECHO", "Eve", 2000, ""},    {'F', "O'Hara", "<x>", 1900, ""},
        {'G', "MARTIN", "Paul", 1800, ""}, {'H', "MARTIN", "Paul", 1700, ""},
        {'I', "ZULU", "Ida", 0, ""},
    };
    for (const auto& [c, nom, prenom, elo, titre] : joueurs)
      refs[c] = t->ajouter_joueur(
          {{"Nom", nom}, {"Prenom", prenom}, {"Elo", std::int64_t{elo}}, {"FideTitre", titre}});
    // The first round exists to give scores before round 2: ALPHA has 1, BRAVO ½ and CHARLIE 0.
    apparier(1, {{'A', 'E', 3}, {'F', 'B', 2}, {'C', 'G', 1}, {'H', 'D', 6}});
    t->apparier(1, refs['I'], EXEMPT_REF);
    apparier(2, {{'A', 'G', 2}, {'H', 'I', RES_ZERO_ZERO}, {'B', 'C', 0}, {'F', 'D', 0}});
    t->apparier(2, refs['E'], EXEMPT_REF);
    // Set once round 2 is paired: the existing BRAVO-CHARLIE game moves to table 150.
    t->modifier_joueur(refs['C'], {{"Fixe", std::int64_t{150}}});
    t->set_ronde_active(2);
  }
  // A result of 0 leaves the game without one; any other is entered through White's reference.
  void apparier(int r, const std::vector<std::tuple<char, char, int>>& parties) {
    for (const auto& [blanc, noir, res] : parties) {
      t->apparier(r, refs[blanc], refs[noir]);
      if (res) t->set_resultat(r, refs[blanc], res);
    }
  }
  static Textes colonne(const fs::path& page, std::size_t c) {
    return test::colonne_html(test::lire_octets(page), c);
  }
};

TEST_F(FeuillesAppariement, ParTableDansChaqueModeConformeAuGolden) {
  for (const std::string mode : {"numero", "initial", "double"}) {
    regler(mode, true);
    const fs::path page = appariements_table_html(*t);
    EXPECT_EQ(page, dossier.chemin() / "out" / "Open A_T02.htm");
    test::comparer_golden(page, "feuille_table_" + mode + ".htm");
  }
}

TEST_F(FeuillesAppariement, ParNomConformeAuGolden) {
  regler("double", true);  // the mode never changes the sheet by name
  const fs::path page = appariements_alpha_html(*t);
  EXPECT_EQ(page, dossier.chemin() / "out" / "Open A_A02.htm");
  test::comparer_golden(page, "feuille_alpha.htm");
  // Same names: the player whose game comes first is listed first.
  EXPECT_EQ(colonne(page, 1), (Textes{"2400", "2300", "2200", "2100", "2000", "1800", "1700", "1900", ""}));
}

// Without gaps the tables after the moved game close up: O'Hara-DELTA sits at 3 and the bye at 4,
// where they would be 4 and 5 with gaps. The Fx column is then absent from both sheets, even
// though a game has moved.
TEST_F(FeuillesAppariement, SansTrousNiColonneFxNiOrdreChange) {
  // An unknown mode such as "autre" behaves like "numero".
  const std::vector<std::pair<std::string, Textes>> cas = {
      {"numero", {"1", "2", "3", "150", "4"}},
      {"initial", {"1", "2", "150", "3", "4"}},
      {"double", {"1", "2", "3", "150", "150", "4"}},  // own table before an initial place
      {"autre", {"1", "2", "3", "150", "4"}},
  };
  for (const auto& [mode, tables] : cas) {
    regler(mode, false);
    const fs::path page = appariements_table_html(*t);
    EXPECT_EQ(colonne(page, 0), tables) << mode;
    EXPECT_EQ(test::lire_octets(page).find("<th>Fx</th>"), std::string::npos);
    EXPECT_EQ(test::lire_octets(appariements_alpha_html(*t)).find("<th>Fx</th>"), std::string::npos);
  }
  regler("double", false);
  // Column 5 holds Black's name: DELTA, really at table 3, precedes the line of the game moved
  // from place 3, and the bye closes the list after table 150.
  EXPECT_EQ(colonne(appariements_table_html(*t), 5),
            (Textes{"MARTIN Paul", "ZULU Ida", "DELTA  ff", "CHARLIE Cyd", "CHARLIE Cyd", "EXEMPT"}));
}

TEST_F(FeuillesAppariement, OrdreDesTablesAvecTrous) {
  regler("double", true);
  const auto apps = t->appariements(2);
  // Neither of these two games has moved, so the option alone does not bring the column.
  EXPECT_FALSE(_colonne_fx({apps[0], apps[1]}));
  EXPECT_TRUE(_colonne_fx(apps));
  Textes initiales;
  for (const auto& a : _ordre_tables(apps)) initiales.push_back(a.no_table + "/" + std::to_string(a.initial));
  // Five games give six lines: the moved one appears at place 3 and again at table 150, both times
  // with the same numbers.
  EXPECT_EQ(initiales, (Textes{"1/1", "2/2", "150/3", "4/4", "150/3", "5/5"}));
  regler("autre", true);
  EXPECT_EQ(_ordre_tables(apps).size(), apps.size());
}

// The top game moved to fixed table 3 leaves board 1 empty; BRAVO-CHARLIE's own board 3 is then skipped
// too, so its place is 4, not its rank 3 (which is ALPHA's table).
TEST_F(FeuillesAppariement, TableFixeSurLaPremierePartie) {
  // Two games are now moved: ALPHA's from place 1 to table 3, and CHARLIE's from place 4 to table
  // 150. The others take tables 2 and 5, and the bye takes 6.
  t->modifier_joueur(refs['A'], {{"Fixe", std::int64_t{3}}});
  const std::vector<std::tuple<std::string, Textes, Textes>> cas = {
      {"numero", {"2", "3", "5", "150", "6"}, {"", "1", "", "4", ""}},
      {"initial", {"3", "2", "150", "5", "6"}, {"1", "", "4", "", ""}},
      {"double", {"3", "2", "3", "150", "5", "150", "6"}, {"1", "", "1", "4", "", "4", ""}},
  };
  for (const auto& [mode, tables, places] : cas) {
    regler(mode, true);
    const fs::path page = appariements_table_html(*t);
    EXPECT_EQ(colonne(page, 0), tables) << mode;
    // Column 8 is Fx, the last one. In "double" mode both lines of a moved game show its initial
    // place, so 1 and 4 each appear twice.
    EXPECT_EQ(colonne(page, 8), places) << mode;
  }
}

TEST_F(FeuillesAppariement, RefusSansRondeAImprimer) {
  const fs::path ancien = dossier.chemin() / "out" / "Open A_T03.htm";
  fs::create_directories(ancien.parent_path());
  // Stands for a page printed earlier; a refusal must leave it untouched, as the last reading of
  // this file checks.
  std::ofstream(ancien) << "ancien";
  t->set_ronde_active(3);
  // Both sheets share the same refusal, so they run through the same checks.
  for (auto feuille : {appariements_table_html, appariements_alpha_html}) {
    try {
      feuille(*t);
      FAIL();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "La ronde 3 n'a pas d'appariements");
      // The refusal must be a plain invalid argument, not the more specific `RienAEditer`.
      EXPECT_EQ(dynamic_cast<const RienAEditer*>(&e), nullptr);
    }
  }
  EXPECT_EQ(test::lire_octets(ancien), "ancien");
  // No active round is a separate case with its own message, tested before the pairings are looked
  // up.
  t->set_ronde_active(0);
  try {
    appariements_table_html(*t);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Aucune ronde active");
  }
}

TEST_F(FeuillesAppariement, PointsFictifs) {
  const FonctionPoints pts =
      _points_avec_fictifs(2, {{refs['A'], {0.5, 1}}, {refs['B'], {1, 0}}, {refs['C'], {1}}});
  EXPECT_EQ(pts(t->joueur(refs['A'])), "1+1");
  EXPECT_EQ(pts(t->joueur(refs['B'])), "½");  // no fictitious point this round
  EXPECT_EQ(pts(t->joueur(refs['C'])), "0");  // list shorter than the round
  EXPECT_EQ(pts(nullptr), "");
  // This overload takes the points from the tournament itself, which has none here, so the score
  // stands without a "+".
  EXPECT_EQ(_points_avec_fictifs(*t, 2)(t->joueur(refs['A'])), "1");
}

TEST(NomTitre, Cas) {
  test::DossierTemporaire dossier;
  creer_tournoi(dossier / "t.dade", {});
  Tournoi t(dossier / "t.dade");
  // The title is trimmed and turned into its code (" WM " gives "mf"). An absent title leaves no
  // trailing space and an absent name no leading one, but an empty first name keeps both
  // separators before the title.
  const std::vector<std::pair<Fiche, std::string>> cas = {
      {{{"Nom", "DUPONT"}, {"Prenom", "Jean"}, {"FideTitre", " WM "}}, "DUPONT Jean mf"},
      {{{"Nom", "DUPONT"}, {"Prenom", "Jean"}}, "DUPONT Jean"},
      {{{"Nom", "DUPONT"}, {"Prenom", ""}, {"FideTitre", "f"}}, "DUPONT  f"},
      {{{"Prenom", "Marie"}}, "Marie"},
  };
  for (const auto& [fiche, attendu] : cas) EXPECT_EQ(_nom_titre(t.joueur(t.ajouter_joueur(fiche))), attendu);
  EXPECT_EQ(_nom_titre(nullptr), "EXEMPT");
}

// Only the hooks' fixture is needed here, since the test builds its own tournament with one
// player.
TEST_F(Crochets, RondeAvecLeSeulExempt) {
  regler("initial", true);
  test::DossierTemporaire dossier;
  creer_tournoi(dossier / "t.dade", {{"NbrRondes", "12"}});
  Tournoi t(dossier / "t.dade");
  const int ref = t.ajouter_joueur({{"Nom", "SEUL"}, {"Elo", std::int64_t{1500}}});
  // Rounds 1 to 11 are never paired, so the score is 0. Round 12 also checks that a two-digit
  // number is not padded in the file name.
  t.apparier(12, ref, EXEMPT_REF);
  t.set_ronde_active(12);

  const fs::path table = appariements_table_html(t);
  EXPECT_EQ(table.filename(), "t_T12.htm");
  const std::string html = test::lire_octets(table);
  // The bye has its own result text and leaves the opponent's rating and points empty. The row
  // ends there, without an Fx cell: gaps are kept, but no game has moved.
  EXPECT_NE(html.find("<tr><td class=n>1</td><td class=n>0</td><td>SEUL</td><td class=c>1500</td>"
                      "<td class=c>1-F</td><td>EXEMPT</td><td class=c></td><td class=n></td></tr>"),
            std::string::npos);

  const fs::path alpha = appariements_alpha_html(t);
  EXPECT_EQ(alpha.filename(), "t_A12.htm");
  // The sheet by name has one more empty cell at the end, the colour of the absent opponent.
  EXPECT_NE(
      test::lire_octets(alpha).find("<tr><td>SEUL</td><td class=c>1500</td><td class=n>0</td><td>Blanc</td>"
                                    "<td class=c>1</td><td>EXEMPT</td><td class=c></td><td class=n></td>"
                                    "<td></td></tr>"),
      std::string::npos);
}

}  // namespace
}  // namespace qovi::db
