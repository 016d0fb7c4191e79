/*
 * Reads, merges and replaces the JSON side files of a tournament. A direct change takes the side
 * file's lock, then settles which name is in use, rereads the object, edits it and replaces the
 * file whole; that order keeps keys another program wrote in between. While an `Etape` for the
 * tournament is open on the thread, changes gather in it instead, reads see them laid over the
 * disk content, and `poser` lands them later. A separate note file with its own lock records such
 * pending changes, so that a later write can find them after an interruption.
 */
#include "reference/complement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <system_error>
#include <thread>

#include "fichiers.h"
#include "xni/fichier.h"

namespace qovi::db::complement {

namespace fs = std::filesystem;

namespace {

// Only the last extension is replaced: "open.v2.dade" gives "open.v2.qovi".
fs::path avec_suffixe(const fs::path& path_tournoi, std::string_view suffixe) {
  fs::path p = path_tournoi;
  p.replace_extension();
  p += std::string(suffixe);
  return p;
}

// Hidden beside the side file, named after its new name whichever name is in use, so that every
// writer of one side file meets the same lock.
fs::path fichier_verrou(const fs::path& nouveau) {
  return nouveau.parent_path() / ("." + nouveau.filename().string() + ".lock");
}

// No value means unreadable, starting with a byte-order mark or not valid JSON. The parser is
// called with exceptions off, so a syntax error shows as a discarded value.
std::optional<Objet> analyser(const fs::path& p) {
  std::string texte;
  try {
    texte = common3::xni::lire_octets(p.string());
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  // The JSON parser would skip a byte-order mark, which the format does not allow.
  if (texte.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  Objet j = Objet::parse(texte, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// A file of the old name is taken over only when it is one of ours, never an export that happens to
// share the tournament's name.
bool de_qovi(const fs::path& p) {
  // Either mark is enough: the exact warning text under "ATTENTION", or a "version" member
  // whatever its value.
  auto j = analyser(p);
  if (!j || !j->is_object()) return false;
  auto marque = j->find("ATTENTION");
  return (marque != j->end() && *marque == AVERTISSEMENT) || j->contains("version");
}

// The link itself is examined, not its target, so a dangling symbolic link still counts as a name
// in use.
bool existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool renommage_possible(const fs::path& nouveau, const fs::path& ancien) {
  std::error_code ec;
  return !existe(nouveau) && fs::is_regular_file(ancien, ec);
}

bool renommer_sans_remplacer(const fs::path& ancien, const fs::path& nouveau) {
  if (::renameat2(AT_FDCWD, ancien.c_str(), AT_FDCWD, nouveau.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two codes are taken to mean that the no-replace rename is not supported here. Other
  // errors, such as EEXIST for a name already taken, are a refusal and must not reach the
  // fallback.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace rename: a hard link refuses an existing name just the same.
  if (::link(ancien.c_str(), nouveau.c_str()) != 0) return false;
  ::unlink(ancien.c_str());
  return true;
}

// Path in use for the side file; the caller holds the lock when a rename may happen.
fs::path resoudre(const fs::path& path_tournoi) {
  const fs::path nouveau = avec_suffixe(path_tournoi, EXTENSION);
  const fs::path ancien = avec_suffixe(path_tournoi, ANCIENNE_EXTENSION);
  // The old file is opened and parsed only when a rename could happen, so the usual case costs no
  // read.
  if (!renommage_possible(nouveau, ancien) || !de_qovi(ancien)) return nouveau;
  if (renommer_sans_remplacer(ancien, nouveau)) return nouveau;
  // Another program may have renamed it first: the new name is then the one in use.
  return existe(nouveau) ? nouveau : ancien;
}

// The private file has no older name, so its path is plain derivation and never renames anything.
fs::path resoudre(const fs::path& path_tournoi, bool prive) {
  return prive ? avec_suffixe(path_tournoi, EXTENSION_PRIVE) : resoudre(path_tournoi);
}

fs::path fichier_verrou(const fs::path& path_tournoi, bool prive) {
  return fichier_verrou(avec_suffixe(path_tournoi, prive ? EXTENSION_PRIVE : EXTENSION));
}

Objet lire_objet(const fs::path& p) {
  auto j = analyser(p);
  return j && j->is_object() ? std::move(*j) : Objet::object();
}

void remplacer(const fs::path& p, std::string_view octets, bool prive) {
  if (prive)
    common3::xni::remplacer_fichier_prive(p.string(), octets);
  else
    common3::xni::remplacer_fichier(p.string(), octets);
}

// "ATTENTION" always first, then the members in their order.
void enregistrer(const fs::path& p, const Objet& membres, bool prive) {
  // Ordered JSON keeps insertion order, so the result is built afresh: setting "ATTENTION" on the
  // existing object would leave it wherever it already stood.
  Objet sortie = Objet::object();
  sortie["ATTENTION"] = AVERTISSEMENT;
  for (const auto& [cle, valeur] : membres.items())
    if (cle != "ATTENTION") sortie[cle] = valeur;
  std::string texte;
  // With its default settings `dump` throws on invalid UTF-8. The text is complete before
  // `remplacer` runs, so a refused string leaves the file on disk as it was.
  try {
    texte = sortie.dump(2, ' ', false);
  } catch (const nlohmann::json::type_error&) {
    throw std::invalid_argument("texte non UTF-8 refusé dans « " + p.string() + " »");
  }
  remplacer(p, texte, prive);
}

}  // namespace

fs::path chemin(const fs::path& path_tournoi, bool prive) {
  if (prive) return resoudre(path_tournoi, true);
  const fs::path nouveau = avec_suffixe(path_tournoi, EXTENSION);
  // Tested first without the lock, so an ordinary read creates no lock file. `resoudre` tests
  // again below, because another program may rename the file before the lock is obtained.
  if (!renommage_possible(nouveau, avec_suffixe(path_tournoi, ANCIENNE_EXTENSION))) return nouveau;
  std::optional<common3::Verrou> verrou;
  try {
    verrou.emplace(fichier_verrou(nouveau));
  } catch (const std::system_error&) {
    // A folder without room for the lock (read-only) still has its old file read; the no-replace
    // rename needs no lock to stay safe.
  }
  return resoudre(path_tournoi);
}

Objet lire_sur_disque(const fs::path& tournoi, bool prive) { return lire_objet(chemin(tournoi, prive)); }

Objet lire(const fs::path& tournoi, bool prive) {
  Objet j = lire_objet(chemin(tournoi, prive));
  if (const Etape* e = Etape::ouverte(tournoi)) e->appliquer(j, prive);
  return j;
}

namespace {

// The path is resolved under the lock since `resoudre` may rename the file. "version" is set after
// the caller's values, so a "version" among them does not survive.
void ecrire_fichier(const fs::path& tournoi, const Valeurs& valeurs, bool prive) {
  common3::Verrou verrou(fichier_verrou(tournoi, prive));
  const fs::path p = resoudre(tournoi, prive);
  Objet j = lire_objet(p);
  for (const auto& [cle, valeur] : valeurs) j[cle] = valeur;
  j["version"] = VERSION;
  enregistrer(p, j, prive);
}

void retirer_du_fichier(const fs::path& tournoi, const std::string& cle, bool prive) {
  // Checked before locking too, so that a read-only folder lacking the key is not an error.
  if (!lire_objet(chemin(tournoi, prive)).contains(cle)) return;
  common3::Verrou verrou(fichier_verrou(tournoi, prive));
  const fs::path p = resoudre(tournoi, prive);
  // Read again under the lock: the key may have gone, or other keys changed, since the first
  // check.
  Objet j = lire_objet(p);
  if (!j.contains(cle)) return;
  j.erase(cle);
  enregistrer(p, j, prive);
}

// Two spellings of one path, such as "a/../t.dade" and "t.dade", give the same key. Symbolic links
// are not resolved, so a link and its target count as two tournaments.
std::string cle_etape(const fs::path& tournoi) { return fs::absolute(tournoi).lexically_normal().string(); }

// Plain pointers to the steps alive on this thread, in order of opening. Another thread has its
// own list, so its reads and writes go straight to disk.
thread_local std::vector<Etape*> etapes;

// Both members must exist from the start: `vide` and `appliquer` read them through the const
// operator[], which does not allow a missing key.
Objet cles_vides() { return {{"ecrire", Objet::object()}, {"retirer", Objet::array()}}; }

// "open.dade" gives ".open.qovi.ecriture", hidden in the same folder.
fs::path fichier_en_cours(const fs::path& tournoi) {
  const fs::path annexe = avec_suffixe(tournoi, EXTENSION);
  return annexe.parent_path() / ("." + annexe.filename().string() + ".ecriture");
}

}  // namespace

void ecrire(const fs::path& tournoi, const Valeurs& valeurs, bool prive) {
  if (Etape* e = Etape::ouverte(tournoi)) return e->ecrire(valeurs, prive);
  ecrire_fichier(tournoi, valeurs, prive);
}

void modifier(const fs::path& tournoi, const std::function<bool(Objet&)>& changer, bool prive) {
  // `changer` works on disk content plus pending keys, and only the differences are queued: from
  // {a:1, b:2} to {a:1, c:3}, c is written, b is removed and a is left alone.
  if (Etape* e = Etape::ouverte(tournoi)) {
    const Objet avant = lire(tournoi, prive);
    Objet j = avant;
    if (!changer(j)) return;
    for (const auto& [cle, valeur] : j.items())
      if (cle != "ATTENTION" && cle != "version" && (!avant.contains(cle) || avant[cle] != valeur))
        e->ecrire({{cle, valeur}}, prive);
    for (const auto& [cle, valeur] : avant.items())
      if (!j.contains(cle)) e->retirer(cle, prive);
    return;
  }
  common3::Verrou verrou(fichier_verrou(tournoi, prive));
  const fs::path p = resoudre(tournoi, prive);
  Objet j = lire_objet(p);
  // On false the edits made to `j` are dropped and the file keeps its content.
  if (!changer(j)) return;
  j["version"] = VERSION;
  enregistrer(p, j, prive);
}

void retirer(const fs::path& tournoi, const std::string& cle, bool prive) {
  if (Etape* e = Etape::ouverte(tournoi)) return e->retirer(cle, prive);
  retirer_du_fichier(tournoi, cle, prive);
}

// ---------------------------------------------------------------- a write's keys

Etape::Etape(const fs::path& tournoi) : tournoi_(tournoi), cles_{cles_vides(), cles_vides()} {
  // The list holds this object's address, which is why it cannot be copied. It must also be
  // destroyed on the thread that created it, as the destructor searches only that thread's list.
  etapes.push_back(this);
}

// Only unregisters: keys that `poser` has not landed are lost with the object.
Etape::~Etape() { std::erase(etapes, this); }

Etape* Etape::ouverte(const fs::path& tournoi) {
  if (etapes.empty()) return nullptr;
  const std::string cle = cle_etape(tournoi);
  // The first match is the earliest opened, so with nested steps on one tournament the keys go to
  // the outer one.
  for (Etape* e : etapes)
    if (cle_etape(e->tournoi_) == cle) return e;
  return nullptr;
}

bool Etape::vide() const {
  for (const Objet& c : cles_)
    if (!c["ecrire"].empty() || !c["retirer"].empty()) return false;
  return true;
}

// A key is either to be written or to be removed, never both, so the last call wins: writing a key
// cancels its pending removal, and `retirer` does the reverse.
void Etape::ecrire(const Valeurs& valeurs, bool prive) {
  Objet& c = cles_[prive ? 1 : 0];
  for (const auto& [cle, valeur] : valeurs) {
    c["ecrire"][cle] = valeur;
    auto& r = c["retirer"];
    r.erase(std::remove(r.begin(), r.end(), Objet(cle)), r.end());
  }
}

void Etape::retirer(const std::string& cle, bool prive) {
  Objet& c = cles_[prive ? 1 : 0];
  c["ecrire"].erase(cle);
  // A key removed twice is listed once.
  if (std::find(c["retirer"].begin(), c["retirer"].end(), Objet(cle)) == c["retirer"].end())
    c["retirer"].push_back(cle);
}

// The order of the two loops does not matter, since no key is in both lists. Erasing a key that
// `j` lacks does nothing.
void Etape::appliquer(Objet& j, bool prive) const {
  const Objet& c = cles_[prive ? 1 : 0];
  for (const auto& [cle, valeur] : c["ecrire"].items()) j[cle] = valeur;
  for (const auto& cle : c["retirer"]) j.erase(cle.get<std::string>());
}

Objet Etape::note() const { return {{"cotes", cles_[0]}, {"prives", cles_[1]}}; }

void Etape::poser() const { poser(tournoi_, note()); }

// Calls the file-level functions and not `ecrire` or `retirer`, which would send the keys back
// into a step still open on this thread. Members missing from the note count as empty, so an empty
// object lands nothing. Landing the same note again gives the same keys and values, which allows a
// landing cut short to be repeated.
void Etape::poser(const fs::path& tournoi, const Objet& note) {
  for (bool prive : {false, true}) {
    const Objet c = note.value(prive ? "prives" : "cotes", cles_vides());
    const Objet ecrire = c.value("ecrire", Objet::object());
    const Objet retirer = c.value("retirer", Objet::array());
    Valeurs valeurs;
    for (const auto& [cle, valeur] : ecrire.items()) valeurs.emplace_back(cle, valeur);
    // Without this test, a note with no private keys would still create a private file holding
    // just its header members.
    if (!valeurs.empty()) ecrire_fichier(tournoi, valeurs, prive);
    for (const auto& cle : retirer)
      if (cle.is_string()) retirer_du_fichier(tournoi, cle.get<std::string>(), prive);
  }
}

// Invalid UTF-8 is replaced here and does not throw as it does in `enregistrer`.
void noter_en_cours(const fs::path& tournoi, const Objet& note) {
  // It may hold a secret of the private file.
  remplacer(fichier_en_cours(tournoi), note.dump(1, ' ', false, Objet::error_handler_t::replace), true);
}

namespace {

// The lock taken is on the file its name leads to now: one a releasing step removed meanwhile is no lock.
bool meme_fichier(int fd, const fs::path& fichier) {
  // Device and inode together identify a file, so a lock file deleted and created again under the
  // same name does not match the descriptor.
  struct stat tenu;
  struct stat nomme;
  return ::fstat(fd, &tenu) == 0 && ::lstat(fichier.c_str(), &nomme) == 0 && tenu.st_dev == nomme.st_dev &&
         tenu.st_ino == nomme.st_ino;
}

}  // namespace

VerrouEnCours::VerrouEnCours(const fs::path& fichier, std::chrono::milliseconds delai, const fs::path& note)
    : fichier_(fichier), note_(note) {
  // The deadline is fixed once, so reopening the lock file does not extend the wait. The steady
  // clock keeps it unaffected by changes to the system time.
  const auto fin = std::chrono::steady_clock::now() + delai;
  for (;;) {
    // Read-only is enough for flock, and lets a user who may not write the lock file still take it.
    fd_ = ::open(fichier.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
      throw std::system_error(errno, std::generic_category(),
                              "impossible de créer le verrou « " + fichier.string() + " »");
    int err = 0;
    // The lock is polled without blocking because flock has no timeout: with a 3000 ms delay and
    // 20 ms pauses, about 150 tries at most. An interrupted call is simply retried.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      err = errno;
      if (err == EINTR) {
        err = 0;
        continue;
      }
      if (err == EWOULDBLOCK && std::chrono::steady_clock::now() < fin) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        err = 0;
        continue;
      }
      break;
    }
    // While this process waits, the holder may delete the file and a third process may lock a new
    // one of the same name. The lock won here would then exclude nobody, so the descriptor is
    // closed and the loop starts over.
    if (err == 0 && meme_fichier(fd_, fichier)) return;
    ::close(fd_);
    // Reached only once the deadline has passed. The descriptor is already closed, which matters
    // because the destructor does not run when a constructor throws.
    if (err == EWOULDBLOCK)
      throw EnCoursOccupe("écriture en cours de fin sur « " + fichier.parent_path().string() + " »");
    if (err != 0)
      throw std::system_error(err, std::generic_category(),
                              "impossible de verrouiller « " + fichier.string() + " »");
  }
}

VerrouEnCours::~VerrouEnCours() {
  struct stat note;
  // The lock file is deleted only when the note is known to be absent (ENOENT, not another error)
  // and the name still leads to the file held here. This happens before the descriptor is closed,
  // so the lock is still held, and a process waiting on the old file then finds the mismatch and
  // reopens.
  if (!note_.empty() && ::lstat(note_.c_str(), &note) != 0 && errno == ENOENT && meme_fichier(fd_, fichier_))
    ::unlink(fichier_.c_str());
  ::close(fd_);
}

// The lock's name adds a dot to one that already has it: "..open.qovi.ecriture.lock" for
// "open.dade".
std::unique_ptr<VerrouEnCours> verrouiller_en_cours(const fs::path& tournoi,
                                                    std::chrono::milliseconds delai) {
  return std::make_unique<VerrouEnCours>(fichier_verrou(fichier_en_cours(tournoi)), delai,
                                         fichier_en_cours(tournoi));
}

fs::path chemin_en_cours(const fs::path& tournoi) { return fichier_en_cours(tournoi); }

fs::path chemin_verrou_en_cours(const fs::path& tournoi) { return fichier_verrou(fichier_en_cours(tournoi)); }

bool en_cours_present(const fs::path& tournoi) { return existe(fichier_en_cours(tournoi)); }

std::optional<Objet> en_cours(const fs::path& tournoi) {
  const fs::path p = fichier_en_cours(tournoi);
  if (!existe(p)) return std::nullopt;
  std::string texte;
  try {
    texte = common3::xni::lire_octets(p.string());
  } catch (const std::system_error& e) {
    // The writer may have removed its note between the first check and the read; that is an absent
    // note, not an unreadable one.
    if (!existe(p)) return std::nullopt;
    throw EnCoursIllisible("Écriture interrompue illisible : « " + p.string() + " » (" +
                           (e.code() ? common3::cause_en_clair(e.code()) : std::string(e.what())) +
                           "). Elle est gardée ; rien n'est écrit dans ce tournoi tant qu'elle ne peut "
                           "pas être lue (le programme qui l'a laissée la règle à son prochain lancement).");
  }
  const Objet j = Objet::parse(texte, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Objet::object();  // a note cut short: nothing of it lands
  return j;
}

void oublier_en_cours(const fs::path& tournoi) {
  const fs::path p = fichier_en_cours(tournoi);
  // A note already gone is accepted, so calling this twice is no error.
  if (::unlink(p.c_str()) != 0 && errno != ENOENT)
    throw std::system_error(errno, std::generic_category(), "impossible de supprimer « " + p.string() + " »");
}

void copier(const fs::path& path_source, const fs::path& path_dest, AnnexesAbsentes absentes) {
  // No lock: the destination is a tournament nobody else has open (new name, or closed for a restore).
  for (bool prive : {false, true}) {
    const fs::path source = chemin(path_source, prive);
    // `chemin` may first rename a destination file still under the old name, so the copy replaces
    // that file and does not leave both. A foreign .json is never returned, so the removal below
    // cannot hit it.
    const fs::path dest = chemin(path_dest, prive);
    std::error_code ec;
    if (fs::is_regular_file(source, ec)) {
      remplacer(dest, common3::xni::lire_octets(source.string()), prive);
    } else if (absentes == AnnexesAbsentes::retirees && existe(dest) && ::unlink(dest.c_str()) != 0) {
      throw std::system_error(errno, std::generic_category(),
                              "impossible de supprimer « " + dest.string() + " »");
    }
  }
}

}  // namespace qovi::db::complement
