#include "listes/sexe.h"

#include "reference/referentiel_texte.h"
#include <cctype>

namespace qovi::db::listes {

namespace {

// The character at byte `i`, upper-cased when ASCII (sex letters and category codes are); a wider
// character is kept whole as it stands.
std::string caractere_majuscule(const std::string& t, std::size_t i) {
  const auto c = static_cast<unsigned char>(t[i]);
  if (c < 0x80) return std::string(1, static_cast<char>(std::toupper(c)));
  const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  return t.substr(i, n);
}

// Byte offset of the character numbered `n` (from 0), npos past the end.
std::size_t position_caractere(const std::string& t, std::size_t n) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 && n-- == 0) return i;
  return std::string::npos;
}

}  // namespace

std::string _sexe(const Joueur& j) {
  const auto sexe = sans_espaces(texte(champ(j.fiche, "Sexe")));
  if (!sexe.empty()) return caractere_majuscule(sexe, 0);
  const auto cat = sans_espaces(texte(champ(j.fiche, "Cat")));
  const auto quatrieme = position_caractere(cat, 3);
  return quatrieme == std::string::npos ? "" : caractere_majuscule(cat, quatrieme);
}

std::string accorde(const Joueur& j, std::string_view masculin) {
  return std::string(masculin) + (_sexe(j) == "F" ? "e" : "");
}

}  // namespace qovi::db::listes
