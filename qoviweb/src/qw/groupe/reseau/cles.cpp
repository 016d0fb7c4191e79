// The sending side of the member protocol: the keys of the group code and referee password, derived
// once, the signed headers of a request, and the passage from one group code to the next.
#include <cmath>
#include <fmt/format.h>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"
#include "journal.h"

namespace qw::groupe {

std::string Groupe::_cle(const std::string& code_groupe) const {
  std::lock_guard verrou(_verrou);
  const auto cle = id + "\n" + code_groupe;
  if (const auto it = cles_.find(cle); it != cles_.end()) return it->second;
  if (cles_.size() >= 4) cles_.clear();  // only the current and previous codes are in use
  return cles_[cle] = cle_code(code_groupe, id);
}

std::string Groupe::_cle_arbitre() const {
  const auto ev = acces_.evenement();
  const std::string mot_de_passe = ev ? ev->groupe_mot_de_passe : std::string();
  std::lock_guard verrou(_verrou);
  if (mot_de_passe != mdp_derive_ || id != id_derive_) {
    cle_arbitre_ = cle_arbitre(mot_de_passe, id);
    mdp_derive_ = mot_de_passe;
    id_derive_ = id;
  }
  return cle_arbitre_;
}

Entetes Groupe::_signer(const std::string& destinataire, http::verb methode, const std::string& cible,
                        const std::optional<std::string>& corps, Entetes entetes,
                        const std::string& defi) const {
  const auto cle_arbitre = defi.empty() ? std::string() : _cle_arbitre();
  std::lock_guard verrou(_verrou);
  const Membre* m = _membre(destinataire);
  // Stamped with our estimate of its clock, which is the one that checks the time.
  const double heure = horloge() + (m && m->ecart ? *m->ecart : 0.0);
  entetes.emplace_back(H_GROUPE, id);
  entetes.emplace_back(H_MEMBRE, moi.id);
  entetes.emplace_back(H_DESTINATAIRE, destinataire);
  entetes.emplace_back(H_NOM, coder_entete(moi.nom));
  entetes.emplace_back(H_PORT, port ? std::to_string(*port) : std::string());
  entetes.emplace_back(H_HEURE, heure_entete(heure));
  entetes.emplace_back(H_NONCE, nouveau_nonce());
  if (!defi.empty()) entetes.emplace_back(H_DEFI, defi);
  // During a code change, a member not yet seen with the new code still gets the previous one.
  const bool precedent = !code_precedent.empty() && !confirmes.contains(destinataire);
  signer(entetes, _cle(precedent ? code_precedent : code), std::string(http::to_string(methode)), cible,
         corps.value_or(std::string()), cle_arbitre, cle_privee);
  return entetes;
}

void Groupe::_code_courant_vu(const std::string& id_membre, bool par_requete) {
  std::lock_guard verrou(_verrou);
  if (code_precedent.empty()) return;
  confirmes.insert(id_membre);
  if (par_requete) passes.insert(id_membre);
  _verifier_passage();
}

void Groupe::_verifier_passage() {
  std::lock_guard verrou(_verrou);
  if (code_precedent.empty()) return;
  for (const auto& m : membres)
    if (!passes.contains(m.id)) return;
  code_precedent.clear();
  confirmes.clear();
  passes.clear();
  a_remettre_.clear();
  _enregistrer();
  journal.info(fmt::format(
      "Groupe « {} » : tous les membres ont le nouveau code, l'ancien n'est plus accepté", texte_sur(nom)));
}

}  // namespace qw::groupe
