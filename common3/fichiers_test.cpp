/*
 * Checks the file helpers against a real folder and real locks. The fixture gives each test an
 * empty folder under the system's temporary directory and removes it afterwards. Exclusion is
 * tested twice, between processes with fork and between threads, since flock ties a lock to each
 * separate opening of the file. The error wording is tested outside the fixture, as it needs no
 * folder.
 */
#include "fichiers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace common3 {
namespace {

namespace fs = std::filesystem;

class Fichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps simultaneous runs apart; the removal that follows clears what an
    // earlier run with the same id may have left.
    dossier = fs::temp_directory_path() / ("common3-fichiers-" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
  }
  void TearDown() override { fs::remove_all(dossier); }
  // The temporary stream is flushed and closed when the statement ends, so a signature taken right
  // after sees the full size.
  void ecrire(const fs::path& p, const std::string& texte) { std::ofstream(p, std::ios::binary) << texte; }
  fs::path dossier;
};

TEST_F(Fichiers, SignatureAbsenteSansFichier) {
  EXPECT_EQ(signature(dossier / "absent"), std::nullopt);
  EXPECT_EQ(signature(""), std::nullopt);
}

TEST_F(Fichiers, SignatureSuitTailleEtDateEnNanosecondes) {
  const fs::path p = dossier / "a.xni";
  ecrire(p, "abc");
  const auto avant = signature(p);
  ASSERT_TRUE(avant);
  EXPECT_EQ(avant->taille, 3);
  EXPECT_EQ(signature(p), avant);

  // Same size, another time: only the nanoseconds tell the change.
  fs::last_write_time(p, fs::last_write_time(p) + std::chrono::nanoseconds(1));
  const auto touche = signature(p);
  ASSERT_TRUE(touche);
  EXPECT_EQ(touche->mtime_ns, avant->mtime_ns + 1);
  EXPECT_NE(touche, avant);

  ecrire(p, "abcd");
  EXPECT_EQ(signature(p)->taille, 4);
}

TEST_F(Fichiers, DossierDonneesSelonLEnvironnement) {
  struct Cas {
    const char* appdata;
    const char* xdg;
    const char* attendu;
  };
  const char* home = std::getenv("HOME");
  const std::string maison = home ? home : "";
  // In the last case both variables are unset, and a null expected value stands for the folder
  // under HOME.
  for (const auto& c : {Cas{"/a", "/x", "/a"}, Cas{"", "/x", "/x"}, Cas{nullptr, nullptr, nullptr}}) {
    c.appdata ? ::setenv("APPDATA", c.appdata, 1) : ::unsetenv("APPDATA");
    c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
    const fs::path attendu = c.attendu ? fs::path(c.attendu) : fs::path(maison) / ".local" / "share";
    EXPECT_EQ(dossier_donnees(), attendu) << (c.appdata ? c.appdata : "(non défini)");
  }
}

TEST_F(Fichiers, VerrouExclutLesAutresProcessusJusquALaLiberation) {
  const fs::path verrou = dossier / ".a.lock";
  const fs::path trace = dossier / "trace";
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    {
      // The inner block matters: _exit runs no destructors, so the lock must be released by
      // leaving the scope before it.
      Verrou v(verrou);
      char c = 'x';
      (void)!::write(tube[1], &c, 1);
      // Gives the parent time to reach its own lock attempt while this one is held. Without
      // exclusion, "parent" would be written first.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      std::ofstream(trace, std::ios::app) << "enfant\n";
    }
    ::_exit(0);
  }
  char c;
  // Blocks until the child's byte arrives, which is sent once the child holds the lock; otherwise
  // the parent could take it first.
  ASSERT_EQ(::read(tube[0], &c, 1), 1);
  {
    Verrou v(verrou);  // waits for the child to let go
    std::ofstream(trace, std::ios::app) << "parent\n";
  }
  int statut = 0;
  ::waitpid(enfant, &statut, 0);
  ::close(tube[0]);
  ::close(tube[1]);
  std::ifstream f(trace);
  std::string texte((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(texte, "enfant\nparent\n");
}

TEST_F(Fichiers, VerrouExclutLesAutresFilsDuProcessus) {
  const fs::path verrou = dossier / ".a.lock";
  std::atomic<int> dedans{0};
  std::atomic<bool> chevauchement{false};
  auto travail = [&] {
    for (int i = 0; i < 200; ++i) {
      Verrou v(verrou);
      // fetch_add returns the count before the addition: 0 when alone, 1 when the other thread is
      // still inside.
      if (dedans.fetch_add(1) != 0) chevauchement = true;
      // Yielding while the lock is held invites the other thread to run, making an overlap more
      // likely to show.
      std::this_thread::yield();
      dedans.fetch_sub(1);
    }
  };
  std::thread a(travail), b(travail);
  a.join();
  b.join();
  EXPECT_FALSE(chevauchement);
}

TEST_F(Fichiers, VerrouImpossibleDansUnDossierAbsent) {
  try {
    // O_CREAT creates the file but not its parent folder, so the open fails.
    Verrou v(dossier / "absent" / ".a.lock");
    FAIL() << "pas d'erreur";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("impossible de créer le verrou"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace common3

TEST(CauseEnClair, LesPannesCourantesEnFrancais) {
  // EIO stands for the errors without a wording of their own, which get the general sentence.
  const struct {
    int err;
    std::string quoi;
  } cas[] = {
      {ENOSPC, "disque plein"},
      {EDQUOT, "disque plein"},
      {EROFS, "dossier ou support en lecture seule"},
      {EACCES, "accès refusé (droits du fichier ou du dossier)"},
      {EPERM, "accès refusé (droits du fichier ou du dossier)"},
      {ENOENT, "dossier introuvable"},
      {EIO, "erreur de lecture ou d'écriture sur le disque"},
  };
  for (const auto& c : cas) {
    const std::error_code ec(c.err, std::generic_category());
    EXPECT_EQ(common3::cause_en_clair(ec), c.quoi + " (" + ec.message() + ")") << c.err;
  }
  // The same cause whichever category the error came in.
  EXPECT_EQ(common3::cause_en_clair(std::error_code(EROFS, std::system_category())).substr(0, 35),
            "dossier ou support en lecture seule");
}
