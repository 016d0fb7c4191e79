// Digests and random bytes of the companion (OpenSSL), as lower-case hexadecimal text.
#pragma once

#include <string>
#include <string_view>

namespace qw {

std::string hexa(std::string_view octets);
std::string sha1_hexa(std::string_view donnees);
std::string sha256_hexa(std::string_view donnees);
std::string hmac_sha256_hexa(std::string_view cle, std::string_view donnees);
std::string octets_aleatoires(std::size_t n);
// Comparison whose time does not depend on where the texts differ.
bool egal_temps_constant(std::string_view a, std::string_view b);

}  // namespace qw
