#include "database_update/base_telechargee.h"

#include <zip.h>

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "ffe/ffe.h"
#include "fichier/stockage/acces.h"
#include "reference/ffe_copie.h"
#include "services/reglages/config.h"
#include "web/reseau/sites.h"
#include "xni/unicode.h"

namespace qovi::app::database_update {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t BLOC = 1 << 16;

struct FermerZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FermerEntree {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

[[noreturn]] void refuser(const std::string& raison) {
  throw std::runtime_error("La base téléchargée est refusée : " + raison);
}

// Removes its file unless released: nothing half-made is left beside the base.
class Provisoire {
 public:
  explicit Provisoire(fs::path chemin) : chemin_(std::move(chemin)) {}
  ~Provisoire() {
    std::error_code ec;
    if (!chemin_.empty()) fs::remove(chemin_, ec);
  }
  Provisoire(const Provisoire&) = delete;
  Provisoire& operator=(const Provisoire&) = delete;
  const fs::path& chemin() const { return chemin_; }
  fs::path liberer() { return std::exchange(chemin_, fs::path()); }

 private:
  fs::path chemin_;
};

bool est_zip(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  char tete[4] = {};
  return in.read(tete, 4) && std::string_view(tete, 4) == "PK\x03\x04";
}

bool extension_de_base(const fs::path& nom) {
  const std::string ext = common3::xni::minuscules(nom.extension().string());
  return ext == ".mdb" || ext == ".accdb" || ext == ".sqlite";
}

// The entry named like the target file, else the archive's only base file. Its name in the archive is
// never used as a path.
zip_int64_t entree_attendue(zip_t* z, const fs::path& cible) {
  const std::string voulu = common3::xni::minuscules(cible.filename().string());
  zip_int64_t seule = -1;
  int bases = 0;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    const char* nom = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    if (!nom) continue;
    const fs::path p(nom);
    if (common3::xni::minuscules(p.filename().string()) == voulu) return i;
    if (extension_de_base(p)) seule = i, ++bases;
  }
  if (bases != 1) refuser(fmt::format("l'archive ne contient pas {}", cible.filename().string()));
  return seule;
}

// Streams the expected entry of `archive` into `sortie`, at most PLAFOND_TELECHARGEMENT bytes.
void extraire(const fs::path& archive, const fs::path& cible, const fs::path& sortie) {
  int code = 0;
  std::unique_ptr<zip_t, FermerZip> z(zip_open(archive.c_str(), ZIP_RDONLY, &code));
  if (!z) refuser("archive zip illisible");
  const zip_int64_t index = entree_attendue(z.get(), cible);
  std::unique_ptr<zip_file_t, FermerEntree> entree(
      zip_fopen_index(z.get(), static_cast<zip_uint64_t>(index), 0));
  if (!entree) refuser(zip_strerror(z.get()));
  std::ofstream out(sortie, std::ios::binary | std::ios::trunc);
  std::string bloc(BLOC, '\0');
  std::int64_t fait = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(entree.get(), bloc.data(), bloc.size());
    if (n < 0) refuser(zip_file_strerror(entree.get()));
    if (n == 0) break;
    fait += n;
    if (fait > common3::web::PLAFOND_TELECHARGEMENT) refuser("entrée trop grande");
    out.write(bloc.data(), n);
  }
  out.close();
  if (!out) throw std::runtime_error("Écriture impossible : " + sortie.string());
}

// An Access or SQLite base with JOUEUR and CLUB: the reading copy is built, which checks that, then
// dropped.
void verifier(const fs::path& base) {
  if (db::format_fichier(base) == db::FormatFichier::Inconnu)
    refuser("ce n'est ni une base Access ni SQLite");
  try {
    const fs::path copie = db::copie_locale(base);
    std::error_code ec;
    fs::remove(copie, ec);
  } catch (const std::exception& e) {
    refuser(e.what());
  }
}

}  // namespace

std::string adresse_base() {
  const auto v = config().get("ffe_base_url");
  const std::string url = v.is_string() ? std::string(common3::xni::trim(v.get<std::string>())) : "";
  return url.empty() ? common3::web::adresses_sites().federation_public + "/Data.zip" : url;
}

fs::path preparer_base(const std::string& url, const fs::path& cible,
                       const common3::web::Progression& progression) {
  fs::create_directories(cible.parent_path());
  Provisoire recu(fs::path(cible) += ".telechargement");
  common3::web::telecharger(url, recu.chemin(), progression);
  Provisoire nouvelle(fs::path(cible) += ".nouvelle");
  if (est_zip(recu.chemin()))
    extraire(recu.chemin(), cible, nouvelle.chemin());
  else
    fs::rename(recu.chemin(), nouvelle.chemin());
  verifier(nouvelle.chemin());
  return nouvelle.liberer();
}

void remplacer_base(const fs::path& nouvelle, const fs::path& cible) {
  Provisoire fichier(nouvelle);
  ffe::fermer();
  try {
    fs::rename(nouvelle, cible);
  } catch (...) {
    ffe::changer_base();
    throw;
  }
  fichier.liberer();
  ffe::changer_base();
}

}  // namespace qovi::app::database_update
