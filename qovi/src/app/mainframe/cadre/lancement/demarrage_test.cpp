// The start after the real program was killed with a tournament open, and after it was closed in order:
// what the killed run left (its session marker, its trace when a fatal signal reached it) is read as the
// program reads it, and the start sequence runs with the real checks, start-up dialog and tabs.
#include "mainframe/cadre/lancement/demarrage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/checklst.h>
#include <wx/stattext.h>

#include <filesystem>

#include "avis/user_notices.h"
#include "demarrage/demarrage.h"
#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "outils/options_enfant.h"
#include "services/reglages/config.h"
#include "session_check/session.h"
#include "session_check/session_check.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_fenetre.h"

extern char** environ;

namespace qovi::app::mainframe {
namespace {

namespace fs = std::filesystem;
namespace sc = forms::session_check;
using namespace common3::ui::essai;
using common3::ui::utf8;

// The program's main window asked to close as a window manager asks it (WM_DELETE_WINDOW).
bool demander_fermeture(pid_t pid);

class Demarrage : public forms::essai::FenetreQovi {
 protected:
  void SetUp() override {
    FenetreQovi::SetUp();
    // The shipped resources with the empty tournament that the driver test copies.
    fs::create_directories(ressources / "res");
    for (const auto& e : fs::directory_iterator(fs::path(REPO_ROOT) / "qovi" / "share" / "resources"))
      fs::create_symlink(e.path(), ressources / "res" / e.path().filename());
    fs::copy_file(db::modele_vierge(), ressources / "res" / std::string(resources::MODELE));
    avant_ = resources::remplacer_ressources(
        std::make_unique<resources::Ressources>(ressources / "res", "absent.zip"));
    ancien_ = sc::journal();
    sc::journal() = {[this](const std::string& t) { lignes.push_back("INFO " + t); },
                     [this](const std::string& t) { lignes.push_back("ERREUR " + t); }};
    chemin = tournoi("Open");
    // What the previous orderly close left: this tournament open.
    config().set("open_files", nlohmann::ordered_json::array({chemin}));
    config().save();
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    sc::journal() = ancien_;
    resources::remplacer_ressources(std::move(avant_));
    FenetreQovi::TearDown();
  }

  // The real program, with a home of its own, the test's data folder and no core file, opening `chemin`;
  // true once it holds the tournament file.
  bool lancer_programme() {
    const std::string home = "HOME=" + (dossier / "home").string();
    fs::create_directories(dossier / "home");
    std::vector<std::string> env{home};
    for (char** e = environ; *e; ++e)
      if (!std::string_view(*e).starts_with("HOME=")) env.emplace_back(*e);
    std::vector<char*> envp, argv{const_cast<char*>(QOVI_PROGRAMME), chemin.data(), nullptr};
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const rlimit sans_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &sans_core);
      ::execve(QOVI_PROGRAMME, argv.data(), envp.data());
      ::_exit(127);
    }
    return attendre_que([&] { return vivant() && tient_le_tournoi(); }, 60s);
  }
  // Once the program has ended and been waited for, its number is let go: it may already be another
  // process's, which the end of the test must not kill.
  bool vivant() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, &statut_, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
  }
  bool tient_le_tournoi() const {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec)) {
      std::error_code lien;
      if (fs::read_symlink(fd.path(), lien) == fs::path(chemin)) return true;
    }
    return false;
  }
  // The program's end: the signal that ended it, else -1 for a failed exit, 0 for an exit without error.
  int fin() {
    if (pid_ > 0) ::waitpid(pid_, &statut_, 0);
    pid_ = -1;
    if (WIFSIGNALED(statut_)) return WTERMSIG(statut_);
    return WEXITSTATUS(statut_) == 0 ? 0 : -1;
  }

  // The start as the program's entry sequence runs it; the start-up dialog captured and confirmed.
  std::vector<Boite> demarrer_comme_le_programme() {
    auto session = std::make_unique<sc::Session>(sc::dossier_session());
    anormale = session->precedente().anormale;
    trace = session->precedente().trace;
    construire();
    Reponses r;
    r.agir([&](wxDialog& d) {
      auto& dialogue = dynamic_cast<forms::demarrage::DemarrageDialog&>(d);
      EXPECT_TRUE(dialogue.liste && dialogue.liste->GetCount() == 1 && dialogue.liste->IsChecked(0));
      capturer(&d, "qovi", anormale ? "demarrage_apres_programme_tue" : "demarrage_apres_fin_propre");
      return wxID_OK;
    });
    demarrer(*frame, anormale, trace, {});
    pomper(100ms);
    session->terminer();
    return r.vues;
  }
  std::string avis() const {
    const wxStaticText* e = common3::ui::etiquette_de(frame->GetStatusBar());
    return e ? utf8(e->GetLabel()) + "\n" + utf8(e->GetToolTipText()) : "";
  }

  DossierTemporaire ressources;
  std::string chemin;
  std::vector<std::string> lignes;
  bool anormale = false;
  std::string trace;

  pid_t pid_ = -1;

 private:
  int statut_ = 0;
  std::unique_ptr<resources::Ressources> avant_;
  sc::Journal ancien_;
};

// SIGKILL leaves no trace; a fatal signal leaves the trace its handler wrote. Either way the driver is
// checked, the tournaments offered, tested and reopened, and the arbiter told.
TEST_F(Demarrage, ApresLeProgrammeTue) {
  const struct {
    int signal;
    const char* journal;
    const char* resume;
  } cas[] = {
      {SIGKILL, "(sans trace : fin de tâche, coupure de courant...)", nullptr},
      {SIGSEGV, " : trace du plantage\n", "Plantage : SIGSEGV (violation d'accès)"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(strsignal(c.signal));
    lignes.clear();
    ASSERT_TRUE(lancer_programme());
    ::kill(pid_, c.signal);
    ASSERT_EQ(fin(), c.signal);
    const std::vector<Boite> boites = demarrer_comme_le_programme();
    EXPECT_TRUE(anormale);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].titre, "Qovi - Reprendre");
    ASSERT_GE(lignes.size(), 2u);
    EXPECT_TRUE(lignes[0].starts_with("ERREUR Le lancement précédent de QOVI s'est arrêté anormalement"));
    EXPECT_NE(lignes[0].find(c.journal), std::string::npos) << lignes[0];
    if (c.resume) {
      // The trace the handler wrote, its last 6000 characters logged: a deep stack pushes its first line out.
      EXPECT_TRUE(trace.starts_with(std::string(c.resume) + "\n")) << trace;
      EXPECT_TRUE(lignes[0].ends_with(trace.substr(trace.size() > 6000 ? trace.size() - 6000 : 0)))
          << lignes[0];
    }
    EXPECT_TRUE(lignes[1].starts_with("INFO Pilote ODBC contrôlé")) << lignes[1];
    EXPECT_EQ(lignes.size(), 2u);  // the tournament passed its test
    ASSERT_EQ(frame->panels().size(), 1u);
    const std::string texte = avis();
    EXPECT_NE(texte.find("Le lancement précédent de QOVI s'est arrêté anormalement"), std::string::npos);
    if (c.resume) {
      EXPECT_NE(texte.find(c.resume), std::string::npos) << texte;
    }
    capturer(frame, "qovi", std::string("demarrage_apres_") + (c.signal == SIGKILL ? "sigkill" : "sigsegv"));
    ASSERT_TRUE(fermer_fenetre());
  }
}

TEST_F(Demarrage, ApresUneFinPropre) {
  ASSERT_TRUE(lancer_programme());
  ASSERT_TRUE(demander_fermeture(pid_));
  ASSERT_EQ(fin(), 0);
  const std::vector<Boite> boites = demarrer_comme_le_programme();
  EXPECT_FALSE(anormale);
  EXPECT_TRUE(lignes.empty());
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0].titre, "Qovi - Reprendre");
  EXPECT_EQ(frame->panels().size(), 1u);
  EXPECT_EQ(avis().find("anormalement"), std::string::npos);
}

}  // namespace
}  // namespace qovi::app::mainframe

// Xlib's macros (None, Bool, Success...) would clash with the test framework's names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qovi::app::mainframe {
namespace {

bool demander_fermeture(pid_t pid) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Atom pid_atome = XInternAtom(d, "_NET_WM_PID", False);
  const Atom protocoles = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom suppression = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Window racine = 0, parent = 0, *enfants = nullptr;
  unsigned int n = 0;
  bool envoye = false;
  XQueryTree(d, DefaultRootWindow(d), &racine, &parent, &enfants, &n);
  for (unsigned int i = 0; i < n; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long nombre = 0, reste = 0;
    unsigned char* valeur = nullptr;
    XWindowAttributes attributs;
    if (!XGetWindowAttributes(d, enfants[i], &attributs) || attributs.map_state != IsViewable) continue;
    if (XGetWindowProperty(d, enfants[i], pid_atome, 0, 1, False, XA_CARDINAL, &type, &format, &nombre,
                           &reste, &valeur) == Success &&
        valeur && nombre == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(valeur)) == pid &&
        !attributs.override_redirect) {
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = enfants[i];
      e.xclient.message_type = protocoles;
      e.xclient.format = 32;
      e.xclient.data.l[0] = static_cast<long>(suppression);
      e.xclient.data.l[1] = CurrentTime;
      XSendEvent(d, enfants[i], False, NoEventMask, &e);
      envoye = true;
    }
    if (valeur) XFree(valeur);
  }
  if (enfants) XFree(enfants);
  XCloseDisplay(d);
  return envoye;
}

}  // namespace
}  // namespace qovi::app::mainframe

// This program stands for the desktop manager when the driver test starts children of it.
int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
