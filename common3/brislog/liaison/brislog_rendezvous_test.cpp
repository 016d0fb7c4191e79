/*
 * Checks how a program and the log viewer find each other: level names, timestamps, the port file,
 * the port variable, and starting and ending a viewer process. The tests use real files,
 * environment variables and child processes inside the private folder of essai_brislog.h, with
 * small shell scripts playing the viewer. The fixture empties the log folder and clears the port
 * variable before each test. Tests that point BRISLOG_VISIONNEUSE elsewhere put the nonexistent
 * path back at the end, since the environment is shared by the whole process.
 */
#include "brislog/essai_brislog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace common3 {
namespace {

namespace fs = std::filesystem;
using essai::lire;

class Rendezvous : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion leaves SetUp here, so the removal below cannot reach a log folder other
    // than the test one.
    ASSERT_EQ(dossier_secours(), essai::DOSSIER_ESSAI / "brisquel" / "logs");
    fs::remove_all(dossier_secours());
    ::unsetenv("BRISLOG_PORT");
  }
  // Takes raw text rather than a port so that tests can also write malformed files.
  static void ecrire_port(const std::string& contenu) {
    creer_dossier_prive(dossier_secours());
    std::ofstream(fichier_port(), std::ios::binary) << contenu;
  }
};

TEST_F(Rendezvous, NiveauValide) {
  struct Cas {
    std::string_view niveau, defaut, attendu;
  };
  // Blanks and case are ignored for a known name. An unknown or empty one gives the default
  // exactly as passed, which is why "avertissement" stays in lower case.
  for (const Cas& c :
       {Cas{"  info \t", NIVEAU_VISIONNEUSE, "INFO"}, Cas{"Erreur", NIVEAU_VISIONNEUSE, "ERREUR"},
        Cas{"warning", NIVEAU_VISIONNEUSE, "AVERTISSEMENT"}, Cas{"", "INFO", "INFO"},
        Cas{"debug", "x", "DEBUG"}, Cas{"nimporte", "avertissement", "avertissement"}}) {
    EXPECT_EQ(niveau_valide(c.niveau, c.defaut), c.attendu) << c.niveau;
  }
}

TEST_F(Rendezvous, MaintenantAuFormatDesJournaux) {
  const std::string t = maintenant();
  // Ten characters of date, a space, eight of time, a dot and three digits of milliseconds: 10 + 1
  // + 8 + 1 + 3 = 23.
  ASSERT_EQ(t.size(), 23u) << t;
  for (std::size_t i : {4u, 7u}) EXPECT_EQ(t[i], '-');
  EXPECT_EQ(t[10], ' ');
  for (std::size_t i : {13u, 16u}) EXPECT_EQ(t[i], ':');
  EXPECT_EQ(t[19], '.');
}

TEST_F(Rendezvous, PortImpose) {
  struct Cas {
    const char* valeur;
    std::optional<int> attendu;
  };
  // Surrounding blanks and a plus sign are accepted; zero, an empty text and trailing letters all
  // count as no port.
  for (const Cas& c : {Cas{" 900 ", 900}, Cas{"+47810", 47810}, Cas{"abc", std::nullopt},
                       Cas{"0", std::nullopt}, Cas{"", std::nullopt}, Cas{"12x", std::nullopt}}) {
    ::setenv("BRISLOG_PORT", c.valeur, 1);
    EXPECT_EQ(port_impose(), c.attendu) << c.valeur;
  }
  ::unsetenv("BRISLOG_PORT");
  EXPECT_EQ(port_impose(), std::nullopt);
}

TEST_F(Rendezvous, FichierDePortIllisibleCompteCommeAbsent) {
  EXPECT_FALSE(lire_port());
  // In turn: a port given as text, an array instead of an object, truncated JSON, an empty file,
  // no port member, and a fractional port.
  for (const char* contenu : {R"({"port": "47800", "pid": 1})", "[47800]", R"({"port": 478)", "",
                              R"({"pid": 3})", R"({"port": 1.5})"}) {
    ecrire_port(contenu);
    EXPECT_FALSE(lire_port()) << contenu;
  }
  // Only the port is checked on reading, so a pid of the wrong type and an unknown member do no
  // harm.
  ecrire_port(R"({"port": 47805, "pid": "x", "autre": true})");
  ASSERT_TRUE(lire_port());
  EXPECT_EQ((*lire_port())["port"], 47805);
}

TEST_F(Rendezvous, EnregistrerPortEcritLeFichierPriveExact) {
  enregistrer_port(47803);
  // Compares the whole text, which also fixes the member order and the space after each comma and
  // colon.
  EXPECT_EQ(lire(fichier_port()), fmt::format("{{\"port\": 47803, \"pid\": {}}}", ::getpid()));
  // The temporary file must have been renamed, not copied.
  EXPECT_FALSE(fs::exists(fichier_port().string() + ".tmp"));
  struct stat etat {};
  ASSERT_EQ(::stat(fichier_port().c_str(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(dossier_secours().c_str(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0700u);
}

TEST_F(Rendezvous, OublierPortNeRetireQueSonPropreFichier) {
  // Pid 1 is not this process, so the file counts as another viewer's and must survive.
  ecrire_port(R"({"port": 47800, "pid": 1})");
  oublier_port();
  EXPECT_TRUE(fs::exists(fichier_port()));
  enregistrer_port(47801);
  oublier_port();
  EXPECT_FALSE(fs::exists(fichier_port()));
  oublier_port();  // nothing to remove is no error
}

TEST_F(Rendezvous, PortVisionneuseSansJamaisDevinerUnPortParDefaut) {
  EXPECT_EQ(port_visionneuse(), std::nullopt);
  ecrire_port(R"({"port": 47811, "pid": 1})");
  EXPECT_EQ(port_visionneuse(), 47811);
  ::setenv("BRISLOG_PORT", "47815", 1);
  // The file still announces 47811 here, which shows that the variable wins over it.
  EXPECT_EQ(port_visionneuse(), 47815);
}

TEST_F(Rendezvous, CommandeEtLancementDeLaVisionneuse) {
  const fs::path dossier = essai::DOSSIER_ESSAI / "avec blanc";
  fs::create_directories(dossier);
  const fs::path script = dossier / "visionneuse factice";
  const fs::path sortie = dossier / "arguments.txt";
  // The script writes to a temporary name and then renames it, so once the awaited file exists its
  // content is complete. The blanks in both names show that the path is passed as one argument,
  // not split by a shell.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << sortie.string() << ".tmp'\nmv '"
                        << sortie.string() << ".tmp' '" << sortie.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  ::setenv("BRISLOG_VISIONNEUSE", script.c_str(), 1);
  EXPECT_EQ(commande_visionneuse(), std::vector<std::string>{script.string()});
  ASSERT_TRUE(lancer_visionneuse(true, true));
  ASSERT_TRUE(essai::attendre([&] { return fs::exists(sortie); }));
  // The viewer is told who started it, to end with it.
  EXPECT_EQ(lire(sortie), "--cachee|--icone|--lanceur|" + std::to_string(::getpid()) + "|");

  ::setenv("BRISLOG_VISIONNEUSE", (dossier / "absent").c_str(), 1);
  // A program that cannot be executed is reported by the launch itself, not only by the child's
  // exit.
  EXPECT_FALSE(lancer_visionneuse(false, true));
  ::setenv("BRISLOG_VISIONNEUSE", "/nonexistent/brisquel_view", 1);
}

// The viewer a program started goes with it; one that ended already is left alone.
TEST_F(Rendezvous, LaVisionneuseLanceeFinitAvecSonProgramme) {
  const fs::path dossier = essai::DOSSIER_ESSAI / "fin";
  fs::create_directories(dossier);
  const fs::path script = dossier / "visionneuse";
  const fs::path pid = dossier / "pid";
  // exec keeps the shell's process number, so the number written is that of the process the signal
  // must end; without it, sleep would be a separate child.
  std::ofstream(script) << "#!/bin/sh\necho $$ > '" << pid.string() << ".tmp'\nmv '" << pid.string()
                        << ".tmp' '" << pid.string() << "'\nexec sleep 60\n";
  fs::permissions(script, fs::perms::owner_all);
  ::setenv("BRISLOG_VISIONNEUSE", script.c_str(), 1);
  ASSERT_TRUE(lancer_visionneuse(false, true));
  ASSERT_TRUE(essai::attendre([&] { return fs::exists(pid); }));
  // echo ends the number with a newline, which must not get into the /proc path.
  const std::string numero = lire(pid).substr(0, lire(pid).find('\n'));
  const fs::path proc = fs::path("/proc") / numero;
  ASSERT_TRUE(fs::exists(proc));
  arreter_visionneuses_lancees();
  // An ended process keeps its /proc entry until it is waited for, so this also checks the reaping
  // thread of lancer_detache.
  EXPECT_TRUE(essai::attendre([&] { return !fs::exists(proc); }));
  arreter_visionneuses_lancees();  // nothing left to end
  ::setenv("BRISLOG_VISIONNEUSE", "/nonexistent/brisquel_view", 1);
}

TEST_F(Rendezvous, SansVariableLaVisionneuseEstCelleDuProgrammeOuDeLArbreDeConstruction) {
  ::unsetenv("BRISLOG_VISIONNEUSE");
  const fs::path moi = fs::read_symlink("/proc/self/exe");
  const auto commande = commande_visionneuse();
  const fs::path construite = (moi.parent_path() / SCRIPT_VISIONNEUSE).lexically_normal();
  // Whether the viewer has been built depends on the build tree, so both outcomes are accepted,
  // each with its own expected answer.
  if (fs::exists(construite)) {
    EXPECT_EQ(commande, std::vector<std::string>{construite.string()});
  } else {
    EXPECT_FALSE(commande);
  }
  ::setenv("BRISLOG_VISIONNEUSE", "/nonexistent/brisquel_view", 1);
}

}  // namespace
}  // namespace common3
