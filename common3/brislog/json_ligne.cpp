/*
 * Writes JSON values as single lines of text and examines or repairs raw bytes. ligne_json starts
 * a recursion that lays out objects and arrays itself and leaves keys and scalars to the library's
 * dump; texte_simple falls back on it for values that are not a string, null or boolean.
 * trop_imbrique and reparer_utf8 need no parsed value: each scans its input once, byte by byte.
 * Nothing is kept between calls.
 */
#include "brislog/json_ligne.h"

#include "brislog/constantes.h"

#include <stdexcept>

#include <fmt/format.h>

namespace common3 {

namespace {

// The outermost container is at depth 0, so PROFONDEUR_MAX nested containers pass and one more
// throws, even an empty one. Scalars never count.
std::string ligne_a_profondeur(const Enregistrement& valeur, int profondeur) {
  // Recursion bounded so that no value, however built, can exhaust a thread's stack.
  if ((valeur.is_object() || valeur.is_array()) && profondeur >= PROFONDEUR_MAX)
    throw std::length_error(fmt::format("JSON imbriqué sur plus de {} niveaux", PROFONDEUR_MAX));
  if (valeur.is_object()) {
    std::string s = "{";
    bool premier = true;
    for (const auto& [cle, v] : valeur.items()) {
      if (!premier) s += ", ";
      premier = false;
      // Dumping the key as a JSON text quotes and escapes it; the strict handler throws on invalid
      // UTF-8 instead of altering it.
      s += Enregistrement(cle).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
      s += ": ";
      s += ligne_a_profondeur(v, profondeur + 1);
    }
    return s + "}";
  }
  if (valeur.is_array()) {
    std::string s = "[";
    bool premier = true;
    for (const auto& v : valeur) {
      if (!premier) s += ", ";
      premier = false;
      s += ligne_a_profondeur(v, profondeur + 1);
    }
    return s + "]";
  }
  return valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

}  // namespace

std::string ligne_json(const Enregistrement& valeur) { return ligne_a_profondeur(valeur, 0); }

bool trop_imbrique(std::string_view json, int maximum) {
  int profondeur = 0;
  bool dans_texte = false, echappe = false;
  for (char c : json) {
    if (dans_texte) {
      if (echappe) {
        echappe = false;
      } else if (c == '\\') {
        echappe = true;
      } else if (c == '"') {
        dans_texte = false;
      }
    } else if (c == '"') {
      dans_texte = true;
    } else if (c == '[' || c == '{') {
      // With a maximum of 2, "[[1]]" passes and "[[[" is refused at its third bracket, without
      // reading further.
      if (++profondeur > maximum) return true;
    } else if (c == ']' || c == '}') {
      --profondeur;
    }
  }
  return false;
}

namespace {

bool continuation(unsigned char c, unsigned char bas = 0x80, unsigned char haut = 0xBF) {
  return c >= bas && c <= haut;
}

// Length of the valid sequence starting at s[i], or minus the length of the invalid prefix to replace.
int sequence(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  int longueur;
  unsigned char bas = 0x80, haut = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms.
  if (c >= 0xC2 && c <= 0xDF) {
    longueur = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    longueur = 3;
    // Only the second byte has narrower bounds: they exclude overlong forms (E0, F0), surrogates
    // (ED) and values above U+10FFFF (F4).
    if (c == 0xE0) bas = 0xA0;
    if (c == 0xED) haut = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    longueur = 4;
    if (c == 0xF0) bas = 0x90;
    if (c == 0xF4) haut = 0x8F;
  } else {
    return -1;
  }
  for (int k = 1; k < longueur; ++k) {
    if (i + k >= s.size()) return -k;
    const auto d = static_cast<unsigned char>(s[i + k]);
    const bool ok = k == 1 ? continuation(d, bas, haut) : continuation(d);
    // The offending byte is not part of the prefix and is examined again as a start: E2 82 41
    // gives -2, hence one U+FFFD followed by "A".
    if (!ok) return -k;
  }
  return longueur;
}

}  // namespace

std::string reparer_utf8(std::string_view octets) {
  std::string sortie;
  sortie.reserve(octets.size());
  for (std::size_t i = 0; i < octets.size();) {
    const int n = sequence(octets, i);
    if (n > 0) {
      sortie.append(octets.substr(i, n));
      i += n;
    } else {
      sortie += "\xEF\xBF\xBD";
      i += -n;
    }
  }
  return sortie;
}

std::string texte_simple(const Enregistrement& valeur) {
  if (valeur.is_string()) return valeur.get<std::string>();
  if (valeur.is_null()) return "None";
  // Capitalised only at the top level; a boolean inside an array or object comes out of ligne_json
  // as true or false.
  if (valeur.is_boolean()) return valeur.get<bool>() ? "True" : "False";
  return ligne_json(valeur);
}

}  // namespace common3
