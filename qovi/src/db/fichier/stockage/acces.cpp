/*
 * Opens tournament files after finding out what they are. connect_access rejects what is not a
 * regular file, reads the header, then hands SQLite files to the ODBC driver and Access files to a
 * converted copy. Header reads and lock tests share a table of descriptors, one per file and
 * counted by TenueEntete, because on POSIX closing any descriptor of a file drops the process's
 * locks on it. A mutex guards that table, and a file is identified by its Lieu rather than its
 * path.
 */
#include "fichier/stockage/acces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "fichier/identite/identite.h"
#include "fichier/mdb/import_access.h"
#include "fichier/stockage/voisins.h"

namespace qovi::db {

// Mutable global, read again by pilote_courant at each opening, so a change affects later
// connections and not those already open.
std::string ACCESS_DRIVER = ACCESS_DRIVER_DEFAUT;

namespace {

// Where Debian puts the SQLite driver; tried when the registered name is unknown to the
// driver manager (odbcinst.ini without the driver).
const char* const CHEMINS_PILOTE[] = {
    "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
    "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
    "/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so",
    "/usr/lib/odbc/libsqlite3odbc.so",
    "/usr/local/lib/libsqlite3odbc.so",
};

// The slash stays as it is so that the path keeps its separators. Bytes of accented letters are
// outside these ranges and get encoded.
bool non_reserve(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string pilote_courant() {
  if (const char* env = std::getenv("QOVI_ACCESS_DRIVER"); env && *env) return env;
  return ACCESS_DRIVER;
}

std::filesystem::path chercher_bibliotheque_pilote(const std::filesystem::path& bibliotheque) {
  // A name with a folder is taken as the caller's exact choice. A bare "libsqlite3odbc.so" is
  // tried in the folder of each known path, in order, and the first that exists wins.
  if (bibliotheque.has_parent_path()) return bibliotheque;
  for (const char* connue : CHEMINS_PILOTE) {
    auto candidate = std::filesystem::path(connue).parent_path() / bibliotheque;
    if (std::error_code ec; std::filesystem::exists(candidate, ec)) return candidate;
  }
  return bibliotheque;
}

AccessAConvertir::AccessAConvertir(const std::filesystem::path& chemin)
    : std::runtime_error("Fichier au format Access : il doit être converti avant d'être modifié (" +
                         chemin.string() + ")"),
      chemin_(chemin) {}

FormatFichier format_entete(const Entete& entete) {
  const char* tete = reinterpret_cast<const char*>(entete.data());
  // The 16 bytes compared include the literal's terminating zero, which is part of SQLite's
  // header.
  if (std::memcmp(tete, "SQLite format 3", 16) == 0) return FormatFichier::Sqlite;
  // Jet (mdb) and ACE (accdb) files: a version word, then the engine's name.
  if (std::memcmp(tete + 4, "Standard Jet DB", 15) == 0 || std::memcmp(tete + 4, "Standard ACE DB", 15) == 0)
    return FormatFichier::Access;
  return FormatFichier::Inconnu;
}

FormatFichier format_fichier(const std::filesystem::path& chemin) {
  const auto entete = entete_fichier(chemin);
  return entete ? format_entete(*entete) : FormatFichier::Inconnu;
}

namespace {

// The shared descriptor of one file and the number of TenueEntete objects counting on it; fd stays
// -1 when the opening failed.
struct Tenue {
  int fd = -1;
  int nombre = 0;
};
std::mutex verrou_tenues;
std::map<Lieu, Tenue> tenues;

// pread leaves the file offset alone, so readers can share a descriptor. A short read counts as
// failure: asking for 32 bytes of a 20-byte file gives false.
bool lire(int fd, std::size_t debut, std::string& octets) {
  return ::pread(fd, octets.data(), octets.size(), static_cast<off_t>(debut)) ==
         static_cast<ssize_t>(octets.size());
}

}  // namespace

std::optional<std::string> octets_fichier(const std::filesystem::path& chemin, std::size_t debut,
                                          std::size_t n) {
  std::string octets(n, '\0');
  const Lieu cle = lieu_du_fichier(chemin);
  if (!cle.inode) return std::nullopt;
  {
    // Held during the read itself, so that the last TenueEntete cannot close the descriptor in the
    // meantime.
    std::lock_guard garde(verrou_tenues);
    if (auto it = tenues.find(cle); it != tenues.end() && it->second.fd >= 0)
      return lire(it->second.fd, debut, octets) ? std::optional(octets) : std::nullopt;
  }
  // No model of this process has it open: no lock of ours to lose.
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const bool lu = lire(fd, debut, octets);
  ::close(fd);
  return lu ? std::optional(octets) : std::nullopt;
}

bool verrouille_ailleurs(const std::filesystem::path& chemin, std::uint64_t debut, std::uint64_t n) {
  // F_GETLK takes no lock: it replaces f with a conflicting one, or sets l_type to F_UNLCK. It
  // does not report this process's own locks, hence "ailleurs". A length of 0 would mean up to the
  // end of the file.
  const auto teste = [&](int fd) {
    struct flock f {};
    f.l_type = F_WRLCK;  // meets any other lock, shared or not
    f.l_whence = SEEK_SET;
    f.l_start = static_cast<off_t>(debut);
    f.l_len = static_cast<off_t>(n);
    return ::fcntl(fd, F_GETLK, &f) == 0 && f.l_type != F_UNLCK;
  };
  const Lieu cle = lieu_du_fichier(chemin);
  if (!cle.inode) return false;
  {
    std::lock_guard garde(verrou_tenues);
    if (auto it = tenues.find(cle); it != tenues.end() && it->second.fd >= 0) return teste(it->second.fd);
  }
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  // False also covers a file that cannot be opened or tested, so it does not prove that nobody
  // holds a lock.
  if (fd < 0) return false;
  const bool tenu = teste(fd);
  ::close(fd);
  return tenu;
}

std::optional<Entete> entete_fichier(const std::filesystem::path& chemin) {
  const auto octets = octets_fichier(chemin, 0, Entete{}.size());
  if (!octets) return std::nullopt;
  Entete tete{};
  std::copy(octets->begin(), octets->end(), tete.begin());
  return tete;
}

TenueEntete::TenueEntete(const std::filesystem::path& chemin) : cle_(lieu_du_fichier(chemin)) {
  if (!cle_.inode) return;
  std::lock_guard garde(verrou_tenues);
  Tenue& t = tenues[cle_];
  // The first holder opens and later ones just raise the count. If that opening failed, later
  // holders do not retry, and readers open the file themselves.
  if (t.nombre++ == 0) t.fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
}

TenueEntete::~TenueEntete() {
  if (!cle_.inode) return;
  std::lock_guard garde(verrou_tenues);
  // Looked up by the key taken at construction, not by the path, which may name another file by
  // now.
  auto it = tenues.find(cle_);
  if (it == tenues.end() || --it->second.nombre > 0) return;
  if (it->second.fd >= 0) ::close(it->second.fd);
  tenues.erase(it);
}

std::string uri_fichier(const std::filesystem::path& chemin, bool readonly) {
  // Made absolute so that the URI does not depend on the current folder.
  std::string p = std::filesystem::absolute(chemin).lexically_normal().string();
  std::string uri = "file:";
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : p) {
    if (non_reserve(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      // High half of the byte, then the low half: a space, 0x20, gives "%20". Encoding also keeps
      // a "?" or ";" in a file name from ending the path or the connection string's field. The
      // loop's unsigned char keeps the index from going negative.
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  uri += readonly ? "?mode=ro" : "?mode=rw";
  return uri;
}

std::string chaine_connexion(const std::filesystem::path& chemin, bool readonly, const std::string& pilote) {
  std::string s = "DRIVER={" + pilote + "};Database=" + uri_fichier(chemin, readonly) +
                  ";NoCreat=1;Timeout=2000;NoWCHAR=1";
  if (!readonly) s += ";JournalMode=DELETE";
  return s + ";";
}

namespace {

// Each read first makes sure no side file another file left is played into this one; a connection whose file
// was renamed over since it opened it closes without writing its log into either.
OptionsConnexion options_fichier(const std::filesystem::path& chemin) {
  // The callbacks below hold their own copies of the path, since they run after this function
  // returns. The Lieu is noted now, before the connection opens, as the reference for detecting a
  // rename at closing.
  suivre_connexions_sqlite();
  OptionsConnexion o;
  o.fichier = std::filesystem::absolute(chemin).lexically_normal().string();
  o.avant_lecture = [chemin = std::filesystem::path(o.fichier)] { ecarter_voisins_etrangers(chemin); };
  o.avant_fermeture = [chemin = std::filesystem::path(o.fichier), lieu = lieu_du_fichier(chemin)] {
    if (lieu_du_fichier(chemin) != lieu) fermer_sans_point_de_controle(chemin, true);
  };
  return o;
}

Connexion ouvrir_sqlite(const std::filesystem::path& chemin, bool readonly) {
  std::string pilote = pilote_courant();
  const OptionsConnexion options = options_fichier(chemin);
  try {
    return Connexion(chaine_connexion(chemin, readonly, pilote), options);
  } catch (const ErreurOdbc& e) {
    // Only the default name falls back to the library itself: another name is the user's choice.
    bool inconnu = e.etat() == "IM002" || e.texte_pilote().find("Can't open lib") != std::string::npos;
    // IM002 is ODBC's state for an unknown driver name. Any other error goes to the caller
    // unchanged, as does this one when none of the libraries exists. The first library found is
    // the one used: if it fails, its own error goes out.
    if (!inconnu || pilote != ACCESS_DRIVER_DEFAUT) throw;
    for (const char* lib : CHEMINS_PILOTE)
      if (std::filesystem::exists(lib)) return Connexion(chaine_connexion(chemin, readonly, lib), options);
    throw;
  }
}

}  // namespace

std::optional<std::string> nature_speciale(const std::filesystem::path& chemin) {
  struct stat st {};
  // A failed stat also gives none, which leaves connect_access to report a missing file.
  if (::stat(chemin.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  if (S_ISFIFO(st.st_mode)) return "un tube nommé";
  if (S_ISDIR(st.st_mode)) return "un dossier";
  if (S_ISSOCK(st.st_mode)) return "un socket";
  if (S_ISCHR(st.st_mode)) return "un périphérique caractère";
  if (S_ISBLK(st.st_mode)) return "un périphérique bloc";
  return "un fichier spécial";
}

Connexion connect_access(const std::filesystem::path& chemin, bool readonly) {
  // Must precede format_fichier, which opens the file: opening a named pipe for reading can block
  // until a writer comes.
  if (const auto nature = nature_speciale(chemin))
    throw ErreurOdbc("HY000", "Ce n'est pas un fichier de tournoi mais " + *nature + " : " + chemin.string());
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec))
    throw ErreurOdbc("HY000", "Fichier introuvable : " + chemin.string());
  if (format_fichier(chemin) == FormatFichier::Access) {
    if (!readonly) throw AccessAConvertir(chemin);
    return ouvrir_sqlite(copie_convertie(chemin), true);
  }
  // A file of unknown format also gets here, and the driver decides what to make of it.
  return ouvrir_sqlite(chemin, readonly);
}

}  // namespace qovi::db
