/*
 * Sends one tournament file in a fixed order: settle the cleaning option, take the signature,
 * upload the prepared file, then note the send. An upload that fails leaves as an exception, so
 * nothing is noted for it. Once the upload has succeeded, a record that fails with
 * ErreurEntreeSortie only shows in the result.
 */
#include "publication/envoi/envoi_ffe.h"

#include "publication/envoi/copie_envoi.h"
#include "publication/parametres/parametres_publication.h"
#include "web/federation/envois.h"
#include "web/reseau/erreurs.h"

namespace qovi::db::publication {

namespace federation_site = common3::web::federation_site;
namespace federation_uploads = common3::web::federation_uploads;

EnvoiFfe publier_tournoi_ffe(const std::filesystem::path& chemin, const std::string& numero,
                             const std::string& mot_de_passe, std::optional<bool> affiche,
                             const std::string& programme, std::optional<bool> nettoyer,
                             std::optional<bool> manuel) {
  // Settled here because the result reports it; `manuel` is handed on even when unset.
  if (!nettoyer) nettoyer = nettoyage_active(chemin);
  // Taken before anything is copied or sent: a change made meanwhile is sent
  // next time.
  const auto sig = federation_uploads::signature(chemin);
  auto pub = [&] {
    // `fichier` is local to the lambda, so it is destroyed as soon as publier returns or throws,
    // before the send is noted.
    FichierEnvoye fichier = fichier_a_envoyer(chemin, nettoyer, manuel);
    return federation_site::publier(numero, mot_de_passe, fichier.chemin(), affiche);
  }();
  bool note = true;
  try {
    federation_uploads::noter_envoi(chemin, sig, programme);
  } catch (const common3::web::ErreurEntreeSortie&) {
    note = false;
  }
  return {std::move(pub), *nettoyer, note};
}

}  // namespace qovi::db::publication
