// A tournament file seen from outside SQLite: whether another program holds it locked, and the change
// counter SQLite keeps in its header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace qw {

class Sonde {
 public:
  // The probe of the file at `chemin` as it is now; an unreadable file gives one that sees nothing.
  // Descriptors are kept for the life of the program, one per file (device and inode): closing one
  // would drop every lock this process's own SQLite connections hold on that file.
  static std::shared_ptr<const Sonde> de(const std::filesystem::path& chemin);

  // Another process holds the lock that keeps readers out (SQLite's pending or exclusive lock): a
  // read now would wait for the driver's busy timeout.
  bool verrouille_ailleurs() const;
  // Header bytes 24-27, counted up by every write transaction; none when unreadable.
  std::optional<std::uint32_t> compteur() const;

  explicit Sonde(int descripteur) : descripteur_(descripteur) {}

 private:
  int descripteur_;
};

}  // namespace qw
