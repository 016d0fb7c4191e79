/*
 * Decides whether a player may compete for a prize line, by branching on the line's type. General
 * lines take everybody, while the others compare a card field, a derived age category, or the
 * unrated flag, committee and rating that the caller supplies. A missing value on the player's
 * side makes him ineligible rather than raising an error.
 */
#include "prix/attribution/eligibilite.h"

#include <algorithm>
#include <stdexcept>

#include "affectation/affectation.h"
#include "prix/definition/normalisation.h"
#include "prix/definition/valeurs.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::prix {

namespace {

std::string champ_carte(const Joueur& j, std::string_view nom) {
  return sans_espaces(texte(champ(j.fiche, nom)));
}

std::optional<double> borne(const Objet& ligne, std::string_view cle) {
  const Objet& b = membre(ligne, cle);
  if (b.is_null()) return std::nullopt;
  // A bound of the wrong kind stops the awarding instead of being read as an open end.
  if (!b.is_number()) throw std::invalid_argument("Borne de tranche Elo non numérique");
  return b.get<double>();
}

bool dans_bande(const Objet& ligne, std::optional<long long> cote) {
  // Both bounds are read before the rating is tested, so a non-numeric one throws even for an
  // unrated player. One missing bound leaves that side open; two missing bounds accept nobody.
  const auto mini = borne(ligne, "min"), maxi = borne(ligne, "max");
  if (!cote || (!mini && !maxi)) return false;
  const auto c = static_cast<double>(*cote);
  return (!mini || c >= *mini) && (!maxi || c <= *maxi);
}

}  // namespace

const char* champ_zone(std::string_view type) {
  if (type == "pays") return "Federation";
  if (type == "ligue") return "Ligue";
  if (type == "club") return "Club";
  return nullptr;
}

// Folded as the player search folds: a zone typed "Echiquier Brestois" is the card's "Échiquier Brestois".
bool meme_zone(std::string_view carte, std::string_view zone) {
  // The blank test comes first so that an empty card field cannot match an empty zone.
  return !sans_espaces(carte).empty() && affectation::simplifier(carte) == affectation::simplifier(zone);
}

std::optional<std::string> categorie_prix(const Joueur& joueur) {
  const auto code = categorie_tournoi(champ_carte(joueur, "Cat"));
  if (!code) return std::nullopt;
  const auto cat = libelle(CATEGORIES_U, *code);
  // A category that the cards know but the prizes do not, such as senior, ends here with none.
  if (!cat || !contient(CATEGORIES_PRIX, *cat)) return std::nullopt;
  return std::string(*cat);
}

bool concerne(const Objet& ligne, const Joueur& joueur, bool nc, const std::optional<std::string>& comite,
              std::optional<long long> cote) {
  const std::string type = texte_de(requis(ligne, "type"));
  if (type == "general") return true;
  if (type == "feminin") return majuscules(champ_carte(joueur, "Sexe")) == "F";
  if (type == "nc") return nc;
  if (type == "comite") {
    const Objet& zone = membre(ligne, "zone");
    // Committees are compared exactly, unlike the other zones: case and trailing blanks count.
    return comite && !comite->empty() && zone.is_string() && *comite == zone.get<std::string>();
  }
  if (const char* nom = champ_zone(type)) {
    const std::string valeur = champ_carte(joueur, nom);
    return !valeur.empty() && meme_zone(valeur, texte_membre(ligne, "zone"));
  }
  if (type == "categorie") {
    const auto cat = categorie_prix(joueur);
    if (!cat) return false;
    const auto couvertes = categories_couvertes(ligne);
    return std::find(couvertes.begin(), couvertes.end(), *cat) != couvertes.end();
  }
  if (type == "elo") return dans_bande(ligne, cote);
  // An unknown type accepts nobody.
  return false;
}

}  // namespace qovi::db::prix
