// The keys and MACs of the member protocol (see ../README.md): the group code and the referee password
// never travel, only MACs made with keys derived from them.
#pragma once

#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <string_view>

#include "groupe/reseau/client_http.h"

namespace qw::groupe {

// PBKDF2-HMAC-SHA256 rounds for both keys: each guess of a code or password from what is seen on
// the network costs this much; the keys are derived once per code or password change.
#ifdef QW_ITERATIONS_PBKDF2
inline constexpr int ITERATIONS_PBKDF2 = QW_ITERATIONS_PBKDF2;  // the fuzz build only
#else
inline constexpr int ITERATIONS_PBKDF2 = 600000;
#endif
// A signed request is accepted this many seconds before or after its time, never twice.
inline constexpr double FENETRE_REJEU = 120.0;
// How long a referee challenge handed to a member stays valid.
inline constexpr double DUREE_DEFI = 30.0;

// A request's time as H_HEURE carries it: seconds to the millisecond, fine enough that a request
// stamped before a restart of its receiver is told from one stamped after.
std::string heure_entete(double secondes);

// 32 raw bytes; the group id is the salt. No key (empty) without a code or password.
std::string cle_code(std::string_view code, std::string_view id_groupe);
std::string cle_arbitre(std::string_view mot_de_passe, std::string_view id_groupe);

// HMAC-SHA256 as 64 lower-case hex digits.
std::string mac(std::string_view cle, std::string_view texte);
// Constant-time comparison of two MACs of the same length.
bool mac_egal(std::string_view a, std::string_view b);
// A fresh nonce or challenge: 32 lower-case hex digits.
std::string nouveau_nonce();
bool nonce_valide(std::string_view nonce);

// What a member request's signature covers: method, target, body digest and the member headers,
// read through `entete` (empty when absent).
std::string texte_signe(std::string_view methode, std::string_view cible, std::string_view corps,
                        const std::function<std::string(std::string_view)>& entete);
// The MACs built on it: the request signature under the code key, the referee proof under the
// password key.
std::string signature_demande(std::string_view cle, std::string_view texte);
std::string preuve_demande(std::string_view cle, std::string_view texte);
// Adds to `entetes` (the member headers, nonce and time included) the signature under the code key,
// with a member's private identity key its own signature, and with a referee key the proof of the
// password.
void signer(Entetes& entetes, std::string_view cle, std::string_view methode, std::string_view cible,
            std::string_view corps, std::string_view cle_arbitre = {}, std::string_view cle_privee = {});

// A member's identity key pair (Ed25519): the private key stays in its state file, the public key
// is registered by its join. Both as 64 lower-case hex digits.
std::pair<std::string, std::string> nouvelle_identite();
// The public key of a private one; empty when it is not a valid key.
std::string cle_publique(std::string_view cle_privee);
bool cle_identite_valide(std::string_view cle);
// The member's own signature of a request text (128 hex digits), and its check against the public
// key registered for that member.
std::string signature_membre(std::string_view cle_privee, std::string_view texte);
bool verifier_membre(std::string_view cle_publique, std::string_view texte, std::string_view signature);
// A member's answer to a referee challenge: binds both nonces and both members.
std::string preuve_reponse(std::string_view cle, std::string_view id_groupe, std::string_view repondant,
                           std::string_view demandeur, std::string_view defi_demandeur,
                           std::string_view defi_repondant);
// What a member signs with its identity key in its answer to a challenge: the proof is then its own,
// not one a code holder on the way passed on.
std::string texte_reponse_defi(std::string_view id_groupe, std::string_view repondant,
                               std::string_view demandeur, std::string_view defi_demandeur,
                               std::string_view defi_repondant, std::string_view preuve);
// A poll reply's proof that the polled member holds the same current code as the poller.
std::string preuve_code(std::string_view cle, std::string_view nonce);

// A member's key for what is enciphered for it alone (X25519), drawn from its identity key so that
// the state file keeps one secret; published with its join. 64 hex digits; empty for an invalid key.
std::string cle_chiffrement(std::string_view cle_privee);
// A new group code sealed for one member: ephemeral X25519 with the member's key, HKDF-SHA256 over
// the shared secret (both public keys as salt), AES-256-GCM with the group and member ids
// authenticated. Only the holder of that member's identity key opens it: a code holder that is no
// member learns nothing. Hex of the ephemeral public key, nonce, cipher text and tag.
std::string sceller_code(std::string_view cle_destinataire, std::string_view id_groupe,
                         std::string_view id_destinataire, std::string_view code);
// None when the text was not sealed for this member (its private identity key) and group.
std::optional<std::string> ouvrir_code(std::string_view cle_privee, std::string_view id_groupe,
                                       std::string_view id_destinataire, std::string_view scelle);

// What a member signs with its identity key in every answer to a member request (poll, announcement,
// challenge, join, relayed device request, and the refusals with their clock): the request's nonce
// binds it to that request, the status and body digest to what it said.
std::string texte_reponse(std::string_view id_groupe, std::string_view repondant, std::string_view demandeur,
                          std::string_view nonce, unsigned statut, std::string_view corps);
// A join reply is also MACed under the code key, since the newcomer cannot know the member's key yet:
// whoever answers without the code cannot make up a group.
std::string signature_reponse(std::string_view cle, std::string_view texte);
// What the member that admits a PC signs so that the other members take the newcomer's arrival.
// A member's own record, signed with its identity key: what a newcomer is handed of it by another member.
std::string texte_fiche(std::string_view id_groupe, std::string_view id_membre, std::string_view cle,
                        std::string_view chiffrement, std::string_view adresse, double entree);
// What a member signs when asked at its address to show it holds its key (`defi`, the asker's challenge).
// `instance`: the signer's start token, none from a member that gives none.
std::string texte_presentation(std::string_view id_groupe, std::string_view id_membre, std::string_view defi,
                               std::string_view instance = {});
std::string texte_admission(std::string_view id_groupe, std::string_view parrain, std::string_view nouveau,
                            std::string_view cle, std::string_view chiffrement);
// The proofs of the referee password at a join: the newcomer's, bound to its key, and the answering
// member's, bound to the newcomer's challenge.
std::string preuve_entree(std::string_view cle_arbitre, std::string_view id_groupe, std::string_view nouveau,
                          std::string_view contacte, std::string_view defi, std::string_view cle_nouveau);
std::string preuve_accueil(std::string_view cle_arbitre, std::string_view id_groupe,
                           std::string_view contacte, std::string_view nouveau, std::string_view defi);
// An identity key as people compare it on two screens: the first 16 bytes of its SHA-256, in groups of
// four hex digits.
std::string empreinte_cle(std::string_view cle);
// A fingerprint typed by hand (spaces, dashes and letter case do not count) as `empreinte_cle` writes
// it; empty when it is not one.
std::string empreinte_saisie(std::string_view saisie);

}  // namespace qw::groupe
