/*
 * Throttles referee logins with two maps of failure records, one keyed by address, the other by
 * address and device. commencer either throws Refus or marks the address busy; finir clears that
 * mark and records the outcome. Each commencer that returns needs its finir, or the address
 * refuses every later login, while one that threw must have none, since finir would clear another
 * device's pending mark.
 */
#include "serveur/api/connexions_arbitre.h"

#include "acces/acces.h"

namespace qw {

namespace {

constexpr std::string_view TROP_D_ESSAIS =
    "Trop d'essais : réessayez dans une minute. / Too many attempts: try again in a minute.";
// Devices seen at one address are forgotten once that many hold no recent failure.
constexpr std::size_t APPAREILS_GARDES = 4096;

}  // namespace

// Failures are appended in time order, so stopping at the first recent one is enough; one exactly
// ten minutes old still counts.
void ConnexionsArbitre::oublier_anciens(Etat& etat, Horloge::time_point maintenant) {
  while (!etat.echecs.empty() && maintenant - etat.echecs.front() > FENETRE_ECHECS) etat.echecs.pop_front();
}

void ConnexionsArbitre::commencer(const std::string& adresse, const std::string& appareil,
                                  Horloge::time_point maintenant) {
  auto& etat = etats_[adresse];
  const auto it = appareils_.find(adresse + "\n" + appareil);
  if (it != appareils_.end()) {
    oublier_anciens(it->second, maintenant);
    if (maintenant < it->second.bloque_jusqua) throw Refus(std::string(TROP_D_ESSAIS));
  }
  const bool a_echoue = it != appareils_.end() && !it->second.echecs.empty();
  // Locked by other devices' failures: one that has not failed still tries, within the address's bound.
  if (maintenant < etat.bloque_jusqua && (a_echoue || etat.pendant_blocage >= ECHECS_MAX))
    throw Refus(std::string(TROP_D_ESSAIS));
  if (etat.en_cours)
    throw Refus(
        "Connexion déjà en cours : réessayez dans un instant. / Login already in progress: try again in a "
        "moment.");
  etat.en_cours = true;
}

void ConnexionsArbitre::finir(const std::string& adresse, const std::string& appareil, bool reussie,
                              Horloge::time_point maintenant) {
  auto& etat = etats_[adresse];
  etat.en_cours = false;
  oublier_anciens(etat, maintenant);
  const auto cle = adresse + "\n" + appareil;
  if (reussie) {
    appareils_.erase(cle);
    // A success wipes the device's own record, but the address keeps its entry while other
    // failures or a lock-out remain.
    if (etat.echecs.empty() && maintenant >= etat.bloque_jusqua) etats_.erase(adresse);
    return;
  }
  if (appareils_.size() >= APPAREILS_GARDES)
    for (auto it = appareils_.begin(); it != appareils_.end();) {
      oublier_anciens(it->second, maintenant);
      const bool oublie = it->second.echecs.empty() && maintenant >= it->second.bloque_jusqua;
      it = oublie ? appareils_.erase(it) : std::next(it);
    }
  auto& propre = appareils_[cle];
  oublier_anciens(propre, maintenant);
  propre.echecs.push_back(maintenant);
  // A device that keeps failing waits a minute after each further failure in the window.
  if (static_cast<int>(propre.echecs.size()) >= ECHECS_MAX) propre.bloque_jusqua = maintenant + DUREE_BLOCAGE;
  // Failures during a lock-out use up its extra attempts without prolonging it.
  if (maintenant < etat.bloque_jusqua) {
    ++etat.pendant_blocage;
    return;
  }
  etat.echecs.push_back(maintenant);
  if (static_cast<int>(etat.echecs.size()) >= ECHECS_MAX) {
    etat.bloque_jusqua = maintenant + DUREE_BLOCAGE;
    // The address starts again from zero, the device does not: after five failures at t, a sixth
    // at t+61s locks that device until t+121s but counts as one for the address.
    etat.echecs.clear();
    etat.pendant_blocage = 0;
  }
}

}  // namespace qw
