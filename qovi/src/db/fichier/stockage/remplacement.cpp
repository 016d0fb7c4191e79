#include "fichier/stockage/remplacement.h"

#include <unistd.h>

#include <ctime>
#include <stdexcept>

#include "fichier/stockage/acces.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "reference/complement.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

// Another program may be writing the source: its bytes are copied only through SQLite.
void copier_par_sqlite(const fs::path& source, const fs::path& dest) {
  if (format_fichier(source) == FormatFichier::Sqlite)
    copier_base(source, dest);
  else
    fs::copy_file(source, dest, fs::copy_options::overwrite_existing);
}

void retirer_avec_annexes(const fs::path& tournoi) {
  std::error_code ec;
  fs::remove(tournoi, ec);
  for (const bool prive : {false, true}) fs::remove(complement::chemin(tournoi, prive), ec);
}

}  // namespace

fs::path sauvegarder_fichier(const fs::path& tournoi, const fs::path& dossier, const std::string& motif) {
  fs::create_directories(dossier);
  std::time_t quand = std::time(nullptr);
  fs::path copie;
  do copie = dossier / nom_sauvegarde(tournoi.stem().string(), motif, tournoi.extension().string(), quand++);
  while (fs::exists(copie));
  // Under a name no list of backups shows, renamed once whole: a failed copy leaves nothing behind, and
  // one a kill cut is known by its process (`retirer_temporaires_laisses`).
  const fs::path temporaire =
      dossier / ("." + copie.filename().string() + ".tmp" + std::to_string(::getpid()) + "-");
  try {
    copier_par_sqlite(tournoi, temporaire);
    fs::rename(temporaire, copie);
    complement::copier(tournoi, copie, complement::AnnexesAbsentes::retirees);
  } catch (...) {
    std::error_code ec;
    fs::remove(temporaire, ec);
    retirer_avec_annexes(copie);
    throw;
  }
  return copie;
}

std::optional<fs::path> sauvegarder_remplace(const fs::path& cible) {
  if (!fs::exists(cible)) return std::nullopt;
  return sauvegarder_fichier(cible, cible.parent_path() / "auto_save", "remplace");
}

void copier_tournoi(const fs::path& source, const fs::path& cible) {
  const bool existait = sauvegarder_remplace(cible).has_value();
  const fs::path temporaire = cible.parent_path() / ("." + cible.filename().string() + ".copie");
  try {
    std::error_code ec;
    fs::remove(temporaire, ec);  // left by a run that stopped; a read-only folder is told by the copy
    copier_par_sqlite(source, temporaire);
    fs::rename(temporaire, cible);
  } catch (...) {
    std::error_code ec;
    fs::remove(temporaire, ec);
    throw;
  }
  try {
    complement::copier(source, cible, complement::AnnexesAbsentes::retirees);
  } catch (...) {
    if (!existait) retirer_avec_annexes(cible);
    throw;
  }
}

void creer_a_la_place(const fs::path& cible, const std::function<void()>& creer) {
  if (sauvegarder_remplace(cible)) retirer_avec_annexes(cible);
  try {
    creer();
  } catch (...) {
    retirer_avec_annexes(cible);
    throw;
  }
}

void remplacer_si_inchange(const fs::path& source, const fs::path& cible, const Signature& avant) {
  std::error_code ec;
  if (signature_fichier(cible) != avant) {
    fs::remove(source, ec);
    throw std::runtime_error(
        "Le tournoi a été modifié par un autre programme entre-temps : il n'a pas été "
        "remplacé.");
  }
  copier_base(source, cible);
  fs::remove(source, ec);
}

}  // namespace qovi::db
