/*
 * Turns a typed prize text into a list of places, and prizes back into French text. `analyser`
 * cuts the text at the slashes, trims the pieces and hands them in order to `element`, which tries
 * the repeat form first, then an amount with an optional object, then an object alone. A piece may
 * append several places or none, so the element number in an error message is not a place number.
 * Reading errors travel as `ErreurTextePrix`, which `apercu` turns into a message with the flag
 * set.
 */
#include "prix/definition/texte_prix.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "prix/definition/valeurs.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::prix {

namespace {

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// Length of the white space at `i` (ASCII blanks, no-break and thin spaces), 0 when none.
std::size_t blanc(std::string_view s, std::size_t i) {
  // The index may equal the size, as after a last digit, and reading `s[i]` there would be out of
  // range.
  if (i >= s.size()) return 0;
  if (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')) return 1;
  // These blanks take two or three bytes in UTF-8, hence a length rather than a yes or no;
  // `substr` stops at the end of the text, so a cut sequence does not match.
  for (std::string_view b : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"})
    if (s.substr(i, b.size()) == b) return b.size();
  return 0;
}

// The result may be `s.size()`, which callers must check before reading a character.
std::size_t sauter_blancs(std::string_view s, std::size_t i) {
  while (std::size_t n = blanc(s, i)) i += n;
  return i;
}

// Length of the amount "\d+([.,]\d+)?" at `i`, 0 when there is none.
std::size_t longueur_nombre(std::string_view s, std::size_t i) {
  std::size_t j = i;
  while (j < s.size() && chiffre(s[j])) ++j;
  if (j == i) return 0;
  // A separator counts only when a digit follows it: "12,5" has length 4, while "12," has length 2
  // and leaves the comma to the caller.
  if (j + 1 < s.size() && (s[j] == '.' || s[j] == ',') && chiffre(s[j + 1])) {
    j += 1;
    while (j < s.size() && chiffre(s[j])) ++j;
  }
  return j - i;
}

// "1 000" is refused here: the amount found has length 1 and the text has 5.
bool est_nombre(std::string_view s) { return !s.empty() && longueur_nombre(s, 0) == s.size(); }

// The amount of a text that is one; none when it does not fit a finite number.
std::optional<double> valeur(std::string_view nombre) {
  std::string t(nombre);
  // `std::from_chars` accepts only the point as decimal separator, whatever the locale.
  for (char& c : t)
    if (c == ',') c = '.';
  double v = 0;
  auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // An amount of 400 digits fails through `ec`, as out of range for a double.
  if (ec != std::errc() || fin != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

ErreurTextePrix non_compris(std::size_t n, std::string_view element) {
  return ErreurTextePrix(fmt::format("Prix {} : « {} » non compris (ex. « 200 + coupe »)", n, element));
}

// "5x30": true when the element has the repeat form, its places appended.
bool repetition(std::string_view e, std::size_t n, std::vector<Prix>& prix) {
  std::size_t lc = 0;
  while (lc < e.size() && chiffre(e[lc])) ++lc;
  if (lc == 0) return false;
  // In "3 X 40,5" the count ends at 1, the sign is at 2, the amount starts at 4 with length 4, and
  // 4 + 4 is the whole text.
  std::size_t i = sauter_blancs(e, lc);
  if (i >= e.size() || (e[i] != 'x' && e[i] != 'X' && e[i] != '*')) return false;
  i = sauter_blancs(e, i + 1);
  const std::size_t lm = longueur_nombre(e, i);
  // Anything after the amount makes this another form: "5x30 €" returns false here, and `element`
  // then refuses it for its leading digit.
  if (lm == 0 || i + lm != e.size()) return false;
  long long compte = 0;
  auto [fin, ec] = std::from_chars(e.data(), e.data() + lc, compte);
  const auto montant = valeur(e.substr(i, lm));
  // The form is recognised by now, so a bad value throws instead of returning false. A count too
  // long for `long long` shows in `ec`; 10000 passes and 10001 does not.
  if (ec != std::errc() || compte > REPETITION_MAX || !montant) throw non_compris(n, e);
  // A count of zero inserts nothing, so "0x30" is valid and yields no place.
  prix.insert(prix.end(), static_cast<std::size_t>(compte), Prix(*montant));
  return true;
}

std::string sans_euro(std::string_view s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s.substr(i, 3) == "\xE2\x82\xAC") {
      // The sign has three bytes: two are skipped here and the third by the loop's own increment.
      i += 2;
      continue;
    }
    r += s[i];
  }
  return r;
}

void element(std::string_view e, std::size_t n, std::vector<Prix>& prix) {
  if (e.empty()) throw ErreurTextePrix(fmt::format("Prix {} vide (deux « / » de suite)", n));
  // This must come before the amount test, which would refuse "5x30" as a text starting with a
  // digit.
  if (repetition(e, n, prix)) return;
  // Only the first plus separates: in "200 + coupe + médaille" the object is "coupe + médaille".
  // Without a plus, `substr(0, npos)` below takes the whole element.
  const std::size_t plus = e.find('+');
  const std::string montant = sans_espaces(sans_euro(e.substr(0, plus)));
  const std::string objet = plus == std::string_view::npos ? "" : sans_espaces(e.substr(plus + 1));
  if (est_nombre(montant)) {
    if (plus != std::string_view::npos && objet.empty())
      throw ErreurTextePrix(fmt::format("Prix {} : objet manquant après « + »", n));
    const auto v = valeur(montant);
    if (!v) throw non_compris(n, e);
    prix.emplace_back(*v, objet);
  } else if (!montant.empty() && chiffre(montant[0])) {
    // A leading digit is taken for a mistyped amount, so "1 000" or "2e prix" is an error and not
    // an object.
    throw non_compris(n, e);
  } else {
    // The element is kept whole, plus sign included: "+ coupe" becomes an object of that very
    // text.
    prix.emplace_back(std::nullopt, std::string(e));
  }
}

}  // namespace

std::string Prix::texte() const {
  std::string t = montant ? montant_texte(*montant) + " €" : "";
  // The joining plus appears only when both parts exist; a prize with neither gives "".
  if (!objet.empty()) t += (t.empty() ? "" : " + ") + objet;
  return t;
}

std::ostream& operator<<(std::ostream& os, const Prix& p) {
  os << "Prix(" << (p.montant ? fmt::format("{}", *p.montant) : "None") << ", '" << p.objet << "')";
  return os;
}

std::string montant_texte(double v) {
  if (v == 0) return "0";  // never "-0"
  if (v == std::trunc(v)) return fmt::format("{:.0f}", v);
  std::string t = fmt::format("{:.2f}", v);
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

std::string libelle_place(long long n) { return n == 1 ? "1er" : std::to_string(n) + "e"; }

std::vector<Prix> analyser(std::string_view texte) {
  std::vector<std::string> elements;
  for (std::size_t debut = 0;;) {
    const std::size_t barre = texte.find('/', debut);
    // After the last slash `barre` is `npos`; the count is then larger than what remains and
    // `substr` takes the rest.
    elements.push_back(sans_espaces(texte.substr(debut, barre - debut)));
    if (barre == std::string_view::npos) break;
    debut = barre + 1;
  }
  while (!elements.empty() && elements.back().empty()) elements.pop_back();
  // Empty elements were dropped at the end only: "200 / 100 /" gives two prizes, while "/ 200"
  // fails on element 1.
  std::vector<Prix> prix;
  for (std::size_t n = 0; n < elements.size(); ++n) element(elements[n], n + 1, prix);
  return prix;
}

double total(const std::vector<Prix>& prix) {
  double t = 0;
  for (const auto& p : prix) t += p.montant.value_or(0);
  return t;
}

std::pair<std::string, bool> apercu(std::string_view texte) {
  std::vector<Prix> prix;
  try {
    prix = analyser(texte);
  } catch (const ErreurTextePrix& e) {
    return {e.what(), true};
  }
  // Reached by blank texts and also by "0x30", which is readable but plans no place.
  if (prix.empty()) return {"Aucun prix", false};
  std::vector<std::string> items;
  for (std::size_t i = 0; i < prix.size(); ++i)
    items.push_back(libelle_place(static_cast<long long>(i) + 1) + " : " + prix[i].texte());
  return {joindre(items, " ; ") + " — total " + montant_texte(total(prix)) + " €", false};
}

}  // namespace qovi::db::prix
