/*
 * Tests the viewer at two levels. VueEssai builds a real window in this process, puts records
 * straight into its server's queue and mostly calls _relever itself, without waiting for a timer
 * tick. Programme starts the built viewer as a child and observes it through its exit status, its
 * port file and the log files. This executable is also the sender: started with --emetteur, it
 * logs a few messages and ends without running a test. Both fixtures delete the shared log folder
 * before each test, since leftovers would satisfy waits and counts too early.
 */
#include "brislog_vue.h"

#include "brislog/essai_brislog.h"

#include <fstream>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; the children started below inherit the environment
// through it, including a port set by a test.
extern char** environ;

namespace vizlog {
namespace {

namespace fs = std::filesystem;
using common3::Enregistrement;
using common3::essai::attendre;
using common3::essai::lire;

// Seconds a wait for a program of these tests gives it before the test fails: the one setting of the
// program-level suites, raised on a slow machine. A loaded machine may take long to start or end one, and
// nothing fails by waiting longer for what comes.
const double DELAI = [] {
  const char* reglage = std::getenv("PROGRAMME_DELAI");
  // atof gives 0 for text that is not a number, so an unreadable setting falls back to 180 seconds
  // just as a missing one does.
  const double secondes = reglage ? std::atof(reglage) : 0;
  return secondes > 0 ? secondes : 180.0;
}();

std::string moi() { return fs::read_symlink("/proc/self/exe").string(); }

// posix_spawn wants writable, null-terminated arguments, hence the copy, which must not change
// once its pointers are taken. It does not search PATH: the first element has to be a path.
pid_t lancer(const std::vector<std::string>& commande) {
  std::vector<std::string> copie = commande;
  std::vector<char*> arguments;
  for (auto& a : copie) arguments.push_back(a.data());
  arguments.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ), 0);
  return pid;
}

// Exit status of a child, 128 + the signal that ended it, or -1 when it has not ended within `secondes`.
int attendre_fin(pid_t pid, double secondes = DELAI) {
  int statut = 0;
  // With WNOHANG, waitpid gives 0 while the child runs and its pid once, when it reaps it. A
  // second wait for the same child therefore never succeeds and ends in -1 after the whole delay.
  // A child ended by SIGTERM (15) gives 143.
  if (!attendre([&] { return ::waitpid(pid, &statut, WNOHANG) == pid; }, secondes)) return -1;
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

// A program that logs: this test executable started with --emetteur APP N.
pid_t emetteur(const std::string& app, int n) {
  return lancer({moi(), "--emetteur", app, std::to_string(n)});
}

int emettre(const std::string& app, int n) {
  // Even numbers are warnings and odd ones errors, so n = 40 gives 20 of each. The number in each
  // text lets a test find every message exactly once.
  common3::Journal journal(app, {.lancer = false});
  for (int i = 0; i < n; ++i) {
    if (i % 2) {
      journal.erreur(fmt::format("{} erreur {}", app, i));
    } else {
      journal.avertissement(fmt::format("{} avertissement {}", app, i));
    }
  }
  // Comes before the return because the tests look for the messages once this process has ended.
  journal.vider(10.0);
  return 0;
}

std::size_t compter(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  // Restarts one character after each match, so overlapping matches count: "aa" is found twice in
  // "aaa", at 0 and at 1.
  for (auto i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
  return n;
}

// Answers every modal dialog at once, keeping what it showed.
class Reponses : public wxModalDialogHook {
 public:
  Reponses() { Register(); }
  ~Reponses() override { Unregister(); }
  std::vector<std::pair<wxString, wxString>> vus;  // message, caption

 protected:
  // Returning a value other than wxID_NONE keeps the dialog from opening and becomes the result of
  // ShowModal. Dialogs other than message boxes are answered without being recorded.
  int Enter(wxDialog* dialogue) override {
    if (auto* message = dynamic_cast<wxMessageDialog*>(dialogue))
      vus.emplace_back(message->GetMessage(), message->GetTitle());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

class VueEssai : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The toolkit is started once for the whole process, on first use, and is shared by all the
    // window tests.
    static const bool pret = [] {
      wxApp::SetInstance(new wxApp);
      int argc = 1;
      char nom[] = "essai";
      char* argv[] = {nom, nullptr};
      if (!wxEntryStart(argc, argv)) return false;
      // As in the program, the window's handlers run with an event loop active.
      static wxGUIEventLoop boucle;
      wxEventLoopBase::SetActive(&boucle);
      return true;
    }();
    ASSERT_TRUE(pret) << "no display: run under xvfb-run";
  }

  void SetUp() override {
    ::unsetenv("BRISLOG_PORT");
    fs::remove_all(common3::dossier_secours());
    // Port 0 lets the system choose a free one. The server is not started here: most tests need
    // only its queue.
    serveur = common3::Serveur::creer(0);
    vue = new Vue(serveur);
  }
  void TearDown() override {
    // Destroy() only schedules a frame's deletion; the idle pass carries it out, so no window or
    // running timer is left for the next test. A test that closed the window itself sets vue to
    // null.
    if (vue) vue->Destroy();
    wxTheApp->ProcessIdle();
  }

  void mettre(Enregistrement m) { serveur->recus().mettre(std::move(m)); }
  std::string contenu() const { return vue->texte->GetValue().utf8_string(); }

  std::shared_ptr<common3::Serveur> serveur;
  Vue* vue = nullptr;
};

TEST(Ligne, FormeDUneLigne) {
  EXPECT_EQ(ligne({{"heure", "2026-10-15 14:03:27.512"}, {"texte", "bonjour"}, {"niveau", "INFO"}}),
            "2026-10-15 14:03:27.512  bonjour\n");
  EXPECT_EQ(ligne({{"heure", "H"}}), "H  \n");
  // A line feed inside the text is kept as it is: one record may take several lines in the window.
  EXPECT_EQ(ligne({{"heure", "H"}, {"texte", "a\nb"}}), "H  a\nb\n");
  EXPECT_EQ(ligne({{"heure", "H"}, {"texte", 42}}), "H  42\n");
  // Time absent, empty and null must all be replaced by the current time. It cannot be predicted,
  // so only its length is checked: 23 characters as in "2026-10-15 14:03:27.512", then two spaces,
  // the x and the line feed.
  for (const Enregistrement& sans :
       {Enregistrement{{"texte", "x"}}, Enregistrement{{"heure", ""}, {"texte", "x"}},
        Enregistrement{{"heure", nullptr}, {"texte", "x"}}}) {
    const std::string l = ligne(sans);
    EXPECT_EQ(l.size(), 23u + 4u) << l;
    EXPECT_EQ(l.substr(23), "  x\n");
  }
}

TEST_F(VueEssai, ConstructionCachee) {
  EXPECT_FALSE(vue->IsShown());
  EXPECT_EQ(vue->GetTitle(), "Brisquel VIEW");
  EXPECT_EQ(vue->GetStatusBar()->GetStatusText(0), "0 message(s)");
  EXPECT_EQ(vue->GetStatusBar()->GetStatusText(1), NUMERO);
  EXPECT_TRUE(vue->defilement_auto->IsChecked());
  const wxMenuBar* barre = vue->GetMenuBar();
  ASSERT_EQ(barre->GetMenuCount(), 3u);
  EXPECT_EQ(barre->GetMenuLabel(0), "&Fichier");
  // The separator counts as an item: two entries, the separator, then the clearing entry.
  EXPECT_EQ(barre->GetMenu(1)->GetMenuItemCount(), 4u);
  EXPECT_TRUE(vue->timer.IsRunning());
}

// Handles the window's events until `condition` holds, for up to five seconds.
bool pomper_jusqu_a(const std::function<bool()>& condition) {
  return attendre([&] {
    wxTheApp->Yield(true);
    return condition();
  });
}

// Sends real key strokes to the focused text view, the control that could keep a key from reaching
// the menu. The two records give the selection and the clearing something to act on.
TEST_F(VueEssai, ChaqueRaccourciDesMenusAgitAuClavier) {
  vue->Show();
  vue->Raise();
  mettre({{"heure", "H"}, {"texte", "un"}});
  mettre({{"heure", "H"}, {"texte", "deux"}});
  vue->_relever();
  vue->texte->SetFocus();
  pomper_jusqu_a([&] { return vue->texte->HasFocus(); });
  struct Cas {
    std::string libelle;
    int touche;
    std::function<bool()> fait;
  };
  // Declared outside the cases because the selection check captures them by reference and fills
  // them again on each poll.
  long debut = 0, fin = 0;
  const std::vector<Cas> cas = {
      {"Tout sélectionner", 'A',
       [&] {
         vue->texte->GetSelection(&debut, &fin);
         return debut == 0 && fin == vue->texte->GetLastPosition();
       }},
      {"Copier", 'C',
       [&] { return true; }},  // the clipboard is the desktop's: asked in the program-level suite
      {"Effacer", WXK_DELETE, [&] { return vue->texte->IsEmpty() && vue->nb_messages == 0; }},
      {"Enregistrer sous...", 'S', [&] { return true; }},  // a modal chooser: its command is tested above
  };
  // Every accelerator the menus show has its case here.
  std::vector<std::string> montres;
  for (std::size_t m = 0; m < vue->GetMenuBar()->GetMenuCount(); ++m)
    for (const wxMenuItem* item : vue->GetMenuBar()->GetMenu(m)->GetMenuItems())
      if (const auto acc = std::unique_ptr<wxAcceleratorEntry>(item->GetAccel()))
        montres.push_back(item->GetItemLabelText().utf8_string());
  std::vector<std::string> couverts;
  for (const auto& c : cas) couverts.push_back(c.libelle);
  // Menu order and case order differ, so both lists are sorted before comparing. An accelerator
  // added to a menu without a case here makes this fail.
  std::sort(montres.begin(), montres.end());
  std::sort(couverts.begin(), couverts.end());
  EXPECT_EQ(montres, couverts);

  wxUIActionSimulator clavier;
  // The order of the cases matters: selecting everything has to come before the clearing, as it
  // would prove nothing on an empty text.
  for (const auto& c : cas) {
    // These two have a case only so that the label comparison above is complete; their keys are
    // not pressed.
    if (c.touche == 'S' || c.touche == 'C') continue;
    clavier.Char(c.touche, wxMOD_CONTROL);
    EXPECT_TRUE(pomper_jusqu_a(c.fait)) << c.libelle;
  }
}

TEST_F(VueEssai, LaVersionSeLitEnEntier) {
  vue->Show();
  // The bar has its final size only once the window is on screen, and the field is measured after
  // that.
  pomper_jusqu_a([&] { return vue->IsShownOnScreen(); });
  wxStatusBar* barre = vue->GetStatusBar();
  wxRect champ;
  ASSERT_TRUE(barre->GetFieldRect(1, champ));
  // Room for the number beside the size grip, as high as the bar.
  const int grip = barre->HasFlag(wxSTB_SIZEGRIP) ? barre->GetClientSize().GetHeight() : 0;
  EXPECT_GE(champ.GetWidth() - grip, barre->GetTextExtent(NUMERO).GetWidth() + 8);
}

TEST_F(VueEssai, RelevePar2000) {
  vue->_relever();
  EXPECT_EQ(vue->nb_messages, 0);
  EXPECT_EQ(contenu(), "");
  // More than one call may take: the first stops at 2000, the second brings the remaining 500. The
  // text stays far below the size cap, so every line can be counted and the oldest comes first.
  for (int i = 0; i < 2500; ++i) mettre({{"heure", "H"}, {"texte", std::to_string(i)}});
  vue->_relever();
  EXPECT_EQ(vue->nb_messages, 2000);
  EXPECT_EQ(vue->GetStatusBar()->GetStatusText(0), "2000 message(s)");
  vue->_relever();
  EXPECT_EQ(vue->nb_messages, 2500);
  EXPECT_EQ(compter(contenu(), "\n"), 2500u);
  EXPECT_EQ(contenu().substr(0, 6), "H  0\nH");
}

TEST_F(VueEssai, CommandesDansLOrdreDeLaFile) {
  mettre({{"heure", "H"}, {"texte", "un"}});
  mettre({{"heure", "H"}, {"texte", "deux\nsuite"}});
  // The first two records are drawn, then wiped along with their count, so only the one after the
  // command remains. The null and unknown commands that follow must neither show a line nor count.
  mettre({{"cmd", "effacer"}});
  mettre({{"heure", "H"}, {"texte", "trois"}});
  mettre({{"cmd", nullptr}});
  mettre({{"cmd", "inconnue"}});
  vue->_relever();
  EXPECT_EQ(contenu(), "H  trois\n");
  EXPECT_EQ(vue->nb_messages, 1);
  // Two lines on screen but one record: the count goes from 1 to 2.
  mettre({{"heure", "H"}, {"texte", "a\nb"}});
  vue->_relever();
  EXPECT_EQ(vue->nb_messages, 2);
  EXPECT_FALSE(vue->IsShown());
  mettre({{"cmd", "montrer"}});
  vue->_relever();
  EXPECT_TRUE(vue->IsShown());
}

TEST_F(VueEssai, SeulERREURAttireLAttention) {
  mettre({{"texte", "a"}, {"niveau", "AVERTISSEMENT"}});
  // The level is compared exactly, so lower case does not show the window, nor does a warning or a
  // record with no level.
  mettre({{"texte", "b"}, {"niveau", "erreur"}});
  mettre({{"texte", "c"}});
  vue->_relever();
  EXPECT_FALSE(vue->IsShown());
  mettre({{"texte", "d"}, {"niveau", "ERREUR"}});
  mettre({{"texte", "e"}, {"niveau", "ERREUR"}});
  vue->_relever();
  EXPECT_TRUE(vue->IsShown());
}

TEST_F(VueEssai, SansDefilementLaSelectionReste) {
  vue->defilement_auto->Check(false);
  mettre({{"heure", "H"}, {"texte", "premier"}});
  vue->_relever();
  // Selects "prem", positions 3 to 7 of the first line. A second record must arrive without moving
  // it.
  vue->texte->SetSelection(3, 7);
  mettre({{"heure", "H"}, {"texte", "second"}});
  vue->_relever();
  long debut = 0, fin = 0;
  vue->texte->GetSelection(&debut, &fin);
  EXPECT_EQ(debut, 3);
  EXPECT_EQ(fin, 7);
  EXPECT_EQ(contenu(), "H  premier\nH  second\n");
}

TEST_F(VueEssai, TailleLimitee) {
  // 20,000 lines of 100 positions: exactly the cap.
  const std::string cent = std::string(96, 'x');
  std::vector<std::string> lignes(20000, "H  " + cent + "\n");
  vue->_ajouter(lignes);
  EXPECT_EQ(vue->texte->GetLastPosition(), MAX_CARACTERES);
  // Two more positions pass the cap. The cut aims at 500,002 and moves to the end of that line,
  // 500,100, leaving 1,499,902: under three quarters, and starting on a whole line. The count
  // still includes the lines removed.
  vue->_ajouter({"y\n"});
  const long reste = vue->texte->GetLastPosition();
  EXPECT_LE(reste, MAX_CARACTERES * 3 / 4);
  EXPECT_EQ(contenu().substr(0, 3), "H  ");
  EXPECT_EQ(vue->nb_messages, 20001);
}

TEST_F(VueEssai, EnregistrerLeTexte) {
  const fs::path dossier = common3::essai::DOSSIER_ESSAI / "enregistrements";
  fs::create_directories(dossier);
  vue->enregistrer_texte(wxString::FromUTF8((dossier / "vide.log").string()));
  EXPECT_EQ(fs::file_size(dossier / "vide.log"), 0u);
  mettre({{"heure", "H"}, {"texte", "été"}});
  mettre({{"heure", "H"}, {"texte", "x"}});
  vue->_relever();
  vue->enregistrer_texte(wxString::FromUTF8((dossier / "plein.txt").string()));
  // The accented letters come out as two UTF-8 bytes each, and each line feed as CR LF.
  EXPECT_EQ(lire(dossier / "plein.txt"), "H  \xC3\xA9t\xC3\xA9\r\nH  x\r\n");

  // Has to exist before the failing save, whose message box would otherwise wait for a click.
  Reponses reponses;
  // The parent folder does not exist, so opening the file fails and the box must name the file.
  vue->enregistrer_texte(wxString::FromUTF8((dossier / "absent" / "f.log").string()));
  ASSERT_EQ(reponses.vus.size(), 1u);
  EXPECT_NE(reponses.vus[0].first.Find("f.log"), wxNOT_FOUND);
  EXPECT_EQ(reponses.vus[0].second, "Brisquel VIEW");
  EXPECT_EQ(vue->nb_messages, 2);
}

TEST_F(VueEssai, DossierDesLogsCree) {
  // The fixture has just removed the folder, so its presence afterwards is the command's doing.
  ASSERT_FALSE(fs::exists(common3::dossier_secours()));
  vue->_dossier();
  EXPECT_TRUE(fs::is_directory(common3::dossier_secours()));
}

TEST_F(VueEssai, FermetureRetireLeFichierDePort) {
  common3::enregistrer_port(serveur->port());
  // The close handler's shutdown waits for the serving loop, so one is running here as in the
  // program.
  serveur->demarrer();
  vue->Close();
  // Checked before any idle pass: the handler itself removes the port file, not the later
  // destruction of the window.
  EXPECT_FALSE(fs::exists(common3::fichier_port()));
  wxTheApp->ProcessIdle();
  // Keeps TearDown from destroying a deleted window.
  vue = nullptr;            // destroyed by its close
  serveur->server_close();  // as the program does once its event loop has returned
  EXPECT_FALSE(common3::montrer(serveur->port()));
}

TEST_F(VueEssai, DeuxProgrammesALaFois) {
  // Replaces the fixture's window and server by ones opened the way the program does it, so that
  // the senders can find this viewer and their records come through a real connection.
  vue->Destroy();
  serveur.reset();
  auto ouverture = common3::ouvrir_serveur(true, common3::essai::port_libre(), 1);
  ASSERT_TRUE(ouverture.serveur);
  serveur = ouverture.serveur;
  vue = new Vue(serveur);
  const pid_t a = emetteur("prog_a", 40);
  const pid_t b = emetteur("prog_b", 40);
  EXPECT_TRUE(attendre(
      [&] {
        // Lets timer ticks run too; whichever drains the queue, the count rises on this same
        // thread.
        wxTheApp->Yield(true);
        vue->_relever();
        return vue->nb_messages >= 80;
      },
      DELAI));
  EXPECT_EQ(attendre_fin(a), 0);
  EXPECT_EQ(attendre_fin(b), 0);
  const std::string texte = contenu();
  for (const std::string app : {"prog_a", "prog_b"}) {
    const std::string fichier = lire(common3::fichier_log(app));
    for (int i = 0; i < 40; ++i) {
      const std::string message = fmt::format("{} {} {}", app, i % 2 ? "erreur" : "avertissement", i);
      // The leading spaces and the line feed delimit the message: without the line feed, "erreur
      // 3" would also match "erreur 33".
      EXPECT_EQ(compter(texte, "  " + message + "\n"), 1u) << message;
      const std::string entree =
          fmt::format(" [{}] [{}] {}\r\n", i % 2 ? "ERREUR" : "AVERTISSEMENT", app, message);
      EXPECT_EQ(compter(fichier, entree), 1u) << entree;
    }
    // Together with the 40 single matches, this shows that the file holds no other line.
    EXPECT_EQ(compter(fichier, "\r\n"), 40u);
  }
  EXPECT_TRUE(vue->IsShown());  // error records show a hidden window
}

// The program itself.

class Programme : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("BRISLOG_PORT");
    // The tests below wait for the port file to appear; one left by an earlier viewer would answer
    // at once with the wrong port.
    fs::remove_all(common3::dossier_secours());
  }
  // Only a child still running and not yet waited for is signalled: the number of one that has been waited
  // for may already be another process's.
  void TearDown() override {
    for (pid_t pid : enfants) {
      // Non-zero means the child has just been reaped here (its pid) or had been waited for before
      // (-1); 0 means it still runs.
      if (::waitpid(pid, nullptr, WNOHANG) != 0) continue;
      ::kill(pid, SIGTERM);
      // Waits for the end, so that this viewer cannot remove the next test's port file.
      attendre_fin(pid);
    }
  }
  // For viewers meant to keep running: recording the pid lets TearDown end them even when an
  // assertion stops the test. Those expected to exit by themselves are started with lancer and
  // waited for in the test.
  pid_t visionneuse(std::vector<std::string> options) {
    options.insert(options.begin(), VISIONNEUSE_EXE);
    const pid_t pid = lancer(options);
    enfants.push_back(pid);
    return pid;
  }
  std::vector<pid_t> enfants;
};

TEST_F(Programme, CacheeRecoitPuisCedeLaPlace) {
  const pid_t premiere = visionneuse({"--cachee"});
  ASSERT_TRUE(attendre([] { return common3::lire_port().has_value(); }, DELAI));
  const auto info = *common3::lire_port();
  EXPECT_EQ(info["pid"], premiere);
  // Compared as raw text, so the spacing and key order of the port file are fixed too, not only
  // its values.
  const std::string attendu = fmt::format("{{\"port\": {}, \"pid\": {}}}", info["port"].get<int>(), premiere);
  EXPECT_EQ(lire(common3::fichier_port()), attendu);

  const pid_t a = emetteur("prog_a", 10);
  const pid_t b = emetteur("prog_b", 10);
  EXPECT_EQ(attendre_fin(a), 0);
  EXPECT_EQ(attendre_fin(b), 0);
  for (const std::string app : {"prog_a", "prog_b"}) {
    ASSERT_TRUE(attendre([&] { return compter(lire(common3::fichier_log(app)), "\r\n") == 10; }, DELAI))
        << lire(common3::fichier_log(app));
    EXPECT_EQ(
        compter(lire(common3::fichier_log(app)), fmt::format(" [ERREUR] [{}] {} erreur 3\r\n", app, app)),
        1u);
  }

  // A second viewer, in view or iconized, must find the first, exit with 0 and leave the port file
  // as it was.
  const pid_t seconde = lancer({VISIONNEUSE_EXE});
  EXPECT_EQ(attendre_fin(seconde), 0);
  const pid_t troisieme = lancer({VISIONNEUSE_EXE, "--icone"});
  EXPECT_EQ(attendre_fin(troisieme), 0);
  EXPECT_EQ(lire(common3::fichier_port()), attendu);
  EXPECT_EQ(attendre_fin(premiere, 0.2), -1);  // still running
}

// Started out of sight by a program that is then killed: the viewer ends too; one started in view stays.
TEST_F(Programme, NonOuverteElleFinitAvecSonLanceur) {
  struct Cas {
    const char* option;
    bool finit;
  };
  // The case that keeps running comes last: its port file stays, and would satisfy the next
  // round's wait before that viewer had started.
  for (const Cas& c : {Cas{"--icone", true}, Cas{"--cachee", true}, Cas{"--montree", false}}) {
    SCOPED_TRACE(c.option);
    // Stands for the launching program; it lasts far longer than the checks made before it is
    // killed.
    const pid_t lanceur = lancer({"/bin/sleep", "120"});
    std::vector<std::string> options{"--lanceur", std::to_string(lanceur)};
    // "--montree" only names the case: it is not passed on, so that viewer starts with no display
    // option.
    if (std::string_view(c.option) != "--montree") options.insert(options.begin(), c.option);
    const pid_t pid = visionneuse(options);
    ASSERT_TRUE(attendre([] { return common3::lire_port().has_value(); }, DELAI));
    // Longer than the one-second watch interval, so at least one check has normally found the
    // launcher alive.
    EXPECT_EQ(attendre_fin(pid, 1.5), -1);  // watched, not ended while its program runs
    ::kill(lanceur, SIGKILL);
    ::waitpid(lanceur, nullptr, 0);
    if (c.finit) {
      EXPECT_EQ(attendre_fin(pid), 0);
      enfants.pop_back();  // reaped: not to be waited for again
      EXPECT_FALSE(fs::exists(common3::fichier_port()));
    } else {
      // Three seconds cover several watch intervals. The viewer stays in `enfants`, for TearDown
      // to end.
      EXPECT_EQ(attendre_fin(pid, 3), -1);
    }
  }
}

TEST_F(Programme, PortImposeOccupeParUnAutreProgramme) {
  // Holds the port without answering on it, so the new viewer can neither listen there nor hand
  // over. It must still exit with 0 and write no port file.
  auto occupe = common3::Serveur::creer(0);  // not serving: not a viewer either
  ::setenv("BRISLOG_PORT", std::to_string(occupe->port()).c_str(), 1);
  const pid_t pid = lancer({VISIONNEUSE_EXE, "--cachee", "--icone"});
  EXPECT_EQ(attendre_fin(pid), 0);
  EXPECT_FALSE(fs::exists(common3::fichier_port()));
  ::unsetenv("BRISLOG_PORT");
}

TEST_F(Programme, EnregistrementTropImbriqueNeTuePasLaVisionneuse) {
  std::ifstream flux(REPO_ROOT "/common3/brislog/testdata/log-record-deep-array.jsonl", std::ios::binary);
  const std::string hostile((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
  // A missing data file would read as empty and make the test pass for nothing.
  ASSERT_GT(hostile.size(), 40000u);
  const pid_t pid = visionneuse({"--cachee"});
  ASSERT_TRUE(attendre([] { return common3::lire_port().has_value(); }, DELAI));
  const int port = (*common3::lire_port())["port"];
  // Held open until read, as a real sender does: a socket its sender has already closed may have lost
  // the owner the viewer checks before it reads.
  common3::Connexion c = common3::connecter_local(port, 1, 5);
  // The ordinary record follows on the same connection, so its log file shows that reading went on
  // past the nested one.
  common3::envoyer_tout(c, hostile + R"({"app": "apres", "niveau": "ERREUR", "texte": "vivante"})"
                                     "\n");
  ASSERT_TRUE(attendre([] { return fs::exists(common3::fichier_log("apres")); }, DELAI));
  c.fermer();
  EXPECT_FALSE(fs::exists(common3::fichier_log("d")));
  // Past the window's next ticks, which draw the error record.
  EXPECT_EQ(attendre_fin(pid, 0.5), -1);
}

}  // namespace
}  // namespace vizlog

int main(int argc, char** argv) {
  // Tested before GoogleTest starts, so that a sender child never runs the suite. The three
  // arguments are the option, the program name and the number of messages.
  if (argc == 4 && std::string_view(argv[1]) == "--emetteur")
    return vizlog::emettre(argv[2], std::atoi(argv[3]));
  (void)common3::essai::DOSSIER_ESSAI;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
