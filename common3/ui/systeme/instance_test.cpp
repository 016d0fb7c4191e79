// One instance per program and user: the lock, the hand-over files between launches, their delivery.
#include "systeme/instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>

#include "essai/essai_ui.h"
#include "possession.h"
#include "processus.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

namespace fs = std::filesystem;
using namespace essai;

std::string lire_fichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream tout;
  tout << f.rdbuf();
  return tout.str();
}

void ecrire_fichier(const fs::path& chemin, const std::string& texte) {
  std::ofstream(chemin, std::ios::binary) << texte;
}

std::vector<std::string> noms(const fs::path& dossier) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(dossier)) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

// The id of a process that has ended.
long pid_termine() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(FormatInstance, DepotSurUneLigneEnAsciiPur) {
  EXPECT_EQ(texte_depot({}), "[]");
  EXPECT_EQ(texte_depot({"/a/b c.dade", "/tmp/Élodie \"x\".dade"}),
            "[\"/a/b c.dade\", \"/tmp/\\u00c9lodie \\\"x\\\".dade\"]");
  const Depot relu = lire_depot(texte_depot({"/tmp/Élodie.dade", "/tmp/🐱.dade"}));
  ASSERT_EQ(relu.etat, Depot::Etat::valide);
  EXPECT_EQ(relu.fichiers, (std::vector<fs::path>{"/tmp/Élodie.dade", "/tmp/🐱.dade"}));
}

TEST(FormatInstance, LectureDesDepots) {
  const struct {
    const char* texte;
    Depot::Etat etat;
  } cas[] = {
      {"[]", Depot::Etat::valide},
      {"[\"/a\", \"/b\"]", Depot::Etat::valide},
      {"[\"/a\"", Depot::Etat::illisible},
      {"", Depot::Etat::illisible},
      {"{\"fichiers\": [\"/a\"]}", Depot::Etat::invalide},
      {"[\"/a\", 3]", Depot::Etat::invalide},
      {"\"/a\"", Depot::Etat::invalide},
      {"null", Depot::Etat::invalide},
  };
  for (const auto& c : cas) EXPECT_EQ(lire_depot(c.texte).etat, c.etat) << c.texte;
}

TEST(FormatInstance, LectureDuPid) {
  const struct {
    const char* texte;
    std::optional<long> pid;
  } cas[] = {
      {"{\"pid\": 1234}", 1234},
      {"{\"pid\": \"1234\"}", 1234},
      {"{\"pid\": \"12a\"}", std::nullopt},
      {"{\"pid\": 12.5}", std::nullopt},
      {"{\"pid\": null}", std::nullopt},
      {"{\"autre\": 1}", std::nullopt},
      {"[1234]", std::nullopt},
      {"{\"pid\": 12", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(lire_pid(c.texte), c.pid) << c.texte;
}

TEST(ProcessusActif, CeProcessusOuiUnProcessusTermineEtLesGroupesNon) {
  EXPECT_TRUE(processus_actif(::getpid()));
  EXPECT_FALSE(processus_actif(pid_termine()));
  // kill(0) and kill(-1) would address whole process groups.
  EXPECT_FALSE(processus_actif(0));
  EXPECT_FALSE(processus_actif(-1));
}

struct Instance : ::testing::Test {
  DossierTemporaire temp;
  fs::path dossier = temp / "brisquel" / "qovi";
  fs::path verrou() const { return dossier / ("qovi-" + utf8(wxGetUserId())); }
  void SetUp() override { demarrer(); }
};

TEST_F(Instance, LaPremiereTientLeVerrouLaSuivanteLeTrouvePrisJusquALiberation) {
  InstanceUnique premiere("qovi", dossier);
  EXPECT_FALSE(premiere.deja_lancee());
  EXPECT_EQ(fs::status(dossier).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(lire_fichier(verrou()), std::to_string(::getpid()) + "\n");
  EXPECT_TRUE(InstanceUnique("qovi", dossier).deja_lancee());
  EXPECT_FALSE(InstanceUnique("qoviweb", dossier).deja_lancee());  // per program
  premiere.liberer();
  EXPECT_FALSE(fs::exists(verrou()));
  EXPECT_FALSE(InstanceUnique("qovi", dossier).deja_lancee());
}

TEST_F(Instance, UnVerrouLaisseParUnProcessusTermineEstRepris) {
  fs::create_directories(dossier);
  ecrire_fichier(verrou(), std::to_string(pid_termine()) + "\n");
  InstanceUnique instance("qovi", dossier);
  EXPECT_FALSE(instance.deja_lancee());
  EXPECT_EQ(lire_fichier(verrou()), std::to_string(::getpid()) + "\n");
  EXPECT_EQ(noms(dossier), std::vector<std::string>{verrou().filename().string()});
}

TEST_F(Instance, TransmettreSansInstanceJoignableRepondFaux) {
  InstanceUnique premiere("qovi", dossier);
  InstanceUnique seconde("qovi", dossier);
  EXPECT_FALSE(seconde.transmettre({"/a.dade"}));  // no pid file yet: the first is still starting
  ecrire_fichier(premiere.fichier_pid(), "{\"pid\": " + std::to_string(pid_termine()) + "}");
  EXPECT_FALSE(seconde.transmettre({"/a.dade"}));
  ecrire_fichier(premiere.fichier_pid(), "pas du json");
  EXPECT_FALSE(seconde.transmettre({"/a.dade"}));
  EXPECT_FALSE(fs::exists(seconde.dossier_fichiers()));
}

TEST_F(Instance, LeDepotPorteLesCheminsAbsolusSousSonNomDeProcessus) {
  InstanceUnique premiere("qovi", dossier);
  wxFrame cadre(nullptr, wxID_ANY, wx("Brisquel QOVI"));
  premiere.ecouter(&cadre, [](const auto&) {});
  premiere.fermer();  // closed, so that the deposit stays to be looked at; the pid file is gone
  ecrire_fichier(premiere.fichier_pid(), "{\"pid\": \"" + std::to_string(::getpid()) + "\"}");
  const fs::path ancien = fs::current_path();
  fs::current_path(temp.chemin());
  InstanceUnique seconde("qovi", dossier);
  const bool transmis = seconde.transmettre({"tournoi 1.dade", "/x/y.dade"});
  fs::current_path(ancien);
  ASSERT_TRUE(transmis);
  const auto deposes = noms(seconde.dossier_fichiers());
  ASSERT_EQ(deposes.size(), 1u);
  EXPECT_TRUE(deposes[0].starts_with(std::to_string(::getpid()) + "-")) << deposes[0];
  EXPECT_TRUE(deposes[0].ends_with(".json")) << deposes[0];
  EXPECT_EQ(lire_fichier(seconde.dossier_fichiers() / deposes[0]),
            "[\"" + (temp / "tournoi 1.dade").string() + "\", \"/x/y.dade\"]");
}

struct Ecoute : Instance {
  InstanceUnique premiere{"qovi", dossier};
  wxFrame* cadre = nullptr;
  std::vector<std::vector<fs::path>> recus;

  void SetUp() override {
    Instance::SetUp();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("Brisquel QOVI - essai"));
    cadre->Show();
  }
  void TearDown() override {
    premiere.fermer();
    cadre->Destroy();
    pomper();
  }
  void ecouter() {
    premiere.ecouter(cadre, [this](const std::vector<fs::path>& f) { recus.push_back(f); });
  }
  void deposer(const std::string& nom, const std::string& texte) {
    fs::create_directories(premiere.dossier_fichiers());
    ecrire_fichier(premiere.dossier_fichiers() / nom, texte);
  }
};

TEST_F(Ecoute, LesFichiersDUnLancementSuivantArriventAuReceveurParLeMinuteur) {
  ecouter();
  EXPECT_EQ(lire_fichier(premiere.fichier_pid()), "{\"pid\": " + std::to_string(::getpid()) + "}");
  InstanceUnique seconde("qovi", dossier);
  ASSERT_TRUE(seconde.deja_lancee());
  ASSERT_TRUE(seconde.transmettre({"/t/a.dade", "/t/b.dade"}));
  ASSERT_TRUE(attendre_que([&] { return !recus.empty(); }, 3s));
  EXPECT_EQ(recus, (std::vector<std::vector<fs::path>>{{"/t/a.dade", "/t/b.dade"}}));
  EXPECT_TRUE(noms(premiere.dossier_fichiers()).empty());
}

TEST_F(Ecoute, UnLancementSansFichierNAppellePasLeReceveur) {
  ecouter();
  ASSERT_TRUE(InstanceUnique("qovi", dossier).transmettre({}));
  ASSERT_TRUE(attendre_que([&] { return noms(premiere.dossier_fichiers()).empty(); }, 3s));
  pomper(50ms);
  EXPECT_TRUE(recus.empty());
}

TEST_F(Ecoute, LesDepotsPresentsAvantLEcouteSontLivresEnUnePasseDansLOrdreDesNoms) {
  deposer("200-5.json", "[\"/b\"]");
  deposer("1000-9.json", "[\"/a1\", \"/a2\"]");
  ecouter();  // delivers at once
  EXPECT_EQ(recus, (std::vector<std::vector<fs::path>>{{"/a1", "/a2", "/b"}}));
}

TEST_F(Ecoute, DepotsMalFormes) {
  deposer("1-1.json", "[\"/a\"");                   // not JSON (yet): stays, tried again at every pass
  deposer("1-2.json", "{\"fichiers\": [\"/b\"]}");  // never deliverable: removed
  deposer("1-3.json", "[\"/c\", 4]");
  deposer("1-4.json.tmp", "[\"/d\"]");  // an interrupted deposit: ignored
  deposer("1-5.json", "[\"/e\"]");
  ecouter();
  EXPECT_EQ(recus, (std::vector<std::vector<fs::path>>{{"/e"}}));
  EXPECT_EQ(noms(premiere.dossier_fichiers()), (std::vector<std::string>{"1-1.json", "1-4.json.tmp"}));
  premiere.relever();
  EXPECT_EQ(recus.size(), 1u);
  EXPECT_EQ(noms(premiere.dossier_fichiers()), (std::vector<std::string>{"1-1.json", "1-4.json.tmp"}));
}

TEST_F(Ecoute, LActivationDeLaFenetreReleveSansAttendreLeMinuteur) {
  ecouter();
  deposer("7-1.json", "[\"/f\"]");
  wxActivateEvent activation(wxEVT_ACTIVATE, true, cadre->GetId());
  activation.SetEventObject(cadre);
  cadre->GetEventHandler()->ProcessEvent(activation);
  pomper();
  EXPECT_EQ(recus, (std::vector<std::vector<fs::path>>{{"/f"}}));
}

TEST_F(Ecoute, FermerArreteLEcouteEtNeRetireQueSonPropreFichierPid) {
  ecouter();
  premiere.fermer();
  EXPECT_FALSE(fs::exists(premiere.fichier_pid()));
  deposer("8-1.json", "[\"/g\"]");
  premiere.relever();
  pomper(1200ms);
  EXPECT_TRUE(recus.empty());

  ecouter();
  ecrire_fichier(premiere.fichier_pid(), "{\"pid\": 1}");  // an instance started later
  premiere.fermer();
  EXPECT_TRUE(fs::exists(premiere.fichier_pid()));
}

TEST_F(Ecoute, UneInstanceDemarreeApresLaFinDuPremierDetenteurPrendLeVerrouEnEcoutant) {
  auto autre = std::make_unique<InstanceUnique>("qovi", dossier / "autre");
  InstanceUnique tardive("qovi", dossier / "autre");
  ASSERT_TRUE(tardive.deja_lancee());
  autre.reset();
  wxFrame cadre2(nullptr, wxID_ANY, wx("Brisquel QOVI"));
  tardive.ecouter(&cadre2, [](const auto&) {});
  EXPECT_TRUE(InstanceUnique("qovi", dossier / "autre").deja_lancee());
  tardive.fermer();
}

// A later launch never runs beside a live holder: it hands over, says the holder does not answer, or takes
// the lock the holder left.
TEST_F(Ecoute, RejoindreAttendQueLeDetenteurPrenneLeDepot) {
  ecouter();
  InstanceUnique seconde("qovi", dossier);
  auto reponse =
      std::async(std::launch::async, [&seconde] { return seconde.rejoindre({"/t/a.dade"}, 10s, 10s); });
  ASSERT_TRUE(attendre_que([&] { return reponse.wait_for(0s) == std::future_status::ready; }, 15s));
  EXPECT_EQ(reponse.get(), InstanceUnique::Reponse::prise);
  EXPECT_EQ(recus, (std::vector<std::vector<fs::path>>{{"/t/a.dade"}}));
}

TEST_F(Ecoute, RejoindreUnDetenteurQuiNeReleveRienRetireSonDepot) {
  ecouter();  // listening, but no event is handled while the later launch waits
  InstanceUnique seconde("qovi", dossier);
  EXPECT_EQ(seconde.rejoindre({"/t/a.dade"}, 5s, 300ms), InstanceUnique::Reponse::sans_reponse);
  EXPECT_TRUE(noms(premiere.dossier_fichiers()).empty());
  pomper(1200ms);
  EXPECT_TRUE(recus.empty());
}

TEST_F(Instance, RejoindreUnDetenteurQuiDemarreEncoreNeLanceJamaisUneSecondeInstance) {
  InstanceUnique premiere("qovi", dossier);  // holds the lock, never listens
  InstanceUnique seconde("qovi", dossier);
  EXPECT_EQ(seconde.rejoindre({"/t/a.dade"}, 300ms, 300ms), InstanceUnique::Reponse::sans_reponse);
  EXPECT_TRUE(seconde.deja_lancee());
  EXPECT_FALSE(fs::exists(seconde.dossier_fichiers()));
  // A pid file left by an earlier run whose process has ended is no answer either.
  ecrire_fichier(premiere.fichier_pid(), "{\"pid\": " + std::to_string(pid_termine()) + "}");
  EXPECT_EQ(seconde.rejoindre({}, 300ms, 300ms), InstanceUnique::Reponse::sans_reponse);
}

TEST_F(Instance, RejoindreQuandLeDetenteurFinitPrendLeVerrou) {
  auto premiere = std::make_unique<InstanceUnique>("qovi", dossier);
  InstanceUnique seconde("qovi", dossier);
  ASSERT_TRUE(seconde.deja_lancee());
  premiere.reset();
  EXPECT_EQ(seconde.rejoindre({"/t/a.dade"}, 5s, 5s), InstanceUnique::Reponse::libre);
  EXPECT_FALSE(seconde.deja_lancee());
  EXPECT_TRUE(InstanceUnique("qovi", dossier).deja_lancee());
}

// The real program, as the desktop starts it for a file while the first instance runs.
TEST(InstanceQovi, UnSecondQoviRemetSonFichierALInstanceQuiTourneEtSeTermine) {
#ifdef QOVI_PROGRAMME
  const std::string programme = QOVI_PROGRAMME;
#else
  const char* v = std::getenv("QOVI_PROGRAMME");
  if (!v) GTEST_SKIP() << "QOVI_PROGRAMME n'est pas donné à cet essai";
  const std::string programme = v;
#endif
  demarrer();
  AppData appdata;
  InstanceUnique premiere("qovi", appdata / "brisquel" / "qovi");
  ASSERT_FALSE(premiere.deja_lancee());
  wxFrame cadre(nullptr, wxID_ANY, wx("Brisquel QOVI"));
  cadre.Show();
  std::vector<fs::path> recus;
  premiere.ecouter(&cadre, [&](const std::vector<fs::path>& f) { recus = f; });

  DossierTemporaire travail;
  common3::Commande commande;
  commande.argv = {programme, "Open de printemps.dade"};
  commande.dossier = travail.chemin();
  commande.delai = 30s;
  // The launch waits for the deposit to be taken: the events of this instance keep running meanwhile.
  auto lancement = std::async(std::launch::async, [&commande] { return common3::lancer(commande); });
  ASSERT_TRUE(attendre_que([&] { return lancement.wait_for(0s) == std::future_status::ready; }, 40s));
  const auto r = lancement.get();
  EXPECT_FALSE(r.delai_depasse);
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(recus, std::vector<fs::path>{travail / "Open de printemps.dade"});
  premiere.fermer();
}

}  // namespace
}  // namespace common3::ui
