// The desktop manager.
#include <iostream>

#include "appariement/configuration/parametres.h"
#include "outils/options_enfant.h"

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  qovi::appariement::installer_reglages();
  std::cerr << "qovi : la fenêtre principale n'est pas encore disponible" << std::endl;
  return 2;
}
