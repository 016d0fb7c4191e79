/*
 * Converts an Access file into a SQLite file through a child process, and builds a cached copy for
 * reading and an in-place replacement on top of that. Both go through convertir_access, which
 * checks the two paths, launches the converter under limits and accepts the result only when the
 * exit succeeded and the new file has the SQLite format. The cached copies share one folder and
 * one map for the whole process, and their mutex is held during a conversion, so concurrent
 * callers wait. The in-place path saves the original before the converted file takes its name.
 */
#include "fichier/mdb/import_access.h"

#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "brislog/json_ligne.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "processus.h"
#include "xni/unicode.h"

// gcc names the address sanitizer with a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define QOVI_SOUS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOVI_SOUS_ASAN 1
#endif
#endif

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

// Where the converter program is: QOVI_IMPORT_ACCESS, else beside the running program, else in the build
// tree.
fs::path programme_conversion() {
  // An empty variable counts as unset. A path given here is returned without an existence check,
  // so a wrong one shows up only at launch.
  if (const char* env = std::getenv("QOVI_IMPORT_ACCESS"); env && *env) return env;
  fs::path voisin = NOM_PROGRAMME_CONVERSION;
  try {
    voisin = common3::executable_courant().parent_path() / NOM_PROGRAMME_CONVERSION;
    if (std::error_code ec; fs::exists(voisin, ec)) return voisin;
  } catch (const common3::ErreurProcessus&) {
    // no /proc: only the build tree is left
  }
#ifdef QOVI_IMPORT_ACCESS_BUILD
  return QOVI_IMPORT_ACCESS_BUILD;
#else
  return voisin;
#endif
}

// Exit code 2 with text is the converter's own report: its main prints the exception's message on
// standard output and returns 2, so the text is passed on unchanged. Other endings get a message
// built here from the timeout or the way the process ended.
std::string echec_conversion(const fs::path& source, const common3::ResultatProcessus& r,
                             const LimitesConversion& limites) {
  std::string texte(common3::xni::trim(common3::reparer_utf8(r.sortie)));
  if (r.code == 2 && !texte.empty()) return texte;
  if (r.delai_depasse)
    return fmt::format("Fichier Access endommagé : {} (lecture arrêtée après {} s)", source.string(),
                       limites.delai.count());
  return fmt::format("Fichier Access endommagé : {} (lecture interrompue, {})", source.string(),
                     common3::description_fin(r));
}

// Private folder of converted copies, removed when the process ends.
class DossierCopies {
 public:
  fs::path dossier() {
    std::lock_guard g(verrou_);
    if (dossier_.empty()) {
      dossier_ = fs::temp_directory_path() / ("qovi-access-" + std::to_string(::getpid()));
      fs::create_directories(dossier_);
      fs::permissions(dossier_, fs::perms::owner_all, fs::perm_options::replace);
    }
    return dossier_;
  }
  std::mutex& verrou() { return verrou_copies_; }
  std::map<std::string, fs::path>& copies() { return copies_; }
  ~DossierCopies() {
    std::error_code ec;
    if (!dossier_.empty()) fs::remove_all(dossier_, ec);
  }

 private:
  std::mutex verrou_;
  // Separate from verrou_ because copie_convertie holds this one while it calls dossier(), which
  // locks the other; one std::mutex for both would be locked twice by the same thread.
  std::mutex verrou_copies_;
  fs::path dossier_;
  std::map<std::string, fs::path> copies_;
};

DossierCopies& copies() {
  static DossierCopies d;
  return d;
}

}  // namespace

void convertir_access(const fs::path& source, const fs::path& dest, const LimitesConversion& limites) {
  if (format_fichier(source) != FormatFichier::Access)
    throw std::runtime_error("Ce fichier n'est pas une base Access : " + source.string());
  if (fs::exists(dest)) throw std::runtime_error("Le fichier existe déjà : " + dest.string());
  common3::Commande c;
  // Absolute paths keep their meaning whatever working directory the child has.
  c.argv = {programme_conversion().string(), fs::absolute(source).string(), fs::absolute(dest).string()};
  c.delai = limites.delai;
  c.cpu_max = static_cast<unsigned>(limites.delai.count());
#ifndef QOVI_SOUS_ASAN  // the sanitizer's shadow memory alone exceeds any sensible address-space limit
  c.memoire_max = limites.memoire;
#endif
  common3::ResultatProcessus r;
  try {
    r = common3::lancer(c);
  } catch (const common3::ErreurProcessus& e) {
    throw std::runtime_error(fmt::format("Conversion Access impossible : {}", e.what()));
  }
  if (r.reussi() && format_fichier(dest) == FormatFichier::Sqlite) return;
  std::error_code ec;
  // A child stopped by a limit cannot run its own cleanup, so the partial file is removed from
  // here.
  fs::remove(dest, ec);
  throw std::runtime_error(echec_conversion(source, r, limites));
}

fs::path copie_convertie(const fs::path& source) {
  fs::path abs = fs::absolute(source).lexically_normal();
  auto sig = signature_fichier(abs);
  std::string cle = abs.string() + "|" + std::to_string(sig.mtime_ns) + "|" + std::to_string(sig.taille);
  auto& d = copies();
  std::lock_guard g(d.verrou());
  auto it = d.copies().find(cle);
  // The copy may have been deleted from the temporary folder since, in which case the file is
  // converted again.
  if (it != d.copies().end() && fs::exists(it->second)) return it->second;
  fs::path dest = d.dossier() / (std::to_string(d.copies().size()) + ".sqlite");
  std::error_code ec;
  fs::remove(dest, ec);
  convertir_access(abs, dest);
  // Recorded only after success: a failed conversion throws above and leaves no entry.
  d.copies()[cle] = dest;
  return dest;
}

fs::path convertir_tournoi_access(const fs::path& chemin) {
  fs::path abs = fs::absolute(chemin).lexically_normal();
  if (format_fichier(abs) != FormatFichier::Access)
    throw std::runtime_error("Ce fichier n'est pas une base Access : " + abs.string());
  fs::path auto_save = abs.parent_path() / "auto_save";
  fs::create_directories(auto_save);
  fs::path copie = auto_save / nom_sauvegarde(abs.stem().string(), "access", abs.extension().string());
  fs::copy_file(abs, copie, fs::copy_options::overwrite_existing);
  // Beside the tournament, so that the rename below stays on one file system.
  fs::path temp = abs.parent_path() / ("." + abs.filename().string() + ".conversion");
  std::error_code ec;
  fs::remove(temp, ec);
  convertir_access(abs, temp);
  // The tournament is untouched until this line; a failure above leaves it as it was.
  fs::rename(temp, abs);
  return copie;
}

}  // namespace qovi::db
