// File utilities shared by the programs: change detection and advisory locks.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace common3 {

// What tells whether a file changed: modification time in nanoseconds and size in bytes.
struct Signature {
  std::int64_t mtime_ns = 0;
  std::int64_t taille = 0;
  bool operator==(const Signature&) const = default;
};

// One file-status call; none when the file is missing or inaccessible.
std::optional<Signature> signature(const std::filesystem::path& chemin);

// Why a file operation failed, in the user's words, the system's own text (in whatever language the
// machine speaks) kept as a detail: "dossier ou support en lecture seule (Read-only file system)".
std::string cause_en_clair(const std::error_code& ec);

// The per-user application-data folder: $APPDATA, else $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path dossier_donnees();

// Exclusive advisory lock (flock) held for the object's lifetime. The lock lives on a file of its
// own, created when missing, because a file replaced by rename changes inode under its readers.
// Threads of one process exclude each other too, each opening its own descriptor.
class Verrou {
 public:
  explicit Verrou(const std::filesystem::path& fichier_verrou);
  ~Verrou();
  Verrou(const Verrou&) = delete;
  Verrou& operator=(const Verrou&) = delete;

 private:
  int fd_;
};

}  // namespace common3
