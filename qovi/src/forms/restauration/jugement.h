// Whether each backup of the list is another tournament's, judged without holding up the window: the
// copies whose identity and the tournament's decide are told at once; those that must be read (a side
// without identity) are read on a thread of their own, in the list's order, each verdict handed to the
// window's thread with what the read taught, so that the click on Restaurer reads nothing there.
#pragma once

#include <wx/event.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "restauration/lecture.h"

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms::restauration {

// A copy as far as it is known: `autre` once judged; `lue` once its read was made, `lecture` none when it
// could not be read.
struct Verdict {
  std::optional<bool> autre;
  bool lue = false;
  std::optional<Lecture> lecture;
};

class JugementDesCopies {
 public:
  // `rendre(i, verdict)`, on the window's thread (through `fenetre`'s queue, or at once for the verdicts
  // the identities give), each time more is known of copy `i` of `copies`.
  using Rendu = std::function<void(std::size_t, const Verdict&)>;
  JugementDesCopies(wxEvtHandler& fenetre, const db::Tournoi& tournoi,
                    const std::vector<std::filesystem::path>& copies, Rendu rendre);
  // Returns at once: the thread stops after the copy it reads, whose result nobody takes, and the
  // program's end waits for it.
  ~JugementDesCopies();
  JugementDesCopies(const JugementDesCopies&) = delete;
  JugementDesCopies& operator=(const JugementDesCopies&) = delete;

  // Copy `i` read next, unless it was.
  void lire(std::size_t i);
  const Verdict& verdict(std::size_t i) const { return verdicts_.at(i); }
  // Every copy that can be judged is.
  bool fini() const { return restent_ == 0; }

  struct Etat;

 private:
  void recevoir(wxThreadEvent& e);
  wxEvtHandler& fenetre_;
  Rendu rendre_;
  std::vector<Verdict> verdicts_;
  std::vector<bool> a_juger_;
  std::size_t restent_ = 0;
  std::shared_ptr<Etat> etat_;  // shared with the thread, which outlives this when closed mid-read
  std::thread fil_;
};

// The copies read by every judgement so far.
std::size_t copies_lues();
// Waits for the threads of the judgements closed while they read.
void attendre_les_jugements();

}  // namespace qovi::forms::restauration
