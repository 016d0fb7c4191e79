/*
 * Derives keys from the group code and the referee password, then builds the canonical texts that
 * members sign, MAC or seal with them. Callers first turn a secret into a key with `cle_code` or
 * `cle_arbitre`, next build a text, one field per line under a heading, and pass it to `mac` or to
 * the Ed25519 functions. Sealing a code takes a separate path: the identity key yields an X25519
 * key, a shared secret becomes an AES-256-GCM key, and opening repeats the same steps from the
 * other side. The functions keep no state between calls, so both ends must build byte-identical
 * texts.
 */
#include "groupe/reseau/signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "groupe/membre.h"
#include "hachage.h"
#include "sessions.h"

namespace qw::groupe {

namespace {

constexpr std::size_t TAILLE_CLE = 32;

// Every header a member request carries besides the signature and proof, in signing order.
constexpr std::array<std::string_view, 12> SIGNES = {H_GROUPE,   H_MEMBRE, H_DESTINATAIRE, H_NOM,
                                                     H_PORT,     H_CLIENT, H_ARBITRE,      H_RELAIS,
                                                     H_APPAREIL, H_DEFI,   H_HEURE,        H_NONCE};

// An empty secret gives an empty key instead of a key derived from nothing. `signer` relies on
// this, since it takes an empty referee key to mean that no proof is to be added.
std::string pbkdf2(std::string_view secret, std::string_view sel) {
  if (secret.empty()) return {};
  std::string cle(TAILLE_CLE, '\0');
  if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                        reinterpret_cast<const unsigned char*>(sel.data()), static_cast<int>(sel.size()),
                        ITERATIONS_PBKDF2, EVP_sha256(), static_cast<int>(cle.size()),
                        reinterpret_cast<unsigned char*>(cle.data())) != 1)
    throw std::runtime_error("Dérivation de clé impossible");
  return cle;
}

// Upper-case digits are refused, so a key, signature or nonce has one accepted spelling as text.
int valeur_hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes digit pairs, "1f" giving 1 * 16 + 15 = 31. The even-length test keeps `texte[i + 1]` in
// range. Empty text decodes to an empty string, not to nullopt, so callers must check the size as
// well.
std::optional<std::string> octets_de(std::string_view texte) {
  if (texte.size() % 2) return std::nullopt;
  std::string r;
  for (std::size_t i = 0; i < texte.size(); i += 2) {
    const int h = valeur_hex(texte[i]), l = valeur_hex(texte[i + 1]);
    if (h < 0 || l < 0) return std::nullopt;
    r += static_cast<char>(h * 16 + l);
  }
  return r;
}

const unsigned char* u(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* u(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

// The word in the salt separates this key from that of `cle_arbitre`: the same word used as code
// and as password still gives two different keys. Changing either prefix changes the keys of
// existing groups.
std::string cle_code(std::string_view code, std::string_view id_groupe) {
  return pbkdf2(code, "qoviweb code " + std::string(id_groupe));
}

std::string cle_arbitre(std::string_view mot_de_passe, std::string_view id_groupe) {
  return pbkdf2(mot_de_passe, "qoviweb arbitre " + std::string(id_groupe));
}

std::string mac(std::string_view cle, std::string_view texte) { return hmac_sha256_hexa(cle, texte); }

// The sizes are compared first because CRYPTO_memcmp reads `a.size()` bytes from both sides. Two
// empty strings are refused, as comparing zero bytes would otherwise count as a match.
bool mac_egal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && !a.empty() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Always three decimals, so 1.5 becomes "1.500". The header value is itself signed as text.
std::string heure_entete(double secondes) { return fmt::format("{:.3f}", secondes); }

std::string nouveau_nonce() { return hexa(octets_aleatoires(16)); }

// Accepts the form `nouveau_nonce` produces, 16 bytes as 32 digits. With upper case refused, a
// nonce cannot come back under a second spelling.
bool nonce_valide(std::string_view nonce) {
  return nonce.size() == 32 &&
         std::all_of(nonce.begin(), nonce.end(), [](char c) { return valeur_hex(c) >= 0; });
}

// The lines are a fixed heading, the method, the target, the digest of the body, then one line per
// name in SIGNES. An absent header still takes an empty line, so later values keep their place.
// Reordering SIGNES or adding a name changes every signature, so both ends must change together.
std::string texte_signe(std::string_view methode, std::string_view cible, std::string_view corps,
                        const std::function<std::string(std::string_view)>& entete) {
  std::string t = "qoviweb groupe 1\n";
  t.append(methode).append("\n").append(cible).append("\n").append(sha256_hexa(corps));
  for (const auto nom : SIGNES) t.append("\n").append(entete(nom));
  return t;
}

// The first line says what the MAC is for. The referee proof covers the same text under another
// heading, so neither value can stand for the other, even if the keys were equal.
std::string signature_demande(std::string_view cle, std::string_view texte) {
  return mac(cle, "signature\n" + std::string(texte));
}

std::string preuve_demande(std::string_view cle, std::string_view texte) {
  return mac(cle, "demande arbitre\n" + std::string(texte));
}

// The member headers, time and nonce must already be in `entetes`, because the text is built once,
// before anything is added. The signature and both optional proofs then cover that same text. A
// non-empty `cle_privee` that is malformed makes `signature_membre` throw.
void signer(Entetes& entetes, std::string_view cle, std::string_view methode, std::string_view cible,
            std::string_view corps, std::string_view cle_arbitre, std::string_view cle_privee) {
  const auto texte = texte_signe(methode, cible, corps, [&entetes](std::string_view nom) {
    // The first entry of a given name wins; a missing one counts as empty.
    for (const auto& [n, v] : entetes)
      if (n == nom) return v;
    return std::string();
  });
  entetes.emplace_back(H_SIGNATURE, signature_demande(cle, texte));
  if (!cle_arbitre.empty()) entetes.emplace_back(H_PREUVE, preuve_demande(cle_arbitre, texte));
  if (!cle_privee.empty()) entetes.emplace_back(H_SIGNATURE_MEMBRE, signature_membre(cle_privee, texte));
}

namespace {

// Raw Ed25519 sizes: the private seed and the public key are 32 bytes each (64 hex digits), a
// signature 64 bytes (128 hex digits).
constexpr std::size_t TAILLE_CLE_IDENTITE = 32;
constexpr std::size_t TAILLE_SIGNATURE_MEMBRE = 64;

using Cle = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Signeur = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Returns a null pointer for bad hex or a wrong length; callers test it before use.
Cle cle_privee_de(std::string_view hex) {
  const auto octets = octets_de(hex);
  if (!octets || octets->size() != TAILLE_CLE_IDENTITE) return {nullptr, &EVP_PKEY_free};
  return {EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, u(*octets), octets->size()),
          &EVP_PKEY_free};
}

// Shared by signing and checking, so that both prepend the same heading.
std::string texte_membre(std::string_view texte) { return "membre\n" + std::string(texte); }

}  // namespace

// Any 32 random bytes form a valid Ed25519 seed, so the private key is drawn directly and the
// public key computed from it.
std::pair<std::string, std::string> nouvelle_identite() {
  const auto prive = hexa(octets_aleatoires(TAILLE_CLE_IDENTITE));
  const auto public_ = cle_publique(prive);
  if (public_.empty()) throw std::runtime_error("Clé de membre impossible à créer");
  return {prive, public_};
}

std::string cle_publique(std::string_view cle_privee) {
  const auto cle = cle_privee_de(cle_privee);
  std::string r(TAILLE_CLE_IDENTITE, '\0');
  std::size_t n = r.size();
  if (!cle || EVP_PKEY_get_raw_public_key(cle.get(), u(r), &n) != 1 || n != r.size()) return {};
  return hexa(r);
}

// Checks the form only: 64 lower-case hex digits.
bool cle_identite_valide(std::string_view cle) {
  const auto octets = octets_de(cle);
  return octets && octets->size() == TAILLE_CLE_IDENTITE;
}

// The digest argument is null because Ed25519 does its own hashing, and the message must be given
// in a single EVP_DigestSign call. Failure throws, so a caller cannot send an empty signature by
// mistake.
std::string signature_membre(std::string_view cle_privee, std::string_view texte) {
  const auto cle = cle_privee_de(cle_privee);
  Signeur c(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  const auto message = texte_membre(texte);
  std::string r(TAILLE_SIGNATURE_MEMBRE, '\0');
  std::size_t n = r.size();
  if (!cle || !c || EVP_DigestSignInit(c.get(), nullptr, nullptr, nullptr, cle.get()) != 1 ||
      EVP_DigestSign(c.get(), u(r), &n, u(message), message.size()) != 1)
    throw std::runtime_error("Signature de membre impossible");
  return hexa(r);
}

// Malformed input gives false, like a wrong signature, and does not throw. Both lengths are
// checked before OpenSSL sees the bytes.
bool verifier_membre(std::string_view cle_publique, std::string_view texte, std::string_view signature) {
  const auto octets = octets_de(cle_publique);
  const auto sig = octets_de(signature);
  if (!octets || octets->size() != TAILLE_CLE_IDENTITE || !sig || sig->size() != TAILLE_SIGNATURE_MEMBRE)
    return false;
  const Cle cle(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, u(*octets), octets->size()),
                &EVP_PKEY_free);
  Signeur c(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  const auto message = texte_membre(texte);
  return cle && c && EVP_DigestVerifyInit(c.get(), nullptr, nullptr, nullptr, cle.get()) == 1 &&
         EVP_DigestVerify(c.get(), u(*sig), sig->size(), u(message), message.size()) == 1;
}

// The answering member comes before the asker, and its challenge after the asker's. Swapping the
// roles therefore gives another text, and a proof made in one direction does not serve in the
// other.
std::string preuve_reponse(std::string_view cle, std::string_view id_groupe, std::string_view repondant,
                           std::string_view demandeur, std::string_view defi_demandeur,
                           std::string_view defi_repondant) {
  std::string t = "reponse arbitre";
  for (const auto s : {id_groupe, repondant, demandeur, defi_demandeur, defi_repondant})
    t.append("\n").append(s);
  return mac(cle, t);
}

// Returns the plain text, not a signature. It repeats the fields of `preuve_reponse` under its own
// heading and adds the proof itself, tying the identity signature to that exact proof.
std::string texte_reponse_defi(std::string_view id_groupe, std::string_view repondant,
                               std::string_view demandeur, std::string_view defi_demandeur,
                               std::string_view defi_repondant, std::string_view preuve) {
  std::string t = "reponse defi";
  for (const auto s : {id_groupe, repondant, demandeur, defi_demandeur, defi_repondant, preuve})
    t.append("\n").append(s);
  return t;
}

std::string preuve_code(std::string_view cle, std::string_view nonce) {
  return mac(cle, "code courant\n" + std::string(nonce));
}

namespace {

// A sealed code is 32 + 12 + n + 16 bytes for a code of n bytes: 8 characters give 68 bytes, or
// 136 hex digits.
constexpr std::size_t TAILLE_CLE_X25519 = 32;
constexpr std::size_t TAILLE_IV = 12;
constexpr std::size_t TAILLE_ETIQUETTE = 16;

using Contexte = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using ContexteCle = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

Cle x25519_prive(std::string_view octets) {
  return {EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, u(octets), octets.size()), &EVP_PKEY_free};
}

// Raw bytes, not hex: the result goes into the HKDF salt and the sealed message. Empty when the
// key is null.
std::string public_de(const Cle& cle) {
  std::string r(TAILLE_CLE_X25519, '\0');
  std::size_t n = r.size();
  if (!cle || EVP_PKEY_get_raw_public_key(cle.get(), u(r), &n) != 1 || n != r.size()) return {};
  return r;
}

// The X25519 private key of a member, drawn from its identity key's seed.
std::optional<std::string> prive_chiffrement(std::string_view cle_privee) {
  const auto graine = octets_de(cle_privee);
  if (!graine || graine->size() != TAILLE_CLE_IDENTITE) return std::nullopt;
  // Hashing under a heading gives 32 bytes that serve as the X25519 key without exposing the
  // identity seed. The hex digest is decoded back to raw bytes.
  return *octets_de(sha256_hexa("qoviweb chiffrement\n" + *graine));
}

// HKDF-SHA256 of the X25519 secret shared by `prive` and the raw public key `pair`.
std::optional<std::string> cle_partagee(const Cle& prive, std::string_view pair, std::string_view sel,
                                        std::string_view info) {
  const Cle autre(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, u(pair), pair.size()),
                  &EVP_PKEY_free);
  // A null `prive` leaves the context null, so the test below covers a bad key on either side.
  ContexteCle c(prive ? EVP_PKEY_CTX_new(prive.get(), nullptr) : nullptr, &EVP_PKEY_CTX_free);
  std::string secret(TAILLE_CLE_X25519, '\0');
  std::size_t n = secret.size();
  if (!autre || !c || EVP_PKEY_derive_init(c.get()) != 1 ||
      EVP_PKEY_derive_set_peer(c.get(), autre.get()) != 1 || EVP_PKEY_derive(c.get(), u(secret), &n) != 1 ||
      n != secret.size())
    return std::nullopt;
  // The raw shared secret is not used as a key directly; HKDF mixes it with the salt and `info`,
  // so other ids or other public keys give another AES key.
  ContexteCle h(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr), &EVP_PKEY_CTX_free);
  std::string cle(TAILLE_CLE, '\0');
  // OpenSSL reads `n` as the room available in the output, so it is set again for the second
  // derivation.
  n = cle.size();
  if (!h || EVP_PKEY_derive_init(h.get()) != 1 || EVP_PKEY_CTX_set_hkdf_md(h.get(), EVP_sha256()) != 1 ||
      EVP_PKEY_CTX_set1_hkdf_salt(h.get(), u(sel), static_cast<int>(sel.size())) != 1 ||
      EVP_PKEY_CTX_set1_hkdf_key(h.get(), u(secret), static_cast<int>(secret.size())) != 1 ||
      EVP_PKEY_CTX_add1_hkdf_info(h.get(), u(info), static_cast<int>(info.size())) != 1 ||
      EVP_PKEY_derive(h.get(), u(cle), &n) != 1)
    return std::nullopt;
  return cle;
}

// Used twice on each side, as HKDF info and as authenticated data. Opening with another group or
// member id therefore fails.
std::string info_code(std::string_view id_groupe, std::string_view id_destinataire) {
  return "qoviweb code du groupe\n" + std::string(id_groupe) + "\n" + std::string(id_destinataire);
}

// The IV must be 12 bytes, the GCM default, as no other length is set here. Failure throws in both
// directions, even for `ouvrir_code`, which reports its other failures as nullopt.
Contexte contexte_gcm(std::string_view cle, std::string_view iv, bool chiffrer) {
  Contexte c(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!c || EVP_CipherInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, u(cle), u(iv), chiffrer ? 1 : 0) != 1)
    throw std::runtime_error("Chiffrement indisponible");
  return c;
}

}  // namespace

std::string cle_chiffrement(std::string_view cle_privee) {
  const auto prive = prive_chiffrement(cle_privee);
  if (!prive) return {};
  const auto public_ = public_de(x25519_prive(*prive));
  return public_.empty() ? std::string() : hexa(public_);
}

std::string sceller_code(std::string_view cle_destinataire, std::string_view id_groupe,
                         std::string_view id_destinataire, std::string_view code) {
  const auto destinataire = octets_de(cle_destinataire);
  if (!destinataire || destinataire->size() != TAILLE_CLE_X25519)
    throw std::runtime_error("Clé de chiffrement du membre incorrecte");
  // A new key pair for each sealing, so the AES key differs even when the same code is sealed
  // again for the same member. Its public half travels in the message; the private half is dropped
  // on return.
  const auto ephemere = x25519_prive(octets_aleatoires(TAILLE_CLE_X25519));
  const auto ephemere_public = public_de(ephemere);
  const auto info = info_code(id_groupe, id_destinataire);
  // The salt is the ephemeral public key followed by the recipient's. `ouvrir_code` must join them
  // in the same order to reach the same key.
  const auto cle = cle_partagee(ephemere, *destinataire, ephemere_public + *destinataire, info);
  if (ephemere_public.empty() || !cle) throw std::runtime_error("Chiffrement impossible");
  const auto iv = octets_aleatoires(TAILLE_IV);
  auto c = contexte_gcm(*cle, iv, true);
  std::string sortie(code.size(), '\0');
  std::string etiquette(TAILLE_ETIQUETTE, '\0');
  int n = 0;
  // The order is imposed by GCM: authenticated data first, with a null output, then the text, then
  // the final step, after which the tag can be read. The cipher text is as long as the code.
  if (EVP_EncryptUpdate(c.get(), nullptr, &n, u(info), static_cast<int>(info.size())) != 1 ||
      EVP_EncryptUpdate(c.get(), u(sortie), &n, u(code), static_cast<int>(code.size())) != 1 ||
      EVP_EncryptFinal_ex(c.get(), u(sortie) + n, &n) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, TAILLE_ETIQUETTE, etiquette.data()) != 1)
    throw std::runtime_error("Chiffrement impossible");
  return hexa(ephemere_public + iv + sortie + etiquette);
}

std::optional<std::string> ouvrir_code(std::string_view cle_privee, std::string_view id_groupe,
                                       std::string_view id_destinataire, std::string_view scelle) {
  const auto octets = octets_de(scelle);
  const auto prive = prive_chiffrement(cle_privee);
  // At least 60 bytes are required. Without this, the unsigned subtraction that gives the length
  // of the cipher text would wrap around.
  if (!prive || !octets || octets->size() < TAILLE_CLE_X25519 + TAILLE_IV + TAILLE_ETIQUETTE)
    return std::nullopt;
  const std::string_view tout(*octets);
  const auto ephemere = tout.substr(0, TAILLE_CLE_X25519);
  const auto iv = tout.substr(TAILLE_CLE_X25519, TAILLE_IV);
  // For 68 bytes, the key is at 0 to 31, the IV at 32 to 43, the cipher text at 44 to 51 and the
  // tag at 52 to 67.
  const auto texte = tout.substr(TAILLE_CLE_X25519 + TAILLE_IV,
                                 tout.size() - TAILLE_CLE_X25519 - TAILLE_IV - TAILLE_ETIQUETTE);
  std::string etiquette(tout.substr(tout.size() - TAILLE_ETIQUETTE));
  const auto mienne = x25519_prive(*prive);
  const auto info = info_code(id_groupe, id_destinataire);
  const auto cle = cle_partagee(mienne, ephemere, std::string(ephemere) + public_de(mienne), info);
  if (!cle) return std::nullopt;
  auto c = contexte_gcm(*cle, iv, false);
  std::string sortie(texte.size(), '\0');
  int n = 0;
  // The tag has to be set before the final step, which is where it is checked. Until that succeeds
  // `sortie` holds unverified text, so it is returned only afterwards.
  if (EVP_DecryptUpdate(c.get(), nullptr, &n, u(info), static_cast<int>(info.size())) != 1 ||
      EVP_DecryptUpdate(c.get(), u(sortie), &n, u(texte), static_cast<int>(texte.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, TAILLE_ETIQUETTE, etiquette.data()) != 1 ||
      EVP_DecryptFinal_ex(c.get(), u(sortie) + n, &n) != 1)
    return std::nullopt;
  return sortie;
}

// The body enters as its digest and the status in decimal, so a changed status or body breaks the
// signature.
std::string texte_reponse(std::string_view id_groupe, std::string_view repondant, std::string_view demandeur,
                          std::string_view nonce, unsigned statut, std::string_view corps) {
  std::string t = "reponse";
  for (const auto s : {id_groupe, repondant, demandeur, nonce}) t.append("\n").append(s);
  return t.append("\n").append(std::to_string(statut)).append("\n").append(sha256_hexa(corps));
}

std::string signature_reponse(std::string_view cle, std::string_view texte) {
  return mac(cle, "reponse\n" + std::string(texte));
}

namespace {

// `lignes("fiche", {"a", "b"})` gives "fiche\na\nb". The fields are views, so what they point to
// must outlive the call.
std::string lignes(std::string t, std::initializer_list<std::string_view> champs) {
  for (const auto s : champs) t.append("\n").append(s);
  return t;
}

}  // namespace

std::string texte_fiche(std::string_view id_groupe, std::string_view id_membre, std::string_view cle,
                        std::string_view chiffrement, std::string_view adresse, double entree) {
  // Formatted to fixed decimals so that signer and checker write the same time; kept in a local
  // because `lignes` receives only a view of it.
  const auto temps = fmt::format("{:.3f}", entree);
  return lignes("fiche", {id_groupe, id_membre, cle, chiffrement, adresse, temps});
}

std::string texte_presentation(std::string_view id_groupe, std::string_view id_membre, std::string_view defi,
                               std::string_view instance) {
  const auto texte = lignes("presentation", {id_groupe, id_membre, defi});
  // An empty `instance` adds no line at all, not an empty one, so the text is then the same as in
  // a presentation without the token.
  return instance.empty() ? texte : lignes(texte, {instance});
}

std::string texte_admission(std::string_view id_groupe, std::string_view parrain, std::string_view nouveau,
                            std::string_view cle, std::string_view chiffrement) {
  return lignes("admission", {id_groupe, parrain, nouveau, cle, chiffrement});
}

// Heading and field order differ from `preuve_accueil`, so the proof of one side cannot be sent
// back as that of the other under the same referee key.
std::string preuve_entree(std::string_view cle_arbitre, std::string_view id_groupe, std::string_view nouveau,
                          std::string_view contacte, std::string_view defi, std::string_view cle_nouveau) {
  return mac(cle_arbitre, lignes("entree arbitre", {id_groupe, nouveau, contacte, defi, cle_nouveau}));
}

std::string preuve_accueil(std::string_view cle_arbitre, std::string_view id_groupe,
                           std::string_view contacte, std::string_view nouveau, std::string_view defi) {
  return mac(cle_arbitre, lignes("accueil arbitre", {id_groupe, contacte, nouveau, defi}));
}

// Hashes the key text as given, not its decoded bytes. The result is eight groups joined by seven
// spaces, 39 characters.
std::string empreinte_cle(std::string_view cle) {
  const auto h = sha256_hexa(cle);
  std::string r;
  for (std::size_t i = 0; i < 32; i += 4) r += (r.empty() ? "" : " ") + h.substr(i, 4);
  return r;
}

// Rebuilds the exact layout of `empreinte_cle`, so the two can be compared as strings. Any
// character other than a hex digit, space, dash or tab rejects the whole input, as does a count
// other than 32 digits.
std::string empreinte_saisie(std::string_view saisie) {
  std::string chiffres;
  for (const char c : saisie) {
    // The cast is needed because the ctype functions are undefined for negative values, which
    // accented characters can give.
    if (std::isxdigit(static_cast<unsigned char>(c)))
      chiffres += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (c != ' ' && c != '-' && c != '\t')
      return {};
  }
  if (chiffres.size() != 32) return {};
  std::string r;
  for (std::size_t i = 0; i < 32; i += 4) r += (r.empty() ? "" : " ") + chiffres.substr(i, 4);
  return r;
}

}  // namespace qw::groupe
