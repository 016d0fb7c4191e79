// What a failed server start tells the arbiter, in the window and on the command line alike.
#pragma once

#include <boost/system/system_error.hpp>

#include <string>
#include <string_view>

namespace qw {

// What a port below 1024 needs here; such ports stay accepted (a settings file may hold 80).
inline constexpr std::string_view PORT_RESERVE =
    "sous Linux, un port de 1 à 1023 demande la capacité CAP_NET_BIND_SERVICE ou un utilisateur "
    "privilégié ; sinon, un port à partir de 1024";

// The system's text, with the likely cause: a port in use, or a reserved port below 1024, then `choix`,
// where the arbiter chooses another port ("Fichier > Options...", "--port 8080").
std::string cause_demarrage(const boost::system::system_error& e, int port, std::string_view choix);

// "Démarrage impossible sur le port N : " and the cause.
std::string echec_demarrage(const boost::system::system_error& e, int port, std::string_view choix);

}  // namespace qw
