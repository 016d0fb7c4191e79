/*
 * Turns each name into a key of alternating text and number pieces, then compares keys piece by
 * piece, so digit runs compare by value and everything else by lowercased code point. The sort
 * computes each key once and carries it beside its name.
 */
#include "album/image/ordre_naturel.h"

#include <algorithm>
#include <utility>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace qw {

CleNaturelle cle_naturelle(std::string_view nom) {
  icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(nom.data(), static_cast<int32_t>(nom.size())));
  u.toLower(icu::Locale::getRoot());
  CleNaturelle cle(1);
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
    const UChar32 c = u.char32At(i);
    // Digits of every script count, by their value.
    const bool chiffre = u_isdigit(c);
    // The key starts with one text piece, so an even size means the last piece is a number. "12"
    // therefore gets an empty text before its number.
    const bool dans_nombre = cle.size() % 2 == 0;
    if (chiffre != dans_nombre) cle.emplace_back();
    if (chiffre) {
      std::string& n = cle.back().nombre;
      if (!(n.empty() && u_charDigitValue(c) == 0)) n += static_cast<char>('0' + u_charDigitValue(c));
    } else {
      cle.back().texte += static_cast<char32_t>(c);
    }
  }
  return cle;
}

bool avant_naturel(const CleNaturelle& a, const CleNaturelle& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i % 2 == 0) {
      if (a[i].texte != b[i].texte) return a[i].texte < b[i].texte;
    } else if (a[i].nombre != b[i].nombre) {
      const auto& x = a[i].nombre;
      const auto& y = b[i].nombre;
      // Without leading zeros the longer run is the larger number: "9" comes before "10", and no
      // integer can overflow.
      return x.size() != y.size() ? x.size() < y.size() : x < y;
    }
  }
  return a.size() < b.size();
}

void trier_naturel(std::vector<std::string>& noms) {
  std::vector<std::pair<CleNaturelle, std::string>> cles;
  cles.reserve(noms.size());
  for (auto& nom : noms) cles.emplace_back(cle_naturelle(nom), std::move(nom));
  std::stable_sort(cles.begin(), cles.end(),
                   [](const auto& a, const auto& b) { return avant_naturel(a.first, b.first); });
  for (std::size_t i = 0; i < noms.size(); ++i) noms[i] = std::move(cles[i].second);
}

}  // namespace qw
