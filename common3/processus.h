#pragma once
// Running a child program and collecting what it says. Knows nothing of what the child does: one runner for
// every program the suite starts (engines, its own executable for risky file operations, converters).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace common3 {

// A child that could not be started: its text is meant for the user.
class ErreurProcessus : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Neither program absent nor refused: the start failed for another reason (fork, pipes).
class ProgrammeIntrouvable : public ErreurProcessus {
 public:
  using ErreurProcessus::ErreurProcessus;
};
class ProgrammeNonExecutable : public ErreurProcessus {
 public:
  using ErreurProcessus::ErreurProcessus;
};

inline constexpr std::size_t PLAFOND_SORTIE = 4 * 1024 * 1024;

struct Commande {
  // argv[0] is the program: a path when it holds a "/", else a name looked up in PATH. Never a shell.
  std::vector<std::string> argv;
  // Working folder of the child; empty: the caller's.
  std::filesystem::path dossier;
  // Added to (or replacing in) the caller's environment.
  std::vector<std::pair<std::string, std::string>> environnement;
  // Zero: no limit. Past it the child's whole process group is killed.
  std::chrono::milliseconds delai{0};
  // Bytes kept of each stream; the rest is read and dropped so that the child never blocks.
  std::size_t plafond = PLAFOND_SORTIE;
  // Address space (bytes) and processor time (seconds) the child may use.
  std::optional<std::uint64_t> memoire_max;
  std::optional<unsigned> cpu_max;
};

struct ResultatProcessus {
  std::string sortie;
  std::string erreurs;
  bool sortie_coupee = false;
  bool erreurs_coupee = false;
  bool delai_depasse = false;
  std::optional<int> code;    // the exit code, when the child exited
  std::optional<int> signal;  // the signal that ended it (SIGKILL after the time limit)

  bool reussi() const { return code && *code == 0; }
};

// Starts the child, feeds it nothing on standard input, drains standard output and standard error together,
// and waits for it (at most `delai`). When it ends, what is left of its process group is killed too: nothing
// started by a call outlives it. Raises ProgrammeIntrouvable, ProgrammeNonExecutable or ErreurProcessus when
// it cannot start.
ResultatProcessus lancer(const Commande& commande);

// The running program's own executable.
std::filesystem::path executable_courant();

// The end of a child in words, for messages: "code 3", "signal 11 (Segmentation fault)", "délai dépassé".
std::string description_fin(const ResultatProcessus& r);

}  // namespace common3
