// Real children (sh and coreutils), never a stand-in: the runner's whole job is what the kernel does.
#include "processus.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

namespace common3 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

Commande sh(const std::string& script, std::vector<std::string> args = {}) {
  Commande c;
  c.argv = {"sh", "-c", script, "sh"};
  c.argv.insert(c.argv.end(), args.begin(), args.end());
  c.delai = 20s;
  return c;
}

class DossierTemporaire {
 public:
  DossierTemporaire() {
    chemin_ = fs::temp_directory_path() / ("processus_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(chemin_);
    fs::create_directories(chemin_);
  }
  ~DossierTemporaire() {
    std::error_code ec;
    fs::remove_all(chemin_, ec);
  }
  const fs::path& chemin() const { return chemin_; }

 private:
  fs::path chemin_;
};

// A process that is gone, or a zombie about to be reaped by init.
bool disparu(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pid_lu, nom, etat;
    if (stat >> pid_lu >> nom >> etat && etat == "Z") return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST(Processus, FluxSeparesEtFin) {
  struct Cas {
    const char* script;
    const char* sortie;
    const char* erreurs;
    std::optional<int> code;
    std::optional<int> signal;
  };
  const Cas cas[] = {
      {"echo dehors; echo dedans >&2", "dehors\n", "dedans\n", 0, {}},
      {"printf 'é'; exit 3", "é", "", 3, {}},
      {"echo avant >&2; kill -SEGV $$", "", "avant\n", {}, SIGSEGV},
      {"kill -TERM $$", "", "", {}, SIGTERM},
      {"cat", "", "", 0, {}},  // standard input is empty, never the caller's
  };
  for (const auto& k : cas) {
    auto r = lancer(sh(k.script));
    EXPECT_EQ(r.sortie, k.sortie) << k.script;
    EXPECT_EQ(r.erreurs, k.erreurs) << k.script;
    EXPECT_EQ(r.code, k.code) << k.script;
    EXPECT_EQ(r.signal, k.signal) << k.script;
    EXPECT_FALSE(r.delai_depasse);
  }
}

TEST(Processus, ArgumentsSansShellEtEnvironnement) {
  const std::string piege = "$(touch /tmp/non) ; * `id` \"'";
  auto c = sh("printf '%s|%s|%s' \"$1\" \"$QOVI_ESSAI\" \"$HOME\"", {piege});
  c.environnement = {{"QOVI_ESSAI", "valeur ajoutée"}, {"HOME", "/ailleurs"}};
  auto r = lancer(c);
  EXPECT_EQ(r.sortie, piege + "|valeur ajoutée|/ailleurs");
}

TEST(Processus, DossierDeTravail) {
  DossierTemporaire d;
  auto c = sh("pwd");
  c.dossier = d.chemin();
  EXPECT_EQ(lancer(c).sortie, fs::canonical(d.chemin()).string() + "\n");
  c.dossier = d.chemin() / "absent";
  EXPECT_THROW(lancer(c), ErreurProcessus);
}

TEST(Processus, IntrouvableOuNonExecutable) {
  DossierTemporaire d;
  fs::path script = d.chemin() / "script.sh";
  std::ofstream(script) << "#!/bin/sh\necho ok\n";
  fs::permissions(script, fs::perms::owner_read | fs::perms::owner_write);

  Commande c;
  c.argv = {script.string()};
  EXPECT_THROW(lancer(c), ProgrammeNonExecutable);
  c.argv = {(d.chemin() / "absent").string()};
  EXPECT_THROW(lancer(c), ProgrammeIntrouvable);
  c.argv = {"qovi-programme-qui-n-existe-pas"};
  try {
    lancer(c);
    FAIL();
  } catch (const ProgrammeIntrouvable& e) {
    EXPECT_STREQ(e.what(), "programme introuvable : qovi-programme-qui-n-existe-pas");
  }

  fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
  c.argv = {script.string()};
  EXPECT_EQ(lancer(c).sortie, "ok\n");
}

TEST(Processus, SortiesPlusGrandesQueLeTube) {
  // Both streams at once, each far past a pipe's 64 KB: only a reader of both keeps the child going.
  auto c = sh(
      "i=0; while [ $i -lt 4000 ]; do echo ligne-de-sortie-$i; echo ligne-d-erreur-$i >&2; i=$((i+1)); done");
  auto r = lancer(c);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(std::count(r.sortie.begin(), r.sortie.end(), '\n'), 4000);
  EXPECT_EQ(std::count(r.erreurs.begin(), r.erreurs.end(), '\n'), 4000);
  EXPECT_TRUE(r.sortie.ends_with("ligne-de-sortie-3999\n"));

  c = sh("head -c 3000000 /dev/zero; head -c 10 /dev/zero >&2");
  c.plafond = 1000;
  r = lancer(c);
  EXPECT_EQ(r.code, 0);  // the child was never blocked by the cap
  EXPECT_EQ(r.sortie.size(), 1000u);
  EXPECT_TRUE(r.sortie_coupee);
  EXPECT_EQ(r.erreurs.size(), 10u);
  EXPECT_FALSE(r.erreurs_coupee);
}

TEST(Processus, DelaiTueToutLeGroupe) {
  DossierTemporaire d;
  fs::path fichier_pid = d.chemin() / "petit-enfant";
  auto c = sh("sleep 60 & echo $! > \"$1\"; echo commencé; sleep 60", {fichier_pid.string()});
  c.delai = 300ms;
  auto debut = std::chrono::steady_clock::now();
  auto r = lancer(c);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 5s);
  EXPECT_TRUE(r.delai_depasse);
  EXPECT_EQ(r.signal, SIGKILL);
  EXPECT_FALSE(r.code);
  EXPECT_EQ(r.sortie, "commencé\n");
  EXPECT_EQ(description_fin(r), "délai dépassé");
  pid_t petit_enfant = 0;
  std::ifstream(fichier_pid) >> petit_enfant;
  ASSERT_GT(petit_enfant, 0);
  EXPECT_TRUE(disparu(petit_enfant));
}

TEST(Processus, RienNeSurvitALaFinDeLEnfant) {
  // The grandchild keeps the pipes open: the call must not wait for it, nor leave it running.
  auto c = sh("sleep 60 & echo $!");
  auto debut = std::chrono::steady_clock::now();
  auto r = lancer(c);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 5s);
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.delai_depasse);
  EXPECT_TRUE(disparu(std::stoi(r.sortie)));
}

TEST(Processus, LimitesDeRessources) {
  auto c = sh("ulimit -v; ulimit -t");
  c.memoire_max = 256ull * 1024 * 1024;
  c.cpu_max = 7;
  EXPECT_EQ(lancer(c).sortie, "262144\n7\n");

  c = sh("while :; do :; done");
  c.cpu_max = 1;
  auto r = lancer(c);
  EXPECT_FALSE(r.delai_depasse);
  EXPECT_EQ(r.signal, SIGXCPU);
}

TEST(Processus, ExecutableCourant) { EXPECT_EQ(executable_courant().filename(), "common3_processus_test"); }

}  // namespace
}  // namespace common3
