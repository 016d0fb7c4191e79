// Unicode rules of the .xni format, on UTF-8 texts (ICU underneath).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common3::xni {

using CodePoint = std::int32_t;

// Space or tab: the only blanks of the line grammar.
inline bool est_blanc(char c) { return c == ' ' || c == '\t'; }

// White space as trimming sees it: general category Zs or bidi class WS, B or S.
bool est_espace(CodePoint c);

// Characters that end a line when a text is cut into lines.
bool est_fin_de_ligne(CodePoint c);

std::string_view trim(std::string_view s);
std::string_view ltrim(std::string_view s);
std::string_view rtrim(std::string_view s);
bool est_vide_ou_espaces(std::string_view s);
bool contient_fin_de_ligne(std::string_view s);

// Lines of a text cut at every terminator; a final terminator opens no empty line.
std::vector<std::string> decouper_lignes(std::string_view texte);

// Full Unicode lower-casing.
std::string minuscules(std::string_view s);
// A-Z only: for protocol words, file extensions and header values, where the locale has no say.
std::string minuscules_ascii(std::string_view s);
std::string majuscules_ascii(std::string_view s);

// How messages show a line, a name or a value: between quotes, with escapes.
std::string forme_citee(std::string_view s);

// Decimal value of a Unicode decimal digit (category Nd), or -1.
int valeur_chiffre(CodePoint c);

// Number of code points.
std::size_t longueur(std::string_view s);

// Decodes one code point at i (advancing i); an invalid byte gives a negative value.
CodePoint suivant(std::string_view s, std::size_t& i);

bool utf8_valide(std::string_view s);

// A text from outside (device name, comment, id) made safe for one line of a log or journal:
// control characters, line breaks, bidirectional overrides and invalid bytes become U+FFFD, so that
// no entry can forge or hide another.
std::string texte_sur(std::string_view texte);
// Appends the UTF-8 form of code point c.
void ajouter_utf8(std::string& s, char32_t c);

// Strict conversions between an encoding and UTF-8; failures throw std::runtime_error.
std::string decoder(std::string_view octets, const std::string& encodage);
std::string encoder(std::string_view texte, const std::string& encodage);

}  // namespace common3::xni
