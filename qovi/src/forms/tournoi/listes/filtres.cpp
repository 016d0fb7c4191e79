#include "tournoi/listes/filtres.h"

#include "affectation/affectation.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"

namespace qovi::forms {

Filtres Filtres::depuis(std::string_view saisie, int selection) {
  return {db::majuscules(db::sans_espaces(saisie)), selection < 0 ? 0 : selection};
}

// Accents and case folded as in the event's search and the lists' order: "guerin" finds GUÉRIN.
bool nom_filtre(const db::Joueur& j, const Filtres& f) {
  if (f.recherche.empty()) return true;
  const std::string nom =
      db::texte(db::champ(j.fiche, "Nom")) + " " + db::texte(db::champ(j.fiche, "Prenom"));
  return db::affectation::simplifier(nom).find(db::affectation::simplifier(f.recherche)) != std::string::npos;
}

bool filtre(const db::Tournoi& t, const db::Joueur& j, const Filtres& f, bool ins) {
  if (!nom_filtre(j, f)) return false;
  return db::filtre_joueur(j, f.indice, ins ? 0 : t.ronde_active(), t.nbr_rondes());
}

std::vector<int> joueurs_filtres(const db::Tournoi& t, const Filtres& f, bool ins) {
  std::vector<int> refs;
  for (const auto* j : t.liste_joueurs())
    if (filtre(t, *j, f, ins)) refs.push_back(j->ref);
  return refs;
}

MarquesEntetes marques_entetes(const Filtres& f) {
  const bool reduit = f.reduit();
  return {reduit, reduit, reduit, f.recherche_active()};
}

}  // namespace qovi::forms
