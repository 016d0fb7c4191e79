/*
 * Splits a line into content and comment, quotes values for writing, and converts text to
 * integers, reals and booleans, plus reals back to text. Reading and writing share one scanner,
 * balayer: split_comment asks it where the comment starts, and format_value asks it whether an
 * unquoted value would swallow the comment put after it. A change to its quote rule therefore
 * moves both sides at once. Conversions answer nullopt for text they refuse, and en_booleen leans
 * on the two word tests; format_value throws XniError when no quote fits.
 */
#include "xni/texte.h"

#include <locale.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "xni/unicode.h"
#include "xni_document.h"

namespace common3::xni {

namespace {

// One pass of the end-of-line comment rule: a quote at the start or after a
// blank or "=" opens a stretch that hides "#" up to the same quote.
struct Balayage {
  std::size_t diese = std::string_view::npos;  // where the comment starts
  bool quote_non_fermee = false;               // an opening quote found no closing one
};

Balayage balayer(std::string_view text) {
  Balayage b;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // An apostrophe inside a word opens nothing: in "d'après # x" the quote follows a letter, so
    // the comment is still found. In "a='b # c'" the quote follows '=' and the scan jumps past the
    // closing one, hiding the '#'.
    if (est_quote(c) && (i == 0 || est_blanc(text[i - 1]) || text[i - 1] == '=')) {
      std::size_t j = text.find(c, i + 1);
      if (j != std::string_view::npos) {
        i = j + 1;
        continue;
      }
      b.quote_non_fermee = true;
    } else if (c == '#' && (i == 0 || est_blanc(text[i - 1]))) {
      b.diese = i;
      return b;
    }
    ++i;
  }
  return b;
}

}  // namespace

std::pair<std::string, std::string> split_comment(std::string_view text) {
  const std::size_t i = balayer(text).diese;
  if (i == std::string_view::npos) return {std::string(text), std::string()};
  std::size_t k = i;
  while (k > 0 && est_blanc(text[k - 1])) --k;
  return {std::string(text.substr(0, k)), std::string(text.substr(k))};
}

std::pair<std::string, std::optional<char>> unquote(std::string_view s) {
  if (s.size() >= 2 && est_quote(s.front()) && s.back() == s.front()) {
    return {std::string(s.substr(1, s.size() - 2)), s.front()};
  }
  return {std::string(s), std::nullopt};
}

std::string indent_of(std::string_view line) {
  return std::string(line.substr(0, line.size() - ltrim(line).size()));
}

namespace {

bool besoin_de_quotes(std::string_view s, std::optional<char> quote, bool avant_commentaire) {
  if (quote) return true;
  std::string_view t = trim(s);
  if (t.size() != s.size()) return true;
  if (s.find('#') != std::string_view::npos || s.find('\n') != std::string_view::npos) return true;
  if (s.empty() || est_quote(s.front())) return true;
  if (t == "[" || t == "{" || t == "[]" || t == "{}") return true;
  // Unquoted, such a quote would reach into the comment written after the
  // value and glue it to the value on reading.
  return avant_commentaire && balayer(s).quote_non_fermee;
}

}  // namespace

std::string format_value(std::string_view s, std::optional<char> quote, bool multiline,
                         bool avant_commentaire) {
  if (!multiline && s.find('\n') != std::string_view::npos) {
    throw XniError("retour à la ligne interdit dans un élément : " + forme_citee(s));
  }
  if (!besoin_de_quotes(s, quote, avant_commentaire)) return std::string(s);
  // The requested quote is tried first, then the double and the single one; nothing is escaped, so
  // the quote must not occur in the text. For d'après with a requested apostrophe, the first
  // candidate fails and the text goes between double quotes.
  std::string candidats;
  if (quote) candidats += *quote;
  candidats += "\"'";
  for (char q : candidats) {
    if (s.find(q) == std::string_view::npos) return q + std::string(s) + q;
  }
  throw XniError("impossible de mettre la valeur entre quotes : " + forme_citee(s));
}

std::string format_comment(const std::optional<std::string>& text) {
  if (!text || text->empty()) return "";
  std::string_view t = trim(*text);
  if (!t.empty() && t.front() == '#') return "  " + std::string(t);
  return "  # " + std::string(t);
}

namespace {

// Digits of any script with single underscores between two digits, made ASCII.
// Stops at the first character that is neither; returns false on a misplaced underscore.
bool lire_chiffres(std::string_view s, std::size_t& i, std::string& ascii) {
  bool chiffre_avant = false;
  while (i < s.size()) {
    std::size_t j = i;
    CodePoint c = suivant(s, j);
    int v = valeur_chiffre(c);
    if (v >= 0) {
      ascii += static_cast<char>('0' + v);
      chiffre_avant = true;
      i = j;
    } else if (c == '_') {
      std::size_t k = j;
      // The look-ahead moves k only, so the digit itself is read by the next turn. "1_000" gives
      // 1000, while "_1", "1__0" and "1_" are refused.
      if (!chiffre_avant || k >= s.size() || valeur_chiffre(suivant(s, k)) < 0) return false;
      chiffre_avant = false;
      i = j;
    } else {
      break;
    }
  }
  return true;
}

std::string ascii_minuscules(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return r;
}

double strtod_c(const std::string& s) {
  // strtod follows the process locale, where the decimal point may be a comma; this fixed locale,
  // built once on first use, keeps '.' valid.
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(s.c_str(), nullptr, c_locale);
}

}  // namespace

std::optional<std::int64_t> en_entier(std::string_view texte) {
  std::size_t i = 0;
  bool negatif = false;
  if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
  std::string chiffres;
  if (!lire_chiffres(texte, i, chiffres) || i != texte.size() || chiffres.empty()) return std::nullopt;
  std::uint64_t n = 0;
  const std::uint64_t limite = negatif ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  for (char c : chiffres) {
    const auto d = static_cast<std::uint64_t>(c - '0');
    // Tests n * 10 + d > limite without overflowing. For a positive number with n =
    // 922337203685477580, d = 7 passes and gives the maximum, while d = 8 lowers the quotient to
    // 922337203685477579 and is refused.
    if (n > (limite - d) / 10) return std::nullopt;
    n = n * 10 + d;
  }
  if (!negatif) return static_cast<std::int64_t>(n);
  // The magnitude 2^63 has no positive int64_t, so it is not negated but mapped straight to the
  // minimum.
  return n == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                       : -static_cast<std::int64_t>(n);
}

// Checks the grammar itself and builds an ASCII copy, so strtod_c receives only a complete number
// and its end pointer is not needed. Hexadecimal forms are refused: "0x10" stops at the 'x'.
std::optional<double> en_nombre(std::string_view texte) {
  std::size_t i = 0;
  std::string ascii;
  if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) ascii += texte[i++];
  const std::string mot = ascii_minuscules(texte.substr(i));
  if (mot == "inf" || mot == "infinity") return ascii == "-" ? -HUGE_VAL : HUGE_VAL;
  if (mot == "nan") return ascii == "-" ? -std::nan("") : std::nan("");
  std::string entiere, fraction;
  if (!lire_chiffres(texte, i, entiere)) return std::nullopt;
  ascii += entiere;
  if (i < texte.size() && texte[i] == '.') {
    ++i;
    if (!lire_chiffres(texte, i, fraction)) return std::nullopt;
    ascii += '.' + fraction;
  }
  if (entiere.empty() && fraction.empty()) return std::nullopt;
  if (i < texte.size() && (texte[i] == 'e' || texte[i] == 'E')) {
    ascii += texte[i++];
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) ascii += texte[i++];
    std::string exposant;
    if (!lire_chiffres(texte, i, exposant) || exposant.empty()) return std::nullopt;
    ascii += exposant;
  }
  if (i != texte.size()) return std::nullopt;
  return strtod_c(ascii);
}

bool est_mot_vrai(std::string_view minuscule) {
  static const std::array<std::string_view, 6> vrais{"1", "true", "yes", "on", "oui", "vrai"};
  for (auto w : vrais) {
    if (minuscule == w) return true;
  }
  return false;
}

bool est_mot_faux(std::string_view minuscule) {
  static const std::array<std::string_view, 6> faux{"0", "false", "no", "off", "non", "faux"};
  for (auto w : faux) {
    if (minuscule == w) return true;
  }
  return false;
}

std::optional<bool> en_booleen(std::string_view texte) {
  const std::string m = minuscules(texte);
  if (est_mot_vrai(m)) return true;
  if (est_mot_faux(m)) return false;
  return std::nullopt;
}

std::string texte_reel(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
  // Shortest round-trip text needs at most 17 digits, a sign, a point and a short exponent, so 64
  // characters suffice and the error code is not read.
  std::array<char, 64> buf{};
  auto fin = std::to_chars(buf.data(), buf.data() + buf.size(), d, std::chars_format::scientific).ptr;
  std::string sci(buf.data(), fin);
  std::string signe;
  if (sci.front() == '-') {
    signe = "-";
    sci.erase(0, 1);
  }
  const std::size_t e = sci.find('e');
  std::string chiffres = sci.substr(0, e);
  if (chiffres.size() > 1) chiffres.erase(1, 1);  // the point
  const int exposant = std::stoi(sci.substr(e + 1));
  const int decpt = exposant + 1;
  // decpt is where the point falls in the digits: 1234.5 has "12345" and decpt 4. Values from
  // 0.0001 up to below 1e16 are written plainly; 0.00001 has decpt -4 and becomes 1e-05, 1e16 has
  // decpt 17 and becomes 1e+16.
  if (decpt > -4 && decpt <= 16) {
    std::string r;
    if (decpt <= 0) {
      r = "0." + std::string(static_cast<std::size_t>(-decpt), '0') + chiffres;
    } else if (static_cast<std::size_t>(decpt) >= chiffres.size()) {
      // The ".0" keeps a whole real distinct from an integer: 100.0 has the digit "1" and decpt 3,
      // so two zeros are added.
      r = chiffres + std::string(static_cast<std::size_t>(decpt) - chiffres.size(), '0') + ".0";
    } else {
      r = chiffres.substr(0, static_cast<std::size_t>(decpt)) + "." +
          chiffres.substr(static_cast<std::size_t>(decpt));
    }
    return signe + r;
  }
  std::string mantisse = chiffres.size() > 1 ? chiffres.substr(0, 1) + "." + chiffres.substr(1) : chiffres;
  const int a = std::abs(exposant);
  return signe + mantisse + (exposant < 0 ? "e-" : "e+") + (a < 10 ? "0" : "") + std::to_string(a);
}

}  // namespace common3::xni
