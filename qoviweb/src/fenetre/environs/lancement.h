// The marker of a windowed run: a file naming the process of the run going on. Found at start naming a
// process that has ended, it tells that the previous run ended abnormally. A restarting run may still be
// ending when the new one starts: its process is alive, and that is no abnormal end.
#pragma once

#include <filesystem>

namespace qw::fenetre {

class MarqueLancement {
 public:
  // Reads the marker left by the previous run, then names this process in it.
  explicit MarqueLancement(std::filesystem::path fichier);
  bool precedent_anormal() const { return anormal_; }
  // At an orderly end: removes the marker while it still names this process.
  void terminer();

 private:
  std::filesystem::path fichier_;
  bool anormal_ = false;
};

}  // namespace qw::fenetre
