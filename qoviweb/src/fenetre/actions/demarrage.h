// What a failed server start tells the arbiter.
#pragma once

#include <boost/system/system_error.hpp>

#include <string>

namespace qw::fenetre {

// The system's text, with the likely cause: a port in use, or a reserved port below 1024.
std::string cause_demarrage(const boost::system::system_error& e, int port);

}  // namespace qw::fenetre
