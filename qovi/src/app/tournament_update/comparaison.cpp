#include "tournament_update/comparaison.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "fichier/tournoi.h"
#include "reference/referentiel_texte.h"
#include "registre/identite/identite.h"
#include "tournament_update/calcul.h"

namespace qovi::app::tournament_update {

namespace {

// Written for the next updates, never worth a report line.
constexpr std::array<std::string_view, 2> CACHEES = {"RefFFE", "ClubRef"};
constexpr std::array<std::string_view, 3> CLASSEMENTS = {"Elo", "Rapide", "Blitz"};

bool parmi(const auto& liste, std::string_view colonne) {
  return std::find(liste.begin(), liste.end(), colonne) != liste.end();
}

std::vector<std::string> mots(const std::string& nom) {
  auto m = db::registre::nom_normalise(db::Valeur{nom}, db::Valeur{});
  std::sort(m.begin(), m.end());
  return m;
}

// "+12" or "-5" after a rating that moved.
void noter_ecart(Changement& c, const std::string& colonne, const db::Valeur& ancienne,
                 const db::Valeur& nouvelle) {
  const auto avant = db::entier(ancienne), apres = db::entier(nouvelle);
  if (!avant || !apres || *avant == 0) return;
  const auto ecart = *apres - *avant;
  c.notes[colonne] = (ecart > 0 ? "+" : "") + std::to_string(ecart);
}

}  // namespace

std::string nom_carte(const db::Fiche& fiche) {
  const std::string nom = db::sans_espaces(db::texte(db::champ(fiche, "Nom")));
  const std::string prenom = db::sans_espaces(db::texte(db::champ(fiche, "Prenom")));
  return prenom.empty() ? nom : nom.empty() ? prenom : nom + " " + prenom;
}

bool meme_nom(const std::string& a, const std::string& b) { return mots(a) == mots(b); }

Changement entete(const db::Joueur& j, int rang, const std::string& nom_source) {
  Changement c;
  c.ref = j.ref;
  c.rang = rang;
  c.nom = j.nom_complet();
  c.nom_base = nom_source;
  c.nom_different = !nom_source.empty() && !meme_nom(c.nom, nom_source);
  c.nr_ffe = db::sans_espaces(db::texte(db::champ(j.fiche, "NrFFE")));
  c.fide_id = fide_id(j.fiche);
  return c;
}

void comparer(Changement& c, const db::Fiche& carte, const db::Fiche& source, const std::string& colonne) {
  const db::Valeur& nouvelle = db::champ(source, colonne);
  const db::Valeur& ancienne = db::champ(carte, colonne);
  if (vide(nouvelle) || meme_valeur(ancienne, nouvelle)) return;
  c.changer(colonne, ancienne, nouvelle, !parmi(CACHEES, colonne));
  if (parmi(CLASSEMENTS, colonne)) noter_ecart(c, colonne, ancienne, nouvelle);
}

void garder(Resultat& res, Changement c) {
  if (c.valeurs.empty()) {
    ++res.identiques;
    res.refs_identiques.push_back(c.ref);
  } else {
    res.changements.push_back(std::move(c));
  }
}

}  // namespace qovi::app::tournament_update
