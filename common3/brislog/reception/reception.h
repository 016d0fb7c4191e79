#pragma once
// The viewer's receiving side, shared by its connection threads: reading the senders' lines, the queue that
// the window drains, and the bounds that keep a flood or a hostile sender from exhausting the viewer. When
// a bound is reached a note goes to the viewer's own log file, at most once a minute for each bound; past the
// bound on new log files, records go to that file too, so that none is lost.

#include "brislog/constantes.h"
#include "brislog/json_ligne.h"
#include "brislog/reception/file_attente.h"

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace common3 {

struct Bornes {
  int connexions = CONNEXIONS_MAX;
  std::size_t messages = FILE_MAX_MESSAGES;
  std::size_t octets = FILE_MAX_OCTETS;
  std::size_t nouveaux_fichiers = NOUVEAUX_FICHIERS_MAX;
};

class Reception {
 public:
  explicit Reception(Bornes bornes = {});
  Reception(const Reception&) = delete;
  Reception& operator=(const Reception&) = delete;

  const Bornes& bornes() const { return bornes_; }
  FileAttente<Enregistrement>& recus() { return recus_; }

  // Reads one connection line by line until the sender closes it.
  void lire_connexion(int fd);
  // One line: a log record goes to its program's file, then log and command records go to the queue; a
  // full queue makes the caller wait, so a sender is slowed down and nothing it sent is lost.
  void recevoir(std::string_view ligne);

  // The connections being read; the serving loop takes no more than the bound.
  int connexions() const { return connexions_.load(); }
  void connexion_ouverte() { ++connexions_; }
  void connexion_fermee() { --connexions_; }

  enum class Limite { connexions, file, fichiers, profondeur };
  void signaler(Limite limite);

 private:
  bool fichier_permis(const std::filesystem::path& chemin);

  struct Note {
    std::chrono::steady_clock::time_point derniere{};
    bool ecrite = false;
    long omises = 0;
  };

  const Bornes bornes_;
  FileAttente<Enregistrement> recus_;
  std::atomic<int> connexions_{0};
  std::mutex mutex_;
  std::set<std::string> crees_;  // names of the log files this viewer created
  std::array<Note, 4> notes_;
};

}  // namespace common3
