// The web companion. Its window is not there yet: without it, the program serves one event until
// SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <iostream>

#include "sans_fenetre/ligne_commande.h"
#include "outils/options_enfant.h"
#include "sans_fenetre/sans_fenetre.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  const auto options = qw::lire_ligne_commande(argc, argv);
  if (!options) {
    std::cerr << qw::USAGE << "\nqoviweb : la fenêtre n'est pas encore disponible" << std::endl;
    return 2;
  }
  try {
    return servir(*options);
  } catch (const std::exception& e) {
    std::cerr << "qoviweb : " << e.what() << std::endl;
    return 1;
  }
}
