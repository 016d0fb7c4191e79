#include "serveur/demarrage.h"

#include <boost/asio/error.hpp>

namespace qw {

// The two refusals an arbiter meets, in French whatever the locale of the process (the headless program
// runs in the C locale, where the system says them in English).
std::string cause_demarrage(const boost::system::system_error& e, int port, std::string_view choix) {
  if (e.code() == boost::asio::error::address_in_use)
    return "Adresse déjà utilisée (port déjà pris par un autre programme ?)";
  if (e.code() == boost::asio::error::access_denied)
    return port < 1024
               ? "Permission non accordée (" + std::string(PORT_RESERVE) + " : " + std::string(choix) + ")"
               : std::string("Permission non accordée");
  const std::string texte = e.code().message();
  return texte.empty() ? e.what() : texte;
}

std::string echec_demarrage(const boost::system::system_error& e, int port, std::string_view choix) {
  return "Démarrage impossible sur le port " + std::to_string(port) + " : " + cause_demarrage(e, port, choix);
}

}  // namespace qw
