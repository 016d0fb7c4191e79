/*
 * Turns a prize definition and its awarding into display texts, and answers which lines may be
 * added or removed. The functions keep no state and change nothing they are given; validation,
 * labels and the reading of prize texts come from db::prix.
 */
#include "prix/lignes_prix.h"

#include "prix/definition/lignes.h"
#include "prix/definition/stockage.h"
#include "prix/definition/texte_prix.h"
#include "prix/definition/valeurs.h"

namespace qovi::forms::prix {

namespace p = db::prix;

std::string message_ligne(const Objet& ligne) {
  // The checker takes a whole definition, so the line is wrapped alone in one. Faults win over the
  // reading of the prize text, and several are joined by " ; ".
  const auto fautes_ligne = p::erreurs(Objet{{"lignes", Objet::array({ligne})}});
  if (!fautes_ligne.empty()) {
    std::vector<std::string> textes;
    for (const auto& [titre, message] : fautes_ligne) textes.push_back(message);
    return "! " + p::joindre(textes, " ; ");
  }
  return p::apercu(p::texte_membre(ligne, "prix")).first;
}

std::vector<std::string> fautes(const Objet& definition) {
  std::vector<std::string> r;
  for (const auto& [titre, message] : p::erreurs(definition)) r.push_back(titre + " : " + message);
  return r;
}

std::string texte_attribution(const db::GainsPrix& gains) {
  std::string texte;
  for (const auto& [indice, liste] : gains.attribution.gains) {
    // The awarding refers to lines by index, so its gains and its definition must belong together;
    // at() throws on an index out of range.
    texte += p::libelle(gains.definition.at("lignes").at(indice)) + "\n";
    for (const auto& g : liste)
      texte += "  " + db::_texte_place(g) + " " + g.joueur->nom_complet() + " : " + db::_texte_gain(g) + "\n";
  }
  for (const auto& a : gains.attribution.alertes) texte += a + "\n";
  for (const auto& a : gains.avis) texte += a + "\n";
  return texte.empty() ? "Aucun prix attribué" : texte;
}

std::string texte_famille(const std::string& type) {
  if (type == "elo" || type == "nc") return "Cumulable : toutes les tranches et NC ; cotes F ou N seules";
  if (type == "categorie") return "Cumulable : toutes les catégories d'âge";
  return "";
}

bool ajout_possible(const Objet& definition, const std::string& type) {
  // Only the types listed in UNIQUES are limited to one line.
  if (!p::contient(p::UNIQUES, type)) return true;
  for (const auto& l : definition["lignes"])
    if (p::texte_membre(l, "type") == type) return false;
  return true;
}

bool supprimable(const Objet& ligne) { return p::contient(p::AJOUTABLES, p::texte_membre(ligne, "type")); }

}  // namespace qovi::forms::prix
