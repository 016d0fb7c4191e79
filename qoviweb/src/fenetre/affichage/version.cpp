// The daily look for a newer version on the desktop manager's update channel.
#include <thread>

#include "affichage/barre_etat.h"
#include "constantes.h"
#include "fenetre.h"
#include "journal.h"
#include "environs/reglages_qovi.h"
#include "web/versions/versions.h"

namespace qw::fenetre {

void Fenetre::verifier_version() {
  if (reglages.verif_maj == 0) return;
  // The lookup runs on its own thread so that a slow network does not freeze the window. It
  // captures vie_ and not this, and the result comes back through poster.
  std::thread([vie = vie_] {
    // Linux accepts thread names of 15 characters at most, and this one has exactly 15.
    pthread_setname_np(pthread_self(), "qoviweb-version");
    namespace versions = common3::web::versions;
    std::optional<nlohmann::ordered_json> proposition;
    try {
      const auto liste = versions::lire_versions("qoviweb", NUMERO, 5);
      proposition = versions::version_proposee(liste, NUMERO, _canal_qovi());
    } catch (const std::exception&) {  // no network, no list: silence until the next day
      return;
    }
    poster(vie, [proposition](Fenetre& f) { f._version_lue(proposition); });
  }).detach();
}

void Fenetre::_version_lue(const std::optional<nlohmann::ordered_json>& v) {
  std::optional<std::string> version;
  if (v && v->contains("version")) version = v->at("version").get<std::string>();
  barre_etat->set_version(version);
  // The bar is updated at every check, but the log names a version once, until a different one is
  // proposed.
  if (version && version != _version_signalee) {
    _version_signalee = version;
    journal.info(
        "Nouvelle version " + *version + " disponible (" + v->value("canal", "standard") +
        ") : mise à jour depuis qovi, ? > Rechercher une mise à jour... (qovi et qoviweb sont dans le "
        "même zip)");
  }
}

}  // namespace qw::fenetre
