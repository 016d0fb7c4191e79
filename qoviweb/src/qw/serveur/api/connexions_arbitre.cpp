#include "serveur/api/connexions_arbitre.h"

#include "acces/acces.h"

namespace qw {

void ConnexionsArbitre::commencer(const std::string& adresse, Horloge::time_point maintenant) {
  auto& etat = etats_[adresse];
  if (maintenant < etat.bloque_jusqua)
    throw Refus("Trop d'essais : réessayez dans une minute. / Too many attempts: try again in a minute.");
  if (etat.en_cours)
    throw Refus(
        "Connexion déjà en cours : réessayez dans un instant. / Login already in progress: try again in a "
        "moment.");
  etat.en_cours = true;
}

void ConnexionsArbitre::finir(const std::string& adresse, bool reussie, Horloge::time_point maintenant) {
  auto& etat = etats_[adresse];
  etat.en_cours = false;
  while (!etat.echecs.empty() && maintenant - etat.echecs.front() > FENETRE_ECHECS) etat.echecs.pop_front();
  if (reussie) {
    if (etat.echecs.empty()) etats_.erase(adresse);
    return;
  }
  etat.echecs.push_back(maintenant);
  if (static_cast<int>(etat.echecs.size()) >= ECHECS_MAX) {
    etat.bloque_jusqua = maintenant + DUREE_BLOCAGE;
    etat.echecs.clear();
  }
}

}  // namespace qw
