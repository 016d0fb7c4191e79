// The rows of an event: each player found in the files matched with his registration, then the
// registrations that match no player, with duplicates, doubtful identities, withdrawals, ticket
// problems and differing codes signalled. No toolkit.
#pragma once

#include <vector>

#include "evenement.h"  // common3
#include "event_players/lignes/lignes.h"

namespace qovi::forms::event_players {

// Players in presence order, then the registrations without a player in registration order.
std::vector<Ligne> _construire(const common3::Evenement& ev, const std::vector<reg::Presence>& presences,
                               const std::vector<reg::Inscription>& inscriptions);

}  // namespace qovi::forms::event_players
