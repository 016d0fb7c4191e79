// The driver test with real children: this test program answers the child option as the programs do, and the
// built desktop manager is run as well.
#include "driver_check.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "options_enfant.h"

namespace qovi::db::driver_check {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Builds by hand what a finished child leaves behind, so the reading of its end is tested without
// starting a process. A child killed by a signal has no exit code, so those rows pass an empty
// `code`.
common3::ResultatProcessus fin(std::optional<int> code, std::optional<int> signal = {},
                               std::string sortie = "", bool delai = false) {
  common3::ResultatProcessus r;
  r.code = code;
  r.signal = signal;
  r.sortie = std::move(sortie);
  r.delai_depasse = delai;
  return r;
}

// Codes 0 and 2 both give ok = true: the driver survived, and with 2 it reported an ordinary
// error, whose trimmed output becomes the detail. Another code, a signal or a timeout gives false.
TEST(DriverCheck, LectureDeLaFinDeLEnfant) {
  struct Cas {
    common3::ResultatProcessus r;
    Resultat attendu;
  };
  const std::string violation = "le pilote Access a planté (violation d'accès)";
  // Each invalid byte of the output turns into one U+FFFD (EF BF BD), so \xFF\xFE gives two. The
  // last row carries SIGKILL as well as the timeout flag and expects the timeout message: the flag
  // must be looked at before the signal.
  const Cas cas[] = {
      {fin(0), {true, "correct"}},
      {fin(0, {}, "bavard\n"), {true, "correct"}},
      {fin(2, {}, "  ErreurOdbc : fichier verrouillé \r\n"), {true, "ErreurOdbc : fichier verrouillé"}},
      {fin(2, {}, ""), {true, "erreur"}},
      {fin(2, {}, " \n"), {true, "erreur"}},
      {fin(2, {}, "a\xFF\xFE b"), {true, "a\xEF\xBF\xBD\xEF\xBF\xBD b"}},
      {fin(1), {false, "le pilote Access s'est arrêté anormalement (code 0x00000001)"}},
      {fin(255), {false, "le pilote Access s'est arrêté anormalement (code 0x000000FF)"}},
      {fin({}, SIGSEGV), {false, violation}},
      {fin({}, SIGBUS), {false, violation}},
      {fin({}, SIGABRT), {false, "le pilote Access s'est arrêté anormalement (signal 6)"}},
      {fin({}, SIGKILL, "", true), {false, "le pilote Access ne répond pas (plus de 40 s)"}},
  };
  // The "plus de 40 s" of the last row comes from DELAI, so changing that constant changes the
  // expected text.
  for (const auto& k : cas) EXPECT_EQ(interpreter(k.r, DELAI), k.attendu) << k.attendu.detail;
}

TEST(DriverCheck, CommandeDeLEnfant) {
  // The path goes through as given, still relative. The command names the running executable,
  // which is why main below has to answer the option.
  EXPECT_EQ(_commande("rel/t.dade"), (std::vector<std::string>{common3::executable_courant().string(),
                                                               "--driver-check", "rel/t.dade"}));
}

TEST(DriverCheck, EnfantsReels) {
  test::DossierTemporaire dossier;
  creer_tournoi(dossier / "bon.dade", {{"Nom", "Open"}});
  std::ofstream(dossier / "texte.dade") << "pas un tournoi\n";
  EXPECT_EQ(tester(dossier / "bon.dade"), (Resultat{true, "correct"}));
  // A refused file is a good result for the driver: the child ended normally and its error came
  // back as text.
  EXPECT_EQ(tester(dossier / "texte.dade"),
            (Resultat{true, "FichierRefuse : Ce fichier n'est pas un tournoi : " +
                                (dossier / "texte.dade").string()}));
  // The text after the prefix is left out of the comparison; a failed check prints it.
  auto absent = tester(dossier / "absent.dade");
  EXPECT_TRUE(absent.ok);
  EXPECT_TRUE(absent.detail.starts_with("ErreurOdbc : ")) << absent.detail;
}

// A file nobody writes to: opening it blocks, as a hung driver would.
fs::path fichier_bloquant(const test::DossierTemporaire& dossier) {
  fs::path p = dossier / "bloque.dade";
  // mkfifo refuses a name that exists, so call this at most once per temporary folder.
  EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
  return p;
}

// No process of ours still names the file on its command line.
bool aucun_processus_pour(const fs::path& fichier) {
  for (const auto& e : fs::directory_iterator("/proc")) {
    // Entries of /proc that are no process have no cmdline; the stream then fails to open, reads
    // as empty and matches nothing.
    std::ifstream f(e.path() / "cmdline", std::ios::binary);
    // Arguments in cmdline are separated by NUL bytes, so the whole content is read as binary and
    // searched for the path.
    std::string ligne{std::istreambuf_iterator<char>(f), {}};
    if (ligne.find(fichier.string()) != std::string::npos) return false;
  }
  return true;
}

TEST(DriverCheck, EnfantQuiNeRepondPlus) {
  test::DossierTemporaire dossier;
  fs::path bloque = fichier_bloquant(dossier);
  auto debut = std::chrono::steady_clock::now();
  // The delay given here, 1 s, replaces the default and shows up in the message.
  EXPECT_EQ(tester(bloque, 1), (Resultat{false, "le pilote Access ne répond pas (plus de 1 s)"}));
  // 5 s leaves room for starting and ending the child, yet fails if the call waits on the pipe.
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 5s);
  // Returning in time is not enough: the blocked child must be gone too.
  EXPECT_TRUE(aucun_processus_pour(bloque));
}

#ifdef QOVI_PILOTE_QUI_PLANTE
// A driver that crashes kills the child only; the caller learns it from the child's end.
TEST(DriverCheck, PiloteQuiPlante) {
  test::DossierTemporaire dossier;
  // The file itself is sound, so a failure here comes from the driver.
  creer_tournoi(dossier / "bon.dade", {});
  ::setenv("QOVI_ACCESS_DRIVER", QOVI_PILOTE_QUI_PLANTE, 1);
  auto r = tester(dossier / "bon.dade");
  ::unsetenv("QOVI_ACCESS_DRIVER");
  EXPECT_EQ(r, (Resultat{false, "le pilote Access a planté (violation d'accès)"}));
}
#endif

TEST(DriverCheck, PiloteAccess) {
  test::DossierTemporaire dossier;
  // Read before the variable is set below, so it shows the default driver.
  std::string defaut = pilote_access();
  EXPECT_TRUE(defaut.starts_with(std::string(ACCESS_DRIVER_DEFAUT) + " ")) << defaut;

  ::setenv("QOVI_ACCESS_DRIVER", "Pilote inconnu", 1);
  EXPECT_EQ(pilote_access(), "Pilote inconnu : introuvable (pilote non installé ?)");
  // An existing file whose name holds no version: the driver is found, but its version is unknown.
  fs::path sans_version = dossier / "libpilote.so";
  std::ofstream(sans_version) << "";
  ::setenv("QOVI_ACCESS_DRIVER", sans_version.c_str(), 1);
  // The path appears twice, first as the configured name, then in brackets as the library found.
  EXPECT_EQ(pilote_access(), sans_version.string() + " (version inconnue) (" + sans_version.string() + ")");
  ::unsetenv("QOVI_ACCESS_DRIVER");
}

TEST(DriverCheck, VersionDansLeNomDeLaBibliotheque) {
  test::DossierTemporaire dossier;
  // The files are empty, so a version can come from the name alone.
  for (const char* nom : {"libx-0.9998.so", "liby.so.2.3.1", "libz.so", "libw-dev.so", "libv.so.1.x"})
    std::ofstream(dossier / nom) << "";
  // The link's target is relative to the link's own folder.
  fs::create_symlink("libx-0.9998.so", dossier / "libx.so");
  // libx.so takes its version from the file it points to. "so.1.x" gives no version at all rather
  // than "1", and an absent file gives "" without throwing.
  const std::pair<const char*, const char*> cas[] = {
      {"libx-0.9998.so", "0.9998"}, {"libx.so", "0.9998"}, {"liby.so.2.3.1", "2.3.1"}, {"libz.so", ""},
      {"libw-dev.so", ""},          {"libv.so.1.x", ""},   {"absent.so", ""},
  };
  for (const auto& [nom, version] : cas) EXPECT_EQ(_version(dossier / nom), version) << nom;
}

#ifdef QOVI_PROGRAMME
// The desktop manager itself, as the parent of a real run starts it.
TEST(DriverCheck, ProgrammeQovi) {
  test::DossierTemporaire dossier;
  creer_tournoi(dossier / "bon.dade", {});
  std::ofstream(dossier / "texte.dade") << "pas un tournoi\n";
  auto lancer = [](const fs::path& f) {
    common3::Commande c;
    c.argv = {QOVI_PROGRAMME, "--driver-check", f.string()};
    // Bounds the test if the program hangs.
    c.delai = 20s;
    return common3::lancer(c);
  };
  auto bon = lancer(dossier / "bon.dade");
  // For a sound file the exit code says it all; both streams stay empty.
  EXPECT_EQ(bon.code, 0);
  EXPECT_EQ(bon.sortie, "");
  EXPECT_EQ(bon.erreurs, "");
  auto texte = lancer(dossier / "texte.dade");
  EXPECT_EQ(texte.code, 2);
  // The final line end belongs to the raw output; `interpreter` trims it for the caller.
  EXPECT_EQ(texte.sortie,
            "FichierRefuse : Ce fichier n'est pas un tournoi : " + (dossier / "texte.dade").string() + "\n");

  fs::path bloque = fichier_bloquant(dossier);
  common3::Commande c;
  c.argv = {QOVI_PROGRAMME, "--driver-check", bloque.string()};
  c.delai = 500ms;
  EXPECT_TRUE(common3::lancer(c).delai_depasse);
  EXPECT_TRUE(aucun_processus_pour(bloque));
}
#endif

}  // namespace
}  // namespace qovi::db::driver_check

// This program stands for the desktop manager when the tests start children of it.
int main(int argc, char** argv) {
  // Must run before the test framework starts: a child that missed the option would run the whole
  // suite and start children in its turn.
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
