// The program's start-up, the real program under the virtual X server: one instance per user; a second
// launch with an event hands it over to the running window, which loads it, and ends at once.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/defs.h>  // the program's window shares the X server with the window tests

#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"
#include "config.h"
#include "processus.h"
#include "systeme/instance.h"

extern char** environ;

namespace qw::fenetre {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

template <class F>
bool jusqu_a(F condition, std::chrono::milliseconds delai) {
  const auto fin = std::chrono::steady_clock::now() + delai;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > fin) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

std::optional<long> pid_instance() {
  std::ifstream f(config::dossier_appdata() / "instance");
  if (!f) return std::nullopt;
  return common3::ui::lire_pid(std::string(std::istreambuf_iterator<char>(f), {}));
}

// The first instance, ended at the end of the test.
class Premiere {
 public:
  Premiere() {
    char* argv[] = {const_cast<char*>(QOVIWEB_PROGRAMME), nullptr};
    if (posix_spawn(&pid_, QOVIWEB_PROGRAMME, nullptr, nullptr, argv, environ) != 0) pid_ = -1;
  }
  // Not once it has been waited for: its number may already be another process's.
  ~Premiere() {
    if (pid_ <= 0 || ::waitpid(pid_, nullptr, WNOHANG) != 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

TEST(Demarrage, UneSeuleInstanceQuiRecoitLEvenement) {
  essai::EvenementEssai ev;  // its own APPDATA, inherited by both launches
  ev.ajouter_a_premiere_ronde();
  ev.ecrire();
  ev.fermer_modeles();
  Premiere premiere;
  ASSERT_GT(premiere.pid(), 0);
  ASSERT_TRUE(jusqu_a([&] { return pid_instance() == premiere.pid(); }, 30s));

  common3::Commande seconde;
  seconde.argv = {QOVIWEB_PROGRAMME, ev.chemin_evenement().string()};
  seconde.delai = 30s;
  const auto r = common3::lancer(seconde);
  EXPECT_TRUE(r.reussi()) << common3::description_fin(r) << r.erreurs;
  EXPECT_EQ(pid_instance(), premiere.pid());

  // The running window loaded it: the event heads its recent events.
  EXPECT_TRUE(jusqu_a(
      [&] {
        const auto etat = config::lire_etat();
        return etat.contains("recents") && etat["recents"].is_array() && !etat["recents"].empty() &&
               etat["recents"][0] == ev.chemin_evenement().string();
      },
      30s))
      << config::lire_etat().dump();
  int statut = 0;
  EXPECT_EQ(::waitpid(premiere.pid(), &statut, WNOHANG), 0) << "la première instance s'est arrêtée";
}

}  // namespace
}  // namespace qw::fenetre
