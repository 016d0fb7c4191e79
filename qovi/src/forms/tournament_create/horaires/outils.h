// Small conversions shared by the round schedule page, the calendar and the date pickers.
#pragma once

#include <wx/datetime.h>

#include <string>

#include "fichier/formats.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"

namespace qovi::forms::tournament_create {

// The toolkit counts months from 0, our dates from 1.
Date date_de(const wxDateTime& d);
wxDateTime wx_date(const Date& d);
// What the date reader gave: its date, or its date-time (a date alone at 00:00).
Date date_de(const db::DateOuHeure& lu);
db::DateHeure date_heure_de(const db::DateOuHeure& lu);
// dd/mm/yyyy, whatever the locale.
std::string texte_date(const Date& d);
// The text of a control without the blanks around it.
std::string texte_rogne(const wxString& texte);
// A whole number, 0 for an empty or unreadable text.
int entier_ou_zero(const std::string& texte);
// The hidden Dade control of round r: TextDateRd01 to TextDateRd24.
std::string nom_horaire(int r);

}  // namespace qovi::forms::tournament_create
