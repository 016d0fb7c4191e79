// The session marker and the crash trace, with real crashes in child processes.
#include "session_check/session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace qovi::forms::session_check {
namespace {

namespace fs = std::filesystem;

struct SessionEssai : ::testing::Test {
  fs::path dossier = fs::temp_directory_path() / ("qovi-session-" + std::to_string(::getpid())) / "session";
  void TearDown() override { fs::remove_all(dossier.parent_path()); }
  std::string lire_marque() const {
    std::ifstream f(dossier / "session.lock", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // The signal that ended a child running `fin` after opening its session.
  int plantage(const std::function<void()>& fin) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      Session s(dossier);
      fin();
      ::_exit(0);
    }
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    return WIFSIGNALED(statut) ? WTERMSIG(statut) : 0;
  }
};

TEST_F(SessionEssai, FinNormaleOuNon) {
  {
    Session premiere(dossier);
    EXPECT_FALSE(premiere.precedente().anormale);
  }  // left without an orderly end
  {
    Session seconde(dossier);
    EXPECT_TRUE(seconde.precedente().anormale);
    EXPECT_EQ(seconde.precedente().trace, "");
    seconde.terminer();
  }
  Session troisieme(dossier);
  EXPECT_FALSE(troisieme.precedente().anormale);
  EXPECT_EQ(fs::status(dossier).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A restart starts the new run while the old one is still closing: the new run must hold the marker.
TEST_F(SessionEssai, RedemarrageLaNouvelleSessionVeille) {
  {
    Session ancienne(dossier);
    ancienne.ceder();
    Session nouvelle(dossier);
    EXPECT_FALSE(nouvelle.precedente().anormale);
    ancienne.terminer();  // the old run's own end comes later and changes nothing
  }                       // the new run then ends without an orderly exit
  Session suivante(dossier);
  EXPECT_TRUE(suivante.precedente().anormale);
}

// A second instance cannot lock the marker: its orderly exit must not hide the first one's crash.
TEST_F(SessionEssai, DeuxiemeInstanceNEcritRien) {
  {
    Session premiere(dossier);
    const std::string avant = lire_marque();
    {
      Session seconde(dossier);
      EXPECT_FALSE(seconde.precedente().anormale);
      seconde.terminer();
      seconde.ceder();
    }
    EXPECT_EQ(lire_marque(), avant);
  }  // the first one then ends without an orderly exit
  Session suivante(dossier);
  EXPECT_TRUE(suivante.precedente().anormale);
}

TEST_F(SessionEssai, SignalFatalLaisseSaTrace) {
  EXPECT_EQ(plantage([] { std::raise(SIGSEGV); }), SIGSEGV);
  EXPECT_EQ(fs::status(dossier / "plantage.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  Session apres(dossier);
  ASSERT_TRUE(apres.precedente().anormale);
  EXPECT_EQ(resume_trace(apres.precedente().trace), "Plantage : SIGSEGV (violation d'accès)");
  EXPECT_GT(apres.precedente().trace.size(), 60u);  // the call stack follows
  // The new run's trace file starts empty; the crash's stays beside it, as it was, for support.
  std::ifstream gardee(trace_precedente(dossier), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(gardee), {}), apres.precedente().trace);
  EXPECT_EQ(fs::status(trace_precedente(dossier)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SessionEssai, ExceptionNonRattrapeeLaisseSaTrace) {
  EXPECT_EQ(plantage([] {
              try {
                throw std::runtime_error("disque plein");
              } catch (...) {
                std::terminate();
              }
            }),
            SIGABRT);
  Session apres(dossier);
  ASSERT_TRUE(apres.precedente().anormale);
  EXPECT_EQ(resume_trace(apres.precedente().trace), "Arrêt sur exception non rattrapée : disque plein");
  EXPECT_NE(apres.precedente().trace.find("Plantage : SIGABRT"), std::string::npos);
}

}  // namespace
}  // namespace qovi::forms::session_check
