// The event-site documents of the open tournaments, read on the access thread.
#include "acces/acces.h"
#include "acces/fil/thread_acces.h"
#include "config.h"
#include "event_publication/documents_evenement.h"

namespace qw {

// Writes the documents and returns their paths. Tags passed in are taken as given; without them,
// the open tournaments that are not paused are chosen.
Json Acces::_json_publication(const std::optional<Tags>& tags) {
  config::appliquer_classement_qovi();
  const auto ev = evenement();
  // Refused here because `*ev` is used below.
  if (!ev) throw Refus(std::string(AUCUN_EVENEMENT));
  Tags choisis;
  if (tags) {
    choisis = *tags;
  } else {
    for (const auto& tag : tags_ouverts())
      if (!en_pause(tag)) choisis.push_back(tag);
  }
  ThreadAcces* thread = ThreadAcces::courant();
  // Called back by the document writer for each tournament it needs; null means not open on this
  // thread. The pointer outlives the `_sur` call, so it relies on the thread keeping the
  // tournament open until the documents are written.
  const auto lire = [&](const std::string& tag) -> qovi::db::Tournoi* {
    if (!thread || !thread->trouver(tag)) return nullptr;
    qovi::db::Tournoi* lu = nullptr;
    _sur(tag, [&](const common3::TournoiEvenement&, qovi::db::Tournoi& t) {
      t.relire();
      lu = &t;
      return Json();
    });
    return lu;
  };
  Json fichiers = Json::array();
  for (const auto& f :
       qovi::db::event_publication::json_evenement_fichier(*ev, lire, "qoviweb " + numero(), choisis))
    fichiers.push_back(f.string());
  return fichiers;
}

}  // namespace qw
