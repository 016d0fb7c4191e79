// How the next run learns that this one ended abnormally: a locked marker under the per-user data folder,
// marked clean at an orderly exit, and a crash trace that fatal signals (on an alternate stack) and
// std::terminate write to a private file.
#pragma once

#include <filesystem>
#include <string>

namespace qovi::forms::session_check {

struct FinPrecedente {
  bool anormale = false;
  std::string trace;  // empty when the previous run left none (ended task, power cut)
};

class Session {
 public:
  // Reads what the previous run left in `dossier` (made 0700), marks this run as running and installs the
  // crash handlers; another process holding the marker leaves it as it is.
  explicit Session(const std::filesystem::path& dossier);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const FinPrecedente& precedente() const { return precedente_; }
  // The orderly exit: the next run will not check anything.
  void terminer();
  // Before a restart: the orderly exit, and the marker let go at once so the new run, started
  // while this one is still closing, watches its own run.
  void ceder();

 private:
  int fd_ = -1;
  FinPrecedente precedente_;
};

// The folder the program keeps its session files in.
std::filesystem::path dossier_session();
// The last crash's trace, set aside by the run after it (the trace file itself starts empty at every run).
std::filesystem::path trace_precedente(const std::filesystem::path& dossier = dossier_session());

// The first line of a trace, what the arbiter is shown of it.
std::string resume_trace(const std::string& trace);

}  // namespace qovi::forms::session_check
