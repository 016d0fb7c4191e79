// Message-log lines of device entries: the device label and texts from outside are made safe first.
#pragma once

#include <string>
#include <string_view>

namespace qovi::db {
class Tournoi;
}

namespace qw {

// client + "  " + tag, the start of every entry line.
std::string debut_ligne(std::string_view client, std::string_view tag);

// The refusal of an entry for a round other than `en_cours`, the round the devices enter: it names that
// round, since the round shown on the device may not have changed at all (a round looked ahead at).
std::string autre_ronde(int en_cours);
inline constexpr std::string_view APPARIEMENT_CHANGE =
    "L'appariement a changé : la page est mise à jour. / The pairing has changed: the page is being updated.";
inline constexpr std::string_view ARBITRE = " [arbitre]";

// The board round `ronde`'s pairing gives players `a` and `b` (either colour). A body's `table` (0: none
// given) naming another board is a bad request: the entry journal would record it.
int table_de_la_partie(const qovi::db::Tournoi& t, int ronde, int a, int b, int table);

}  // namespace qw
