#include "publication.h"

#include "acces/acces.h"
#include "journal.h"
#include "web/site_brisquel/cible.h"

namespace qw::fenetre {

std::string Publication::adresse_brisquel() const {
  const auto ev = acces_.evenement();
  if (!ev || ev->event_id.empty()) return {};
  return common3::web::site_brisquel::adresse_evenement(ev->event_id);
}

void Publication::lancer(const std::vector<std::string>& brisquel,
                         const std::vector<std::string>& federation) {
  if (brisquel.empty() && federation.empty()) return;
  journal.erreur("Publication non disponible dans cette version");
}

}  // namespace qw::fenetre
