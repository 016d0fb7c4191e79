/*
 * Keeps a small JSON note on the disk for as long as an `EnCours` object lives, so that a note
 * found later tells of an action that was cut. The constructor writes it durably and the
 * destructor removes it; `lire` and `laissee` let a later opening read it and judge whether its
 * writer is gone.
 */
#include "saisie/intention.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

namespace qovi::db::intention {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void refuser(int code, const fs::path& chemin) {
  throw std::system_error(code, std::generic_category(),
                          "note d'écriture en cours « " + chemin.string() + " »");
}

// On the disk before the action's first write, so that a power cut right after that write still finds it.
void ecrire_durablement(const fs::path& chemin, const std::string& octets) {
  std::error_code ec;
  // An error here is ignored, since a missing folder makes the `open` below fail.
  fs::create_directories(chemin.parent_path(), ec);
  const fs::path provisoire = fs::path(chemin).concat(".tmp");
  const int fd = ::open(provisoire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) refuser(errno, chemin);
  const bool ecrit =
      ::write(fd, octets.data(), octets.size()) == static_cast<ssize_t>(octets.size()) && ::fsync(fd) == 0;
  // Saved before `close`, which may change errno.
  const int code = errno;
  ::close(fd);
  // The rename puts the note in place in one step: a reader never finds it half written.
  if (!ecrit || ::rename(provisoire.c_str(), chemin.c_str()) != 0) {
    const int erreur = ecrit ? errno : code;
    fs::remove(provisoire, ec);
    refuser(erreur, chemin);
  }
  // The new name itself lasts through a power cut once the folder is synced; a failure here is not
  // reported.
  if (const int dossier = ::open(chemin.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dossier >= 0) {
    ::fsync(dossier);
    ::close(dossier);
  }
}

}  // namespace

fs::path chemin(const fs::path& tournoi, std::string_view genre) {
  return tournoi.parent_path() / "out" / (tournoi.stem().string() + "_" + std::string(genre) + ".json");
}

bool laissee(const nlohmann::json& note) {
  const auto pid = note.find("pid");
  if (pid == note.end() || !pid->is_number_integer()) return true;
  // Signal 0 sends nothing and just tests for the process. ESRCH alone means it is gone: EPERM,
  // for one, means it exists under another user.
  return ::kill(static_cast<pid_t>(pid->get<std::int64_t>()), 0) != 0 && errno == ESRCH;
}

EnCours::EnCours(const fs::path& tournoi, std::string_view genre, const nlohmann::json& contenu)
    : chemin_(chemin(tournoi, genre)) {
  ecrire_durablement(chemin_, contenu.dump());
}

EnCours::~EnCours() {
  std::error_code ec;
  fs::remove(chemin_, ec);
}

std::optional<nlohmann::json> lire(const fs::path& tournoi, std::string_view genre) {
  std::ifstream in(chemin(tournoi, genre), std::ios::binary);
  if (!in) return std::nullopt;
  try {
    return nlohmann::json::parse(in);
  } catch (const std::exception&) {
    oublier(tournoi, genre);
    return std::nullopt;
  }
}

void oublier(const fs::path& tournoi, std::string_view genre) {
  std::error_code ec;
  fs::remove(chemin(tournoi, genre), ec);
}

}  // namespace qovi::db::intention
