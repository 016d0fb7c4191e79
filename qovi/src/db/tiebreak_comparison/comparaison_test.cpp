/*
 * Checks the comparison of the program's standings with an engine's from a played tournament to
 * the remarks shown beside the figures. A tournament is built in a temporary folder, its standings
 * are computed and the engine is run on the resulting TRF file; then columns, gaps and remarks are
 * checked against exact expected values. Some cases run the real engine, while others put a small
 * shell script in its place to force a missing player, a refusal or a failure. The Dade and
 * performance settings are global, so whoever changes them has to put them back before the next
 * case.
 */
#include "tiebreak_comparison/comparaison.h"

#include <gtest/gtest.h>

#include <fstream>

#include "classement/classement_essai.h"
#include "departages/dade_tiebreaks.h"
#include "export/editions/rapports.h"

namespace qovi::db::tiebreak_comparison {
namespace {

namespace fs = std::filesystem;
using V = ValeurDepartage;
using Strings = std::vector<std::string>;

// Cases using this command start the real engine, so their expected figures depend on what it
// computes.
const std::string MATCHLOOM = commande_par_defaut(MATCHLOOM_PROGRAMME);
// Wording of the engine's own refusal, which the remark quotes in full: a change of text on the
// engine's side fails the case that uses it.
const std::string NON_CLASSE =
    "un joueur non classé a joué ; la règle FIDE C.07 art. 10 l'écarte sauf règlement du tournoi, que "
    "matchloom "
    "ne permet pas de donner en ligne de commande";

// Four players, three rounds, every game played, no two players level on points.
class TousJoues : public ::testing::Test {
 protected:
  // White's result is 3 for a win, 2 for a draw and 1 for a loss. The totals are A 2.5, C 2, B 1.5
  // and D 0, so ranks never hang on a tie-break and both sides must agree on them.
  test::TournoiEssai e{3, cartes()};
  TousJoues() {
    e.partie(1, 0, 1, 3);
    e.partie(1, 2, 3, 3);
    e.partie(2, 0, 2, 2);
    e.partie(2, 1, 3, 3);
    e.partie(3, 3, 0, 1);
    e.partie(3, 1, 2, 2);
  }
  // Both settings outlive a test; without this reset, a case that picks the Dade rules would
  // change the values of the cases run after it.
  void TearDown() override {
    dade_tiebreaks::definir(std::nullopt);
    performance::definir(std::nullopt);
  }
  static std::vector<Fiche> cartes() {
    std::vector<Fiche> c;
    int annee = 1980;
    for (auto [nom, elo] : {std::pair{"A", 2000}, {"B", 1900}, {"C", 1800}, {"D", 1700}}) {
      c.push_back(test::carte(nom, elo));
      // A different birth year for each player, 1980 to 1983, gives the age tie-break four
      // distinct values.
      c.back()["NeLe"] = Date{annee++, 1, 1};
    }
    return c;
  }
  // Takes the inner entry point, with standings after round 3 computed on the same tie-breaks as
  // the ones compared; the two lists have to match for columns and values to line up.
  Comparaison comparer_avec(const Strings& deps, const std::string& commande = MATCHLOOM) {
    return _comparer(*e.t, test::classement_essai(*e.t, 3, deps), commande, "matchloom", deps, "matchloom");
  }
  std::string script(const std::string& corps) {
    // One fixed file name: a second script in the same test replaces the first.
    const auto chemin = e.dossier / "moteur.sh";
    std::ofstream(chemin) << "#!/bin/sh\n" << corps << "\n";
    // The engine is started directly, not through a shell, so the file itself needs the execute
    // permission.
    fs::permissions(chemin, fs::perms::owner_all);
    // The script receives the TRF path as $1 and the comma-joined tie-breaks as $2.
    return "\"" + chemin.string() + "\" \"%1\" %2";
  }
};

TEST_F(TousJoues, TroisColonnesSansEcart) {
  const auto c = comparer_avec({"Solkoff", "BH/C1", "AgeJeune"});
  EXPECT_EQ(c.ronde, 3);
  EXPECT_EQ(c.moteur, "matchloom");
  EXPECT_EQ(c.trf, (e.dossier / "out" / "Essai_C03.trf").string());
  // A column keeps the name it was asked under, so "Solkoff" stays while its header is BH and the
  // engine is asked for "buchholz". Age has no engine identifier and therefore holds none.
  EXPECT_EQ(c.departages, (std::vector<Colonne>{{"Solkoff", "BH", "buchholz"},
                                                {"BH/C1", "BH/C1", "buchholz-cut1"},
                                                {"AgeJeune", "Âge", std::nullopt}}));
  ASSERT_EQ(c.lignes.size(), 4u);
  for (const auto& l : c.lignes) {
    EXPECT_FALSE(l.ecart()) << l.joueur->nom_complet();
    EXPECT_EQ(l.rang_mtl, l.rang);
    ASSERT_EQ(l.valeurs.size(), 3u);
    EXPECT_TRUE(l.valeurs[0].second);
    EXPECT_FALSE(l.valeurs[2].second);  // the age is never sent to the engine
  }
  EXPECT_EQ(c.nb_ecarts(), 0);
  EXPECT_EQ(c.remarques, (Strings{"Non comparés (matchloom ne les calcule pas) : Âge (le plus jeune devant)",
                                  "Rangs : qovi départage aussi avec des critères que matchloom ignore"}));
}

TEST_F(TousJoues, DepuisLeFichierDuTournoi) {
  const Strings deps{"Solkoff", "BH/C1", "AgeJeune"};
  // The public entry computes the standings itself; with no round given it settles on round 3, the
  // last one played.
  const auto c = comparer(*e.t, MATCHLOOM, std::nullopt, "matchloom", deps);
  EXPECT_EQ(c.ronde, 3);
  EXPECT_EQ(c.departages.size(), 3u);
  EXPECT_EQ(c.nb_ecarts(), 0);
}

TEST_F(TousJoues, SansDepartageSeulsPointsEtRangs) {
  // With nothing to ask for, the engine is still sent its default Buchholz, but no column receives
  // the value. The single remark also takes the place of the usual one about ranks.
  const auto c = comparer_avec({});
  EXPECT_TRUE(c.departages.empty());
  EXPECT_EQ(c.nb_ecarts(), 0);
  EXPECT_EQ(c.remarques, Strings{"Aucun départage comparable : seuls les points et les rangs sont comparés"});
}

TEST_F(TousJoues, PerformanceDadeEtMethodeDade) {
  // The performance method has not been set here, so this covers the program's default. Only the
  // presence of the remark is checked, not its position.
  auto c = comparer_avec({"Performance"});
  EXPECT_NE(
      std::find(c.remarques.begin(), c.remarques.end(),
                "Performance méthode Dade (options > Départages) : écarts attendus avec la performance FIDE "
                "de matchloom"),
      c.remarques.end());
  // Kashdan has no engine identifier and is left out, while Solkoff is still compared, under a
  // remark that the older rules explain its gaps.
  dade_tiebreaks::definir("dade");
  c = comparer_avec({"Kashdan", "Solkoff"});
  EXPECT_EQ(c.departages[0], (Colonne{"Kashdan", "Ka.", std::nullopt}));
  EXPECT_EQ(
      c.remarques,
      (Strings{"Non comparés (matchloom ne les calcule pas) : Kashdan",
               "Départages calculés comme Dade (règles d'avant 2024, options > Départages) : écarts attendus "
               "avec matchloom (règles FIDE 2024)",
               "Rangs : qovi départage aussi avec des critères que matchloom ignore"}));
}

TEST_F(TousJoues, JoueurAbsentDuClassementDuMoteur) {
  const auto c = comparer_avec(
      {"BH", "AgeJeune"},
      script("echo '{\"standings\":[{\"rank\":1,\"playerId\":\"1\",\"score\":2.5,\"tieBreakers\":[{\"id\":"
             "\"buchholz\",\"value\":4}]}],\"autre\":1}'"));
  // Rows are counted, not cells. B, C and D are missing from the reply and each lacks rank, points
  // and Buchholz, yet each counts once. A is the fourth: the reply gives 4 where the opponents'
  // 1.5, 2 and 0 add up to 3.5.
  EXPECT_EQ(c.nb_ecarts(), 4);
  for (const auto& l : c.lignes) {
    if (l.rang_mtl) continue;
    EXPECT_EQ(l.ecarts, (std::set<std::string>{"rang", "points"}));
    EXPECT_EQ(l.ecarts_colonnes, std::set<std::size_t>{0});  // the age column is never marked
  }
}

TEST_F(TousJoues, RefusDUnDepartagePourDeuxColonnes) {
  // The pattern needs "buchholz" followed by a comma, so it matches the first request but not
  // "buchholz-cut1" alone. The second run therefore succeeds, which shows that the refused
  // identifier was withdrawn and the rest asked again.
  const auto c =
      comparer_avec({"Solkoff", "BH", "BH/C1"}, script("case \"$2\" in *buchholz,*) echo 'error: standings: "
                                                       "tiebreaker \"buchholz\" failed:  trop tôt  ' >&2; "
                                                       "exit 2;; esac\necho '{\"standings\":[]}'"));
  EXPECT_FALSE(c.departages[0].moteur);
  EXPECT_FALSE(c.departages[1].moteur);
  EXPECT_EQ(c.departages[2].moteur, "buchholz-cut1");
  // Solkoff and BH share one engine identifier, so one refusal drops both columns and gives one
  // remark for each. The reason is trimmed of its blanks.
  EXPECT_EQ(c.remarques, (Strings{"Buchholz (BH) non comparé : refusé par matchloom (trop tôt)",
                                  "Buchholz (BH) non comparé : refusé par matchloom (trop tôt)",
                                  "Rangs : qovi départage aussi avec des critères que matchloom ignore"}))
      << c.remarques.front();
}

TEST_F(TousJoues, EchecsDuMoteur) {
  struct Cas {
    std::string corps;
    std::string message;
  };
  // An error that does not name a requested tie-break ends the comparison with the engine's text.
  // In the last case the first refusal empties the list, the next run asks for the default
  // Buchholz, and the same refusal then concerns something not requested, so retrying stops.
  const std::vector<Cas> cas{
      {"echo 'error: trf: illisible' >&2; exit 1", "matchloom (code 1) : error: trf: illisible"},
      // Refusing what was not asked, or the default Buchholz once every other was refused.
      {"echo 'error: standings: tiebreaker \"koya\" failed: non' >&2; exit 2",
       "matchloom (code 2) : error: standings: tiebreaker \"koya\" failed: non"},
      {"echo 'error: standings: tiebreaker \"buchholz\" failed: non' >&2; exit 2",
       "matchloom (code 2) : error: standings: tiebreaker \"buchholz\" failed: non"},
  };
  for (const auto& c : cas) {
    try {
      comparer_avec({"BH"}, script(c.corps));
      // Reached only if no exception came, hence the expected message as the failure text.
      ADD_FAILURE() << c.message;
    } catch (const ComparaisonError& err) {
      EXPECT_EQ(std::string(err.what()), c.message);
    }
  }
}

TEST_F(TousJoues, SansCommandeNiRondeComplete) {
  try {
    comparer(*e.t, "");
    ADD_FAILURE();
  } catch (const ComparaisonError& err) {
    EXPECT_STREQ(err.what(),
                 "Aucun moteur ne calcule les départages (clé departages_cmd d'une section d'qovi.xni, comme "
                 "[matchloom])");
  }
  // Round 0 has nothing to compare, and that error comes through under its own type instead of
  // becoming a ComparaisonError.
  EXPECT_THROW(comparer(*e.t, MATCHLOOM, 0), RienAEditer);
}

// Unplayed rounds and an unrated player whose performance the engine refuses to compute.
// The engine reads the round robin from the file: its Koya counts a forfeit win as the schedule's game,
// as the program does, so a Swiss reading would show here as a gap.
TEST(ComparaisonToutesRondes, LeMoteurCompteLeForfaitDansKoya) {
  test::TournoiEssai rr{3,
                        {test::carte("Alpha", 2000), test::carte("Bravo", 1900), test::carte("Charlie", 1800),
                         test::carte("Delta", 1700)}};
  // Set before the games and the export, so that the file announces a round robin to the engine.
  rr.t->set_info("Genre", "ToutesRondes");
  rr.partie(1, 0, 3, 3);
  rr.partie(1, 1, 2, 6);  // Bravo wins by forfeit over Charlie, who reaches the threshold
  rr.partie(2, 3, 2, 1);
  rr.partie(2, 0, 1, 2);
  rr.partie(3, 1, 3, 3);
  rr.partie(3, 2, 0, 3);
  const auto c = comparer(*rr.t, MATCHLOOM, 3, "matchloom", Strings{"Sonnenborn-Berger", "Koya"});
  EXPECT_EQ(c.nb_ecarts(), 0);
  for (const auto& l : c.lignes)
    if (l.joueur->ref == rr.ref(1)) {
      ASSERT_EQ(l.valeurs.size(), 2u);
      // Totals are Alpha 1.5, Bravo 2.5, Charlie 2 and Delta 0. Bravo gets Charlie's 2 for the
      // forfeit win, half of Alpha's 1.5 for the draw and Delta's 0: 2.75. Dropping the forfeit
      // would leave 0.75.
      EXPECT_EQ(l.valeurs[0].second, 2.75);
      // Half of three rounds is 1.5, reached by Alpha and Charlie: half a point from the first and
      // one from the second. Without the forfeit it would be 0.5.
      EXPECT_EQ(l.valeurs[1].second, 1.5);
    }
}

TEST(ComparaisonRondesNonJouees, RefusDeLaPerformanceEtRemarques) {
  test::TournoiComplet e;
  performance::definir("fide", std::int64_t{1400});
  const Strings deps{"Solkoff", "Performance"};
  const auto c =
      _comparer(*e.t, test::classement_essai(*e.t, 3, deps), MATCHLOOM, "matchloom", deps, "matchloom");
  // Reset before the assertions, since a failing ASSERT leaves the test at once and would skip a
  // later reset.
  performance::definir(std::nullopt);
  // The column stays in the list after the refusal, but without an engine identifier, so it is
  // shown and not compared.
  EXPECT_EQ(c.departages[1], (Colonne{"Performance", "TPR", std::nullopt}));
  ASSERT_GE(c.remarques.size(), 2u);
  EXPECT_EQ(c.remarques[0], "Performance (TPR) non comparé : refusé par matchloom (" + NON_CLASSE + ")");
  EXPECT_EQ(c.remarques[1], "Rangs : qovi départage aussi avec des critères que matchloom ignore");
  EXPECT_TRUE(rondes_non_jouees(c.trf));
  const bool ecart_colonne =
      std::any_of(c.lignes.begin(), c.lignes.end(), [](const auto& l) { return !l.ecarts_colonnes.empty(); });
  // The remark on unplayed rounds appears only when some column really differs; whether one does
  // is left open here, and the count follows it.
  EXPECT_EQ(c.remarques.size(), ecart_colonne ? 3u : 2u);
}

TEST(Egal, TableDeCas) {
  struct Cas {
    std::optional<double> a, b;
    double tolerance;
    bool egal;
  };
  // Ratings tolerate a gap of almost a point, as 1805 against 1805.9, where Buchholz accepts
  // 0.0009 but not 0.002. Two missing values are equal, but a missing value is not zero. A decimal
  // comma is read like a point.
  const std::vector<Cas> cas{
      {2.5, 2.5, 0.001, true},
      {_nombre("20,5"), 20.5, 0.001, true},
      {1805, 1805.9, tolerance("TPR"), true},
      {1650, 1650.8, tolerance("ARO"), true},
      {20.5, 20.5009, tolerance("BH"), true},
      {20.5, 20.502, tolerance("BH"), false},
      {std::nullopt, std::nullopt, 0.001, true},
      {std::nullopt, 0.0, 0.001, false},
  };
  for (const auto& c : cas)
    EXPECT_EQ(_egal(c.a, c.b, c.tolerance), c.egal) << c.a.value_or(-1) << " " << c.b.value_or(-1);
  // A value that carries its own display text is not a number to compare, even though it holds the
  // numeric 3.
  EXPECT_EQ(_nombre(V(departages::ValeurAffichee{3, "01/01/2000"})), std::nullopt);
  EXPECT_EQ(_nombre(V(1.5)), 1.5);
  EXPECT_EQ(_nombre(""), std::nullopt);
  EXPECT_EQ(_nombre("abc"), std::nullopt);
}

TEST(RondesNonJouees, TableDeCas) {
  test::DossierTemporaire d;
  const std::string debut =
      "001    1      Un, Joueur                        2000 FRA                         3.0    1";
  // A round takes ten characters: two blanks, four for the opponent, then colour and result, each
  // after a blank. A forfeit sign or a bye letter marks it unplayed, and so does opponent 0000
  // even with an ordinary result of 1. The blanks count, as the columns are fixed.
  const std::vector<std::pair<std::string, bool>> cas{
      {"     4 w 1     2 b =", false}, {"     4 w 1     2 b +", true}, {"     4 w -     2 b 1", true},
      {"  0000 - F     2 b 1", true},  {"     4 w 1  0000 - H", true}, {"     4 w 1  0000 - Z", true},
      {"     4 w 1  0000 - U", true},  {"  0000 b 1     2 b 1", true},
  };
  for (const auto& [rondes, attendu] : cas) {
    // Binary mode keeps the CRLF endings as written on every platform. The temporary stream closes
    // at the end of the statement, before the file is read.
    std::ofstream(d / "a.trf", std::ios::binary) << "012 Essai\r\n" << debut << rondes << "\r\n";
    EXPECT_EQ(rondes_non_jouees((d / "a.trf").string()), attendu) << rondes;
  }
  EXPECT_FALSE(rondes_non_jouees((d / "absent.trf").string()));
}

}  // namespace
}  // namespace qovi::db::tiebreak_comparison
