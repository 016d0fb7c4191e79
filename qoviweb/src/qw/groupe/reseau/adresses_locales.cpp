/*
 * Walks the system's interface list once, sorting the IPv4 addresses as text into two lists that
 * are joined at the end.
 */
#include "groupe/reseau/adresses_locales.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <memory>

namespace qw::groupe {

std::vector<std::string> adresses_locales() {
  ifaddrs* liste = nullptr;
  std::vector<std::string> externes, boucles;
  if (getifaddrs(&liste) == 0) {
    // Frees the list even if a string or vector allocation throws below.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> garde(liste, freeifaddrs);
    for (const ifaddrs* i = liste; i; i = i->ifa_next) {
      // An interface without an address has a null ifa_addr, so that test must come first.
      if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
      char texte[INET_ADDRSTRLEN] = {};
      const auto* ip = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
      if (!inet_ntop(AF_INET, &ip->sin_addr, texte, sizeof texte)) continue;
      auto& cible = (i->ifa_flags & IFF_LOOPBACK) ? boucles : externes;
      if (std::find(cible.begin(), cible.end(), texte) == cible.end()) cible.emplace_back(texte);
    }
  }
  externes.insert(externes.end(), boucles.begin(), boucles.end());
  // Also reached when getifaddrs fails, so the result is never empty.
  if (externes.empty()) externes.emplace_back("127.0.0.1");
  return externes;
}

}  // namespace qw::groupe
