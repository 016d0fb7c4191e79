/*
 * Converts the settings between the tournament's side file and a Reglage. Reading is lenient: lire
 * hands whatever is stored to normaliser, which swaps unusable values for defaults and brings
 * counts within bounds. Writing is strict first: ecrire checks the three counts as given, then
 * stores the normalised form, so that what is written reads back the same.
 */
#include "club_standings/reglages.h"

#include "reference/referentiel_texte.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace qovi::db::club_standings {

namespace {

// The first text of each pair is the stored key, the second the label shown to the user. Changing
// a key would turn the settings already stored under it into the default.
constexpr Paire penalites[] = {{"apres", "Classée après les équipes conformes"},
                               {"points", "Points retirés"}};
constexpr Paire departages_[] = {{"place", "Meilleure place individuelle"},
                                 {"departages", "Somme des départages"}};

constexpr auto MAX64 = std::numeric_limits<std::int64_t>::max();
constexpr auto MIN64 = std::numeric_limits<std::int64_t>::min();

std::optional<std::int64_t> entier_texte(std::string_view brut) {
  const std::string rogne = sans_espaces(brut);
  std::string_view t = rogne;
  bool negatif = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negatif = t[0] == '-';
    t.remove_prefix(1);
  }
  // The sign is already off, so only digits may remain: "7.5", "1e3", "+-4" and a lone "-" give no
  // value.
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t v = 0;
  // Only digits are left, so the parsing always reaches the end and `fin` tells nothing; being out
  // of range is the one possible error.
  auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  (void)fin;
  // Saturates on the side of the sign instead of failing, so a huge count ends at its bound and
  // not at the default. The text of -2^63 also passes here and gives MIN64, its exact value.
  if (ec == std::errc::result_out_of_range || v > static_cast<std::uint64_t>(MAX64))
    return negatif ? MIN64 : MAX64;
  return negatif ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
}

std::optional<std::int64_t> entier_reel(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  x = std::trunc(x);
  // Converting a double outside the 64-bit range is undefined, so the limit sits a little under
  // 2^63 (about 9.223e18).
  if (x >= 9.2e18) return MAX64;
  if (x <= -9.2e18) return MIN64;
  return static_cast<std::int64_t>(x);
}

// A finite number, from a number or from a text spelling one with a decimal point.
std::optional<double> reel(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  std::optional<double> x;
  if (v.is_number()) {
    x = v.get<double>();
  } else if (v.is_string()) {
    const std::string rogne = sans_espaces(v.get_ref<const std::string&>());
    std::string_view t = rogne;
    // from_chars accepts no leading plus. It is dropped for "+0.5" but kept for "+-2", which then
    // fails as it should.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.remove_prefix(1);
    double lu = 0;
    auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), lu);
    // The whole text has to be read: "1,5" stops at the comma and gives nothing, not 1.
    if (!t.empty() && ec == std::errc() && fin == t.data() + t.size()) x = lu;
  }
  // from_chars also reads "nan" and "inf". A NaN malus would make scores that compare false with
  // everything, and the sort of the teams needs a consistent order.
  if (x && !std::isfinite(*x)) return std::nullopt;
  return x;
}

// The pointer leads into `r` and lives no longer than it. Null for a missing key and for a value
// that is not an object.
const Json* membre(const Json& r, const char* cle) {
  if (!r.is_object()) return nullptr;
  auto it = r.find(cle);
  return it == r.end() ? nullptr : &*it;
}

}  // namespace

const Table PENALITES = penalites;
const Table DEPARTAGES = departages_;

std::optional<std::int64_t> _en_entier(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  // Comes before the signed case, which also accepts unsigned numbers: a value above MAX64 would
  // turn negative there.
  if (v.is_number_unsigned()) return std::min<std::uint64_t>(v.get<std::uint64_t>(), MAX64);
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float()) return entier_reel(v.get<double>());
  if (v.is_string()) return entier_texte(v.get_ref<const std::string&>());
  return std::nullopt;
}

int _entier(const Json& v, int defaut, int mini, int maxi) {
  auto x = _en_entier(v);
  if (!x) return defaut;
  // Bounded in 64 bits before narrowing to int. The minimum is applied last and wins if the bounds
  // cross.
  return static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(*x, maxi), mini));
}

Reglage normaliser(const Json& reglage) {
  // Static because `valeur` returns a reference; this null value stands for an absent key and
  // makes _entier return the default.
  static const Json rien;
  auto valeur = [&](const char* cle) -> const Json& {
    const Json* v = membre(reglage, cle);
    return v ? *v : rien;
  };
  Reglage r;
  r.max = _entier(valeur("max"), DEFAUT.max, 1, JOUEURS_MAX);
  r.min_f = _entier(valeur("min_f"), DEFAUT.min_f, 0, JOUEURS_MAX);
  r.min_m = _entier(valeur("min_m"), DEFAUT.min_m, 0, JOUEURS_MAX);
  // The team size gives way, not the minimums: max 4 with 3 and 3 becomes 6. With 50 and 50 it
  // reaches 100, above JOUEURS_MAX.
  r.max = std::max(r.max, r.min_f + r.min_m);
  if (const auto& p = valeur("penalite");
      p.is_string() && libelle(PENALITES, p.get_ref<const std::string&>()))
    r.penalite = p.get<std::string>();
  if (const auto& d = valeur("departage");
      d.is_string() && libelle(DEPARTAGES, d.get_ref<const std::string&>()))
    r.departage = d.get<std::string>();
  // Only the size of the malus counts: a stored -2 becomes 2, so it cannot turn into a bonus.
  if (const Json* m = membre(reglage, "malus"))
    if (auto x = reel(*m)) r.malus = std::fabs(*x);
  return r;
}

Json en_json(const Reglage& r) {
  return Json{{"max", r.max},           {"min_f", r.min_f}, {"min_m", r.min_m},
              {"penalite", r.penalite}, {"malus", r.malus}, {"departage", r.departage}};
}

Reglage lire(const Tournoi& tournoi) {
  const auto annexe = complement::lire(tournoi.path());
  auto it = annexe.find(std::string(CLE));
  return normaliser(it == annexe.end() ? Json() : *it);
}

void ecrire(const Tournoi& tournoi, const Json& reglage) {
  // Reads the counts as given. Checking after normaliser would be useless, since it raises "max"
  // to fit the minimums.
  auto compte = [&](const char* cle) {
    const Json* v = membre(reglage, cle);
    if (!v) throw std::invalid_argument(std::string("Réglage du classement par clubs incomplet : ") + cle);
    auto x = _en_entier(*v);
    if (!x) throw std::invalid_argument(std::string("Réglage du classement par clubs illisible : ") + cle);
    return *x;
  };
  const auto min_f = compte("min_f");
  const auto min_m = compte("min_m");
  const auto max = compte("max");
  // Saturated values cannot overflow the sum in a way that hides the refusal.
  if (static_cast<long double>(min_f) + static_cast<long double>(min_m) > static_cast<long double>(max))
    throw std::invalid_argument(
        "Les minimums de filles et de garçons dépassent le nombre de joueurs par équipe.");
  // Rebuilt from a Reglage, so unknown keys are dropped and large counts are bounded here without
  // an error.
  complement::ecrire(tournoi.path(), {{std::string(CLE), en_json(normaliser(reglage))}});
}

}  // namespace qovi::db::club_standings
