#include "environs/adresses.h"

#include "groupe/reseau/adresses_locales.h"

namespace qw::fenetre {

std::vector<std::string> sans_boucle(const std::vector<std::string>& adresses) {
  std::vector<std::string> gardees;
  for (const auto& a : adresses)
    if (!a.starts_with("127.")) gardees.push_back(a);
  if (gardees.empty()) gardees.push_back("127.0.0.1");
  return gardees;
}

// The interfaces, not the host name: on Debian the name resolves to 127.0.1.1 only.
std::vector<std::string> adresses_locales() { return sans_boucle(qw::groupe::adresses_locales()); }

}  // namespace qw::fenetre
