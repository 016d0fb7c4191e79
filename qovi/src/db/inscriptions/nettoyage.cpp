#include "inscriptions/nettoyage.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <set>

#include "affectation/affectation.h"
#include "reference/referentiel_texte.h"
#include "xni/motif.h"
#include "xni/unicode.h"

namespace qovi::db::inscriptions {

namespace {

using common3::xni::Motif;

// The number written by a run of decimal digits, any script; none past 18 digits.
std::optional<std::int64_t> nombre_de(std::string_view chiffres) {
  std::int64_t n = 0;
  int compte = 0;
  std::size_t i = 0;
  while (i < chiffres.size()) {
    const int c = common3::xni::valeur_chiffre(common3::xni::suivant(chiffres, i));
    if (c < 0 || ++compte > 18) return std::nullopt;
    n = n * 10 + c;
  }
  return n;
}

// The same run of decimal digits in ASCII, as the federation base holds codes.
std::string en_ascii(std::string_view chiffres) {
  std::string r;
  std::size_t i = 0;
  while (i < chiffres.size())
    r += static_cast<char>('0' + common3::xni::valeur_chiffre(common3::xni::suivant(chiffres, i)));
  return r;
}

std::size_t longueur(std::string_view s) { return common3::xni::longueur(s); }

int annee_courante() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_year + 1900;
}

}  // namespace

std::pair<std::string, std::string> nettoyer_code(std::string_view texte) {
  static const Motif NR(R"(\b([A-Z])\s?(\d{5})\b)", PCRE2_UCP);
  static const Motif FIDE(R"(\b(\d{6,10})\b)", PCRE2_UCP);
  const std::string haut = majuscules(texte);
  std::string code;
  if (auto g = NR.chercher(haut)) code = std::string((*g)[1]) + en_ascii((*g)[2]);
  const std::string reste = NR.remplacer(haut, [](const auto&) { return std::string(" "); });
  std::string fide;
  if (auto g = FIDE.chercher(reste))
    if (auto n = nombre_de((*g)[1])) fide = std::to_string(*n);
  return {code, fide};
}

std::optional<bool> _booleen(std::string_view v, std::optional<bool> defaut) {
  static const std::set<std::string, std::less<>> OUI = {"oui", "o", "yes", "y", "1", "true", "vrai", "x"};
  static const std::set<std::string, std::less<>> NON = {"non", "n", "no", "0", "false", "faux"};
  const std::string s = affectation::simplifier(v);
  if (OUI.contains(s)) return true;
  if (NON.contains(s)) return false;
  return defaut;
}

double _nombre(std::string_view v) {
  std::string s(common3::xni::trim(v));
  for (auto p = s.find("\u00A0"); p != std::string::npos; p = s.find("\u00A0", p)) s.erase(p, 2);
  std::erase(s, ' ');
  std::replace(s.begin(), s.end(), ',', '.');
  std::string_view t = s;
  if (t.starts_with('+') && !t.substr(1).starts_with('-')) t.remove_prefix(1);
  double d = 0;
  auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  if (ec != std::errc() || fin != t.data() + t.size() || t.empty()) return 0.0;
  return d;
}

std::optional<DateHeure> lire_date(const Valeur& v) {
  if (const auto* dh = std::get_if<DateHeure>(&v)) return *dh;
  if (const auto* d = std::get_if<Date>(&v)) return DateHeure{*d, 0, 0, 0};
  static const Motif DATE(
      R"(^\s*(\d{1,4})[/.\-](\d{1,2})[/.\-](\d{1,4})(?:[ T](\d{1,2})[:h](\d{2})(?::(\d{2}))?)?)", PCRE2_UCP);
  const std::string t = texte(v);
  const auto g = DATE.chercher(t);
  if (!g) return std::nullopt;
  const auto groupe = [&](std::size_t i) { return i < g->size() ? (*g)[i] : std::string_view(); };
  const auto n = [&](std::size_t i) { return groupe(i).empty() ? 0 : nombre_de(groupe(i)).value_or(0); };
  const int courante = annee_courante();
  DateHeure r;
  if (longueur(groupe(1)) == 4) {
    r.date = {static_cast<int>(n(1)), static_cast<int>(n(2)), static_cast<int>(n(3))};
  } else {
    int annee = static_cast<int>(n(3));
    if (longueur(groupe(3)) <= 2) annee += annee <= courante % 100 ? 2000 : 1900;
    r.date = {annee, static_cast<int>(n(2)), static_cast<int>(n(1))};
  }
  r.heure = static_cast<int>(n(4));
  r.minute = static_cast<int>(n(5));
  r.seconde = static_cast<int>(n(6));
  namespace ch = std::chrono;
  const ch::year_month_day ymd{ch::year(r.date.annee), ch::month(static_cast<unsigned>(r.date.mois)),
                               ch::day(static_cast<unsigned>(r.date.jour))};
  if (r.date.annee == 0 || !ymd.ok() || r.heure > 23 || r.minute > 59 || r.seconde > 59) return std::nullopt;
  if (r.date.annee < 1900 || r.date.annee > courante) return std::nullopt;
  return r;
}

}  // namespace qovi::db::inscriptions
