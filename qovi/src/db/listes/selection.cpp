/*
 * Filters the players of all entries through Filtres, then hands the remaining pairs to trier,
 * which applies the model's sort levels and its grouping. Every sort is stable, and the final
 * order rests on that: each pass keeps the order left by the one before wherever its own keys are
 * equal. The pairs hold pointers into the entries, so tournaments and players must outlive the
 * result.
 */
#include "listes/selection.h"

#include <algorithm>
#include <stdexcept>

#include "listes/colonnes.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::listes {

namespace {

// Stands for "no upper limit" and must not be less than the last place in CATEGORIES, or a model
// with only cat_min would lose its oldest players.
constexpr int APRES_DERNIERE = 10;

int ordre_cat(const std::string& code, int defaut) {
  const auto it = _ORDRE_CAT().find(code);
  return it == _ORDRE_CAT().end() ? defaut : it->second;
}

// Works out the category bounds and the upper-cased club once per selection. It keeps a reference
// to the model, and m must stay the first member because the initialisers below read it.
struct Filtres {
  const Modele& m;
  int cat_bas = ordre_cat(m.cat_min, 0);
  int cat_haut = ordre_cat(m.cat_max, APRES_DERNIERE);
  std::string club = majuscules(m.club);

  bool garde(const Tournoi& t, const Joueur& j) const {
    if (!m.cat_min.empty() || !m.cat_max.empty()) {
      const std::string cat = _cat(j);
      // An unknown category gets -1, below any lower bound, so it is refused as soon as either
      // bound is set. Without bounds, players with no category are kept.
      const int rang = ordre_cat(cat, -1);
      if (cat.empty() || rang < cat_bas || rang > cat_haut) return false;
    }
    if (!filtre_joueur(j, std::string_view(m.joueurs), t.ronde_active(), t.nbr_rondes())) return false;
    if (!m.sexe.empty() && _sexe(j) != m.sexe) return false;
    // Read even when no rating limit is set, so an unreadable rating throws out of selection for
    // any player who gets this far.
    const std::int64_t cote = _cote(t, j);
    // A limit of 0 is off. An unrated player counts as 0: he fails any elo_min but passes an
    // elo_max set alone.
    if ((m.elo_min && cote < m.elo_min) || (m.elo_max && cote > m.elo_max)) return false;
    // Compares "has a value" with "wants one": for "non", an empty or zero field gives false on
    // both sides and the player stays.
    if (!m.pointes.empty() && !vide(_g(j, "Pointe")) != (m.pointes == "oui")) return false;
    if (!club.empty() && majuscules(texte(_g(j, "Club"))).find(club) == std::string::npos) return false;
    return true;
  }
};

using FonctionTri = ValeurTri (*)(const Tournoi&, const Joueur&);

FonctionTri fonction_tri(const std::string& cle) {
  const auto it = CHAMPS().find(cle);
  if (it == CHAMPS().end() || !it->second.cle_tri) throw std::out_of_range("Clé de tri inconnue : " + cle);
  return it->second.cle_tri;
}

// One level: sorted values first, then the players without one, each part in its former order.
void appliquer(Paires& paires, const std::vector<ValeurTri>& valeurs, bool descendant) {
  std::vector<std::size_t> avec, sans;
  for (std::size_t i = 0; i < paires.size(); ++i) (valeurs[i] ? avec : sans).push_back(i);
  std::stable_sort(avec.begin(), avec.end(), [&](std::size_t a, std::size_t b) {
    // Descending order swaps the operands instead of reversing the result, which would also turn
    // round the players with equal values.
    return descendant ? *valeurs[b] < *valeurs[a] : *valeurs[a] < *valeurs[b];
  });
  Paires r;
  for (const auto& part : {avec, sans})
    for (std::size_t i : part) r.push_back(paires[i]);
  paires = std::move(r);
}

}  // namespace

Paires selection(const Modele& modele, const Entrees& entrees) {
  const Filtres filtres{modele};
  Paires gardes;
  std::vector<const Tournoi*> tournois;
  for (const auto& [t, joueurs] : entrees) {
    tournois.push_back(t);
    for (const Joueur* j : joueurs)
      if (filtres.garde(*t, *j)) gardes.emplace_back(t, j);
  }
  return trier(modele, gardes, tournois);
}

Paires trier(const Modele& modele, const Paires& paires, const std::vector<const Tournoi*>& tournois) {
  const Ordre ordre = ordre_tournois(tournois);
  Paires r = paires;
  // Levels run from last to first so that the first one decides. With classement then nom, players
  // are put in name order first, and equal ratings then stay alphabetical.
  for (auto niveau = modele.tri.rbegin(); niveau != modele.tri.rend(); ++niveau) {
    const auto& [cle, sens] = *niveau;
    std::vector<ValeurTri> valeurs;
    if (cle == "tournoi") {
      for (const auto& [t, j] : r) {
        const auto it = ordre.find(t);
        valeurs.emplace_back(it == ordre.end() ? std::int64_t{0} : it->second);
      }
    } else {
      const FonctionTri f = fonction_tri(cle);
      for (const auto& [t, j] : r) valeurs.push_back(f(*t, *j));
    }
    appliquer(r, valeurs, sens == DESC);
  }
  // Grouping comes last, so groups follow their key in ascending order and the sort levels hold
  // within each group. A null function means no grouping.
  if (const FonctionGroupe groupe = REGROUPEMENTS().at(modele.regrouper).groupe) {
    std::vector<CleGroupe> cles;
    for (const auto& [t, j] : r) cles.push_back(groupe(*t, *j, ordre).cle);
    std::vector<std::size_t> indices(r.size());
    // Sorting indices rather than pairs keeps cles, computed once per player, lined up with r.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    std::stable_sort(indices.begin(), indices.end(),
                     [&](std::size_t a, std::size_t b) { return cles[a] < cles[b]; });
    Paires groupes;
    for (std::size_t i : indices) groupes.push_back(r[i]);
    r = std::move(groupes);
  }
  return r;
}

}  // namespace qovi::db::listes
