// This PC's IPv4 addresses, from its network interfaces: on Debian the host name resolves to a
// loopback address only, which other PCs cannot reach.
#pragma once

#include <string>
#include <vector>

namespace qw::groupe {

// Addresses of the interfaces that are up, loopback last; ["127.0.0.1"] when there is none.
std::vector<std::string> adresses_locales();

}  // namespace qw::groupe
