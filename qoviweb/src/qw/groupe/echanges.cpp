// What the group learns from the other members: their requests, their answers to our polls and their
// announcements. Everything here comes from the network and is checked before it is kept.
#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"
#include "journal.h"

namespace qw::groupe {

void Groupe::_resultat_sondage(const std::string& id_membre, const std::optional<Json>& reponse,
                               double depart, double arrivee) {
  const auto cle_arbitre = _cle_arbitre();
  std::lock_guard verrou(_verrou);
  Membre* m = _membre(id_membre);
  if (!m) return;
  // An answer from another member than the one polled (an address taken over by another PC) is no answer.
  const bool valable = reponse && reponse->is_object() && reponse->contains("membre") &&
                       (*reponse)["membre"].is_object() && texte_de((*reponse)["membre"], "id") == id_membre;
  if (!valable) {
    m->manque();
    attente_liste_.sans_reponse(id_membre);
    return;
  }
  // Only a member proved to hold our password lifts our hold alone; before the comparison none is.
  const bool arbitre = cle_arbitre.empty() || m->fiable;
  // The group's changes we missed come first: a removal may drop the very member that answers.
  const bool toute =
      _prendre_actes(id_membre, reponse->contains("actes") ? (*reponse)["actes"] : Json(),
                     reponse->contains("vus_actes") ? (*reponse)["vus_actes"] : Json(), cle_arbitre);
  _liste_de(id_membre, *reponse, toute, arbitre);
  m = _membre(id_membre);
  if (!m) return;
  const auto avant = ligne_membre(*m);
  _sondage_reussi(*m, *reponse, depart, arrivee);
  const auto nombre = membres.size();
  const bool change = ligne_membre(*m) != avant;
  if (reponse->contains("membres")) _fusionner_membres(id_membre, (*reponse)["membres"]);
  if (change || membres.size() != nombre) _enregistrer();
}

void Groupe::_attendre_la_liste(bool mot_de_passe) {
  std::lock_guard verrou(_verrou);
  // Without the password no entry applies here: what a member holds of them tells nothing. What the
  // file holds, whatever numbers it gives beside: ours too, since a member that took our newest was up
  // when we made it, and holds what came after.
  std::map<std::string, long long> tenus;
  if (mot_de_passe)
    for (const auto& a : actes_)
      if (const auto auteur = texte_de(a, "auteur"); auteur == moi.id || _membre(auteur))
        tenus[auteur] = std::max(tenus[auteur], a["numero"].get<long long>());
  attente_liste_.commencer(std::move(tenus));
  _suspendre_empreintes();
}

void Groupe::_liste_de(const std::string& source, const Json& reponse, bool toute, bool arbitre) {
  std::lock_guard verrou(_verrou);
  if (!attente_liste_.attend()) return;
  // A member restarted too (one power strip) says it waits for the list itself.
  const auto it = reponse.find("liste");
  const bool attend = it != reponse.end() && *it != Json(true);
  std::set<std::string> ids;
  for (const auto& m : membres) ids.insert(m.id);
  if (!attente_liste_.reponse(source, attend, toute, arbitre, ids)) return;
  _suspendre_empreintes();
  std::vector<std::string> noms;
  if (const auto par = attente_liste_.levee(); par && !par->empty()) {
    const Membre* m = _membre(*par);
    noms.push_back(texte_sur(m ? m->nom : *par));
  } else {
    for (const auto& m : membres) noms.push_back(texte_sur(m.nom));
  }
  journal.info(fmt::format(
      "Groupe : liste des changements reçue de {}{} : les connexions arbitre d'avant le démarrage valent de "
      "nouveau",
      fmt::join(noms, ", "), noms.size() > 1 || attend ? " (chacun a donné ce qu'il tient)" : ""));
}

std::string Groupe::_attente_liste() const {
  std::lock_guard verrou(_verrou);
  if (!attente_liste_.attend()) return {};
  std::set<std::string> ids;
  for (const auto& m : membres) ids.insert(m.id);
  std::vector<std::string> noms;
  for (const auto& i : attente_liste_.attendus(ids))
    if (const Membre* m = _membre(i)) noms.push_back(m->nom);
  // Two lines: the group tab shows it whole beside the members at the window's default size.
  return fmt::format(
      "Ce PC attend la liste des changements du groupe, d'un membre à jour ou de chacun{} :\nles connexions "
      "arbitre d'avant son démarrage n'y valent pas encore ; celles faites ou reçues depuis valent.",
      noms.empty() ? std::string() : fmt::format(" (manque : {})", fmt::join(noms, ", ")));
}

std::vector<std::string> Groupe::retire_par() const {
  std::lock_guard verrou(_verrou);
  return nous_ont_retires_;
}

bool Groupe::connexion_tenue(const std::string& client) const {
  const auto cle_arbitre = _cle_arbitre();
  std::lock_guard verrou(_verrou);
  return !cle_arbitre.empty() &&
         connexion_en_cours(actes_, empreinte_appareil(cle_arbitre, client), horloge());
}

void Groupe::_sondage_reussi(Membre& m, const Json& reponse, double depart, double arrivee) {
  // What a member says of itself wins over what others said of it.
  const Json& public_membre = reponse["membre"];
  if (const auto nom_recu = nom_propre(texte_de(public_membre, "nom")); !nom_recu.empty()) m.nom = nom_recu;
  if (const auto entree = _entree(public_membre); entree != 0.0) m.entree = entree;
  if (reponse.contains("tournois") && reponse["tournois"].is_array()) {
    const auto& liste = reponse["tournois"];
    // Every phone's home list looks through every member's: a list no event has is refused whole.
    if (liste.size() > TOURNOIS_MEMBRE_MAX) {
      _signaler("liste " + m.id, fmt::format("Groupe : {} publie {} tournois, plus que {} : liste ignorée",
                                             texte_sur(m.nom), liste.size(), TOURNOIS_MEMBRE_MAX));
    } else {
      m.publier(liste, horloge());
      _signaler_conflits(m);
    }
  }
  // Its own signed word: how a member known from a state file of before learns its enciphering key.
  if (const auto cle = texte_de(public_membre, "chiffrement");
      m.chiffrement.empty() && cle_identite_valide(cle))
    m.chiffrement = cle;
  // Its record as it signed it, handed on to the PCs that join through us.
  if (reponse.contains("fiche") && reponse["fiche"].is_object() &&
      texte_de(reponse["fiche"], "cle") == m.cle && texte_de(reponse["fiche"], "id") == m.id)
    m.fiche = reponse["fiche"];
  m.joint(arrivee);
  _double_dit(m.id, texte_de(reponse, "double"));
  if (!texte_de(reponse, "double").empty() && reponse.contains("fourche"))
    _fourche_dite(m.id, reponse["fourche"]);
  if (reponse.contains("releves")) _prendre_releves(m, reponse["releves"]);
  if (reponse.contains("vos_releves")) _comparer_vus(m, reponse["vos_releves"]);
  if (reponse.contains("heure") && reponse["heure"].is_number())
    m.mesurer(depart, arrivee, reponse["heure"].get<double>());
  if (reponse.contains("annonce") && reponse["annonce"].is_object())
    _reprendre_annonce(m, reponse["annonce"]);
}

void Groupe::_fusionner_membres(const std::string& source, const Json& liste) {
  if (!liste.is_array()) return;
  for (const auto& d : liste) {
    if (!d.is_object()) continue;
    Membre recu = Membre::depuis_public(d);
    if (!id_valide(recu.id) || recu.id == moi.id || recu.id == source || partis.contains(recu.id)) continue;
    // Second-hand news only fills what we do not know yet of a member we know. It adds none: a
    // member is learned from its own join or requests, else one reply could make us poll thousands
    // of addresses its sender chose.
    if (Membre* m = _membre(recu.id)) {
      if (m->nom.empty()) m->nom = recu.nom;
      // One handed on at our join and not confirmed yet gets its address only by answering there.
      if (m->adresse.empty() && !adresses_proposees_.contains(m->id)) m->adresse = recu.adresse;
      if (m->entree == 0.0) m->entree = recu.entree;
    }
  }
}

void Groupe::appliquer_annonce(const std::string& expediteur, const std::string& adresse_connexion,
                               const Json& corps, bool membre_ajoute, bool cle_courante, bool arbitre,
                               const std::string& sans_arbitre) {
  if (!corps.is_object() || !corps.contains("type") || !corps.contains("membre") ||
      !corps["membre"].is_object() || !corps["membre"].contains("id"))
    throw Refus("Demande incorrecte.");
  const Json& type = corps["type"];
  const Json& public_membre = corps["membre"];
  const auto id_membre = texte_de(public_membre, "id");
  const bool sans_mot_de_passe = _cle_arbitre().empty();
  std::lock_guard verrou(_verrou);
  // A member speaks for itself only: otherwise any member could remove another from the whole group.
  if (id_membre != expediteur) {
    journal.info(fmt::format("Groupe : annonce refusée de {} au nom de {}", texte_sur(expediteur),
                             texte_sur(id_membre)));
    throw Refus("Annonce refusée : un membre ne parle que pour lui-même.");
  }
  if (type == "modification") {
    const Json vide = Json::object();
    std::vector<std::string> retires;
    if (corps.contains("retires") && corps["retires"].is_array())
      for (const auto& r : corps["retires"])
        if (r.is_string() && id_valide(r.get<std::string>()) && r.get<std::string>() != moi.id)
          retires.push_back(r.get<std::string>());
    _appliquer_modification(id_membre,
                            corps.contains("groupe") && corps["groupe"].is_object() ? corps["groupe"] : vide,
                            cle_courante, retires, arbitre, sans_mot_de_passe, sans_arbitre,
                            corps.contains("acte") ? corps["acte"] : Json());
  } else if (type == "depart" && _depart_d_un_double(id_membre, adresse_connexion)) {
    return;
  } else if (type == "depart") {
    if (const Membre* m = _membre(id_membre))
      journal.info(fmt::format("Groupe : {} a quitté le groupe", texte_sur(m->nom)));
    // Gone as a removed member goes: the referee rights its logins granted here end with it, since its
    // logouts reach us no more.
    _sans_membre(id_membre);
    std::erase_if(membres, [&id_membre](const Membre& m) { return m.id == id_membre; });
  } else if (type == "arrivee" && id_membre != moi.id) {
    partis.erase(id_membre);
    const bool nouveau = _membre(id_membre) == nullptr;
    if (nouveau) membres.push_back(Membre(id_membre));
    Membre& m = *_membre(id_membre);
    // The key it signed this arrival with, when we had none for it (the route checked that signature).
    if (const auto cle = texte_de(public_membre, "cle"); m.cle.empty() && cle_identite_valide(cle))
      m.cle = cle;
    if (const auto cle = texte_de(public_membre, "chiffrement");
        m.chiffrement.empty() && cle_identite_valide(cle))
      m.chiffrement = cle;
    if (const auto entree = _entree(public_membre); entree != 0.0) m.entree = entree;
    if (const auto nom_recu = nom_propre(texte_de(public_membre, "nom")); !nom_recu.empty()) m.nom = nom_recu;
    // Where it is reached is where it spoke from, whatever its body says (once it answers there).
    _proposer_adresse(m, adresse_connexion);
    if (nouveau || membre_ajoute)
      journal.info(fmt::format("Groupe : {} ({}) entre dans le groupe", texte_sur(m.nom), m.adresse));
    a_comparer.insert(id_membre);
  }
  _enregistrer();
}

void Groupe::_appliquer_modification(const std::string& expediteur, const Json& g, bool cle_courante,
                                     const std::vector<std::string>& retires, bool arbitre,
                                     bool sans_mot_de_passe, const std::string& sans_arbitre,
                                     const Json& acte) {
  const auto cle_arbitre = sans_mot_de_passe ? std::string() : _cle_arbitre();
  std::lock_guard verrou(_verrou);
  const Membre* m = _membre(expediteur);
  const auto qui = texte_sur(m ? m->nom : expediteur);
  // The change as an entry of the group's list proves the password by itself, whenever it comes: taken
  // once (a PC paused past its challenge, or that had it from another member, answers all the same).
  // One whose proof is not of our password is refused below, naming the cause.
  if (!acte.is_null() && acte_prouve(id, acte, cle_arbitre)) {
    _prendre_actes(expediteur, Json::array({acte}), Json(), cle_arbitre);
    const auto n = acte.is_object() && acte.contains("numero") && acte["numero"].is_number_integer()
                       ? acte["numero"].get<long long>()
                       : 0LL;
    const auto vu = vus_actes_.find(expediteur);
    if (texte_de(acte, "auteur") != expediteur || n < 1 || vu == vus_actes_.end() || vu->second < n)
      throw Refus("Changement refusé : il faut le mot de passe arbitre.");
    return;
  }
  // Signed with the code it replaces at most: otherwise a member could re-key the group alone.
  if (!cle_courante) {
    journal.info(
        fmt::format("Groupe : changement de nom ou de code refusé de {} : signé avec l'ancien code", qui));
    throw Refus("Changement refusé : il doit être signé avec le code actuel du groupe.");
  }
  // Renaming, re-keying and removing are the arbiter's acts: they come with the proof of our referee
  // password, and a PC without one takes them from no other member. Logged once per sender.
  if (!arbitre) {
    const bool retrait = !retires.empty();
    _signaler((retrait ? "retrait " : "modification ") + expediteur,
              fmt::format("Groupe : {} refusé de {} : {}",
                          retrait ? "retrait de membre" : "changement de nom ou de code", qui,
                          sans_mot_de_passe       ? "pas de mot de passe arbitre sur ce PC"
                          : !sans_arbitre.empty() ? sans_arbitre
                                                  : "sans preuve du mot de passe arbitre"));
    throw Refus(sans_mot_de_passe ? "Changement refusé : pas de mot de passe arbitre sur ce PC."
                                  : "Changement refusé : il faut le mot de passe arbitre.");
  }
  std::string nouveau_code = code;
  if (const auto scelle = texte_de(g, "code_chiffre"); !scelle.empty()) {
    const auto clair = ouvrir_code(cle_privee, id, moi.id, scelle);
    if (!clair || clair->empty()) throw Refus("Demande incorrecte.");
    nouveau_code = *clair;
  }
  if (!retires.empty() && nouveau_code == code) throw Refus("Retrait refusé : il faut un nouveau code.");
  // The arbiter's change replaces one still under way, ours to hand on too.
  a_remettre_.clear();
  for (const auto& r : retires) _oublier(r, qui);
  if (nouveau_code != code) _prendre_code(nouveau_code, expediteur);
  if (const auto nouveau_nom = texte_de(g, "nom"); !nouveau_nom.empty()) nom = nouveau_nom;
  journal.info(fmt::format("Groupe « {} » : nom ou code modifié par {}", texte_sur(nom), qui));
  _verifier_passage();
}

void Groupe::_prendre_code(const std::string& nouveau, const std::string& par) {
  std::lock_guard verrou(_verrou);
  code_precedent = code;
  code = nouveau;
  confirmes = {par};
  passes.clear();
  // What was still to hand on of ours carried the code replaced.
  a_remettre_.clear();
  _verifier_passage();
}

void Groupe::_oublier(const std::string& id_membre, const std::string& par) {
  std::lock_guard verrou(_verrou);
  // Its key goes with its record: its requests are refused from now on.
  nonces_.erase(id_membre);
  _sans_membre(id_membre);
  const auto it =
      std::find_if(membres.begin(), membres.end(), [&](const Membre& m) { return m.id == id_membre; });
  if (it == membres.end()) return;
  if (!it->cle.empty()) retires_[id_membre] = it->cle;
  if (!par.empty())
    journal.info(fmt::format("Groupe : {} retiré du groupe par {}", texte_sur(it->nom), texte_sur(par)));
  membres.erase(it);
}

void Groupe::_sans_membre(const std::string& id_membre) {
  std::lock_guard verrou(_verrou);
  // No change waits for it.
  partis.insert(id_membre);
  a_comparer.erase(id_membre);
  confirmes.erase(id_membre);
  passes.erase(id_membre);
  joueurs_lus_.erase(id_membre);
  doubles_dits_.erase(id_membre);
  pas_entendus_.erase(id_membre);
  std::erase_if(numeros_aveugles_,
                [&id_membre](auto& a) { return a.second.erase(id_membre) && a.second.empty(); });
  // A voucher from one gone vouches for nothing.
  if (texte_de(parrainage_, "id") == id_membre) parrainage_ = Json();
  _finir_droits_de(id_membre);
  // Nor does anything it wrote in the group's list (its key is gone, and no one could check it again) but
  // its referee logouts: those only end rights, and a PC that missed one would grant the device again.
  std::erase_if(actes_, [&id_membre](const Json& a) {
    return texte_de(a, "auteur") == id_membre &&
           !(texte_de(a, "genre") == "arbitre" && !a["connecte"].get<bool>());
  });
  vus_actes_.erase(id_membre);
  vus_membres_.erase(id_membre);
  attente_liste_.oublier(id_membre);
  std::erase_if(en_avance_,
                [&id_membre](const auto& e) { return e.first == id_membre || e.second.second == id_membre; });
}

}  // namespace qw::groupe
