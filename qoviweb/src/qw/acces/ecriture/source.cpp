// What every writer shares: the source of its entries, the player lookup, the referee password.
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>

#include "acces/acces.h"
#include "acces/fil/thread_acces.h"
#include "fichier/schema.h"
#include "journal.h"

namespace qw {

namespace {

using Empreinte = std::array<unsigned char, EVP_MAX_MD_SIZE>;

Empreinte empreinte(const std::string& texte) {
  Empreinte e{};
  unsigned int taille = 0;
  EVP_Digest(texte.data(), texte.size(), e.data(), &taille, EVP_sha256(), nullptr);
  return e;
}

}  // namespace

qovi::db::saisies::Origine Acces::_source(const std::string& client) {
  return {"qoviweb " + client, [](const std::string& message) { journal.erreur(message); }};
}

const qovi::db::Joueur& Acces::_joueur_du_tournoi(const qovi::db::Tournoi& t, int ref) {
  const qovi::db::Joueur* j = t.joueur(ref);
  if (!j || ref == qovi::db::EXEMPT_REF)
    throw Refus(
        "Joueur introuvable : la page est mise à jour. / Player not found: the page is being updated.");
  return *j;
}

Json Acces::_tournois_du_mot_de_passe(const std::string& mot_de_passe) {
  const auto ev = evenement();
  const std::string attendu = ev ? ev->groupe_mot_de_passe : std::string();
  // Digests compared in constant time: the time taken tells nothing of the password.
  const bool egal = CRYPTO_memcmp(empreinte(attendu).data(), empreinte(mot_de_passe).data(), 32) == 0;
  if (attendu.empty() || !egal) return nullptr;
  return Json(tags_ouverts());
}

}  // namespace qw
