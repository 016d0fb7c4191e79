// What an update does to its result and to the file: the rate replacements, then the one write.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "fichier/tournoi.h"
#include "reference/referentiel_texte.h"
#include "saisie/saisies.h"
#include "tournament_update/calcul.h"
#include "tournament_update/comparaison.h"

namespace qovi::app::tournament_update {

namespace {

std::string lettre(const db::Valeur& v) { return db::majuscules(db::sans_espaces(db::texte(v))); }

// The player's card as the update would leave it.
db::Fiche apres(const db::Joueur& j, const Changement* c) {
  db::Fiche f = j.fiche;
  if (c)
    for (const auto& [colonne, valeur] : c->valeurs) f[colonne] = valeur;
  return f;
}

// The player's record, started when he had none; a player counted up to date no longer is.
Changement& record(Resultat& res, const db::Joueur& j, int rang) {
  if (Changement* c = res.changement_de(j.ref)) return *c;
  auto& identiques = res.refs_identiques;
  if (const auto it = std::find(identiques.begin(), identiques.end(), j.ref); it != identiques.end()) {
    identiques.erase(it);
    --res.identiques;
  }
  res.changements.push_back(entete(j, rang, ""));
  return res.changements.back();
}

}  // namespace

void rapide_par_fide_lent(const db::Tournoi& t, Resultat& res, const std::string& cadence) {
  if (cadence != "Rapide" && cadence != "Blitz") throw std::invalid_argument("Cadence inconnue : " + cadence);
  const std::string type = cadence + "Fide";
  int n = 0, rang = 0;
  for (const db::Joueur* j : t.liste_joueurs()) {
    ++rang;
    const db::Fiche f = apres(*j, res.changement_de(j->ref));
    const auto elo = db::entier(db::champ(f, "Elo"));
    const std::string type_actuel = lettre(db::champ(f, type));
    if (lettre(db::champ(f, "Fide")) != "F" || !elo || *elo <= 0 ||
        (type_actuel != "N" && type_actuel != "E"))
      continue;
    Changement& c = record(res, *j, rang);
    c.changer(cadence, db::champ(j->fiche, cadence), *elo);
    c.changer(type, db::champ(j->fiche, type), std::string("F"));
    c.notes[cadence] = "Elo FIDE lent";
    ++n;
  }
  std::stable_sort(res.changements.begin(), res.changements.end(),
                   [](const Changement& a, const Changement& b) { return a.rang < b.rang; });
  auto& comptes = res.fide_lent;
  const auto it =
      std::find_if(comptes.begin(), comptes.end(), [&](const auto& e) { return e.first == cadence; });
  if (it == comptes.end())
    comptes.emplace_back(cadence, n);
  else
    it->second = n;
}

void appliquer(db::Tournoi& t, const std::vector<const Changement*>& changements) {
  // Every card in one step, each changed field with its line in the journal of entries.
  db::saisies::dans_une_ecriture(
      t, {}, db::EcritureTournoi::SiModifie::refuser, [&](const db::saisies::Origine& o) {
        for (const Changement* c : changements)
          db::saisies::modifier_fiche(t, c->ref, t.joueurs().at(c->ref).fiche, c->valeurs, o);
      });
}

}  // namespace qovi::app::tournament_update
