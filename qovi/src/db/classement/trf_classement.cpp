#include "classement/trf_classement.h"

#include <fmt/format.h>

#include "export/trf26.h"
#include "xni/fichier.h"

namespace qovi::db {

namespace {

// Byte offset of character `n` of a UTF-8 line, or its size when shorter.
std::size_t octet_du_caractere(std::string_view ligne, std::size_t n) {
  for (std::size_t i = 0; i < ligne.size(); ++i)
    if ((static_cast<unsigned char>(ligne[i]) & 0xC0) != 0x80 && n-- == 0) return i;
  return ligne.size();
}

}  // namespace

std::string avec_cote_absente(std::string_view texte, int cote) {
  std::string sortie;
  std::size_t debut = 0;
  while (debut < texte.size()) {
    std::size_t fin = texte.find('\n', debut);
    fin = fin == std::string_view::npos ? texte.size() : fin + 1;
    std::string ligne(texte.substr(debut, fin - debut));
    if (ligne.starts_with("001")) {
      const std::size_t de = octet_du_caractere(ligne, 48), a = octet_du_caractere(ligne, 52);
      const std::string champ = ligne.substr(de, a - de);
      if (a - de == 4 && champ.find_first_not_of(" 0") == std::string::npos)
        ligne.replace(de, 4, fmt::format("{:>4}", cote));
    }
    sortie += ligne;
    debut = fin;
  }
  return sortie;
}

std::string texte_trf_classement(const Tournoi& tournoi, int jusqua, bool cotes_nc) {
  return texte_trf26(tournoi, {.jusqua = jusqua, .toutes_cotes = true, .cotes_nc = cotes_nc});
}

void ecrire_trf_classement(const std::filesystem::path& chemin, std::string_view texte) {
  // A publication run may read the file while the desktop manager rewrites it: replaced whole.
  common3::xni::remplacer_fichier(chemin.string(), texte);
}

}  // namespace qovi::db
