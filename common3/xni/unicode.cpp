/*
 * Decodes UTF-8 text, classifies its characters, trims, cuts and quotes it, and converts it from
 * and to other encodings with ICU. The decoding loops advance through suivant, whose negative
 * result marks an ill-formed sequence; the callers then differ: decoder and utf8_valide refuse it,
 * forme_citee escapes it, texte_sur replaces it, and trimming keeps it as ordinary text. Outside
 * bytes enter through decoder and leave through encoder, with UTF-8 in between. Views returned by
 * trimming point into the caller's text.
 */
#include "xni/unicode.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>
#include <stdexcept>

namespace common3::xni {

namespace {

struct FermeConvertisseur {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Convertisseur = std::unique_ptr<UConverter, FermeConvertisseur>;

// Case, '-' and '_' are ignored, so "UTF-8" and "utf_8" both match, and so does an empty name;
// these skip the ICU converter.
bool est_utf8(const std::string& encodage) {
  std::string n;
  for (char c : encodage) {
    if (c != '-' && c != '_') n += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return n.empty() || n == "utf8";
}

Convertisseur ouvrir(const std::string& encodage) {
  UErrorCode st = U_ZERO_ERROR;
  // The pointer takes the converter before the status is tested, so the throw below cannot leak
  // it.
  Convertisseur cv(ucnv_open(encodage.c_str(), &st));
  if (U_FAILURE(st) || !cv) throw std::runtime_error("encodage inconnu : " + forme_citee(encodage));
  return cv;
}

bool est_imprimable(CodePoint c) {
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return false;
    case U_SPACE_SEPARATOR:
      return c == ' ';
    default:
      return true;
  }
}

}  // namespace

CodePoint suivant(std::string_view s, std::size_t& i) {
  CodePoint c;
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  std::size_t n = s.size();
  // U8_NEXT reads the byte at i without testing i against n, so callers must call only while i <
  // size. It moves i by at least one byte, even on ill-formed input, which is what ends their
  // loops.
  U8_NEXT(p, i, n, c);
  return c;
}

bool est_espace(CodePoint c) {
  if (c < 0) return false;
  // Both properties are needed: U+00A0 is in category Zs but has bidi class CS, while the tab is a
  // control character caught by class S.
  if (u_charType(c) == U_SPACE_SEPARATOR) return true;
  UCharDirection d = u_charDirection(c);
  return d == U_WHITE_SPACE_NEUTRAL || d == U_BLOCK_SEPARATOR || d == U_SEGMENT_SEPARATOR;
}

bool est_fin_de_ligne(CodePoint c) {
  switch (c) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x85:
    case 0x2028:
    case 0x2029:
      return true;
    default:
      return false;
  }
}

std::string_view ltrim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t debut = i;
    if (!est_espace(suivant(s, i))) return s.substr(debut);
  }
  return s.substr(s.size());
}

std::string_view rtrim(std::string_view s) {
  // Scans forward, since UTF-8 is decoded from the left: fin is the end of the last character that
  // is not white space. "a b " sets it to 1, then 3, and the view stops there.
  std::size_t fin = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (!est_espace(suivant(s, i))) fin = i;
  }
  return s.substr(0, fin);
}

std::string_view trim(std::string_view s) { return rtrim(ltrim(s)); }

bool est_vide_ou_espaces(std::string_view s) { return ltrim(s).empty(); }

bool contient_fin_de_ligne(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (est_fin_de_ligne(suivant(s, i))) return true;
  }
  return false;
}

std::vector<std::string> decouper_lignes(std::string_view texte) {
  std::vector<std::string> lignes;
  std::size_t debut = 0;
  std::size_t i = 0;
  while (i < texte.size()) {
    std::size_t ici = i;
    CodePoint c = suivant(texte, i);
    if (!est_fin_de_ligne(c)) continue;
    lignes.emplace_back(texte.substr(debut, ici - debut));
    // CR LF ends one line, not two: "a\r\nb" gives "a" and "b".
    if (c == '\r' && i < texte.size() && texte[i] == '\n') ++i;
    debut = i;
  }
  if (debut < texte.size()) lignes.emplace_back(texte.substr(debut));
  return lignes;
}

void ajouter_utf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string minuscules_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string majuscules_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string minuscules(std::string_view s) {
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  std::string r;
  // The root locale keeps the result independent of the machine's settings; a Turkish one would
  // turn 'I' into a dotless i.
  u.toLower(icu::Locale::getRoot()).toUTF8String(r);
  return r;
}

std::string forme_citee(std::string_view s) {
  const bool apostrophe = s.find('\'') != std::string_view::npos;
  const bool guillemet = s.find('"') != std::string_view::npos;
  // Double quotes serve only when the text has an apostrophe and no double quote: d'après then
  // needs no escape. In the other cases the single quote is used and escaped inside.
  const char q = (apostrophe && !guillemet) ? '"' : '\'';
  std::string r(1, q);
  for (std::size_t i = 0; i < s.size();) {
    std::size_t debut = i;
    CodePoint c = suivant(s, i);
    if (c < 0) {
      r += fmt::format("\\x{:02x}", static_cast<unsigned char>(s[debut]));
    } else if (c == q || c == '\\') {
      r += '\\';
      r += static_cast<char>(c);
    } else if (c == '\t') {
      r += "\\t";
    } else if (c == '\n') {
      r += "\\n";
    } else if (c == '\r') {
      r += "\\r";
    } else if (!est_imprimable(c)) {
      if (c < 0x100)
        r += fmt::format("\\x{:02x}", c);
      else if (c < 0x10000)
        r += fmt::format("\\u{:04x}", c);
      else
        r += fmt::format("\\U{:08x}", c);
    } else {
      r.append(s.substr(debut, i - debut));
    }
  }
  r += q;
  return r;
}

int valeur_chiffre(CodePoint c) {
  if (c < 0 || u_charType(c) != U_DECIMAL_DIGIT_NUMBER) return -1;
  return u_charDigitValue(c);
}

std::size_t longueur(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) suivant(s, i);
  return n;
}

bool utf8_valide(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (suivant(s, i) < 0) return false;
  }
  return true;
}

std::string decoder(std::string_view octets, const std::string& encodage) {
  if (est_utf8(encodage)) {
    // This pass only validates; the bytes are returned unchanged, a byte-order mark included, and
    // the message gives the byte offset.
    std::size_t i = 0;
    while (i < octets.size()) {
      std::size_t debut = i;
      if (suivant(octets, i) < 0) {
        throw std::runtime_error(
            fmt::format("texte illisible en {} : octet invalide à la position {}", encodage, debut));
      }
    }
    return std::string(octets);
  }
  Convertisseur cv = ouvrir(encodage);
  UErrorCode st = U_ZERO_ERROR;
  // By default ICU puts U+FFFD for bytes it cannot map; the stop callback turns them into a
  // failure.
  ucnv_setToUCallBack(cv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &st);
  icu::UnicodeString u(octets.data(), static_cast<int32_t>(octets.size()), cv.get(), st);
  if (U_FAILURE(st)) throw std::runtime_error("texte illisible en " + encodage + " : octet invalide");
  std::string r;
  u.toUTF8String(r);
  return r;
}

std::string encoder(std::string_view texte, const std::string& encodage) {
  // Checked first because fromUTF8 silently replaces ill-formed bytes, which would write altered
  // text.
  if (!utf8_valide(texte)) throw std::runtime_error("texte UTF-8 invalide, impossible à écrire");
  if (est_utf8(encodage)) return std::string(texte);
  Convertisseur cv = ouvrir(encodage);
  UErrorCode st = U_ZERO_ERROR;
  ucnv_setFromUCallBack(cv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &st);
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(texte.data(), static_cast<int32_t>(texte.size())));
  // First pass with no room, to learn the length n; the overflow status is expected and must be
  // cleared, or the second extract would be skipped. Other failures survive to the throw below.
  int32_t n = u.extract(nullptr, 0, cv.get(), st);
  if (st == U_BUFFER_OVERFLOW_ERROR) st = U_ZERO_ERROR;
  std::string r(static_cast<std::size_t>(n), '\0');
  ucnv_resetFromUnicode(cv.get());
  // The buffer holds exactly n bytes, with no place for a final zero, hence the tolerated warning.
  if (U_SUCCESS(st)) u.extract(r.data(), n, cv.get(), st);
  if (U_FAILURE(st) && st != U_STRING_NOT_TERMINATED_WARNING) {
    throw std::runtime_error("caractère impossible à écrire en " + encodage);
  }
  return r;
}

namespace {

bool dangereux(CodePoint p) {
  // Tab and LF fall below 0x20 and are replaced too.
  return p < 0x20 || (p >= 0x7F && p <= 0x9F) || p == 0x061C || p == 0x200E || p == 0x200F || p == 0x2028 ||
         p == 0x2029 || (p >= 0x202A && p <= 0x202E) || (p >= 0x2066 && p <= 0x2069);
}

}  // namespace

std::string texte_sur(std::string_view texte) {
  std::string r;
  r.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size();) {
    const std::size_t debut = i;
    const auto point = suivant(texte, i);
    if (point < 0 || dangereux(point))
      r += "\xEF\xBF\xBD";  // U+FFFD
    else
      r.append(texte.substr(debut, i - debut));
  }
  return r;
}

}  // namespace common3::xni
