/*
 * Feeds the shared publication controller from the access object, and makes that controller only
 * when it is first needed. The source's reading methods hold a shared lock for their whole call,
 * while detaching takes the exclusive one: it waits for them, and later calls find a null pointer
 * and answer with empty values or false. The controller and its dialog adapter are made together
 * and share one source.
 */
#include "publication.h"

#include <mutex>

#include "acces/acces.h"
#include "journal.h"
#include "web/site_brisquel/cible.h"

namespace qw::fenetre {

namespace ep = qovi::db::event_publication;

// The writing of the documents waits for the access thread, which may be busy with the devices.
constexpr double DELAI_DOCUMENTS = 120;

std::shared_ptr<const common3::Evenement> SourceAcces::evenement() const {
  std::shared_lock l(verrou_);
  return acces_ ? acces_->evenement() : nullptr;
}

ep::Fichiers SourceAcces::fichiers() const {
  std::shared_lock l(verrou_);
  ep::Fichiers liste;
  if (!acces_) return liste;
  const auto ev = acces_->evenement();
  const auto ouverts = acces_->fichiers();
  if (!ev) return liste;
  // Follows the event's order; a tournament with no open file is left out.
  for (const auto& t : ev->tournois)
    if (const auto f = ouverts->find(t.nom); f != ouverts->end()) liste.emplace_back(t.nom, f->second);
  return liste;
}

std::vector<std::filesystem::path> SourceAcces::json(const ep::Tags& tags) {
  // Held while the access thread writes, so detacher() can wait as long as this call does.
  std::shared_lock l(verrou_);
  if (!acces_) return {};
  Acces& acces = *acces_;
  const Json ecrits =
      acces.appeler([&acces, tags] { return acces._json_publication(tags); }, DELAI_DOCUMENTS);
  std::vector<std::filesystem::path> chemins;
  for (const auto& c : ecrits) chemins.emplace_back(c.get<std::string>());
  return chemins;
}

bool SourceAcces::pause() const {
  std::shared_lock l(verrou_);
  return acces_ && acces_->pause();
}

bool SourceAcces::en_pause(const std::string& tag) const {
  std::shared_lock l(verrou_);
  return acces_ && acces_->en_pause(tag);
}

void SourceAcces::detacher() {
  std::unique_lock l(verrou_);
  acces_ = nullptr;
}

// The loop stops first, then the source lets go of the access object. The controller shares
// ownership of the source, so a run still going on keeps a valid source, only without an event.
Publication::~Publication() {
  arreter();
  source_->detacher();
}

std::string Publication::adresse_brisquel() const {
  const auto ev = source_->evenement();
  if (!ev || ev->event_id.empty()) return {};
  return common3::web::site_brisquel::adresse_evenement(ev->event_id);
}

ep::Publication& Publication::controleur() {
  if (!controleur_) {
    ep::JournalPublication lignes{[](const std::string& t) { journal.info(t); },
                                  [](const std::string& t) { journal.erreur(t); }};
    // `tic` is handed over here, so it must be set before whichever call comes first: lancer,
    // relancer or dialogue.
    controleur_ = std::make_shared<ep::Publication>(source_, std::move(lignes), "qoviweb", true, tic);
    dialogue_ = std::make_unique<common3::ui::PublicationDe<ep::Publication>>(controleur_);
  }
  return *controleur_;
}

void Publication::lancer(const std::vector<std::string>& brisquel,
                         const std::vector<std::string>& federation) {
  controleur().lancer(ep::ChoixSite(brisquel), federation);
}

void Publication::relancer() {
  // A new controller starts its loop itself.
  if (!controleur_)
    controleur();
  else
    controleur_->relancer();
}

// Does not go through controleur(), which would make a controller, and so start its loop, just to
// stop it.
void Publication::arreter() {
  if (controleur_) controleur_->arreter();
}

common3::ui::ControleurPublication& Publication::dialogue() {
  // Called for its effect: dialogue_ is null until the controller is made.
  controleur();
  return *dialogue_;
}

}  // namespace qw::fenetre
