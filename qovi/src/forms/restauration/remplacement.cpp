/*
 * Checks a backup, then puts it in place of a tournament file. The constructor of CopieVerifiee
 * settles `source_`, either the backup itself or a converted copy of an Access one, and refuses it
 * by exception if it is not a readable tournament. remplacer then copies from `source_`, by way of
 * a second temporary file when another identity must be written. The temporaries sit beside the
 * tournament, with the process id in their names.
 */
#include "restauration/remplacement.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "fichier/mdb/import_access.h"
#include "fichier/odbc/odbc.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "xni/unicode.h"

namespace qovi::forms::restauration {

namespace fs = std::filesystem;

namespace {

// `nom` must be given in capitals: only the table's name is converted before comparing.
bool a_la_table(const std::vector<std::string>& tables, std::string_view nom) {
  return std::any_of(tables.begin(), tables.end(),
                     [&](const std::string& t) { return common3::xni::majuscules_ascii(t) == nom; });
}

}  // namespace

void verifier_tournoi(const fs::path& chemin, const std::string& nom) {
  const std::string refus = "la sauvegarde « " + nom + " » n'est pas un tournoi lisible";
  std::vector<std::string> tables;
  try {
    // Thrown inside the try so that it gets the same refusal text as a failed opening.
    if (db::format_fichier(chemin) != db::FormatFichier::Sqlite) throw std::runtime_error("format inconnu");
    tables = db::connect_access(chemin, true).tables();
  } catch (const std::exception& e) {
    throw std::runtime_error(refus + " (" + e.what() + ")");
  }
  if (!a_la_table(tables, "INFO") || !a_la_table(tables, "JOUEUR"))
    throw std::runtime_error(refus + " (tables INFO et JOUEUR attendues)");
}

CopieVerifiee::CopieVerifiee(const fs::path& copie, const fs::path& tournoi) : source_(copie) {
  const std::string nom = copie.filename().string();
  if (!fs::is_regular_file(copie)) throw std::runtime_error("la sauvegarde « " + nom + " » n'existe plus");
  if (db::format_fichier(copie) == db::FormatFichier::Access) {
    // The program cannot write an Access file: never copied as it is under the tournament's name.
    converti_ = tournoi.parent_path() /
                ("." + tournoi.stem().string() + "_restauration_" + std::to_string(::getpid()) + ".dade");
    std::error_code ec;
    // Clears a leftover of the same name; the error code form does not throw when there is none.
    fs::remove(*converti_, ec);
    try {
      db::convertir_access(copie, *converti_);
      source_ = *converti_;
    } catch (const std::exception& e) {
      throw std::runtime_error("la sauvegarde Access « " + nom +
                               " » ne peut pas être convertie : " + e.what());
    }
  }
  try {
    // `nom` is still the backup's own name, so a refusal never shows the temporary's.
    verifier_tournoi(source_, nom);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the converted file is removed here.
    std::error_code ec;
    if (converti_) fs::remove(*converti_, ec);
    throw;
  }
}

CopieVerifiee::~CopieVerifiee() {
  std::error_code ec;
  if (converti_) fs::remove(*converti_, ec);
}

db::Identite CopieVerifiee::identite() const { return db::identite_du_fichier(source_); }

void CopieVerifiee::remplacer(const fs::path& tournoi, db::Identite identite) const {
  // With no identity to give, or the one already there, a direct copy is enough.
  if (identite == db::SANS_IDENTITE || identite == this->identite()) return db::copier_base(source_, tournoi);
  // The backup stays as it was taken: the identity goes on a copy of it, which is then put in place whole.
  const fs::path marque = tournoi.parent_path() / ("." + tournoi.stem().string() + "_identite_" +
                                                   std::to_string(::getpid()) + ".dade");
  // Set up before the first copy, so that the temporary goes even when a later step throws.
  struct Effacer {
    const fs::path& p;
    ~Effacer() {
      std::error_code ec;
      fs::remove(p, ec);
    }
  } effacer{marque};
  db::copier_base(source_, marque);
  {
    // The inner block ends the connection before the marked file is itself copied.
    db::Connexion c = db::connect_access(marque, false);
    db::donner_identite(c, identite);
  }
  db::copier_base(marque, tournoi);
}

}  // namespace qovi::forms::restauration
