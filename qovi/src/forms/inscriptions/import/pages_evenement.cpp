/*
 * Lists the files wanted from an event and words the message naming those left without a page; the
 * header's pages_evenement uses the first list both to open files and to order its pages.
 */
#include "inscriptions/import/pages_evenement.h"

#include "registre/attente/inscription.h"

namespace qovi::forms::registration_import {

// A name in `noms` that matches no tournament is dropped without a message.
std::vector<std::pair<std::string, std::string>> fichiers_evenement(const common3::Evenement& ev,
                                                                    const std::set<std::string>& noms,
                                                                    bool avec_registre) {
  std::vector<std::pair<std::string, std::string>> fichiers;
  for (const auto& t : ev.tournois)
    if (noms.contains(t.nom)) fichiers.emplace_back(t.nom, ev.chemin_tournoi(t));
  if (avec_registre) fichiers.emplace_back(db::registre::NOM_REGISTRE, ev.chemin_registre());
  return fichiers;
}

std::string message_non_ouverts(const std::vector<std::string>& noms) {
  std::string texte = "Tournois non ouverts : ";
  // The first index, 0, tests false and so gets no separator.
  for (std::size_t i = 0; i < noms.size(); ++i) texte += (i ? ", " : "") + noms[i];
  return texte;
}

}  // namespace qovi::forms::registration_import
