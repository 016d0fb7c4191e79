/*
 * Wraps OpenSSL's one-shot digests: each function fills a stack buffer and passes it through hexa,
 * so the text is twice as long as the digest. octets_aleatoires differs, returning raw bytes that
 * a caller must encode itself.
 */
#include "hachage.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace qw {

std::string hexa(std::string_view octets) {
  static constexpr char chiffres[] = "0123456789abcdef";
  std::string texte;
  texte.reserve(octets.size() * 2);
  // Unsigned, or a byte from 0x80 up could turn negative and index before the table; 0xAF gives 10
  // then 15, hence "af".
  for (unsigned char c : octets) {
    texte += chiffres[c >> 4];
    texte += chiffres[c & 15];
  }
  return texte;
}

std::string sha1_hexa(std::string_view donnees) {
  unsigned char d[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(donnees.data()), donnees.size(), d);
  return hexa({reinterpret_cast<const char*>(d), sizeof d});
}

std::string sha256_hexa(std::string_view donnees) {
  unsigned char d[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(donnees.data()), donnees.size(), d);
  return hexa({reinterpret_cast<const char*>(d), sizeof d});
}

std::string hmac_sha256_hexa(std::string_view cle, std::string_view donnees) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  HMAC(EVP_sha256(), cle.data(), static_cast<int>(cle.size()),
       reinterpret_cast<const unsigned char*>(donnees.data()), donnees.size(), d, &n);
  // HMAC sets n to 32 here; the buffer is larger, so its full size would add uninitialised bytes.
  return hexa({reinterpret_cast<const char*>(d), n});
}

std::string octets_aleatoires(std::size_t n) {
  std::string octets(n, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(octets.data()), static_cast<int>(n)) != 1)
    throw std::runtime_error("Générateur aléatoire indisponible");
  return octets;
}

bool egal_temps_constant(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same count from both sides, so lengths must match first.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qw
