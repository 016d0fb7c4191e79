// The pure steps of reading the tournament dialog back: round dates to their stored form, the number
// of rounds, the prize total. Each check fails with the message the arbiter sees.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qovi::forms::tournament_create {

// A round's typed date and time in the stored form; "" stays "". `variable` is `DateRd<n>`.
std::string date_ronde_stockee(std::string_view variable, std::string_view texte);
// The typed number of rounds, 1 to NB_RONDES_MAX.
int nombre_rondes(std::string_view texte);
// A prize amount counts in the total, a rating band's bound does not.
bool est_montant(std::string_view variable);
// The sum of the amounts that are whole numbers (any length), digits grouped by three with spaces.
std::string total_prix(const std::vector<std::string>& montants);

}  // namespace qovi::forms::tournament_create
