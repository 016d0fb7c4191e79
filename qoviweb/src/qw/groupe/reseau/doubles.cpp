// One member id, one companion: a copy of a member's folder answering under its id beside it (a cloned disk,
// the same path, a state file of before `lieu`, or one rewritten) is told apart by the token each start
// draws, and neither gets a write until one of the two is gone.
#include <boost/asio/awaitable.hpp>
#include <fmt/format.h>

#include "groupe/groupe.h"
#include "journal.h"

namespace qw::groupe {

bool deux_instances(const std::optional<Presence>& tenue, const Presence& autre) {
  return tenue && tenue->signe && !tenue->instance.empty() && !autre.instance.empty() &&
         tenue->instance != autre.instance;
}

std::string Groupe::_adresse_de(const std::string& qui) const {
  std::lock_guard verrou(_verrou);
  const Membre* m = _membre(qui);
  return m ? m->adresse : std::string();
}

void Groupe::_noter_double(Membre& m, const std::string& autre) {
  m.double_adresse = autre;
  m.double_absences = 0;
  _signaler(
      "double " + m.id + " " + autre,
      fmt::format("Groupe : deux qoviweb répondent comme {0}, à {1} et à {2} (un dossier d'événement "
                  "copié ?) : {2} refusé, aucun résultat n'est relayé à {0} tant que les deux répondent ; "
                  "sur le PC qui n'est pas {0}, quitter le groupe puis le rejoindre comme nouveau PC",
                  texte_sur(m.nom), m.adresse, autre));
}

Coroutine<void> Groupe::_verifier_doubles() {
  std::vector<std::tuple<std::string, std::string, std::string, std::string>> doubles;  // id, key, both
  std::string groupe;
  {
    std::lock_guard verrou(_verrou);
    groupe = id;
    for (const auto& m : membres)
      if (!m.double_adresse.empty()) doubles.emplace_back(m.id, m.cle, m.adresse, m.double_adresse);
  }
  for (const auto& [qui, cle, tenue_la, autre_la] : doubles) {
    const auto tenue = co_await _repond_a(tenue_la, groupe, qui, cle);
    const auto autre = co_await _repond_a(autre_la, groupe, qui, cle);
    std::lock_guard verrou(_verrou);
    Membre* m = _membre(qui);
    if (!m || m->adresse != tenue_la || m->double_adresse != autre_la) continue;
    if (autre && deux_instances(tenue, *autre)) {
      m->double_absences = 0;
      continue;
    }
    if (++m->double_absences < DOUBLE_ABSENCES) continue;
    // One of the two is gone: the one still answering is that member alone.
    if (!(tenue && tenue->signe) && autre && autre->signe) {
      m->adresse = autre_la;
    }
    m->double_adresse.clear();
    m->double_absences = 0;
    journal.info(fmt::format("Groupe : {} ne répond plus qu'à {} : un seul qoviweb sous ce nom",
                             texte_sur(m->nom), m->adresse));
    _enregistrer();
  }
}

std::optional<std::string> Groupe::_double_refuse(const Requete& requete) const {
  std::lock_guard verrou(_verrou);
  const Membre* m = _membre(requete.entete(H_MEMBRE));
  if (!m || m->double_adresse.empty() || adresse_expediteur(requete.ip, requete.entete(H_PORT)) == m->adresse)
    return std::nullopt;
  return m->adresse;
}

void Groupe::_refuser_si_double(const std::string& id_membre) const {
  std::lock_guard verrou(_verrou);
  const Membre* m = _membre(id_membre);
  if (!m || m->double_adresse.empty()) return;
  throw Refus(
      fmt::format("Deux PC répondent comme {0} (un dossier d'événement copié) : résultat refusé, prévenez "
                  "l'arbitre. / Two "
                  "PCs answer as {0} (a copied event folder): result refused, tell the referee.",
                  texte_sur(m->nom)));
}

void Groupe::_double_dit(const std::string& par, const std::string& adresse) {
  std::lock_guard verrou(_verrou);
  if (adresse.empty() || !adresse_valide(adresse)) {
    doubles_dits_.erase(par);
    return;
  }
  doubles_dits_[par] = adresse;
  const Membre* m = _membre(par);
  _signaler(
      "double dit " + par + " " + adresse,
      fmt::format("Groupe : {} voit un autre qoviweb répondre comme ce PC ({}) à {} : l'un des deux sert "
                  "une copie du dossier d'événement de l'autre ; sur le PC qui n'est pas {}, quitter le "
                  "groupe puis le rejoindre comme nouveau PC",
                  texte_sur(m ? m->nom : par), texte_sur(moi.nom), adresse, texte_sur(moi.nom)));
}

std::string Groupe::_avis_doubles() const {
  std::lock_guard verrou(_verrou);
  std::string texte;
  const auto ajouter = [&texte](const std::string& pc, const std::string& ou) {
    if (!texte.empty()) texte += "\n";
    texte += fmt::format(
        "⚠ Deux qoviweb répondent comme « {0} » ({1}) : l'un des deux sert une copie du dossier d'événement "
        "de l'autre ;\naucun résultat n'est relayé à « {0} » tant que les deux répondent. Sur le PC qui "
        "n'est "
        "pas « {0} » : « Quitter le groupe »,\npuis « Rejoindre un groupe... » comme nouveau PC.",
        pc, ou);
  };
  for (const auto& m : membres)
    if (!m.double_adresse.empty()) ajouter(m.nom, fmt::format("à {} et à {}", m.adresse, m.double_adresse));
  for (const auto& [par, adresse] : doubles_dits_) {
    const Membre* m = _membre(par);
    ajouter(moi.nom, fmt::format("ce PC, et un autre à {}, selon {}", adresse, m ? m->nom : par));
  }
  return texte;
}

}  // namespace qw::groupe
