// Where phones and tablets reach this PC.
#pragma once

#include <string>
#include <vector>

namespace qw::fenetre {

// This PC's IPv4 addresses without the loopback ones, in the system's order; ["127.0.0.1"] when none is left.
std::vector<std::string> adresses_locales();
// Keeps the addresses not beginning with "127.", or ["127.0.0.1"].
std::vector<std::string> sans_boucle(const std::vector<std::string>& adresses);

}  // namespace qw::fenetre
