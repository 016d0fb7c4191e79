// Opening tournament files: our SQLite files through the ODBC driver named by ACCESS_DRIVER,
// real Access files through a converted copy.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "fichier/identite/identite.h"
#include "fichier/odbc/odbc.h"

namespace qovi::db {

// The ODBC driver of tournament files: a name registered in odbcinst.ini, or the path of the
// driver's shared library. The environment variable QOVI_ACCESS_DRIVER, when set, wins.
extern std::string ACCESS_DRIVER;
inline constexpr const char* ACCESS_DRIVER_DEFAUT = "SQLite3";
// The driver connections use: QOVI_ACCESS_DRIVER when set, else ACCESS_DRIVER.
std::string pilote_courant();
// A driver library named without a folder, looked for where drivers are installed; unchanged when not found.
std::filesystem::path chercher_bibliotheque_pilote(const std::filesystem::path& bibliotheque);

// What lies at `chemin` when it is something else than a regular file, a link followed: "un tube nommé",
// "un dossier", "un périphérique caractère"…; none for a regular file or nothing at all. Opens nothing.
std::optional<std::string> nature_speciale(const std::filesystem::path& chemin);

enum class FormatFichier { Sqlite, Access, Inconnu };
// Recognised by the file's header, never by its extension.
FormatFichier format_fichier(const std::filesystem::path& chemin);
// The first bytes of a file, none when it is shorter or unreadable. While a `TenueEntete` of the file
// lives they are read through the descriptor it holds: closing a descriptor of a database drops the locks
// this process's connections hold on it, in the middle of their transactions.
using Entete = std::array<unsigned char, 32>;
std::optional<Entete> entete_fichier(const std::filesystem::path& chemin);
// `n` bytes of the file from `debut`, read the same way; none when the file is shorter or unreadable.
std::optional<std::string> octets_fichier(const std::filesystem::path& chemin, std::size_t debut,
                                          std::size_t n);
FormatFichier format_entete(const Entete& entete);

// Held by an open model for the life of its connection: one descriptor per file, closed with the last.
class TenueEntete {
 public:
  explicit TenueEntete(const std::filesystem::path& chemin);
  ~TenueEntete();
  TenueEntete(const TenueEntete&) = delete;
  TenueEntete& operator=(const TenueEntete&) = delete;

 private:
  Lieu cle_;
};

// What a tournament file holds keeps it from being read or written (damage, a cut, an object or a
// constraint our schema never makes, a side file another file left): the message names the cause and the
// file.
class FichierRefuse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether another process holds a lock on bytes [debut, debut + n) of the file (SQLite's locks are such
// ranges), tested through the same descriptor as the header.
bool verrouille_ailleurs(const std::filesystem::path& chemin, std::uint64_t debut, std::uint64_t n);

// Raised when an Access file is opened for writing: it must first be converted
// (convertir_tournoi_access) into this system's format.
class AccessAConvertir : public std::runtime_error {
 public:
  explicit AccessAConvertir(const std::filesystem::path& chemin);
  const std::filesystem::path& chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};

// The connection string for a file: a percent-encoded file: URI (mode=ro when read-only),
// never creating the file, busy timeout, rollback journal.
std::string chaine_connexion(const std::filesystem::path& chemin, bool readonly, const std::string& pilote);
std::string uri_fichier(const std::filesystem::path& chemin, bool readonly);

// Opens a tournament file. A missing file is an error (it is never created). An Access file
// read-only is read from a converted copy; for writing it raises AccessAConvertir.
Connexion connect_access(const std::filesystem::path& chemin, bool readonly = false);

}  // namespace qovi::db
