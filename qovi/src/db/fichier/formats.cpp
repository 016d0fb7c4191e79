/*
 * Converts points, dates and result codes between stored values and displayed text. The date
 * readers all rely on lire(), which returns a Date when no time was given and a DateHeure
 * otherwise; the writers use that difference to decide whether to show a time. The display
 * functions return text they cannot parse unchanged, whereas parse_date_heure throws on it.
 */
#include "fichier/formats.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace qovi::db {

namespace {

bool date_valide(const Date& d) {
  static const int jours[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d.annee < 1 || d.annee > 9999 || d.mois < 1 || d.mois > 12 || d.jour < 1) return false;
  bool bissextile = (d.annee % 4 == 0 && d.annee % 100 != 0) || d.annee % 400 == 0;
  // The table gives February 29 days, cut to 28 outside leap years: 2000 is one, 1900 is not.
  int max = d.mois == 2 && !bissextile ? 28 : jours[d.mois - 1];
  return d.jour <= max;
}

std::string_view sans_blancs(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Reads digits at s[i..]; returns the count read (0 when none).
int nombre(std::string_view s, std::size_t& i, int& n, int max_chiffres) {
  // The digit limit bounds the value, and i stops on the first character not consumed, where the
  // caller goes on.
  int k = 0;
  n = 0;
  while (i < s.size() && k < max_chiffres && std::isdigit(static_cast<unsigned char>(s[i]))) {
    n = n * 10 + (s[i] - '0');
    ++i;
    ++k;
  }
  return k;
}

std::optional<DateOuHeure> lire(std::string_view s) {
  s = sans_blancs(s);
  if (s.empty()) return std::nullopt;
  std::size_t i = 0;
  int a = 0, b = 0, c = 0;
  int na = nombre(s, i, a, 4);
  if (na == 0 || i >= s.size()) return std::nullopt;
  char sep = s[i];
  if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
  ++i;
  // Both separators must be the same, so "12/05-2025" is refused.
  if (nombre(s, i, b, 2) == 0 || i >= s.size() || s[i] != sep) return std::nullopt;
  ++i;
  int nc = nombre(s, i, c, 4);
  if (nc == 0) return std::nullopt;
  Date d;
  // Four leading digits mean year first; otherwise the order is day, month, year.
  if (na == 4) {
    d = {a, b, c};  // yyyy-mm-dd
  } else {
    // Two-digit years turn at 50: 49 gives 2049 and 50 gives 1950. One or three digits are
    // refused.
    if (nc == 2)
      c += c < 50 ? 2000 : 1900;
    else if (nc != 4)
      return std::nullopt;
    d = {c, b, a};
  }
  if (!date_valide(d)) return std::nullopt;
  // Optional time, after a blank or an ISO 'T'.
  std::size_t j = i;
  while (j < s.size() && (s[j] == ' ' || s[j] == 'T')) ++j;
  // The blanks at the end are already gone, so reaching the end after moving on means a dangling
  // "T", as in "2025-05-12T", which is refused.
  if (j == s.size()) return i == s.size() ? std::optional<DateOuHeure>(d) : std::nullopt;
  // Something is stuck to the date, such as the fifth digit in "12/05/20251".
  if (j == i) return std::nullopt;
  DateHeure dh{d, 0, 0, 0};
  if (nombre(s, j, dh.heure, 2) == 0 || j >= s.size() || (s[j] != ':' && s[j] != 'h')) return std::nullopt;
  ++j;
  if (nombre(s, j, dh.minute, 2) == 0) return std::nullopt;
  if (j < s.size() && s[j] == ':') {
    ++j;
    if (nombre(s, j, dh.seconde, 2) == 0) return std::nullopt;
    if (j < s.size() && s[j] == '.')  // fractions of a second are dropped
      for (++j; j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]));) ++j;
  }
  // Whatever is left after the time makes the whole text invalid, not just the time.
  if (j != s.size() || dh.heure > 23 || dh.minute > 59 || dh.seconde > 59) return std::nullopt;
  return dh;
}

std::string jma(const Date& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.jour, d.mois, d.annee);
  return buf;
}

}  // namespace

std::string format_points(double points) {
  // The small margin absorbs rounding errors: 2.9999999999 counts as 3, and the tiny negative
  // remainder passes the test below.
  double entier_part = std::floor(points + 1e-9);
  double reste = points - entier_part;
  long n = static_cast<long>(entier_part);
  if (std::fabs(reste) < 1e-9) return std::to_string(n);
  // A lone half has no leading zero: 0.5 gives "½", 2.5 gives "2½".
  if (std::fabs(reste - 0.5) < 1e-9) return (n == 0 ? std::string() : std::to_string(n)) + "½";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", points);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  return s;
}

double points_decimal(double points) { return std::round(points * 100.0) / 100.0; }

std::optional<DateOuHeure> parse_date(std::string_view texte) { return lire(texte); }

std::optional<DateOuHeure> parse_date(const Valeur& v) {
  if (auto d = std::get_if<Date>(&v)) return *d;
  if (auto d = std::get_if<DateHeure>(&v)) return *d;
  if (auto s = std::get_if<std::string>(&v)) return lire(*s);
  return std::nullopt;
}

std::optional<DateOuHeure> parse_date_heure(std::string_view texte) {
  // Empty input means no date, while text that is present but unreadable is an error.
  if (sans_blancs(texte).empty()) return std::nullopt;
  auto d = lire(texte);
  if (!d) throw std::invalid_argument("Date invalide : " + std::string(texte));
  return d;
}

std::string format_date(const Valeur& v) {
  if (est_nul(v)) return {};
  auto d = parse_date(v);
  // Unreadable text is shown as it stands, so the user still sees what is stored.
  if (!d) return texte(v);
  if (auto dh = std::get_if<DateHeure>(&*d)) return jma(dh->date);
  return jma(std::get<Date>(*d));
}

std::string format_date_heure(const Valeur& v) {
  if (est_nul(v)) return {};
  auto d = parse_date(v);
  if (!d) return texte(v);
  // Midnight given explicitly is displayed as 00:00; a value without a time shows the date alone.
  if (auto dh = std::get_if<DateHeure>(&*d)) {
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d", dh->heure, dh->minute);
    return jma(dh->date) + buf;
  }
  return jma(std::get<Date>(*d));
}

std::string ecrire_date_heure(const DateOuHeure& d) {
  const DateHeure dh =
      std::holds_alternative<DateHeure>(d) ? std::get<DateHeure>(d) : DateHeure{std::get<Date>(d)};
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0.
  tm.tm_year = dh.date.annee - 1900;
  tm.tm_mon = dh.date.mois - 1;
  tm.tm_mday = dh.date.jour;
  tm.tm_hour = dh.heure;
  tm.tm_min = dh.minute;
  char buf[32];
  return std::string(buf, std::strftime(buf, sizeof buf, DATE_HEURE_STOCKAGE, &tm));
}

std::string res_display(int code) {
  static const char* const textes[] = {"", "0-1", "1/2", "1-0", "F-1", "F-F", "1-F", "0-0"};
  // A code outside 0 to 7 gives an empty text, as 0 does.
  return code >= 0 && code <= 7 ? textes[code] : std::string();
}

}  // namespace qovi::db
