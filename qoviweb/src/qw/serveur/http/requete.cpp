/*
 * Reads headers, query parameters and cookies from the raw request, sets reply headers, and
 * provides the percent-coding and UTF-8 helpers for text that comes from clients. sequence_utf8
 * alone decides what valid UTF-8 is: est_utf8, utf8_valide and couper_utf8 step through a text
 * with it. parametre builds on two of these helpers, decoding a value first and repairing its
 * UTF-8 afterwards.
 */
#include "serveur/http/requete.h"

#include <cctype>

#include "xni/unicode.h"

namespace qw {
namespace {

int valeur_hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the valid UTF-8 sequence starting at i, 0 when invalid.
std::size_t sequence_utf8(std::string_view t, std::size_t i) {
  // The caller must ensure that i is below t.size().
  const auto c = static_cast<unsigned char>(t[i]);
  std::size_t n;
  unsigned min;
  if (c < 0x80) return 1;
  if ((c & 0xe0) == 0xc0)
    n = 2, min = 0x80;
  else if ((c & 0xf0) == 0xe0)
    n = 3, min = 0x800;
  else if ((c & 0xf8) == 0xf0)
    n = 4, min = 0x10000;
  else
    return 0;
  if (i + n > t.size()) return 0;
  // The mask keeps the payload bits of the lead byte: 0x1f for n = 2, 0x0f for 3, 0x07 for 4. For
  // é, bytes C3 A9, cp starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
  unsigned cp = c & (0x7f >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto s = static_cast<unsigned char>(t[i + k]);
    if ((s & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (s & 0x3f);
  }
  // min rules out overlong forms: C0 AF would decode to 0x2F, a slash, which is below 0x80.
  // Surrogates and values beyond U+10FFFF are not valid in UTF-8 either.
  if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  return n;
}

}  // namespace

std::string Requete::entete(std::string_view nom) const {
  const auto valeur = brute.find(nom);
  return valeur ? std::string(*valeur) : "";
}

// Splits the raw target before decoding, so an encoded separator stays inside its value: for a,
// "?a=1%262&a=3" gives "1&2". A pair whose name has a broken escape is skipped; a broken value, or
// a name without '=', gives the same empty text as an absent parameter.
std::string Requete::parametre(std::string_view nom) const {
  const auto cible = brute.target();
  const auto q = cible.find('?');
  if (q == std::string_view::npos) return "";
  std::string_view reste(cible.data() + q + 1, cible.size() - q - 1);
  while (!reste.empty()) {
    const auto fin = reste.find('&');
    const auto paire = reste.substr(0, fin);
    const auto egal = paire.find('=');
    const auto cle = decoder_pourcent(paire.substr(0, egal), true);
    if (cle && *cle == nom)
      return egal == std::string_view::npos
                 ? ""
                 : utf8_valide(decoder_pourcent(paire.substr(egal + 1), true).value_or(""));
    if (fin == std::string_view::npos) break;
    reste.remove_prefix(fin + 1);
  }
  return "";
}

// Searches every Cookie field and returns the first match, comparing names with their case. The
// value comes back undecoded and may itself contain '=', since only the first one splits the pair.
std::string Requete::cookie(std::string_view nom) const {
  for (std::string_view v : brute.values(http::field::cookie)) {
    while (!v.empty()) {
      const auto fin = v.find(';');
      auto paire = v.substr(0, fin);
      while (!paire.empty() && paire.front() == ' ') paire.remove_prefix(1);
      const auto egal = paire.find('=');
      if (egal != std::string_view::npos && paire.substr(0, egal) == nom)
        return std::string(paire.substr(egal + 1));
      if (fin == std::string_view::npos) break;
      v.remove_prefix(fin + 1);
    }
  }
  return "";
}

// Overwrites the first header of that name whatever its case, so setting one twice leaves a single
// field. A field that must appear several times has to be appended to entetes directly.
void Reponse::poser(const std::string& nom, const std::string& valeur) {
  for (auto& [n, v] : entetes)
    if (http::iequals(n, nom)) {
      v = valeur;
      return;
    }
  entetes.emplace_back(nom, valeur);
}

std::string Reponse::entete(const std::string& nom) const {
  for (const auto& [n, v] : entetes)
    if (http::iequals(n, nom)) return v;
  return "";
}

Reponse reponse_texte(http::status statut, const std::string& texte) {
  Reponse r;
  r.statut = statut;
  r.type = "text/plain; charset=utf-8";
  r.corps = texte;
  return r;
}

// The result is raw bytes: %00 gives a NUL and %FF an invalid sequence, so callers check or repair
// it as they need. One pass only, so "%2541" gives "%41".
std::optional<std::string> decoder_pourcent(std::string_view texte, bool plus_en_blanc) {
  std::string sortie;
  sortie.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '%') {
      // i + 2 is the index of the second digit: "%41" has it at 2 with size 3, while "%4" has size
      // 2 and is refused.
      if (i + 2 >= texte.size()) return std::nullopt;
      const int h = valeur_hexa(texte[i + 1]), l = valeur_hexa(texte[i + 2]);
      if (h < 0 || l < 0) return std::nullopt;
      sortie += static_cast<char>(h * 16 + l);
      i += 2;
    } else if (plus_en_blanc && texte[i] == '+') {
      sortie += ' ';
    } else {
      sortie += texte[i];
    }
  }
  return sortie;
}

bool est_utf8(std::string_view texte) {
  for (std::size_t i = 0; i < texte.size();) {
    const auto n = sequence_utf8(texte, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string utf8_valide(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size();) {
    const auto n = sequence_utf8(texte, i);
    // Only one byte is replaced before the scan resumes, so a cut sequence E2 82 gives two
    // replacement characters.
    if (n == 0) {
      sortie += "\xEF\xBF\xBD";
      ++i;
    } else {
      sortie.append(texte.substr(i, n));
      i += n;
    }
  }
  return sortie;
}

std::string encoder_pourcent(std::string_view texte) {
  static constexpr char chiffres[] = "0123456789ABCDEF";
  std::string sortie;
  // Bytes are taken unsigned, as isalnum and the shift need for values from 0x80 up; é becomes
  // %C3%A9. The slash stays as it is, so a whole path keeps its separators.
  for (unsigned char c : texte) {
    if (std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '~' || c == '/') {
      sortie += static_cast<char>(c);
    } else {
      sortie += '%';
      sortie += chiffres[c >> 4];
      sortie += chiffres[c & 15];
    }
  }
  return sortie;
}

std::string sans_blancs(std::string_view texte) {
  const auto blanc = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!texte.empty() && blanc(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && blanc(texte.back())) texte.remove_suffix(1);
  return std::string(texte);
}

// Counts code points, an invalid byte counting as one, so the cut never falls inside a valid
// sequence: "Hélène" with n = 2 advances 1 + 2 bytes and gives "Hé". A shorter text comes back
// whole.
std::string couper_utf8(const std::string& texte, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < texte.size(); ++k) {
    const auto m = sequence_utf8(texte, i);
    i += m == 0 ? 1 : m;
  }
  return texte.substr(0, i);
}

bool type_json(std::string_view type_contenu) {
  const auto type = common3::xni::minuscules_ascii(type_contenu);
  // Requiring the end or a ';' right after the name keeps out longer types such as
  // "application/jsonp".
  return type == "application/json" || type.starts_with("application/json;");
}

}  // namespace qw
