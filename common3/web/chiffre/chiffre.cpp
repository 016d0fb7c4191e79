#include "web/chiffre/chiffre.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <optional>

#include "web/chiffre/pieces_build.h"
#include "web/reseau/erreurs.h"
#include "xni/unicode.h"

namespace common3::web::chiffre {

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string hmac(std::string_view cle, std::string_view donnees) {
  unsigned char sortie[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!HMAC(EVP_sha256(), cle.data(), static_cast<int>(cle.size()),
            reinterpret_cast<const unsigned char*>(donnees.data()), donnees.size(), sortie, &n))
    throw std::runtime_error("HMAC-SHA256 indisponible");
  return std::string(reinterpret_cast<char*>(sortie), n);
}

std::string base64_url(std::string_view octets) {
  std::string r;
  for (std::size_t i = 0; i < octets.size(); i += 3) {
    std::uint32_t bloc = 0;
    std::size_t n = std::min<std::size_t>(3, octets.size() - i);
    for (std::size_t j = 0; j < 3; ++j)
      bloc = (bloc << 8) | (j < n ? static_cast<unsigned char>(octets[i + j]) : 0u);
    for (std::size_t j = 0; j < 4; ++j) r += j <= n ? ALPHABET[(bloc >> (18 - 6 * j)) & 63] : '=';
  }
  return r;
}

// Strict: the URL-safe alphabet, "=" padding only at the end, a length that is a multiple of four.
std::optional<std::string> depuis_base64_url(std::string_view texte) {
  if (texte.size() % 4 != 0) return std::nullopt;
  std::string r;
  for (std::size_t i = 0; i < texte.size(); i += 4) {
    std::uint32_t bloc = 0;
    int remplissage = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      char c = texte[i + j];
      std::size_t v = ALPHABET.find(c);
      if (c == '=' && i + 4 == texte.size() && j >= 2) {
        ++remplissage;
        v = 0;
      } else if (v == std::string_view::npos || remplissage > 0) {
        return std::nullopt;
      }
      bloc = (bloc << 6) | static_cast<std::uint32_t>(v);
    }
    for (int j = 0; j < 3 - remplissage; ++j) r += static_cast<char>((bloc >> (16 - 8 * j)) & 0xff);
  }
  return r;
}

std::string_view premiere_piece(std::string_view prefixe, const Pieces& pieces) {
  return prefixe == PREFIXES[0] ? std::string_view(pieces.v1) : std::string_view(pieces.v2);
}

std::string controle(std::string_view cle, std::string_view sel, std::string_view chiffre) {
  return hmac(cle, std::string(sel) + std::string(chiffre)).substr(0, TAILLE_CONTROLE);
}

std::string ou_exclusif(std::string_view texte, std::string_view flux) {
  std::string r(texte);
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<char>(r[i] ^ flux[i]);
  return r;
}

}  // namespace

ChiffrementIndisponible::ChiffrementIndisponible()
    : std::runtime_error(
          "Chiffrement des mots de passe indisponible : ce programme a été construit sans les pièces du "
          "secret "
          "(réglage QOVI_PIECES_CHIFFRE).") {}

bool pieces_presentes() {
#ifdef QOVI_PIECES_CHIFFRE_PRESENTES
  return true;
#else
  return false;
#endif
}

const Pieces& pieces_du_build() {
#ifdef QOVI_PIECES_CHIFFRE_PRESENTES
  static const Pieces pieces{PIECE_v1, PIECE_v2, PIECE_fixe1, PIECE_fixe2};
  return pieces;
#else
  throw ChiffrementIndisponible();
#endif
}

std::string _secret(std::string_view premiere, const Pieces& pieces) {
  return std::string(premiere) + pieces.fixe1 + pieces.fixe2;
}

std::pair<std::string, std::string> _cles(std::string_view sel, std::string_view prefixe,
                                          const Pieces& pieces) {
  std::string secret = _secret(premiere_piece(prefixe, pieces), pieces);
  unsigned char cles[64];
  if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                        reinterpret_cast<const unsigned char*>(sel.data()), static_cast<int>(sel.size()),
                        ITERATIONS, EVP_sha256(), sizeof cles, cles) != 1)
    throw std::runtime_error("PBKDF2-HMAC-SHA256 indisponible");
  OPENSSL_cleanse(secret.data(), secret.size());
  std::pair<std::string, std::string> r{std::string(reinterpret_cast<char*>(cles), 32),
                                        std::string(reinterpret_cast<char*>(cles) + 32, 32)};
  OPENSSL_cleanse(cles, sizeof cles);
  return r;
}

std::string _flux(std::string_view cle, std::size_t n) {
  std::string flux;
  for (std::uint64_t i = 0; flux.size() < n; ++i) {
    char compteur[8];
    for (int j = 0; j < 8; ++j) compteur[j] = static_cast<char>((i >> (56 - 8 * j)) & 0xff);
    flux += hmac(cle, std::string_view(compteur, 8));
  }
  return flux.substr(0, n);
}

std::string _chiffrer(std::string_view texte, std::string_view prefixe, const Pieces& pieces) {
  unsigned char sel_octets[TAILLE_SEL];
  if (RAND_bytes(sel_octets, sizeof sel_octets) != 1)
    throw std::runtime_error("Source aléatoire indisponible.");
  std::string sel(reinterpret_cast<char*>(sel_octets), TAILLE_SEL);
  auto [cle_flux, cle_controle] = _cles(sel, prefixe, pieces);
  std::string chiffre = ou_exclusif(texte, _flux(cle_flux, texte.size()));
  return std::string(prefixe) + base64_url(sel + chiffre + controle(cle_controle, sel, chiffre));
}

std::string chiffrer(std::string_view texte, const Pieces& pieces) {
  return _chiffrer(texte, PREFIXE, pieces);
}
std::string chiffrer(std::string_view texte) { return chiffrer(texte, pieces_du_build()); }

std::string dechiffrer(std::string_view valeur, const Pieces& pieces) {
  std::optional<std::string_view> prefixe;
  for (auto p : PREFIXES)
    if (!prefixe && valeur.starts_with(p)) prefixe = p;
  if (!prefixe) throw ErreurValeur("Valeur chiffrée inconnue");
  auto octets = depuis_base64_url(valeur.substr(prefixe->size()));
  if (!octets || octets->size() < TAILLE_SEL + TAILLE_CONTROLE)
    throw ErreurValeur("Valeur chiffrée illisible");
  std::string_view tout = *octets;
  std::string_view sel = tout.substr(0, TAILLE_SEL);
  std::string_view chiffre = tout.substr(TAILLE_SEL, tout.size() - TAILLE_SEL - TAILLE_CONTROLE);
  std::string_view tag = tout.substr(tout.size() - TAILLE_CONTROLE);
  auto [cle_flux, cle_controle] = _cles(sel, *prefixe, pieces);
  std::string attendu = controle(cle_controle, sel, chiffre);
  if (CRYPTO_memcmp(attendu.data(), tag.data(), TAILLE_CONTROLE) != 0)
    throw ErreurValeur("Valeur chiffrée modifiée ou illisible");
  std::string clair = ou_exclusif(chiffre, _flux(cle_flux, chiffre.size()));
  if (!xni::utf8_valide(clair)) throw ErreurValeur("Valeur déchiffrée : texte UTF-8 invalide");
  return clair;
}

std::string dechiffrer(std::string_view valeur) { return dechiffrer(valeur, pieces_du_build()); }

}  // namespace common3::web::chiffre
