// The companion's command lines: without its window (the test stand-in for the window reads the same), and
// with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groupe/membre.h"

namespace qw {

inline constexpr std::string_view USAGE =
    "usage : qoviweb --sans-fenetre --evenement <événement.xni> [--port N] [--adresse IP]"
    " [--periode secondes]";

struct LigneCommande {
  std::string evenement;
  std::optional<int> port;           // none: the port of the settings
  std::string adresse;               // this PC's address for the group, instead of its interfaces' first
  double periode = groupe::PERIODE;  // seconds between two polling rounds of the group
};

// The options, or none when argv is not a headless command line (unknown option, missing or bad value).
std::optional<LigneCommande> lire_ligne_commande(int argc, const char* const* argv);

// The event files of the windowed command line, in order (`--xni` and its value are the settings'
// business); std::invalid_argument naming what is wrong otherwise: an option of the headless mode, an
// unknown one, `--xni` without its value. A value is never taken for an event.
std::vector<std::string> lire_ligne_fenetre(int argc, const char* const* argv);

}  // namespace qw
