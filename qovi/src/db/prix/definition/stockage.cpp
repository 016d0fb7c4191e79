#include "prix/definition/stockage.h"

#include <map>

#include "prix/definition/dade.h"
#include "prix/definition/lignes.h"
#include "prix/definition/normalisation.h"
#include "prix/definition/texte_prix.h"
#include "prix/definition/valeurs.h"
#include "reference/complement.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::prix {

Objet lire(const Tournoi& tournoi) {
  const auto fichier = complement::lire(tournoi.path());
  const Objet& stockee = membre(fichier, CLE);
  if (stockee.is_object()) return normaliser(stockee);
  return depuis_dade(tournoi.info);
}

Erreurs erreurs(const Objet& definition) {
  Erreurs r;
  for (const auto& l : requis(definition, "lignes")) {
    const Objet& prix = requis(l, "prix");
    if (!prix.is_string()) throw std::invalid_argument("Texte de prix attendu");
    const std::string titre = libelle(l);
    try {
      analyser(prix.get<std::string>());
    } catch (const ErreurTextePrix& e) {
      r.emplace_back(titre, e.what());
    }
    if (sans_espaces(prix.get<std::string>()).empty()) continue;
    const std::string type = texte_de(requis(l, "type"));
    if (contient(ZONES, type) && est_vide(membre(l, "zone"))) r.emplace_back(titre, "zone à choisir");
    if (type == "elo") {
      const Objet &mini = membre(l, "min"), &maxi = membre(l, "max");
      if (mini.is_null() && maxi.is_null())
        r.emplace_back(titre, "bornes de la tranche à saisir");
      else if (!mini.is_null() && !maxi.is_null() && mini > maxi)
        r.emplace_back(titre, "minimum supérieur au maximum");
    }
  }
  return r;
}

PrixModifies::PrixModifies(Objet a)
    : std::runtime_error("Prix modifiés par un autre programme depuis l'ouverture de la fenêtre"),
      actuelle(std::move(a)) {}

void ecrire(Tournoi& tournoi, const Objet& definition, const std::optional<Objet>& lue) {
  const Objet d = normaliser(definition);
  const VariablesDade variables = vers_dade(d);
  tournoi.verifier_ecriture();
  // A phone's result is no reason to refuse: only the prizes are judged.
  EcritureTournoi tx(tournoi, EcritureTournoi::SiModifie::recharger);
  const Objet actuelle = lire(tournoi);
  if (lue && actuelle != normaliser(*lue) && actuelle != d) throw PrixModifies(actuelle);
  complement::ecrire(tournoi.path(), {{std::string(CLE), d}});
  std::map<std::string, std::string> changees;
  for (const auto& [nom, valeur] : variables)
    if (tournoi.info_de(nom).value_or("") != valeur) changees[nom] = valeur;
  if (!changees.empty()) tournoi.set_infos(changees);
  tx.valider();
}

}  // namespace qovi::db::prix
