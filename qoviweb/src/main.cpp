// The web companion: its window, or with --sans-fenetre one event served until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>

#include "application.h"
#include "config.h"
#include "fenetre.h"
#include "journal.h"
#include "outils/options_enfant.h"
#include "possession.h"
#include "sans_fenetre/ligne_commande.h"
#include "sans_fenetre/sans_fenetre.h"
#include "texte_ui.h"

namespace {

int servir(const qw::LigneCommande& options) {
  // Every thread started from here leaves the stop signals to the main thread.
  sigset_t arret;
  sigemptyset(&arret);
  sigaddset(&arret, SIGINT);
  sigaddset(&arret, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &arret, nullptr);

  qw::SansFenetre compagnon(options);
  int signal = 0;
  sigwait(&arret, &signal);
  std::cerr << "qoviweb : arrêt (" << strsignal(signal) << ")" << std::endl;
  compagnon.arreter();
  return 0;
}

class Programme : public common3::ui::Application {
 public:
  explicit Programme(std::optional<std::filesystem::path> evenement) : evenement_(std::move(evenement)) {}

  bool OnInit() override {
    SetAppName(common3::ui::wx("qoviweb"));
    wxInitAllImageHandlers();
    common3::ui::definir_rapport(
        {[](const std::string& message, std::exception_ptr) { qw::journal.erreur(message); },
         [](wxWindow* parent, const std::string& message) {
           wxMessageBox(common3::ui::wx(message), common3::ui::wx(qw::fenetre::TITRE), wxOK | wxICON_ERROR,
                        parent);
         }});
    const auto [reglages, message] = qw::config::lire();
    auto* fenetre = common3::ui::cree<qw::fenetre::Fenetre>(reglages);
    if (!message.empty()) qw::journal.erreur(message);
    fenetre->Show();
    if (evenement_) fenetre->charger(*evenement_);
    return true;
  }

 private:
  std::optional<std::filesystem::path> evenement_;
};

bool sans_fenetre(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--sans-fenetre") return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  if (!sans_fenetre(argc, argv)) {
    // An event file given alone is loaded at once.
    std::optional<std::filesystem::path> evenement;
    if (argc == 2) evenement = argv[1];
    // The toolkit owns its application object and deletes it at its clean-up.
    wxApp::SetInstance(std::make_unique<Programme>(evenement).release());
    return wxEntry(argc, argv);
  }
  const auto options = qw::lire_ligne_commande(argc, argv);
  if (!options) {
    std::cerr << qw::USAGE << std::endl;
    return 2;
  }
  try {
    return servir(*options);
  } catch (const std::exception& e) {
    std::cerr << "qoviweb : " << e.what() << std::endl;
    return 1;
  }
}
