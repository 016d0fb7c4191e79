// Where a publication takes an event and its tournaments' documents from. The desktop manager and
// the web companion read the tournament files (SourceFichiers); a source that holds tournaments
// open may pause them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "event_publication/documents_evenement.h"

namespace qovi::db::event_publication {

// Tag -> tournament file, in event order.
using Fichiers = std::vector<std::pair<std::string, std::filesystem::path>>;

class SourcePublication {
 public:
  virtual ~SourcePublication() = default;
  // The event, or null when none is loaded.
  virtual std::shared_ptr<const common3::Evenement> evenement() const = 0;
  // The tournaments whose file exists.
  virtual Fichiers fichiers() const = 0;
  // Writes the documents of `tags` (all when none); the public paths to send.
  virtual std::vector<std::filesystem::path> json(const Tags& tags = std::nullopt) = 0;
  // The rounds of the whole event are paused: automatic runs publish nothing.
  virtual bool pause() const = 0;
  virtual bool en_pause(const std::string& /*tag*/) const { return false; }
};

// Reads each tournament file on a connection of its own, closed before `json` returns.
class SourceFichiers : public SourcePublication {
 public:
  SourceFichiers(std::shared_ptr<const common3::Evenement> ev, std::string prg)
      : evenement_(std::move(ev)), prg_(std::move(prg)) {}
  std::shared_ptr<const common3::Evenement> evenement() const override { return evenement_; }
  Fichiers fichiers() const override;
  std::vector<std::filesystem::path> json(const Tags& tags = std::nullopt) override;
  bool pause() const override { return false; }

 private:
  std::shared_ptr<const common3::Evenement> evenement_;
  std::string prg_;
};

// The file of a tag among `fichiers`, or an empty path.
std::filesystem::path fichier_de(const Fichiers& fichiers, const std::string& tag);

}  // namespace qovi::db::event_publication
