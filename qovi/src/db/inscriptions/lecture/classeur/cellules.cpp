/*
 * Turns the raw content of spreadsheet cells into the text a person would have typed. Numbers
 * become plain digits or, for date cells, a day-first date, with the time when there is one. ISO
 * dates share that last formatting step with serial numbers. Formulas holding a mere constant give
 * that constant, and escaped characters are restored. Content that cannot be interpreted is handed
 * back rather than refused.
 */
#include "inscriptions/lecture/classeur/cellules.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "inscriptions/lecture/texte_importe.h"
#include "xni/motif.h"
#include "xni/texte.h"
#include "xni/unicode.h"

namespace qovi::db::inscriptions {

namespace {

namespace ch = std::chrono;

// Matches a formula that is one quoted text, where a doubled quote stands for a quote.
const common3::xni::Motif& formule_texte() {
  static const common3::xni::Motif m(R"re(^=\s*"((?:[^"]|"")*)"\s*$)re");
  return m;
}

const common3::xni::Motif& formule_nombre() {
  static const common3::xni::Motif m(R"(^=\s*(-?\d+(?:[.,]\d+)?)\s*$)");
  return m;
}

// The whole text must be a number: "12abc" gives none. The decimal sign is the point in every
// locale.
std::optional<double> lire_reel(std::string_view s) {
  double d = 0;
  auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || fin != s.data() + s.size()) return std::nullopt;
  return d;
}

std::string texte_reel(double d) {
  if (std::isfinite(d) && d == std::floor(d)) return fmt::format("{:.0f}", d);
  return common3::xni::texte_reel(d);
}

// Expects ms within one day. Less than a second after midnight counts as a bare date; seconds are
// otherwise dropped, so 30 s past midnight shows as 00:00.
std::string texte_date_heure(ch::sys_days jour, std::int64_t ms) {
  const ch::year_month_day ymd(jour);
  const std::string date = fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(ymd.day()),
                                       static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
  const std::int64_t minutes = ms / 60000;
  if (ms / 1000 == 0) return date;
  return fmt::format("{} {:02}:{:02}", date, minutes / 60, minutes % 60);
}

// Serial day numbers as spreadsheet programs count them, 1900's phantom 29 February included.
std::string texte_serie(double v, bool date1904) {
  // Far beyond the years 1 to 9999: not a date any program shows.
  if (!(std::fabs(v) < 4e6)) return texte_reel(v);
  // Rounding down keeps the time part positive for negative serials: -0.25 is day -1 at 18:00.
  const double jour = std::floor(v);
  std::int64_t ms = std::llround((v - jour) * 86400000.0);
  // A serial below 1 is a time without a date: 0.5 gives 12:00:00. One that rounds up to a full
  // day goes on as a date.
  if (v >= 0 && v < 1 && ms < 86400000) {
    const std::int64_t s = ms / 1000;
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
  }
  auto jours = static_cast<std::int64_t>(jour);
  // Counting from 30 December 1899 is right from serial 61, 1 March 1900. Lower serials lie before
  // the phantom day and need one more: 1 gives 1 January 1900 and 59 gives 28 February.
  if (!date1904 && v > 0 && v < 60) jours += 1;
  // A time rounded up to 24 hours moves to the next day at midnight.
  jours += ms / 86400000;
  ms %= 86400000;
  const ch::sys_days origine =
      date1904 ? ch::sys_days(ch::year(1904) / 1 / 1) : ch::sys_days(ch::year(1899) / 12 / 30);
  const ch::sys_days d = origine + ch::days(jours);
  const int annee = static_cast<int>(ch::year_month_day(d).year());
  if (annee < 1 || annee > 9999) return texte_reel(v);
  return texte_date_heure(d, ms);
}

}  // namespace

std::string texte_nombre(std::string_view ecrit, bool date, bool date1904) {
  // Whole numbers skip the double, which would lose digits beyond 2^53. One too big for 64 bits
  // falls back to it.
  const bool entier = ecrit.find_first_of(".eE") == std::string_view::npos;
  std::int64_t n = 0;
  if (entier && !date) {
    auto [fin, ec] = std::from_chars(ecrit.data(), ecrit.data() + ecrit.size(), n);
    if (ec == std::errc() && fin == ecrit.data() + ecrit.size()) return std::to_string(n);
  }
  const auto d = lire_reel(ecrit);
  if (!d) return std::string(ecrit);
  return date ? texte_serie(*d, date1904) : texte_reel(*d);
}

std::string texte_date_iso(std::string_view ecrit) {
  int a = 0, mo = 0, j = 0, h = 0, mi = 0, s = 0;
  const std::string t(ecrit);
  const int lus = std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &a, &mo, &j, &h, &mi, &s);
  const ch::year_month_day ymd{ch::year(a), ch::month(static_cast<unsigned>(mo)),
                               ch::day(static_cast<unsigned>(j))};
  // A date without a time reads three fields and keeps midnight. An impossible day such as
  // 2010-02-30 comes back as written.
  if (lus < 3 || !ymd.ok()) return t;
  return texte_date_heure(ch::sys_days(ymd), ((h * 60 + mi) * 60 + s) * 1000LL);
}

// A code typed as ="0012" keeps its zeros, and =12,5 keeps its comma. Other formulas give the
// cached value.
std::string texte_formule(std::string_view formule, std::string_view cache) {
  if (auto g = formule_texte().chercher(formule); g && g->size() > 1) {
    std::string r;
    const std::string_view dedans = (*g)[1];
    for (std::size_t i = 0; i < dedans.size(); ++i) {
      r += dedans[i];
      // Skips the second quote of a doubled pair: A""B gives A"B.
      if (dedans[i] == '"') ++i;
    }
    return r;
  }
  if (auto g = formule_nombre().chercher(formule); g && g->size() > 1) return std::string((*g)[1]);
  return std::string(cache);
}

// Decodes _xHHHH_: "_x000D_" becomes a carriage return. Codes from D800 up, where the surrogates
// begin, stay as text. Decoded output is not read again, so "_x005F_x000D_" gives the literal
// "_x000D_".
std::string sans_echappements(std::string_view texte) {
  std::string r;
  std::size_t i = 0;
  while (i < texte.size()) {
    unsigned code = 0;
    if (texte[i] == '_' && i + 7 <= texte.size() && texte[i + 1] == 'x' && texte[i + 6] == '_') {
      auto [fin, ec] = std::from_chars(texte.data() + i + 2, texte.data() + i + 6, code, 16);
      if (ec == std::errc() && fin == texte.data() + i + 6 && code < 0xD800) {
        common3::xni::ajouter_utf8(r, code);
        i += 7;
        continue;
      }
    }
    r += texte[i++];
  }
  return r;
}

}  // namespace qovi::db::inscriptions
