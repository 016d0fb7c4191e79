#include "tiebreakchecker/tiebreakchecker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "corpus_test_support.h"
#include "factory/factory.h"
#include "standings/standings.h"
#include "tiebreakchecker/departages.h"
#include "tiebreaker/tiebreaker.h"
#include "trf/text/reader.h"

namespace tolvane {
namespace {

using test::lire;

const std::string departages_trf = std::string(REPO_ROOT) + "/tolvane/testdata/departages.trf";
const std::string non_classe_trf = std::string(REPO_ROOT) + "/tolvane/testdata/non_classe.trf";

struct ExecutionDepartage {
  std::unique_ptr<tiebreakchecker> verificateur;
  std::string console;
};

ExecutionDepartage executer(const std::string& fichier, int ronde, std::vector<std::string> codes) {
  std::vector<std::string> argv = {"tolvane", "-i", fichier, "-b", "utf-8", "-n", std::to_string(ronde),
                                   "-t",      "PTS"};
  argv.insert(argv.end(), codes.begin(), codes.end());
  std::ostringstream console;
  auto v = calculer_departages(argv, console);
  return {std::move(v), console.str()};
}

// cid -> (rank, score list)
std::map<std::int64_t, std::pair<std::int64_t, std::vector<double>>> resultats(const tiebreakchecker& v) {
  std::map<std::int64_t, std::pair<std::int64_t, std::vector<double>>> out;
  for (const auto& c : v.chessfile->result["competitors"]) {
    out[c["cid"].get<std::int64_t>()] = {c["rank"].get<std::int64_t>(),
                                         c["tiebreakScore"].get<std::vector<double>>()};
  }
  return out;
}

// Every code the engine has, the Dade cuts included.
const std::vector<std::string> codes_moteur = {"BH",  "BH/C1", "BH/C2", "BH/M1", "BH/M2", "FB",   "AOB",
                                               "SB",  "SB/C1", "PS",    "PS/C1", "KS",    "ARO",  "ARO/C1",
                                               "TPR", "PTP",   "APRO",  "APPO",  "DE",    "WIN",  "WON",
                                               "BPG", "BWG",   "REP",   "RTNG",  "BH/CP", "BH/MP"};

std::string code_reel(const std::string& code, int rondes) {
  if (code == "BH/CP") return rondes < 8 ? "BH/C1" : "BH/C2";
  if (code == "BH/MP") return rondes < 8 ? "BH/M1" : "BH/M2";
  return code;
}

class TieBreakCheckerCorpus : public ::testing::TestWithParam<int> {};

TEST(TieBreakChecker, CorpusHasThreeHundredCases) { EXPECT_EQ(test::cas_oracle().size(), 300u); }

TEST_P(TieBreakCheckerCorpus, OracleCasesGiveTheEngineStandings) {
  for (const auto& cas : test::tranche(GetParam())) {
    SCOPED_TRACE(cas.nom);
    auto document = matchloom::trf::ReadString(lire(cas.trf()));
    for (auto& p : document.Players) {
      if (p.Rounds.size() > static_cast<std::size_t>(cas.rondes_jouees)) p.Rounds.resize(cas.rondes_jouees);
    }
    auto etat = document.ToTournamentState();
    std::vector<std::string> ids;
    for (const auto& code : codes_moteur)
      ids.push_back(*identifiant_moteur(code_reel(code, cas.rondes_totales)));
    const auto scorer = matchloom::factory::NewScorer("standard", etat.ScoringConfig.Options);
    const auto attendu = matchloom::standings::BuildByID(matchloom::Context(), &etat, scorer.get(), ids);

    const auto run = executer(cas.trf().string(), cas.rondes_jouees, codes_moteur);
    ASSERT_FALSE(run.verificateur->echec()) << run.console;
    const auto& competiteurs = run.verificateur->chessfile->result["competitors"];
    ASSERT_EQ(competiteurs.size(), attendu.size());
    for (std::size_t i = 0; i < attendu.size(); ++i) {
      const auto& c = competiteurs[i];
      const auto& ligne = attendu[i];
      ASSERT_EQ(std::to_string(c["cid"].get<std::int64_t>()), ligne.PlayerID);
      EXPECT_EQ(c["rank"].get<std::int64_t>(), ligne.Rank) << ligne.PlayerID;
      const auto valeurs = c["tiebreakScore"].get<std::vector<double>>();
      ASSERT_EQ(valeurs.size(), ligne.TieBreakers.size() + 1);
      EXPECT_EQ(valeurs[0], ligne.Score) << ligne.PlayerID;
      for (std::size_t t = 0; t < ligne.TieBreakers.size(); ++t) {
        EXPECT_EQ(valeurs[t + 1], ligne.TieBreakers[t].Value) << ligne.PlayerID << " " << codes_moteur[t];
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tranches, TieBreakCheckerCorpus, ::testing::Range(0, test::nombre_tranches));

// Where the engine has the same tie-break, the stand-ins built on its opponent records agree with it.
TEST(TieBreakChecker, StandInsAgreeWithTheEngineWhereBothExist) {
  const std::vector<std::pair<std::string, std::function<DepartageMoteur()>>> paires = {
      {"fore-buchholz", [] { return avant_buchholz(matchloom::tiebreaker::buchholzFull); }},
      {"sonneborn-berger", [] { return sonneborn_berger(0); }},
      {"sonneborn-berger-cut1", [] { return sonneborn_berger(1); }},
      {"progressive-cut1", [] { return cumulatif(1); }},
      {"aro", [] { return elo_moyen_adversaires(0, 0); }},
      {"aro-cut1", [] { return elo_moyen_adversaires(1, 0); }},
  };
  for (const auto& cas : test::cas_oracle()) {
    SCOPED_TRACE(cas.nom);
    const auto etat = matchloom::trf::ReadString(lire(cas.trf())).ToTournamentState();
    const auto scorer = matchloom::factory::NewScorer("standard", etat.ScoringConfig.Options);
    const auto scores = scorer->Score(matchloom::Context(), etat);
    for (const auto& [id, suppleant] : paires) {
      const auto moteur = matchloom::tiebreaker::Get(id)->Compute(matchloom::Context(), etat, scores);
      const auto nous = suppleant()->Compute(matchloom::Context(), etat, scores);
      ASSERT_EQ(nous.size(), moteur.size());
      for (std::size_t i = 0; i < nous.size(); ++i) EXPECT_EQ(nous[i].Value, moteur[i].Value) << id;
    }
  }
}

// Worked out by hand (testdata/README.md): a forfeit in round 2, a pairing-allocated bye, a half-point bye
// followed by play, a zero-point bye in the last round, and player 6 withdrawn after round 3, whom the
// engine's standings leave out.
TEST(TieBreakChecker, HandCheckedCodes) {
  const std::vector<std::string> codes = {"ABH",    "FB/C1",  "FB/C2",  "FB/M1", "FB/M2", "SB/C2", "PS/C2",
                                          "ARO/C2", "ARO/M1", "ARO/M2", "BH/CP", "BH/MP", "BH/"};
  const auto run = executer(departages_trf, 4, codes);
  ASSERT_FALSE(run.verificateur->echec()) << run.console;
  using V = std::vector<double>;
  const std::map<std::int64_t, std::pair<std::int64_t, V>> attendu = {
      {4, {1, V{3, 3, 7.5, 5.5, 4.5, 0, 2, 5, 2000, 1900, 0, 7, 4, 8.5}}},
      {1, {2, V{3, 3, 7, 5, 4.5, 0, 4, 5.5, 1850, 1750, 0, 7, 4, 8.5}}},
      {5, {3, V{2, 2, 8, 5.5, 5, 0, 1.5, 3.5, 2000, 1900, 0, 8, 5, 10}}},
      {2, {4, V{2, 2, 7.5, 5.5, 4.5, 0, 1.5, 4, 1850, 1650, 0, 8, 5, 9}}},
      {3, {5, V{1, 1.5, 5, 4, 2, 0, 1, 2, 0, 0, 0, 5, 2, 6}}},
  };
  EXPECT_EQ(resultats(*run.verificateur), attendu);
}

// Seven games, so that every cut leaves something: player 1 of the first oracle case met players rated
// 2029, 2239, 1917, 2223, 2397, 2393 and 2238.
TEST(TieBreakChecker, AverageRatingCutsOnSevenGames) {
  const auto cas = test::cas_oracle()[0];
  const auto run = executer(cas.trf().string(), 7, {"ARO/C2", "ARO/M1", "ARO/M2"});
  ASSERT_FALSE(run.verificateur->echec()) << run.console;
  // (2223+2238+2239+2393+2397)/5, (2029+2223+2238+2239+2393)/5 = 2224.4, (2223+2238+2239)/3 = 2233.3
  EXPECT_EQ(resultats(*run.verificateur).at(1).second, (std::vector<double>{5.5, 2298, 2224, 2233}));
}

// Values of an independent reading of the FIDE tie-break regulations on the first two oracle cases cut after
// round 7 of 8 and of 10. Player 32 of case-002 and player 19 of case-001 had a bye: their perfect
// performances come from their games alone.
TEST(TieBreakChecker, ForeBuchholzAndPerfectPerformancesOnOracleCases) {
  struct Attendu {
    std::size_t cas;
    std::int64_t joueur;
    std::size_t colonne;  // 1 FB, 2 PTP, 3 APPO
    double valeur;
  };
  const std::vector<Attendu> table = {{1, 1, 1, 31},    {0, 2, 1, 29.5},  {1, 20, 2, 1998},
                                      {1, 32, 2, 1292}, {0, 19, 2, 1643}, {0, 9, 3, 2118}};
  std::map<std::size_t, std::map<std::int64_t, std::pair<std::int64_t, std::vector<double>>>> obtenu;
  for (std::size_t i : {0u, 1u}) {
    const auto run = executer(test::cas_oracle()[i].trf().string(), 7, {"FB", "PTP", "APPO"});
    ASSERT_FALSE(run.verificateur->echec()) << run.console;
    obtenu[i] = resultats(*run.verificateur);
  }
  for (const auto& a : table) {
    EXPECT_EQ(obtenu[a.cas].at(a.joueur).second.at(a.colonne), a.valeur)
        << test::cas_oracle()[a.cas].nom << " " << a.joueur << " " << a.colonne;
  }
}

// Until the file holds the tournament's last round, Fore Buchholz draws nothing: it is the Buchholz.
TEST(TieBreakChecker, ForeBuchholzIsTheBuchholzBeforeTheLastRound) {
  struct Cas {
    std::string fichier;
    int ronde;
  };
  for (const auto& c : std::vector<Cas>{{departages_trf, 3},
                                        {test::cas_oracle()[0].trf().string(), 7},
                                        {test::cas_oracle()[1].trf().string(), 7}}) {
    const auto run = executer(c.fichier, c.ronde, {"BH", "FB", "BH/C1", "FB/C1", "BH/M2", "FB/M2"});
    ASSERT_FALSE(run.verificateur->echec()) << run.console;
    for (const auto& [cid, ligne] : resultats(*run.verificateur)) {
      const auto& v = ligne.second;
      EXPECT_EQ(v[1], v[2]) << c.fichier << " " << cid;
      EXPECT_EQ(v[3], v[4]) << c.fichier << " " << cid;
      EXPECT_EQ(v[5], v[6]) << c.fichier << " " << cid;
    }
  }
}

TEST(TieBreakChecker, SharedRanksFollowTheEngine) {
  const auto run = executer(departages_trf, 4, {"ABH"});
  using V = std::vector<double>;
  const std::map<std::int64_t, std::pair<std::int64_t, V>> attendu = {
      {1, {1, V{3, 3}}}, {4, {1, V{3, 3}}}, {2, {3, V{2, 2}}}, {5, {3, V{2, 2}}}, {3, {5, V{1, 1.5}}}};
  EXPECT_EQ(resultats(*run.verificateur), attendu);
}

TEST(TieBreakChecker, PointsAloneAndEarlierRounds) {
  // After round 2 the results of rounds 3 and 4 do not count.
  const auto run = executer(departages_trf, 2, {});
  using V = std::vector<double>;
  const std::map<std::int64_t, std::pair<std::int64_t, V>> attendu = {
      {1, {1, V{1.5}}}, {5, {1, V{1.5}}}, {2, {3, V{1}}}, {3, {3, V{1}}}, {4, {3, V{1}}}, {6, {6, V{0.5}}}};
  EXPECT_EQ(resultats(*run.verificateur), attendu);
}

// Unrated players given a fixed rating: every game is a draw, so the performance is the average rating.
TEST(TieBreakChecker, PerformanceWithAFixedRatingForUnratedPlayers) {
  const auto run = executer(non_classe_trf, 2, {"TPR/U1400"});
  ASSERT_FALSE(run.verificateur->echec()) << run.console;
  using V = std::vector<double>;
  const std::map<std::int64_t, std::pair<std::int64_t, V>> attendu = {
      {2, {1, V{1, 1800}}}, {4, {1, V{1, 1800}}}, {1, {3, V{1, 1600}}}, {3, {3, V{1, 1600}}}};
  EXPECT_EQ(resultats(*run.verificateur), attendu);
}

struct CasEchecDepartage {
  std::vector<std::string> argv;
  int code;
  std::string erreur;
};

TEST(TieBreakChecker, FailuresEndTheRunWithTheStepCode) {
  const std::string f = departages_trf;
  const std::vector<CasEchecDepartage> table = {
      {{"tolvane", "-i", f, "-b", "utf-8", "-n", "4", "-t", "PTS", "-x"},
       500,
       "Ligne de commande invalide : option inconnue : « -x »"},
      {{"tolvane", "-i", f, "-b", "latin-1", "-n", "4", "-t", "PTS"},
       500,
       "Ligne de commande invalide : codage non pris en charge : « latin-1 »"},
      {{"tolvane", "-i", f, "-b", "utf-8", "-t", "PTS"},
       500,
       "Ligne de commande invalide : aucune ronde (option -n)"},
      {{"tolvane", "-i", "/absent/x.trf", "-b", "utf-8", "-n", "4", "-t", "PTS"},
       502,
       "Erreur de lecture du fichier : /absent/x.trf : fichier illisible : /absent/x.trf"},
      {{"tolvane", "-i", f, "-b", "utf-8", "-n", "5", "-t", "PTS"},
       501,
       "Paramètre invalide : le fichier ne contient pas la ronde 5"},
      {{"tolvane", "-i", f, "-b", "utf-8", "-n", "4", "-t", "PTS", "BH/C3"},
       501,
       "Paramètre invalide : code de départage inconnu : « BH/C3 »"},
      {{"tolvane", "-i", f, "-b", "utf-8", "-n", "4", "-t", "PTS", "bh/c1"},
       501,
       "Paramètre invalide : code de départage inconnu : « bh/c1 »"},
      {{"tolvane", "-i", f, "-b", "utf-8", "-n", "4", "-t", "PTS", "SB/M1"},
       501,
       "Paramètre invalide : code de départage inconnu : « SB/M1 »"},
      {{"tolvane", "-i", f, "-b", "utf-8", "-n", "4", "-t", "PTS", "FB/CP"},
       501,
       "Paramètre invalide : code de départage inconnu : « FB/CP »"},
      {{"tolvane", "-i", f, "-b", "utf-8", "-n", "4", "-t", "PTS", "TPR/U"},
       501,
       "Paramètre invalide : code de départage inconnu : « TPR/U »"},
  };
  for (const auto& cas : table) {
    std::ostringstream console;
    const auto v = calculer_departages(cas.argv, console);
    EXPECT_TRUE(v->exit) << cas.erreur;
    EXPECT_TRUE(v->echec());
    EXPECT_EQ(v->code_statut(), cas.code) << cas.erreur;
    EXPECT_EQ(v->erreurs(), std::vector<std::string>{cas.erreur});
    EXPECT_EQ(console.str(), "tolvane : " + cas.erreur + "\n");
  }
}

TEST(TieBreakChecker, EngineRefusalIsAFailureOfTheComputation) {
  // The engine refuses a performance against an unrated player when no rating is given for them.
  const auto run = executer(non_classe_trf, 2, {"TPR"});
  EXPECT_TRUE(run.verificateur->exit);
  EXPECT_EQ(run.verificateur->code_statut(), 481);
  EXPECT_NE(run.console.find("Erreur pendant le calcul des départages : "), std::string::npos);
}

TEST(TieBreakChecker, UnreadableFileLeavesItsStatusInTheChessFile) {
  const auto dossier = std::filesystem::temp_directory_path() / "tolvane_tiebreak_test";
  std::filesystem::create_directories(dossier);
  const auto fichier = (dossier / "casse.trf").string();
  std::ofstream(fichier) << "001 abcd\n";
  const auto run = executer(fichier, 1, {});
  EXPECT_EQ(run.verificateur->code_statut(), 502);
  ASSERT_TRUE(run.verificateur->chessfile);
  EXPECT_EQ(run.verificateur->chessfile->chessjson["status"]["code"], 401);
  EXPECT_EQ(run.verificateur->chessfile->chessjson["status"]["error"].size(), 1u);
  std::filesystem::remove_all(dossier);
}

// Runs share nothing: two threads computing one tournament at once get what one run alone gets.
TEST(TieBreakChecker, ConcurrentRunsGiveTheSequentialResult) {
  const auto cas = test::cas_oracle()[1];
  std::vector<std::string> codes = codes_moteur;
  codes.insert(codes.end(), {"ABH", "FB/M1", "SB/C2", "PS/C2", "ARO/M2"});
  const auto seul = executer(cas.trf().string(), cas.rondes_jouees, codes);
  ASSERT_FALSE(seul.verificateur->echec());
  Json resultats_threads[2];
  std::vector<std::thread> threads;
  for (auto& r : resultats_threads) {
    threads.emplace_back([&r, &cas, &codes] {
      for (int i = 0; i < 3; ++i) {
        r = executer(cas.trf().string(), cas.rondes_jouees, codes).verificateur->chessfile->result;
      }
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& r : resultats_threads) EXPECT_EQ(r, seul.verificateur->chessfile->result);
}

}  // namespace
}  // namespace tolvane
