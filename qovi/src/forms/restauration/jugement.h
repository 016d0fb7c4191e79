// Whether each backup of the list is another tournament's, judged without holding up the window: the
// copies whose identity and the tournament's decide are told at once; those that must be read (a side
// without identity) are judged on a thread of their own, in the list's order, each verdict handed to the
// window's thread.
#pragma once

#include <wx/event.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms::restauration {

class JugementDesCopies {
 public:
  // `rendre(i, autre)`, on the window's thread (through `fenetre`'s queue, or at once for the verdicts the
  // identities give), for each copy of `copies` judged; a copy that cannot be judged is never rendered.
  using Rendu = std::function<void(std::size_t, bool)>;
  JugementDesCopies(wxEvtHandler& fenetre, const db::Tournoi& tournoi,
                    const std::vector<std::filesystem::path>& copies, Rendu rendre);
  // Stops after the copy being read and waits for it: nothing is handed to the window after this.
  ~JugementDesCopies();
  JugementDesCopies(const JugementDesCopies&) = delete;
  JugementDesCopies& operator=(const JugementDesCopies&) = delete;

  // Every copy that can be judged is.
  bool fini() const { return restent_ == 0; }

 private:
  void juger(std::filesystem::path tournoi,
             std::vector<std::pair<std::size_t, std::filesystem::path>> a_lire);
  void recevoir(wxThreadEvent& e);
  wxEvtHandler& fenetre_;
  Rendu rendre_;
  std::size_t restent_ = 0;
  std::mutex verrou_;
  bool arret_ = false;  // under `verrou_`
  std::thread fil_;
};

}  // namespace qovi::forms::restauration
