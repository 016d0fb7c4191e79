#include "prix/definition/stockage.h"

#include <cctype>
#include <map>

#include "prix/definition/dade.h"
#include "prix/definition/lignes.h"
#include "prix/definition/normalisation.h"
#include "prix/definition/texte_prix.h"
#include "prix/definition/valeurs.h"
#include "reference/complement.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::prix {

namespace {

// A place's amount (Prix1, PrixFeminin2...), not a rating band's bound or a rule.
bool montant(const std::string& variable) {
  return !variable.empty() && std::isdigit(static_cast<unsigned char>(variable.back())) &&
         !variable.ends_with("Mini") && !variable.ends_with("Maxi");
}

}  // namespace

Objet lire(const Tournoi& tournoi) {
  const auto fichier = complement::lire(tournoi.path());
  const Objet& stockee = membre(fichier, CLE);
  if (!stockee.is_object()) return depuis_dade(tournoi.info);
  const Objet d = normaliser(stockee);
  // An amount another program changed in the tournament file since the side file was written takes
  // effect, as a tie-break does; an empty one is one it did not write (a file restored without them).
  std::map<std::string, std::string> variables;
  bool autre = false;
  for (auto [nom, valeur] : vers_dade(d)) {
    if (const auto v = tournoi.info_de(nom); montant(nom) && v && !v->empty() && *v != valeur) {
      valeur = *v;
      autre = true;
    }
    variables.emplace(nom, std::move(valeur));
  }
  return autre ? depuis_dade(variables) : d;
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
