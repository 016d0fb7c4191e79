/*
 * Turns the loosely typed values of a tournament file into the JSON values, dates and file names
 * of the event-site documents. Conversions try the alternatives of the value in turn and fall back
 * to an empty text, 0 or null on unreadable content, so one bad field cannot stop a publication.
 * Amounts and tie-breaks share one rule for writing whole reals as integers, and the dates of
 * player records and rounds share one date format. Nothing here keeps state between calls.
 */
#include "publication/documents/valeurs_site.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "berger/berger.h"
#include "reference/referentiel_texte.h"
#include "web/site_brisquel/cible.h"

namespace qovi::db::publication {

namespace {

std::string iso(const Date& d) { return fmt::format("{:04}-{:02}-{:02}", d.annee, d.mois, d.jour); }

Document entier_si_rond(double x) {
  // Below 9e15, just under 2^53, a double holds every integer exactly, so the cast loses nothing:
  // 15.0 gives 15 and 12.5 stays a real.
  if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9e15) return static_cast<std::int64_t>(x);
  return x;
}

}  // namespace

std::string _texte(const Valeur& v) { return est_nul(v) ? "" : sans_espaces(texte(v)); }

// Reals are cut toward zero, 1850.9 giving 1850, but a text must be a whole integer: "12.5" gives
// 0, not 12.
std::int64_t _nombre(const Valeur& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  // The bound stays under 2^63, since casting a larger double to a 64-bit integer is undefined;
  // such values, infinities and NaN give 0.
  if (auto* d = std::get_if<double>(&v))
    return std::isfinite(*d) && std::fabs(*d) < 9e18 ? static_cast<std::int64_t>(std::trunc(*d)) : 0;
  if (auto* s = std::get_if<std::string>(&v)) {
    std::string t = sans_espaces(*s);
    std::string_view sv = t;
    // std::from_chars does not accept a leading plus sign, so "+12" is read as "12".
    if (sv.starts_with('+')) sv.remove_prefix(1);
    std::int64_t n = 0;
    auto [fin, ec] = std::from_chars(sv.data(), sv.data() + sv.size(), n);
    // Parsing must reach the end of the text: "12ab" stops after 12 and gives 0, as does a number
    // too large for 64 bits.
    return ec == std::errc() && fin == sv.data() + sv.size() && !sv.empty() ? n : 0;
  }
  return 0;
}

Document _montant(const Valeur& v) {
  std::optional<double> x;
  if (auto* s = std::get_if<std::string>(&v)) {
    // A comma is not a decimal point here: "12,50" is unreadable.
    std::string t = sans_espaces(*s);
    double d = 0;
    auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (!t.empty() && ec == std::errc() && fin == t.data() + t.size()) x = d;
  } else if (!std::holds_alternative<Date>(v) && !std::holds_alternative<DateHeure>(v)) {
    x = reel(v);
  }
  // std::from_chars also reads "inf" and "nan" as numbers, which JSON cannot write, so they end as
  // 0 here.
  if (!x || !std::isfinite(*x)) return 0;
  return entier_si_rond(*x);
}

std::string _date_iso(std::string_view texte) {
  try {
    // Failure has two forms, an empty result and an exception, and both must give an empty text.
    auto d = parse_date_heure(texte);
    if (!d) return "";
    return iso(std::holds_alternative<Date>(*d) ? std::get<Date>(*d) : std::get<DateHeure>(*d).date);
  } catch (const std::invalid_argument&) {
    return "";
  }
}

std::string _date_fiche(const Valeur& v) {
  if (auto* d = std::get_if<Date>(&v)) return iso(*d);
  if (auto* d = std::get_if<DateHeure>(&v)) return iso(d->date);
  return est_nul(v) ? "" : _date_iso(texte(v));
}

Document _valeur_departage_v2(const ValeurDepartage& v) {
  // The display text comes first because the number behind it may be a sorting key: 19900504 shown
  // as "1990" is published as "1990".
  if (const std::string* t = texte_departage(v)) return *t;
  auto x = nombre_departage(v);
  return x ? entier_si_rond(*x) : Document(0);
}

Document horaires_v2(const Tournoi& t) {
  Document liste = Document::array();
  for (int r = 1; r <= t.nbr_rondes(); ++r) {
    std::string valeur = sans_espaces(t.info_de(fmt::format("DateRd{}", r)).value_or(""));
    // The entry starts as null and stays so when the date is missing or unreadable. It is appended
    // in every case, so that the entry for round r is at index r - 1.
    Document entree;
    try {
      if (auto d = parse_date_heure(valeur)) {
        if (auto* dh = std::get_if<DateHeure>(&*d))
          entree = fmt::format("{}T{:02}:{:02}", iso(dh->date), dh->heure, dh->minute);
        else
          entree = iso(std::get<Date>(*d)) + "T00:00";
      }
    } catch (const std::invalid_argument&) {
    }
    liste.push_back(std::move(entree));
  }
  return liste;
}

// The pairings of a round robin can exist for all rounds in advance, so the last paired round
// would publish too much. With 3 of 5 rounds complete this gives 4; with all 5 complete the
// minimum keeps it at 5 instead of 6.
int derniere_ronde_appariee(const Tournoi& t) {
  if (!berger::est_toutes_rondes(t)) return t.derniere_ronde();
  return std::min(t.nbr_rondes(), t.derniere_ronde_complete() + 1);
}

std::string tag_fichier(std::string_view tag) { return common3::web::site_brisquel::tag_fichier(tag); }

std::string nom_fichier_v2(std::string_view tag) { return "t_" + tag_fichier(tag) + ".json"; }

std::string nom_fichier_prive_v2(std::string_view tag) { return "t_" + tag_fichier(tag) + ".priv.json"; }

}  // namespace qovi::db::publication
