/*
 * Converts dates between the toolkit, the file reader and the text of the page, and reads numbers
 * out of fields. The functions keep no state, and the month is shifted by one in each direction
 * between toolkit and program. Both forms the reader can give go through date_heure_de, where a
 * date alone becomes midnight.
 */
#include "tournament_create/horaires/outils.h"

#include <fmt/format.h>

#include <charconv>

#include "texte_ui.h"

namespace qovi::forms::tournament_create {

Date date_de(const wxDateTime& d) { return {d.GetYear(), static_cast<int>(d.GetMonth()) + 1, d.GetDay()}; }

wxDateTime wx_date(const Date& d) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d.jour), static_cast<wxDateTime::Month>(d.mois - 1),
                    d.annee);
}

Date date_de(const db::DateOuHeure& lu) {
  const db::Date d = date_heure_de(lu).date;
  return {d.annee, d.mois, d.jour};
}

db::DateHeure date_heure_de(const db::DateOuHeure& lu) {
  if (const auto* d = std::get_if<db::Date>(&lu)) return {*d, 0, 0, 0};
  return std::get<db::DateHeure>(lu);
}

std::string texte_date(const Date& d) { return fmt::format("{:02}/{:02}/{:04}", d.jour, d.mois, d.annee); }

std::string texte_rogne(const wxString& texte) {
  wxString t = texte;
  return common3::ui::utf8(t.Trim(true).Trim(false));
}

int entier_ou_zero(const std::string& texte) {
  const std::string t = texte_rogne(common3::ui::wx(texte));
  int n = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole text must be the number: "9" gives 9, while "9a" or a value too large for an int
  // gives 0.
  return erreur == std::errc() && fin == t.data() + t.size() ? n : 0;
}

std::string nom_horaire(int r) { return fmt::format("TextDateRd{:02}", r); }

}  // namespace qovi::forms::tournament_create
