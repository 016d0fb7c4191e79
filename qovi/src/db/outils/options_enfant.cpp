/*
 * Picks the child operation from the first argument and returns its exit code, or none so that the
 * program starts normally.
 */
#include "options_enfant.h"

#include <iostream>
#include <string>
#include <vector>

#include "compactage.h"
#include "driver_check.h"

namespace qovi::db {

std::optional<int> executer_option_enfant(int argc, const char* const* argv) {
  if (argc < 2) return std::nullopt;
  const std::string option = argv[1];
  if (option == driver_check::ARG) {
    if (argc < 3) {
      std::cout << "fichier à tester manquant après " << option << std::endl;
      return 2;
    }
    return driver_check::executer(argv[2]);
  }
  // argv[0] is dropped; the option itself stays first in the list.
  if (option == compactage::ARG_COMPACTER || option == compactage::ARG_SANS_PRIVE)
    return compactage::executer(std::vector<std::string>(argv + 1, argv + argc));
  return std::nullopt;
}

}  // namespace qovi::db
