/*
 * Decides whether two player cards are the same person, answering OUI, NON or PEUT_ETRE. Each
 * field is first reduced to a comparable form, in which an empty, zero or unreadable value means
 * "not known" and decides nothing. meme_joueur then goes through the evidence in a fixed order,
 * and cles offers the same forms as keys for finding candidates. The functions keep no state.
 */
#include "registre/identite/identite.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "affectation/affectation.h"
#include "fichier/formats.h"
#include "xni/unicode.h"

namespace qovi::db::registre {

namespace {

using common3::xni::trim;

std::optional<std::int64_t> lire_entier(std::string_view t) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  std::int64_t n = 0;
  auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole text has to be consumed, so "12a" is refused, as is a number too large for 64 bits.
  if (t.empty() || ec != std::errc() || fin != t.data() + t.size()) return std::nullopt;
  return n;
}

// Sorting makes the order of the words irrelevant: "martin jean" and "jean martin" both give "jean
// martin".
std::string mots_tries(const Fiche& f) {
  auto mots = nom_normalise(champ(f, "Nom"), champ(f, "Prenom"));
  std::sort(mots.begin(), mots.end());
  std::string s;
  for (const auto& m : mots) s += (s.empty() ? "" : " ") + m;
  return s;
}

// The digit runs of "nom prenom": the words leave them out, yet "JOUEUR1" and "JOUEUR2" are two names.
std::vector<std::string> nombres(const Fiche& f) {
  const std::string s = texte_vrai(champ(f, "Nom")) + " " + texte_vrai(champ(f, "Prenom"));
  std::vector<std::string> n;
  std::string courant;
  // The added space closes a run that ends the text: "A12 B3" gives "12" and "3". Runs are
  // compared as text, so "07" and "7" differ.
  for (char c : s + " ") {
    if (c >= '0' && c <= '9') {
      courant += c;
    } else if (!courant.empty()) {
      n.push_back(std::move(courant));
      courant.clear();
    }
  }
  std::sort(n.begin(), n.end());  // in any order, as the words
  return n;
}

}  // namespace

// A numeric zero counts as an empty field, but the string "0" stays "0".
std::string texte_vrai(const Valeur& v) {
  if (auto i = std::get_if<std::int64_t>(&v); i && *i == 0) return "";
  if (auto x = std::get_if<double>(&v); x && *x == 0) return "";
  return texte(v);
}

std::vector<std::string> nom_normalise(const Valeur& nom, const Valeur& prenom) {
  std::string s = affectation::simplifier(texte_vrai(nom) + " " + texte_vrai(prenom));
  std::vector<std::string> mots;
  std::string mot;
  for (char c : s) {
    if (c >= 'a' && c <= 'z') {
      mot += c;
    } else if (!mot.empty()) {
      mots.push_back(std::move(mot));
      mot.clear();
    }
  }
  if (!mot.empty()) mots.push_back(std::move(mot));
  return mots;
}

std::optional<Date> _date(const Valeur& v) {
  if (est_nul(v)) return std::nullopt;
  if (auto d = std::get_if<Date>(&v)) return *d;
  // The hour is dropped, so a date with a time equals the plain date of the same day.
  if (auto d = std::get_if<DateHeure>(&v)) return d->date;
  if (auto s = std::get_if<std::string>(&v); s && s->empty()) return std::nullopt;
  auto lu = parse_date(v);
  if (!lu) return std::nullopt;
  if (auto d = std::get_if<DateHeure>(&*lu)) return d->date;
  return std::get<Date>(*lu);
}

std::string _code(const Valeur& v) { return common3::xni::majuscules_ascii(trim(texte_vrai(v))); }

std::optional<std::int64_t> _fide(const Valeur& v) {
  const std::string brut = texte_vrai(v);
  const std::string s(trim(brut));
  // Digits only, which shuts out the signs that lire_entier would accept. Leading zeros do not
  // matter, since the number is compared: "0123" equals "123", and "000" is none.
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  auto n = lire_entier(s);
  if (!n || *n == 0) return std::nullopt;
  return n;
}

std::optional<std::int64_t> _ref(const Valeur& v) {
  std::optional<std::int64_t> n;
  if (auto i = std::get_if<std::int64_t>(&v)) {
    n = *i;
  } else if (auto x = std::get_if<double>(&v)) {
    // The bound keeps the cast within 64 bits, beyond which it is undefined. 12.9 gives 12,
    // whereas the text "12.9" is refused below.
    if (std::isfinite(*x) && std::fabs(*x) < 9.2e18) n = static_cast<std::int64_t>(std::trunc(*x));
  } else if (auto s = std::get_if<std::string>(&v)) {
    n = lire_entier(trim(*s));
  }
  if (!n || *n <= 0) return std::nullopt;
  return n;
}

// The tag in front keeps equal numbers of different kinds apart, such as a "fide" 12 and a "ref"
// 12. A shared key is only a lead: "JOUEUR1" and "JOUEUR2" share their "nom" key, yet meme_joueur
// separates them by their digits. A card with no usable field has no key.
std::vector<Cle> cles(const Fiche& f) {
  std::vector<Cle> c;
  if (std::string code = _code(champ(f, "NrFFE")); !code.empty()) c.push_back({"nr", code});
  if (auto fide = _fide(champ(f, "FideCode"))) c.push_back({"fide", *fide});
  if (auto ref = _ref(champ(f, "RefFFE"))) c.push_back({"ref", *ref});
  auto mots = nom_normalise(champ(f, "Nom"), champ(f, "Prenom"));
  std::sort(mots.begin(), mots.end());
  if (!mots.empty()) c.push_back({"nom", std::move(mots)});
  return c;
}

bool _noms_proches(const Fiche& a, const Fiche& b) {
  const std::string x = mots_tries(a), y = mots_tries(b);
  // Two cards without a name would otherwise compare equal and count as close.
  if (x.empty()) return false;
  return x == y || affectation::similarite(x, y) >= SEUIL_NOMS_PROCHES;
}

std::string_view meme_joueur(const Fiche& a, const Fiche& b) {
  const auto ra = _ref(champ(a, "RefFFE")), rb = _ref(champ(b, "RefFFE"));
  const bool meme_ref = ra && rb && *ra == *rb;
  // Below REF_BASE_MAX a shared reference settles it alone; from there on the names must be close
  // too, or the codes below get their say first.
  if (meme_ref && (*ra < REF_BASE_MAX || _noms_proches(a, b))) return OUI;
  const std::string ca = _code(champ(a, "NrFFE")), cb = _code(champ(b, "NrFFE"));
  // Decides only when both cards have a code, and then for good: different codes give NON even if
  // the FIDE codes agree.
  if (!ca.empty() && !cb.empty()) return ca == cb ? OUI : NON;
  const auto fa = _fide(champ(a, "FideCode")), fb = _fide(champ(b, "FideCode"));
  if (fa && fb) return *fa == *fb ? OUI : NON;
  // Reached when neither code could be compared: the shared reference then wins in spite of unlike
  // names.
  if (meme_ref) return OUI;
  auto wa = nom_normalise(champ(a, "Nom"), champ(a, "Prenom"));
  auto wb = nom_normalise(champ(b, "Nom"), champ(b, "Prenom"));
  std::sort(wa.begin(), wa.end());
  std::sort(wb.begin(), wb.end());
  if (wa.empty() || wa != wb || nombres(a) != nombres(b)) return NON;
  const auto da = _date(champ(a, "NeLe")), db = _date(champ(b, "NeLe"));
  if (da && db) return *da == *db ? OUI : NON;
  // Same words and same digits, but a birth date is missing on at least one side: neither yes nor
  // no can be given.
  return PEUT_ETRE;
}

}  // namespace qovi::db::registre
