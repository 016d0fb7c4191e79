// Runs one group operation from the window thread, in the server's loop, and tells why it failed.
#pragma once

#include <functional>

#include <boost/asio/awaitable.hpp>

#include "acces/fil/futur.h"

class wxWindow;

namespace qw::groupe {
class Groupe;
}

namespace qw::fenetre::groupe_ui {

using OperationGroupe = std::function<boost::asio::awaitable<Json>()>;

// Waits under a busy cursor, at most the group's default delay; a failure is shown in a warning box
// owned by `parent`. True when the operation ended normally.
bool executer(wxWindow* parent, groupe::Groupe& groupe, OperationGroupe coro);

}  // namespace qw::fenetre::groupe_ui
