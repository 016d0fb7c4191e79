// Starting and stopping the web server, publishing the event and opening its public page.
#include <boost/system/system_error.hpp>

#include "bureau.h"
#include "fenetre.h"
#include "journal.h"
#include "publish_dialog/dialogue_publier.h"
#include "serveur/demarrage.h"
#include "textes.h"

namespace qw::fenetre {

// Unless told to keep it, a start lifts the general pause. This comes before the test for a
// running server, so the call lifts the pause even when there is nothing to start.
void Fenetre::demarrer(bool garder_pause) {
  if (acces.pause() && !garder_pause) basculer_pause();
  if (serveur.actif()) return;
  // The settings are read again at each start, which is how edits made to the file take effect.
  // The signature is taken along with them, to identify the file they came from. A reading error
  // is journaled, and the start goes on with the settings returned.
  auto [lus, erreur] = config::lire(xni);
  reglages = lus;
  signature_config = config::signature(xni);
  if (!erreur.empty()) journal.erreur(erreur);
  const int port = static_cast<int>(reglages.port);
  serveur.attente_demarrage = delai_demarrage;
  try {
    serveur.demarrer(port, reglages.websocket != 0, static_cast<double>(reglages.surveillance),
                     reglages.libelles_onglets != 0,
                     ReglagesCache{reglages.boost_pointage != 0, reglages.boost_rondes != 0,
                                   static_cast<double>(reglages.boost_delai)});
    journal.info("Serveur démarré : " + joindre(pages(), "  "));
    if (!acces.evenement()) journal.info("Aucun événement chargé : Fichier > Ouvrir un événement...");
  } catch (const boost::system::system_error& e) {
    // A failed start does not propagate: the cause goes to the journal, and maj_etat below runs in
    // either case, so the window shows the real state.
    journal.erreur(echec_demarrage(e, port, "Fichier > Options..."));
  } catch (const std::system_error& e) {
    journal.erreur("Démarrage impossible sur le port " + std::to_string(port) + " : " + e.what());
  } catch (const DemarrageTropLong& e) {
    journal.erreur("Démarrage impossible sur le port " + std::to_string(port) + " : " + e.what());
  }
  maj_etat();
}

void Fenetre::arreter() {
  // Makes a second stop harmless, with no misleading line in the journal.
  if (!serveur.actif()) return;
  serveur.arreter();
  journal.info("Serveur arrêté");
  maj_etat();
}

void Fenetre::publier() {
  // Without an event there is nothing to publish, and a cancelled dialog launches nothing.
  if (!acces.evenement()) return;
  const auto choix = common3::ui::choisir_publication(this, publication.dialogue(), std::string(TITRE));
  if (choix) publication.lancer(choix->site, choix->ffe);
}

void Fenetre::voir_brisquel() {
  const auto adresse_ = publication.adresse_brisquel();
  // An empty address means there is no page to show, and the browser is not opened.
  if (!adresse_.empty()) common3::ui::bureau().ouvrir_adresse(adresse_);
}

}  // namespace qw::fenetre
