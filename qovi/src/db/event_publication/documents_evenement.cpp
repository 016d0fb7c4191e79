/*
 * Writes the event-site documents of an event into its "out" folder and returns the public paths.
 * Each tournament kept by the tag filter is obtained from the caller's reader, completed with the
 * event's registration number if it has none, then turned into a public document and, for a
 * complete event, a private one.
 */
#include "event_publication/documents_evenement.h"

#include <algorithm>

#include "event_publication/homologation_evenement.h"
#include "publication/documents/ecriture_document.h"
#include "publication/documents/publication.h"

namespace qovi::db::event_publication {

namespace fs = std::filesystem;

std::vector<fs::path> json_evenement_fichier(const common3::Evenement& ev, const Lecteur& lire,
                                             const std::string& prg, const Tags& tags) {
  const fs::path sortie = fs::path(ev.dossier()) / "out";
  std::vector<fs::path> chemins;
  for (const common3::TournoiEvenement& te : ev.tournois) {
    // An absent list keeps every tournament, but a present and empty one keeps none.
    if (tags && std::find(tags->begin(), tags->end(), te.nom) == tags->end()) continue;
    Tournoi* t = lire(te.nom);
    if (!t) continue;
    // Comes before both documents are built, so that they describe the completed tournament.
    _completer_homologation(*t, te);
    const std::string couleur = te.couleur.empty() ? ev.couleur_defaut : te.couleur;
    // The rank comes from the event, not from the position among the chosen tags, so a partial run
    // does not renumber tournaments.
    auto document = publication::json_tournoi_v2(*t, te.nom, ev.rang(te), couleur, prg, ev.json_complet);
    chemins.push_back(publication::ecrire(sortie, document, publication::nom_fichier_v2(te.nom)));
    // The private path is left out of the returned list.
    if (ev.json_complet)
      publication::ecrire(sortie, publication::json_prive_v2(*t, te.nom, prg),
                          publication::nom_fichier_prive_v2(te.nom));
  }
  return chemins;
}

}  // namespace qovi::db::event_publication
