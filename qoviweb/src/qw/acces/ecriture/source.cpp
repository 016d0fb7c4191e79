// What every writer shares: the source of its entries, the player lookup, the referee password.
#include "acces/acces.h"
#include "acces/fil/thread_acces.h"
#include "fichier/stockage/schema.h"
#include "hachage.h"
#include "journal.h"

namespace qw {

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
  const bool egal = egal_temps_constant(sha256_hexa(attendu), sha256_hexa(mot_de_passe));
  if (attendu.empty() || !egal) return nullptr;
  return Json(tags_ouverts());
}

}  // namespace qw
