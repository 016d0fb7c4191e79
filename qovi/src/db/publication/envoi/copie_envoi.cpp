/*
 * Chooses what is sent to the federation site: the tournament file itself, or a temporary copy
 * that is stripped, given manual tie-break values, or both. Settings and manual data are read from
 * the original first, then the copy is made in its own folder, and the manual values are written
 * into it last. The returned object owns that folder, so it must be kept until the sending is
 * over.
 */
#include "publication/envoi/copie_envoi.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "fichier/stockage/fichier_sqlite.h"
#include "outils/compactage.h"
#include "publication/envoi/departage_manuel.h"
#include "publication/parametres/parametres_publication.h"
#include "registre/registre.h"

namespace qovi::db::publication {

namespace fs = std::filesystem;

DossierPublication::DossierPublication() {
  // mkdtemp makes the folder 0700: the copy may still hold private data until it is stripped.
  std::string modele = (fs::temp_directory_path() / "publication_XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so afterwards modele holds the real name of the
  // folder.
  if (!::mkdtemp(modele.data()))
    throw std::system_error(errno, std::generic_category(),
                            fmt::format("dossier temporaire impossible à créer : {}", modele));
  chemin_ = modele;
}

DossierPublication::~DossierPublication() {
  // The error code keeps remove_all from throwing on a file system error, which would end the
  // program if it escaped a destructor.
  std::error_code ec;
  fs::remove_all(chemin_, ec);
}

FichierEnvoye copie_sans_donnees_privees(const fs::path& chemin) {
  auto dossier = std::make_unique<DossierPublication>();
  fs::path copie = dossier->chemin() / chemin.filename();
  // The folder already has an owner here, so if the copy fails, the exception removes it along
  // with any partial file.
  compactage::copie_sans_prive(chemin, copie);
  return FichierEnvoye(std::move(copie), std::move(dossier));
}

FichierEnvoye fichier_a_envoyer(const fs::path& chemin, std::optional<bool> nettoyer,
                                std::optional<bool> manuel) {
  // Registrations hold players' addresses, phones and payments: that file never leaves the machine.
  if (registre::est_registre(chemin))
    throw std::invalid_argument("Le fichier d'attente des inscriptions ne s'envoie pas : " +
                                chemin.filename().string());
  // An explicit true or false from the caller wins; the tournament's setting is read when none was
  // given.
  if (!nettoyer) nettoyer = nettoyage_active(chemin);
  if (!manuel) manuel = departage_manuel_actif(chemin);
  std::optional<DonneesManuelles> donnees;
  // The result may be empty even when the option is on, namely when no round is complete. The
  // steps below then act as if it were off.
  if (*manuel) donnees = _donnees_manuelles(chemin);
  if (*nettoyer) {
    FichierEnvoye copie = copie_sans_donnees_privees(chemin);
    // The values are written after the stripping because the stripped file does not exist before
    // it; the original stays untouched.
    if (donnees) _ecrire_departage_manuel(copie.chemin(), donnees->first, donnees->second);
    return copie;
  }
  // With nothing to strip or write, the original path is returned without a folder, so copie() is
  // false and nothing is deleted later.
  if (!donnees) return FichierEnvoye(chemin);
  auto dossier = std::make_unique<DossierPublication>();
  fs::path copie = dossier->chemin() / chemin.filename();
  // The backup interface gives a consistent copy even while a window writes to the file.
  copier_base(chemin, copie);
  _ecrire_departage_manuel(copie, donnees->first, donnees->second);
  return FichierEnvoye(std::move(copie), std::move(dossier));
}

void _compacter(const fs::path& source, const fs::path& cible) { compactage::compacter(source, cible); }

}  // namespace qovi::db::publication
