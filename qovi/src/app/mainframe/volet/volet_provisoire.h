// The player pane until the real one exists: its four pages in place, each telling that it is not
// available yet; the entry and card pages are filled on their first display, and the card makes the pane
// wider, as the real card does.
#pragma once

#include <array>

#include "mainframe/volet/volet_joueurs.h"

namespace qovi::app::mainframe {

class VoletProvisoire : public VoletJoueurs {
 public:
  static constexpr int LARGEUR = 400;
  static constexpr int LARGEUR_FICHE = 460;

  explicit VoletProvisoire(wxWindow* parent);

  wxNotebook* nb() const override { return nb_; }
  bool preparer(int page) override;
  void montrer(int page) override;
  void oublier(const db::Tournoi&) override {}

 private:
  void remplir(int page);

  wxNotebook* nb_;
  std::array<bool, 4> remplies_{};
};

}  // namespace qovi::app::mainframe
