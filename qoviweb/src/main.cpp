// The web companion.
#include <iostream>

#include "outils/options_enfant.h"

int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  std::cerr << "qoviweb : la fenêtre n'est pas encore disponible" << std::endl;
  return 2;
}
