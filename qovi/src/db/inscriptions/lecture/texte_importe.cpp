#include "inscriptions/lecture/texte_importe.h"

#include <array>
#include <stdexcept>

#include "xni/unicode.h"

namespace qovi::db::inscriptions {

namespace {

// Windows-1252 for 0x80 to 0x9F; 0 marks the five undefined bytes.
constexpr std::array<char32_t, 32> CP1252_80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool depuis_cp1252(std::string_view octets, std::string& sortie) {
  sortie.clear();
  sortie.reserve(octets.size());
  for (char o : octets) {
    const auto b = static_cast<unsigned char>(o);
    char32_t c = b;
    if (b >= 0x80 && b < 0xA0) {
      c = CP1252_80[b - 0x80];
      if (c == 0) return false;
    }
    common3::xni::ajouter_utf8(sortie, c);
  }
  return true;
}

bool est_a_blanchir(common3::xni::CodePoint c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::string decoder_texte(std::string_view octets) {
  constexpr std::string_view BOM = "\xEF\xBB\xBF";
  std::string_view sans_bom = octets.substr(0, 3) == BOM ? octets.substr(3) : octets;
  if (common3::xni::utf8_valide(sans_bom)) return std::string(sans_bom);
  std::string texte;
  if (depuis_cp1252(octets, texte)) return texte;
  throw std::invalid_argument("Encodage du fichier inconnu");
}

std::string blanchir(std::string_view texte) {
  std::string r;
  r.reserve(texte.size());
  std::size_t i = 0;
  while (i < texte.size()) {
    const std::size_t debut = i;
    const common3::xni::CodePoint c = common3::xni::suivant(texte, i);
    if (c >= 0 && est_a_blanchir(c)) {
      r += ' ';
    } else {
      r.append(texte.substr(debut, i - debut));
    }
  }
  return r;
}

std::string valeur_importee(std::string_view texte) {
  return std::string(common3::xni::trim(blanchir(texte)));
}

}  // namespace qovi::db::inscriptions
