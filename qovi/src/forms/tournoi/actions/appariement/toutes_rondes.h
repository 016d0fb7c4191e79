// A round robin paired whole from its Berger numbers and the FIDE Berger tables, whatever engine the
// settings name.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class OngletActions;

// Why the schedule cannot be paired, none when it can.
std::optional<std::string> probleme(const db::Tournoi& t);
// Ref -> Berger number when every player has one and none is repeated or beyond the table's size.
std::optional<std::map<int, int>> numeros_valides(const db::Tournoi& t);
// Pairs every round, replacing the pairings there with their results, all or none; the boards made (games, a
// rest takes none).
int apparier_tout(db::Tournoi& t, const std::map<int, int>& numeros);

// The tab's command: checks, question, backup, the whole schedule, report.
void apparier_berger(OngletActions& o);

}  // namespace qovi::forms
