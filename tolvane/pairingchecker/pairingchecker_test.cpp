#include "pairingchecker/pairingchecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include <fmt/format.h>

#include "corpus_test_support.h"
#include "pairing.h"
#include "trf/text/reader.h"
#include "trf/text/writer.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using test::lire;
using Paires = std::vector<std::pair<std::int64_t, std::int64_t>>;

class PairingChecker : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("tolvane_pairing_" + std::to_string(::getpid()));
    fs::create_directories(dossier_);
  }
  void TearDown() override { fs::remove_all(dossier_); }

  std::string ecrire(const std::string& nom, const std::string& texte) {
    const auto chemin = (dossier_ / nom).string();
    std::ofstream(chemin, std::ios::binary) << texte;
    return chemin;
  }

  fs::path dossier_;
};

struct Execution {
  std::unique_ptr<pairingchecker> verificateur;
  std::string console;
};

Execution executer(std::vector<std::string> mode, const std::string& fichier,
                   std::vector<std::string> options = {}) {
  std::vector<std::string> argv = {"tolvane"};
  argv.insert(argv.end(), mode.begin(), mode.end());
  argv.insert(argv.end(), {"-i", fichier, "-b", "utf-8", "-F", "TXT"});
  argv.insert(argv.end(), options.begin(), options.end());
  std::ostringstream console;
  auto v = verifier_appariement(argv, console);
  return {std::move(v), console.str()};
}

Paires paires_de(const Json& j) { return j.get<Paires>(); }

// What `matchloom pair --dutch` pairs: its games, then its pairing-allocated bye.
Paires paires_moteur(const std::string& texte) {
  auto etat = matchloom::trf::ReadString(texte).ToTournamentState();
  etat.PairingConfig.System = matchloom::PairingDutch;
  matchloom::StageUnpairedRound(etat);
  std::ostringstream err;
  int code = 0;
  const auto r = matchloom::cmd::pairState(etat, err, code);
  if (!r) throw std::runtime_error(err.str());
  Paires out;
  for (const auto& g : r->Pairings) out.push_back({std::stoll(g.WhiteID), std::stoll(g.BlackID)});
  for (const auto& b : r->Byes) {
    if (b.Type == matchloom::ByePAB) out.push_back({std::stoll(b.PlayerID), 0});
  }
  return out;
}

Paires lire_paires(const fs::path& chemin) {
  std::istringstream in(lire(chemin));
  int n = 0;
  in >> n;
  Paires out(n);
  for (auto& [b, nr] : out) in >> b >> nr;
  return out;
}

// The case with `paires` written as its next round (games drawn), declared absences kept.
std::string avec_ronde(const std::string& texte, int jouees, const Paires& paires) {
  using namespace matchloom::trf;
  auto document = ReadString(texte);
  const auto joueur = [&](std::int64_t n) -> PlayerLine& {
    for (auto& p : document.Players) {
      if (p.StartNumber == n) return p;
    }
    throw std::runtime_error("joueur absent");
  };
  for (const auto& [blanc, noir] : paires) {
    if (noir == 0) {
      joueur(blanc).Rounds.resize(jouees);
      joueur(blanc).Rounds.push_back({0, ColorNone, Unpaired});
      continue;
    }
    joueur(blanc).Rounds.resize(jouees);
    joueur(blanc).Rounds.push_back({noir, ColorWhite, Draw});
    joueur(noir).Rounds.resize(jouees);
    joueur(noir).Rounds.push_back({blanc, ColorBlack, Draw});
  }
  return WriteString(document);
}

std::set<std::pair<std::int64_t, std::int64_t>> ensemble(const Paires& p) { return {p.begin(), p.end()}; }

class PairingCheckerCorpus : public PairingChecker, public ::testing::WithParamInterface<int> {};

TEST(PairingCheckerCorpusSize, ThreeHundredCases) { EXPECT_EQ(test::cas_oracle().size(), 300u); }

TEST_P(PairingCheckerCorpus, OracleCasesArePairedAsTheEngineCommandPairsThem) {
  for (const auto& cas : test::tranche(GetParam())) {
    SCOPED_TRACE(cas.nom);
    const auto sortie = (dossier_ / "paires.out").string();
    const auto run = executer({"-p"}, cas.trf().string(), {"-o", sortie});
    ASSERT_FALSE(run.verificateur->echec()) << run.console;
    const auto paires = paires_de(run.verificateur->chessfile->result["pairs"]);
    EXPECT_EQ(paires, paires_moteur(lire(cas.trf())));
    std::ostringstream liste;
    liste << paires.size() << "\n";
    for (const auto& [b, n] : paires) liste << b << " " << n << "\n";
    EXPECT_EQ(lire(sortie), liste.str());
  }
}

TEST_P(PairingCheckerCorpus, ControlAcceptsTheExpectedRoundAndReportsAChangedOne) {
  for (const auto& cas : test::tranche(GetParam())) {
    SCOPED_TRACE(cas.nom);
    const auto texte = lire(cas.trf());
    const auto attendues = lire_paires(cas.paires());
    const int ronde = cas.rondes_jouees + 1;
    const auto fichier = ecrire("controle.trf", avec_ronde(texte, cas.rondes_jouees, attendues));
    const auto run = executer({"-c", "-n", std::to_string(ronde)}, fichier);
    ASSERT_FALSE(run.verificateur->echec()) << run.console;
    const auto& element = run.verificateur->chessfile->result["roundpairing"][0];
    EXPECT_EQ(element["round"], ronde);
    EXPECT_EQ(ensemble(paires_de(element["current"])), ensemble(attendues));
    EXPECT_TRUE(element["conforme"].get<bool>()) << run.verificateur->resultjson.dump();
    EXPECT_EQ(ensemble(paires_de(element["pairs"])), ensemble(attendues));

    auto changees = attendues;
    std::swap(changees.front().first, changees.front().second);
    const auto autre = ecrire("controle.trf", avec_ronde(texte, cas.rondes_jouees, changees));
    const auto controle = executer({"-c", "-n", std::to_string(ronde)}, autre);
    ASSERT_FALSE(controle.verificateur->echec()) << controle.console;
    const auto& ecart = controle.verificateur->chessfile->result["roundpairing"][0];
    EXPECT_FALSE(ecart["conforme"].get<bool>());
    EXPECT_EQ(ensemble(paires_de(ecart["current"])), ensemble(changees));
    const auto& info = controle.verificateur->resultjson["status"]["info"];
    EXPECT_EQ(info[0], fmt::format("Ronde {} : appariement différent (dutch)", ronde));
    EXPECT_EQ(info.size(), 3u);
  }
}

INSTANTIATE_TEST_SUITE_P(Tranches, PairingCheckerCorpus, ::testing::Range(0, test::nombre_tranches));

std::string donnee(const std::string& nom) { return std::string(REPO_ROOT) + "/tolvane/testdata/" + nom; }

// The system comes from -m, else from the file, else it is the Dutch system.
TEST_F(PairingChecker, SystemChoice) {
  const auto suisse = donnee("quatre.trf");
  const auto toutes_rondes = donnee("berger.trf");
  const auto dutch = executer({"-p"}, suisse);
  const auto berger = executer({"-p"}, suisse, {"-m", "berger"});
  const auto du_fichier = executer({"-p"}, toutes_rondes);
  for (const auto* r : {&dutch, &berger, &du_fichier}) ASSERT_FALSE(r->verificateur->echec()) << r->console;
  EXPECT_EQ(dutch.verificateur->resultjson["status"]["info"][0], "Ronde 1 appariée (dutch) : 2 paires");
  EXPECT_EQ(berger.verificateur->resultjson["status"]["info"][0], "Ronde 1 appariée (roundrobin) : 2 paires");
  EXPECT_EQ(du_fichier.verificateur->resultjson["status"]["info"][0],
            "Ronde 1 appariée (roundrobin) : 2 paires");
  EXPECT_EQ(paires_de(berger.verificateur->chessfile->result["pairs"]),
            paires_de(du_fichier.verificateur->chessfile->result["pairs"]));
}

struct CasEchec {
  std::vector<std::string> mode;
  std::vector<std::string> options;
  int code;
  std::string erreur;
};

TEST_F(PairingChecker, FailuresEndTheRunWithTheStepCode) {
  const auto f = donnee("quatre.trf");
  const std::vector<CasEchec> table = {
      {{"-p"},
       {"-m", "suisse"},
       500,
       "Ligne de commande invalide : système d'appariement inconnu : « suisse »"},
      {{"-p", "-c"},
       {},
       500,
       "Ligne de commande invalide : une et une seule des options -p et -c est attendue"},
      {{"-c"}, {}, 500, "Ligne de commande invalide : le contrôle demande une ronde (option -n)"},
      {{"-p"}, {"-F", "XML"}, 500, "Ligne de commande invalide : format non pris en charge : « XML »"},
      {{"-c", "-n", "1"}, {}, 501, "Paramètre invalide : le fichier ne contient pas la ronde 1"},
      {{"-c", "-n", "0"}, {}, 501, "Paramètre invalide : la ronde à contrôler commence à 1"},
  };
  for (const auto& cas : table) {
    const auto run = executer(cas.mode, f, cas.options);
    EXPECT_TRUE(run.verificateur->exit) << cas.erreur;
    EXPECT_EQ(run.verificateur->code_statut(), cas.code) << cas.erreur;
    EXPECT_EQ(run.verificateur->erreurs(), std::vector<std::string>{cas.erreur});
    EXPECT_EQ(run.console, "tolvane : " + cas.erreur + "\n");
  }
}

TEST_F(PairingChecker, AnImpossiblePairingFailsInTheEngineStep) {
  // Four players who all met in three rounds: the Dutch system finds nobody left to pair.
  const auto run = executer({"-p"}, donnee("fini.trf"), {"-m", "dutch"});
  EXPECT_TRUE(run.verificateur->exit);
  EXPECT_EQ(run.verificateur->code_statut(), 481);
  EXPECT_EQ(run.console.rfind("tolvane : Erreur du moteur INTERNE pendant l'appariement", 0), 0u)
      << run.console;
}

Paires paires_proposees(const Execution& run) {
  EXPECT_FALSE(run.verificateur->echec()) << run.console;
  return run.verificateur->echec() ? Paires{} : paires_de(run.verificateur->chessfile->result["pairs"]);
}

// Eight players, five rounds: Baku puts 1 to 4 in group A, one virtual point in round 1.
TEST_F(PairingChecker, Records250AreAppliedAsBakuVirtualPointsWouldBe) {
  const auto huit = lire(donnee("huit.trf"));
  const std::string baku = "XXS baku\n", groupe_a = "250  1.0  1.0   1   3    1    4\n",
                    autres = "250  1.0  1.0   1   1    1    2\n";
  for (const std::string systeme : {"dutch", "burstein"}) {
    SCOPED_TRACE(systeme);
    const auto paires = [&](const std::string& lignes) {
      return ensemble(paires_proposees(executer({"-p"}, ecrire("r1.trf", huit + lignes), {"-m", systeme})));
    };
    const auto selon_baku = paires(baku);
    EXPECT_NE(selon_baku, paires(""));
    EXPECT_EQ(paires(groupe_a), selon_baku);
    // An individual tournament's records leave the match points blank: the game points are the points.
    EXPECT_EQ(paires("250       1.0   1   3    1    4\n"), selon_baku);
    // Records present, Baku gives way: a point to 1 and 2 only pairs them together.
    EXPECT_EQ(paires(baku + autres), paires(autres));
    EXPECT_TRUE(paires(autres).contains({1, 2}));
  }
}

TEST_F(PairingChecker, Records250GivingPointsInTheRoundNeedASystemThatTakesThem) {
  const auto huit = lire(donnee("huit.trf"));
  const auto plus_tard =
      executer({"-p"}, ecrire("r1.trf", huit + "250  1.0  1.0   2   3    1    4\n"), {"-m", "dubov"});
  EXPECT_FALSE(plus_tard.verificateur->echec()) << plus_tard.console;
  const auto run =
      executer({"-p"}, ecrire("r1.trf", huit + "250  1.0  1.0   1   3    1    4\n"), {"-m", "dubov"});
  EXPECT_EQ(run.verificateur->code_statut(), 481);
  EXPECT_EQ(run.verificateur->erreurs(),
            std::vector<std::string>{"Erreur du moteur INTERNE pendant l'appariement : le système dubov ne "
                                     "prend pas les points fictifs (enregistrements 250)"});
  const auto points_de_partie =
      executer({"-p"}, ecrire("r1.trf", huit + "250       1.0   1   3    1    4\n"), {"-m", "dubov"});
  EXPECT_EQ(points_de_partie.verificateur->code_statut(), 481);
}

// quatre.trf with round blocks added to the player lines, in start-number order.
std::string quatre_avec(const std::vector<std::string>& blocs) {
  std::istringstream in(lire(donnee("quatre.trf")));
  std::string texte, ligne;
  for (std::size_t i = 0; std::getline(in, ligne);) {
    texte += ligne.starts_with("001") ? ligne.substr(0, 89) + blocs.at(i++) : ligne;
    texte += "\n";
  }
  return texte;
}

// A round paired but not yet played ("?") can be controlled; results still missing elsewhere cannot.
TEST_F(PairingChecker, PendingResultsAreReadInTheRoundUnderControlOnly) {
  const auto premiere =
      executer({"-c", "-n", "1"},
               ecrire("c.trf", quatre_avec({"  0003 w ?", "  0004 b ?", "  0001 b ?", "  0002 w ?"})));
  ASSERT_FALSE(premiere.verificateur->echec()) << premiere.console;
  const auto& r1 = premiere.verificateur->chessfile->result["roundpairing"][0];
  EXPECT_EQ(ensemble(paires_de(r1["current"])), ensemble({{1, 3}, {4, 2}}));
  EXPECT_TRUE(r1["conforme"].get<bool>());
  // An accented name takes one column of a UTF-8 file: the pending results are where the reader looks.
  auto accentue = quatre_avec({"  0003 w ?", "  0004 b ?", "  0001 b ?", "  0002 w ?"});
  accentue.replace(accentue.find("Deux, Joueur"), 12, "Deüx, Joueur");
  const auto accent = executer({"-c", "-n", "1"}, ecrire("c.trf", accentue));
  ASSERT_FALSE(accent.verificateur->echec()) << accent.console;
  EXPECT_TRUE(accent.verificateur->chessfile->result["roundpairing"][0]["conforme"].get<bool>());

  const auto seconde = executer(
      {"-c", "-n", "2"}, ecrire("c.trf", quatre_avec({"  0003 w 1  0002 b ?", "  0004 b 0  0001 w ?",
                                                      "  0001 b 0  0004 w ?", "  0002 w 1  0003 b ?"})));
  ASSERT_FALSE(seconde.verificateur->echec()) << seconde.console;
  EXPECT_EQ(ensemble(paires_de(seconde.verificateur->chessfile->result["roundpairing"][0]["current"])),
            ensemble({{2, 1}, {3, 4}}));

  const std::vector<std::string> avant = {"  0003 w ?  0002 b 1", "  0004 b ?  0001 w 0",
                                          "  0001 b ?  0004 w 0", "  0002 w ?  0003 b 1"};
  for (const std::string mode : {"-c", "-p"}) {
    const auto refus =
        executer(mode == "-c" ? std::vector<std::string>{"-c", "-n", "2"} : std::vector<std::string>{"-p"},
                 ecrire("c.trf", quatre_avec(avant)));
    EXPECT_EQ(refus.verificateur->code_statut(), 502) << mode;
    EXPECT_NE(refus.console.find("invalid result: '?'"), std::string::npos) << refus.console;
  }
}

}  // namespace
}  // namespace tolvane
