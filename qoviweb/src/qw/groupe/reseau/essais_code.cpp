/*
 * Keeps one entry per address in etats_, made by its first failure and erased by reussite or by
 * the first bloquee call after the lock-out ends. An address without an entry counts as free.
 */
#include "groupe/reseau/essais_code.h"

#include <algorithm>

namespace qw::groupe {

bool EssaisCode::bloquee(const std::string& adresse, Horloge::time_point maintenant) {
  const auto it = etats_.find(adresse);
  if (it == etats_.end() || it->second.bloque_jusqua == Horloge::time_point{}) return false;
  if (maintenant < it->second.bloque_jusqua) return true;
  etats_.erase(it);  // the lock-out is over: a fresh count
  return false;
}

bool EssaisCode::libre(const std::string& adresse, Horloge::time_point maintenant) {
  if (bloquee(adresse, maintenant)) return false;
  const auto it = etats_.find(adresse);
  return it == etats_.end() || maintenant >= it->second.derniere_reponse;
}

EssaisCode::Decision EssaisCode::echec(const std::string& adresse, std::chrono::milliseconds attente,
                                       Horloge::time_point maintenant) {
  auto& etat = etats_[adresse];
  // The max lets a queue of refusals build up, yet forgets a due time already past: due at t+3 s
  // and failing again at t+10 s gives t+11 s.
  const auto reponse = std::max(maintenant, etat.derniere_reponse) + attente;
  etat.derniere_reponse = reponse;
  Decision r{reponse};
  r.premier = etat.echecs == 0;
  // Later failures still count and queue, but do not push back the end of a running lock-out.
  if (++etat.echecs >= CODES_FAUX_MAX && etat.bloque_jusqua == Horloge::time_point{}) {
    etat.bloque_jusqua = maintenant + BLOCAGE_CODE;
    r.bloquee_a_l_instant = true;
  }
  return r;
}

void EssaisCode::reussite(const std::string& adresse) { etats_.erase(adresse); }

}  // namespace qw::groupe
