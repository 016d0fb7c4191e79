#include "rejeu/copie_du_tournoi.h"

#include "export/journal.h"
#include "fichier/formats.h"

namespace qovi::db::rejeu {

std::vector<JoueurNomme> joueurs_nommes(const Tournoi& t) {
  std::vector<JoueurNomme> r;
  for (const auto& [ref, j] : t.joueurs()) {
    if (ref == EXEMPT_REF) continue;
    const Valeur licence = champ(j.fiche, "NrFFE");
    r.push_back({j.nom_complet(), est_nul(licence) ? std::string() : texte(licence)});
  }
  return r;
}

bool copie_d_un_autre_tournoi(const Tournoi& t, const std::filesystem::path& copie) {
  if (format_fichier(copie) != FormatFichier::Sqlite) return false;
  const Identite sienne = identite_du_fichier(copie), tournoi = identite_du_tournoi(t);
  if (sienne != SANS_IDENTITE && tournoi != SANS_IDENTITE) return sienne != tournoi;
  try {
    const Tournoi lue(copie, true);
    return !du_meme_tournoi(sienne, tournoi, rapprocher_joueurs(joueurs_nommes(lue), joueurs_nommes(t)));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qovi::db::rejeu
