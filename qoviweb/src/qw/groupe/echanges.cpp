// What the group learns from the other members: their requests, their answers to our polls and their
// announcements. Everything here comes from the network and is checked before it is kept.
#include <algorithm>

#include <fmt/format.h>

#include "groupe/groupe.h"
#include "journal.h"

namespace qw::groupe {

Authentification Groupe::authentifier(const AppelMembre& appel) {
  std::lock_guard verrou(_verrou);
  if (id.empty() || appel.groupe.empty() || !_egal(appel.groupe, id)) return {};
  const auto code_recu = decoder_entete(appel.code);
  if (!_egal(code_recu, code) && (code_precedent.empty() || !_egal(code_recu, code_precedent))) return {};
  Authentification r{.accepte = true};
  const auto& expediteur = appel.membre;
  if (!id_valide(expediteur) || expediteur == moi.id || partis.contains(expediteur)) return r;
  const std::string adresse = adresse_expediteur(appel.adresse_distante, appel.port);
  Membre* m = _membre(expediteur);
  bool a_ecrire = false;
  if (!m) {
    const auto nom_recu = nom_propre(decoder_entete(appel.nom));
    membres.push_back(Membre(expediteur, nom_recu.empty() ? expediteur : nom_recu));
    m = &membres.back();
    r.membre_ajoute = a_ecrire = true;
    if (appel.chemin != "/groupe/annonce")
      journal.info(fmt::format("Groupe : {} ({}) revient dans le groupe", texte_sur(m->nom), adresse));
  } else if (m->etat == INJOIGNABLE) {
    journal.info(fmt::format("Groupe : {} de nouveau joignable", texte_sur(m->nom)));
  }
  if (adresse_valide(adresse) && adresse != m->adresse) {
    m->adresse = adresse;
    a_ecrire = true;
  }
  m->joint(horloge());
  if (a_ecrire) _enregistrer();
  return r;
}

void Groupe::_resultat_sondage(const std::string& id_membre, const std::optional<Json>& reponse,
                               double depart, double arrivee) {
  std::lock_guard verrou(_verrou);
  Membre* m = _membre(id_membre);
  if (!m) return;
  // An answer from another member than the one polled (an address taken over by another PC) is no answer.
  const bool valable = reponse && reponse->is_object() && reponse->contains("membre") &&
                       (*reponse)["membre"].is_object() && texte_de((*reponse)["membre"], "id") == id_membre;
  if (!valable) {
    m->manque();
    return;
  }
  const auto avant = ligne_membre(*m);
  _sondage_reussi(*m, *reponse, depart, arrivee);
  const auto nombre = membres.size();
  const bool change = ligne_membre(*m) != avant;
  if (reponse->contains("membres")) _fusionner_membres(id_membre, (*reponse)["membres"]);
  if (change || membres.size() != nombre) _enregistrer();
}

void Groupe::_sondage_reussi(Membre& m, const Json& reponse, double depart, double arrivee) {
  // What a member says of itself wins over what others said of it.
  const Json& public_membre = reponse["membre"];
  if (const auto nom_recu = nom_propre(texte_de(public_membre, "nom")); !nom_recu.empty()) m.nom = nom_recu;
  if (const auto entree = _entree(public_membre); entree != 0.0) m.entree = entree;
  if (reponse.contains("tournois") && reponse["tournois"].is_array()) m.tournois = reponse["tournois"];
  m.joint(arrivee);
  if (reponse.contains("heure") && reponse["heure"].is_number())
    m.mesurer(depart, arrivee, reponse["heure"].get<double>());
  if (reponse.contains("mdp") && reponse["mdp"].is_string()) _comparer(m, reponse["mdp"].get<std::string>());
  if (reponse.contains("annonce") && reponse["annonce"].is_object())
    _reprendre_annonce(m, reponse["annonce"]);
}

void Groupe::_fusionner_membres(const std::string& source, const Json& liste) {
  if (!liste.is_array()) return;
  for (const auto& d : liste) {
    if (!d.is_object()) continue;
    Membre recu = Membre::depuis_public(d);
    if (!id_valide(recu.id) || recu.id == moi.id || recu.id == source || partis.contains(recu.id)) continue;
    // Second-hand news only adds a member or fills what we do not know yet.
    if (Membre* m = _membre(recu.id)) {
      if (m->nom.empty()) m->nom = recu.nom;
      if (m->adresse.empty()) m->adresse = recu.adresse;
      if (m->entree == 0.0) m->entree = recu.entree;
      continue;
    }
    a_comparer.insert(recu.id);
    membres.push_back(std::move(recu));
  }
}

void Groupe::appliquer_annonce(const std::string& expediteur, const std::string& adresse_connexion,
                               const Json& corps, bool membre_ajoute) {
  if (!corps.is_object() || !corps.contains("type") || !corps.contains("membre") ||
      !corps["membre"].is_object() || !corps["membre"].contains("id"))
    throw Refus("Demande incorrecte.");
  const Json& type = corps["type"];
  const Json& public_membre = corps["membre"];
  const auto id_membre = texte_de(public_membre, "id");
  std::lock_guard verrou(_verrou);
  // A member speaks for itself only: otherwise any member could remove another from the whole group.
  if (id_membre != expediteur) {
    journal.info(fmt::format("Groupe : annonce refusée de {} au nom de {}", texte_sur(expediteur),
                             texte_sur(id_membre)));
    throw Refus("Annonce refusée : un membre ne parle que pour lui-même.");
  }
  if (type == "modification") {
    const Json vide = Json::object();
    const Json& g = corps.contains("groupe") && corps["groupe"].is_object() ? corps["groupe"] : vide;
    const auto nouveau_nom = texte_de(g, "nom").empty() ? nom : texte_de(g, "nom");
    const auto nouveau_code = texte_de(g, "code").empty() ? code : texte_de(g, "code");
    if (nouveau_code != code) code_precedent = code;
    nom = nouveau_nom;
    code = nouveau_code;
    const Membre* m = _membre(id_membre);
    journal.info(fmt::format("Groupe « {} » : nom ou code modifié par {}", texte_sur(nom),
                             texte_sur(m ? m->nom : id_membre)));
  } else if (type == "depart") {
    const auto it =
        std::find_if(membres.begin(), membres.end(), [&](const Membre& m) { return m.id == id_membre; });
    partis.insert(id_membre);
    if (it != membres.end()) {
      journal.info(fmt::format("Groupe : {} a quitté le groupe", texte_sur(it->nom)));
      membres.erase(it);
    }
  } else if (type == "arrivee" && id_membre != moi.id) {
    partis.erase(id_membre);
    const bool nouveau = _membre(id_membre) == nullptr;
    if (nouveau) membres.push_back(Membre(id_membre));
    Membre& m = *_membre(id_membre);
    if (const auto entree = _entree(public_membre); entree != 0.0) m.entree = entree;
    if (const auto nom_recu = nom_propre(texte_de(public_membre, "nom")); !nom_recu.empty()) m.nom = nom_recu;
    // Where it is reached is where it spoke from, whatever its body says.
    if (adresse_valide(adresse_connexion)) m.adresse = adresse_connexion;
    if (nouveau || membre_ajoute)
      journal.info(fmt::format("Groupe : {} ({}) entre dans le groupe", texte_sur(m.nom), m.adresse));
    a_comparer.insert(id_membre);
  }
  _enregistrer();
}

}  // namespace qw::groupe
