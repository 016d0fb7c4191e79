// The federation base's side of the calculation.
#include <array>
#include <string_view>

#include "fichier/tournoi.h"
#include "reference/ffe.h"
#include "reference/referentiel_texte.h"
#include "tournament_update/calcul.h"
#include "tournament_update/comparaison.h"

namespace qovi::app::tournament_update {

namespace {

// The card columns the base keeps up to date; clubs only when asked.
constexpr std::array<std::string_view, 17> COLONNES = {
    "RefFFE", "NrFFE",  "Nom",        "Prenom", "Sexe",      "NeLe",     "Cat",       "Federation", "Elo",
    "Fide",   "Rapide", "RapideFide", "Blitz",  "BlitzFide", "FideCode", "FideTitre", "AffType"};
constexpr std::array<std::string_view, 3> COLONNES_CLUB = {"ClubRef", "Club", "Ligue"};

std::optional<db::Enregistrement> trouver(db::BaseFFE& base, const db::Fiche& fiche) {
  const db::Valeur& ref = db::champ(fiche, "RefFFE");
  if (!vide(ref))
    if (auto e = base.trouver(ref)) return e;
  const std::string nr = db::sans_espaces(db::texte(db::champ(fiche, "NrFFE")));
  if (!nr.empty())
    if (auto e = base.trouver(db::Valeur{}, nr)) return e;
  const std::string fide = fide_id(fiche);
  if (!fide.empty()) return base.trouver(db::Valeur{}, std::nullopt, fide);
  return std::nullopt;
}

std::string absent(const db::Joueur& j) {
  const std::string nr = db::sans_espaces(db::texte(db::champ(j.fiche, "NrFFE")));
  const std::string fide = fide_id(j.fiche);
  if (!nr.empty()) return j.nom_complet() + " (" + nr + ")";
  if (!fide.empty()) return j.nom_complet() + " (FIDE ID " + fide + ")";
  return j.nom_complet() + " (sans code FFE ni FIDE ID)";
}

}  // namespace

Resultat changements_ffe(const db::Tournoi& t, db::BaseFFE& base, bool club) {
  Resultat res;
  res.club = club;
  int rang = 0;
  for (const db::Joueur* j : t.liste_joueurs()) {
    ++rang;
    const auto trouve = trouver(base, j->fiche);
    if (!trouve) {
      res.absents.push_back(absent(*j));
      continue;
    }
    const db::Fiche source = db::BaseFFE::vers_fiche_tournoi(*trouve);
    Changement c = entete(*j, rang, nom_carte(source));
    for (auto colonne : COLONNES) comparer(c, j->fiche, source, std::string(colonne));
    if (club)
      for (auto colonne : COLONNES_CLUB) comparer(c, j->fiche, source, std::string(colonne));
    garder(res, std::move(c));
  }
  return res;
}

}  // namespace qovi::app::tournament_update
