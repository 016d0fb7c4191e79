/*
 * Tells whether a backup belongs to another tournament by comparing the two identities, or the
 * players when either identity is missing. The path overload opens the copy as a Tournoi only when
 * the identities cannot decide.
 */
#include "rejeu/copie_du_tournoi.h"

#include "export/journal.h"
#include "fichier/formats.h"
#include "rejeu/personnes.h"

namespace qovi::db::rejeu {

bool copie_d_un_autre_tournoi(const Tournoi& t, const std::filesystem::path& copie) {
  if (format_fichier(copie) != FormatFichier::Sqlite) return false;
  const Identite sienne = identite_du_fichier(copie), tournoi = identite_du_tournoi(t);
  if (sienne != SANS_IDENTITE && tournoi != SANS_IDENTITE) return sienne != tournoi;
  try {
    return copie_d_un_autre_tournoi(t, Tournoi(copie, true));
  } catch (const std::exception&) {
    // An unreadable copy gives false, which therefore does not prove that it is this tournament's.
    return false;
  }
}

bool copie_d_un_autre_tournoi(const Tournoi& t, const Tournoi& copie) {
  const Identite sienne = identite_du_fichier(copie.path()), tournoi = identite_du_tournoi(t);
  if (sienne != SANS_IDENTITE && tournoi != SANS_IDENTITE) return sienne != tournoi;
  return !du_meme_tournoi(sienne, tournoi, rapprocher_fichiers(copie, t));
}

}  // namespace qovi::db::rejeu
