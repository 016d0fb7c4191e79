// Every engine qovi.xni describes, and the per-engine forms of the bye points and tie-break codes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "appariement/configuration/constantes.h"

namespace qovi::appariement {

// The in-process engine first, then every section with a command line, in file order.
std::vector<Moteur> moteurs();
// (section, tie-break command line) of the sections that compute tie-breaks, in file order.
std::vector<std::pair<std::string, std::string>> moteurs_departages();
// "BBU" or "162"; never fails.
std::string format_exempt(const std::string& nom);
// "fide" or "matchloom"; never fails.
std::string format_departages(const std::string& nom);

}  // namespace qovi::appariement
