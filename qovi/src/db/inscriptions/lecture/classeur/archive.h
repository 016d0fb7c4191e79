// Read-only access to the parts of a zip archive, bounded whatever the archive declares.
#pragma once

#include <zip.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qovi::db::inscriptions {

// Failures are std::invalid_argument "Classeur illisible : " and the reason.
class Archive {
 public:
  // Refuses files over TAILLE_FICHIER_MAX and archives of more than ENTREES_ZIP_MAX entries.
  explicit Archive(const std::filesystem::path& chemin);

  // The inflated bytes of a part, none when the archive has no such part. Refuses encrypted
  // parts and parts that inflate beyond TAILLE_PARTIE_MAX.
  std::optional<std::string> lire(std::string_view nom) const;

 private:
  struct Fermer {
    void operator()(zip_t* z) const { zip_discard(z); }
  };
  std::unique_ptr<zip_t, Fermer> zip_;
};

// The message of a workbook that cannot be read.
std::string classeur_illisible(std::string_view raison);

}  // namespace qovi::db::inscriptions
