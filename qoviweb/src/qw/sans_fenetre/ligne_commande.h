// The command line of the companion without its window; the test stand-in for the window reads the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace qw
