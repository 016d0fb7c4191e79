// The file sent to the federation site: the tournament file itself, or a temporary copy stripped of
// the players' private data and/or carrying this program's standings. A copy lives in a private
// folder of its own ("publication_..."), removed with it when the object goes, whatever happens.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace qovi::db::publication {

// A folder only its owner can enter, removed with its content on destruction (errors ignored).
class DossierPublication {
 public:
  DossierPublication();
  ~DossierPublication();
  DossierPublication(const DossierPublication&) = delete;
  DossierPublication& operator=(const DossierPublication&) = delete;
  const std::filesystem::path& chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};

// The path to send, and the folder that holds it when it is a copy.
class FichierEnvoye {
 public:
  explicit FichierEnvoye(std::filesystem::path chemin, std::unique_ptr<DossierPublication> dossier = {})
      : dossier_(std::move(dossier)), chemin_(std::move(chemin)) {}
  const std::filesystem::path& chemin() const { return chemin_; }
  bool copie() const { return dossier_ != nullptr; }

 private:
  std::unique_ptr<DossierPublication> dossier_;
  std::filesystem::path chemin_;
};

// The copy made by the child process of `compactage` (same file name, in its own folder).
FichierEnvoye copie_sans_donnees_privees(const std::filesystem::path& chemin);

// None for an option: the tournament's own setting. The manual data are taken from the tournament
// file before any copy exists.
FichierEnvoye fichier_a_envoyer(const std::filesystem::path& chemin,
                                std::optional<bool> nettoyer = std::nullopt,
                                std::optional<bool> manuel = std::nullopt);

// The desktop's compaction command: a compacted copy of `source` written at `cible` by a child process.
void _compacter(const std::filesystem::path& source, const std::filesystem::path& cible);

}  // namespace qovi::db::publication
