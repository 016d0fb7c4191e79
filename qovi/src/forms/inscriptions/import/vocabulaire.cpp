/*
 * Turns the import's actions, confidence levels and states into codes, colours and yes/no answers,
 * and keeps the choice made for each imported line. A Ligne takes over its request on
 * construction, and choisir then updates the line and the request together, so later changes of
 * choice should go through it.
 */
#include "inscriptions/import/vocabulaire.h"

#include <algorithm>

#include "services/paquet.h"

namespace qovi::forms::registration_import {

std::string_view code(Action action) {
  switch (action) {
    case Action::AJOUT:
      return "ajout";
    case Action::LIER:
      return "lier";
    case Action::MAJ:
      return "maj";
    case Action::REMETTRE:
      return "remettre";
    case Action::IGNORE:
      return "ignore";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "";
}

const std::string& TITRE_IMPORT() {
  static const std::string titre = std::string(app::TITRE) + " - Importer des inscriptions";
  return titre;
}

std::optional<Couleur> couleur_confiance(std::string_view confiance) {
  for (const auto& [niveau, couleur] : COULEURS_CONFIANCE)
    if (niveau == confiance) return couleur;
  return std::nullopt;
}

bool supprime(std::string_view etat) {
  return std::find(SUPPRIMES.begin(), SUPPRIMES.end(), etat) != SUPPRIMES.end();
}

Ligne::Ligne(ins::Demande d) : demande(std::move(d)) {
  // Without a retained player `choix` keeps its first alternative, monostate.
  if (demande.choix) choix = demande.choix;
}

void Ligne::choisir(Choix c) {
  const auto* nul = std::get_if<ins::Joueur>(&c);
  // A null player is stored as monostate, so a Joueur held in `choix` is never null after this
  // call.
  choix = nul && !*nul ? Choix{} : std::move(c);
  const auto* j = std::get_if<ins::Joueur>(&choix);
  // Read back from `choix`, because `c` may have been moved from; Creer, Ignorer and monostate all
  // clear the request's player.
  demande.choix = j ? *j : nullptr;
}

const db::Fiche* Ligne::joueur() const {
  const auto* j = std::get_if<ins::Joueur>(&choix);
  return j ? j->get() : nullptr;
}

std::vector<Ligne> lignes(std::vector<ins::Demande> demandes) {
  std::vector<Ligne> r;
  r.reserve(demandes.size());
  for (auto& d : demandes) r.emplace_back(std::move(d));
  return r;
}

}  // namespace qovi::forms::registration_import
