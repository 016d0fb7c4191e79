/*
 * Builds an event's documents from the tournament files on disk. The list of existing files is
 * taken once per call, then the document builder asks for tournaments by tag through a callback
 * that opens each one when needed and keeps it open until the call ends.
 */
#include "event_publication/source_publication.h"

#include <deque>

namespace qovi::db::event_publication {

namespace fs = std::filesystem;

Fichiers SourceFichiers::fichiers() const {
  Fichiers f;
  if (!evenement_) return f;
  for (const auto& te : evenement_->tournois) {
    fs::path p = evenement_->chemin_tournoi(te);
    std::error_code ec;
    // With the error code, a path that cannot be examined is left out instead of throwing.
    if (fs::is_regular_file(p, ec)) f.emplace_back(te.nom, std::move(p));
  }
  return f;
}

std::vector<fs::path> SourceFichiers::json(const Tags& tags) {
  if (!evenement_) return {};
  const Fichiers instantane = fichiers();
  // Every tournament opened here is closed when the call ends, the last opened first.
  std::deque<std::unique_ptr<Tournoi>> ouverts;
  // As a destructor it also runs when the builder throws.
  struct Fermeture {
    std::deque<std::unique_ptr<Tournoi>>& ouverts;
    ~Fermeture() {
      while (!ouverts.empty()) ouverts.pop_back();
    }
  } fermeture{ouverts};
  Lecteur lire = [&](const std::string& tag) -> Tournoi* {
    fs::path p = fichier_de(instantane, tag);
    if (p.empty()) return nullptr;
    ouverts.push_back(std::make_unique<Tournoi>(p, true));
    Tournoi* t = ouverts.back().get();
    t->relire();
    return t;
  };
  return json_evenement_fichier(*evenement_, lire, prg_, tags);
}

fs::path fichier_de(const Fichiers& fichiers, const std::string& tag) {
  // With duplicate tags the first file wins.
  for (const auto& [t, p] : fichiers)
    if (t == tag) return p;
  return {};
}

}  // namespace qovi::db::event_publication
