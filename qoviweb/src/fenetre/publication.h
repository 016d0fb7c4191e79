// The companion's publication: the shared event publication controller over the access object, with its
// automatic publication on. The controller, and so its automatic loop, starts at its first use: the
// program's start-up makes it, the window's construction does not.
#pragma once

#include <chrono>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "event_publication/controleur_publication.h"
#include "publish_dialog/controleur_publication.h"

namespace qw {
class Acces;
}

namespace qw::fenetre {

// The loaded event, its open tournaments, their pauses and their event-site documents, as the access
// object holds them. Runs may outlive the window: once detached it has no event any more.
class SourceAcces : public qovi::db::event_publication::SourcePublication {
 public:
  explicit SourceAcces(Acces& acces) : acces_(&acces) {}
  std::shared_ptr<const common3::Evenement> evenement() const override;
  qovi::db::event_publication::Fichiers fichiers() const override;
  std::vector<std::filesystem::path> json(const qovi::db::event_publication::Tags& tags) override;
  bool pause() const override;
  bool en_pause(const std::string& tag) const override;
  // Waits for the calls in progress.
  void detacher();

 private:
  mutable std::shared_mutex verrou_;
  Acces* acces_;
};

class Publication {
 public:
  explicit Publication(Acces& acces) : source_(std::make_shared<SourceAcces>(acces)) {}
  // Stops the automatic loop; a run still going on finds no event.
  ~Publication();
  Publication(const Publication&) = delete;
  Publication& operator=(const Publication&) = delete;

  // "" when the event has no identifier on the event site, or when no event is loaded.
  std::string adresse_brisquel() const;
  // Sends in the background; the steps and their outcome go to the journal.
  void lancer(const std::vector<std::string>& brisquel, const std::vector<std::string>& federation);
  bool arretee() const { return controleur_ && controleur_->arretee(); }
  void relancer();
  void arreter();
  // What the publish dialog reads and changes.
  common3::ui::ControleurPublication& dialogue();

  // One tick of the automatic loop, whose period counts ticks; tests shorten it before the first use.
  std::chrono::milliseconds tic = std::chrono::seconds(1);

 private:
  qovi::db::event_publication::Publication& controleur();

  std::shared_ptr<SourceAcces> source_;
  std::shared_ptr<qovi::db::event_publication::Publication> controleur_;
  std::unique_ptr<common3::ui::PublicationDe<qovi::db::event_publication::Publication>> dialogue_;
};

}  // namespace qw::fenetre
