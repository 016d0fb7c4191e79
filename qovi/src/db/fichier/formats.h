// Display and reading of the model's values: points, dates, result codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fichier/odbc/valeur.h"

namespace qovi::db {

// "3", "3½", "½", "0": whole and half points; other fractions keep one or two decimals.
std::string format_points(double points);
// Points as a plain decimal number for JSON.
double points_decimal(double points);

// A stored date (date, date-time or readable text) as dd/mm/yyyy; "" for none. Text that is
// not a date comes back unchanged.
std::string format_date(const Valeur& d);
// A stored date-time as dd/mm/yyyy hh:mm (dd/mm/yyyy when it has no time); "" for empty.
std::string format_date_heure(const Valeur& d);

using DateOuHeure = std::variant<Date, DateHeure>;

// Reads dd/mm/yyyy, d/m/yy, dd.mm.yyyy, dd-mm-yyyy and yyyy-mm-dd, each optionally followed by
// hh:mm[:ss]; a date-time when a time is given. None for empty or unreadable text.
std::optional<DateOuHeure> parse_date(std::string_view texte);
std::optional<DateOuHeure> parse_date(const Valeur& v);
inline std::optional<DateOuHeure> parse_date(const char* texte) {
  return parse_date(std::string_view(texte));
}
inline std::optional<DateOuHeure> parse_date(const std::string& texte) {
  return parse_date(std::string_view(texte));
}
// As parse_date, but unreadable text is an error (std::invalid_argument); empty gives none.
std::optional<DateOuHeure> parse_date_heure(std::string_view texte);

// How a round's date and time is kept in `DateRd<n>`: dd/mm/yyyy hh:mm, which parse_date and the
// round-date readers (publication, TRF export) read back. A date without time is kept at 00:00.
inline constexpr const char* DATE_HEURE_STOCKAGE = "%d/%m/%Y %H:%M";
std::string ecrire_date_heure(const DateOuHeure& d);

// Display text of a result code seen from White: "", "0-1", "1/2", "1-0", "F-1", "F-F",
// "1-F", "0-0" (code 7, a played 0-0).
std::string res_display(int code);

// A player's rating columns, and what the rating lists give: beyond it a value is no rating, and a
// tie-break summed from it would mean nothing.
inline constexpr std::int64_t CLASSEMENT_MAX = 4000;
inline bool colonne_classement(std::string_view c) { return c == "Elo" || c == "Rapide" || c == "Blitz"; }

}  // namespace qovi::db
