/*
 * Builds the player lists of a tournament as one HTML table. The public functions choose order,
 * title, suffix and subset, then go through _liste_html, which sorts pointers to the players,
 * turns each into a row and hands the rows to _page_html for paging and writing. The rating shown
 * and the rating sorted on both come from classement_retenu, so the order of the rating list
 * matches the figures in its column.
 */
#include "export/editions/listes_joueurs.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "export/editions/page_html.h"
#include "fichier/tournoi.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"

namespace qovi::db {

// A code missing from this table gives an empty title cell, not an error.
const std::map<std::string, std::string, std::less<>> TITRES_FIDE = {
    {"g", "GM"}, {"m", "IM"}, {"f", "FM"}, {"gf", "WGM"}, {"mf", "WIM"}, {"ff", "WFM"},
};

namespace {

std::string valeur_fiche(const Joueur& j, std::string_view colonne) { return texte(champ(j.fiche, colonne)); }

// The rating shown and sorted on: a missing or 0 value falls back to the standard rating.
const Valeur* classement_retenu(const Joueur& j, std::string_view colonne) {
  for (std::string_view c : {colonne, std::string_view("Elo")}) {
    const Valeur& v = champ(j.fiche, c);
    // An empty text and a zero both mean unrated, so Rapide 0 with Elo 1650 gives 1650.
    if (texte(v).empty() || entier(v) == 0) continue;
    return &v;
  }
  return nullptr;
}

double cle_classement(const Joueur& j, std::string_view colonne) {
  const Valeur* v = classement_retenu(j, colonne);
  // Unrated players count as 0 and so end up last in the descending sort.
  return v ? reel(*v).value_or(0) : 0;
}

Cellules rangee(const Joueur& j, int numero, std::string_view colonne, std::string_view colonne_type) {
  auto titre = TITRES_FIDE.find(code_titre(valeur_fiche(j, "FideTitre")));
  const Valeur* elo = classement_retenu(j, colonne);
  // The cells must keep the order of the nine headings passed to _page_html in _liste_html.
  // Joining an empty Nom with Marie leaves a leading blank, which sans_espaces takes off.
  return {
      {"n", std::to_string(numero)},
      {"c", titre != TITRES_FIDE.end() ? titre->second : ""},
      {"", sans_espaces(valeur_fiche(j, "Nom") + " " + valeur_fiche(j, "Prenom"))},
      {"n", elo ? texte(*elo) : ""},
      {"c", sans_espaces(valeur_fiche(j, colonne_type))},
      {"c", valeur_fiche(j, "Cat")},
      {"c", valeur_fiche(j, "Federation")},
      {"c", valeur_fiche(j, "Ligue")},
      {"", valeur_fiche(j, "Club")},
  };
}

}  // namespace

std::pair<std::string, std::string> _cle_nom(const Joueur& j) {
  return {majuscules(valeur_fiche(j, "Nom")), majuscules(valeur_fiche(j, "Prenom"))};
}

std::filesystem::path _liste_html(const Tournoi& tournoi, bool par_classement,
                                  const std::optional<std::vector<const Joueur*>>& joueurs,
                                  std::string_view sous_titre, std::string_view suffixe) {
  const std::string colonne = tournoi.classement();
  const auto colonne_type = libelle(CHAMP_TYPE_CLASSEMENT, colonne);
  // Checked before any sorting or writing, because the rows dereference colonne_type later.
  if (!colonne_type) throw std::out_of_range(fmt::format("Classement inconnu : {}", colonne));

  std::vector<const Joueur*> liste = joueurs ? *joueurs : tournoi.liste_joueurs();
  // Names are sorted first even for the rating list: the second sort is stable, so equal ratings
  // stay in name order. With A 1800, B 0, C 2000 and D 1800 the result is C, A, D, B.
  std::stable_sort(liste.begin(), liste.end(),
                   [](const Joueur* a, const Joueur* b) { return _cle_nom(*a) < _cle_nom(*b); });
  if (par_classement)
    std::stable_sort(liste.begin(), liste.end(), [&](const Joueur* a, const Joueur* b) {
      return cle_classement(*a, colonne) > cle_classement(*b, colonne);
    });

  LignesEdition lignes;
  int numero = 0;
  for (const Joueur* j : liste) lignes.emplace_back(rangee(*j, ++numero, colonne, *colonne_type));

  const std::string titre = !sous_titre.empty() ? std::string(sous_titre)
                            : par_classement    ? "Liste des participants par classement " + colonne
                                                : "Liste alphabétique des participants";
  const std::string fin = !suffixe.empty() ? std::string(suffixe) : par_classement ? "_le.htm" : "_ls.htm";
  return _page_html(tournoi, titre, {"Nr", "T", "Nom", colonne, "Ty", "Cat.", "Fede", "Ligue", "Club"},
                    lignes, fin);
}

std::filesystem::path liste_joueurs_html(const Tournoi& tournoi) { return _liste_html(tournoi, false); }

std::filesystem::path liste_elo_html(const Tournoi& tournoi) { return _liste_html(tournoi, true); }

std::filesystem::path liste_filtree_html(const Tournoi& tournoi, const std::vector<const Joueur*>& joueurs,
                                         std::string_view filtre) {
  // An empty vector still counts as present for _liste_html, which would then write a list without
  // rows; the refusal comes before any file is touched.
  if (joueurs.empty()) throw std::invalid_argument(fmt::format("Aucun joueur pour ce filtre : {}", filtre));
  const std::string titre =
      fmt::format("Liste alphabétique des participants - {} ({})", filtre, joueurs.size());
  return _liste_html(tournoi, false, joueurs, titre, "_lsf.htm");
}

}  // namespace qovi::db
