// For the tests of the connections themselves, which speak HTTP and WebSocket with the transport's own
// types: its namespaces, and a read bounded in time.
#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/error.hpp>

#include "serveur/essai_flux.h"
#include "serveur/essai_serveur.h"
