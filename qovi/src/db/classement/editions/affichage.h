// How standings values, round captions, the incomplete mark and the adjusted-score columns show in
// every standings-like edition.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classement/classement.h"
#include "export/editions/page_html.h"

namespace qovi::db {

std::string _valeur(const ValeurDepartage& v);
std::string _valeur(std::optional<double> v);
inline std::string _valeur(double v) { return _valeur(std::optional<double>(v)); }
// " (INCOMPLET)" when standings after round r stop before the last planned round.
std::string _incomplet(const Tournoi& tournoi, int r);
std::string _titre_ronde(const Tournoi& tournoi, int r);
// "A23" and "SA" as the edition settings switch them on; read at each call.
std::vector<std::string> _entetes_ajustees();
Cellules _cellules_ajustees(std::optional<double> a23, std::optional<double> sa);

}  // namespace qovi::db
