// The FIDE list's side of the calculation: ratings and title only; names are the federation's.
#include <map>
#include <string_view>

#include "fichier/tournoi.h"
#include "reference/referentiel_texte.h"
#include "tournament_update/calcul.h"
#include "tournament_update/comparaison.h"

namespace qovi::app::tournament_update {

namespace {

// The list's titles as the tournament file codes them; CM and WCM have no code there.
const std::map<std::string, std::string, std::less<>> TITRES = {{"GM", "g"},   {"IM", "m"},   {"FM", "f"},
                                                                {"WGM", "gf"}, {"WIM", "mf"}, {"WFM", "ff"}};

// The list's entry as a card, a rating of 0 giving nothing.
db::Fiche carte_fide(const ClassementFide& c) {
  db::Fiche f;
  const auto classement = [&f](const char* colonne, const char* type, int valeur) {
    if (valeur <= 0) return;
    f[colonne] = std::int64_t{valeur};
    f[type] = std::string("F");
  };
  classement("Elo", "Fide", c.standard);
  classement("Rapide", "RapideFide", c.rapide);
  classement("Blitz", "BlitzFide", c.blitz);
  if (const auto titre = TITRES.find(c.titre); titre != TITRES.end()) f["FideTitre"] = titre->second;
  return f;
}

}  // namespace

std::string fide_id(const db::Fiche& fiche) {
  const std::string code = db::sans_espaces(db::texte(db::champ(fiche, "FideCode")));
  if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return "";
  const auto debut = code.find_first_not_of('0');
  return debut == std::string::npos ? "" : code.substr(debut);
}

Resultat changements_fide(const db::Tournoi& t, const ClassementsFide& classements) {
  Resultat res;
  int rang = 0;
  for (const db::Joueur* j : t.liste_joueurs()) {
    ++rang;
    const std::string id = fide_id(j->fiche);
    if (id.empty()) {
      ++res.ignores;
      continue;
    }
    const auto trouve = classements.find(id);
    if (trouve == classements.end()) {
      res.absents.push_back(j->nom_complet() + " (FIDE ID " + id + ")");
      continue;
    }
    const db::Fiche source = carte_fide(trouve->second);
    Changement c = entete(*j, rang, trouve->second.nom);
    for (const char* colonne : {"Elo", "Fide", "Rapide", "RapideFide", "Blitz", "BlitzFide", "FideTitre"})
      comparer(c, j->fiche, source, colonne);
    garder(res, std::move(c));
  }
  return res;
}

}  // namespace qovi::app::tournament_update
