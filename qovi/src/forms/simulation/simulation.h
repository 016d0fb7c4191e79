// Avancé > Simulation...: rounds of the tournament played on a private copy, the copy's standings
// shown, and a simulation retained so that the tab's bar plays its rounds (BtSimJouer).
#pragma once

#include <cstdint>
#include <string>

#include <wx/bitmap.h>

#include "base/dialogues/dade_dialog.h"
#include "simulation/tirage.h"

class wxListCtrl;

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::simulation {

// The copy of this session for the tournament, made from it at first use and made again when the
// tournament has changed since; `refaite` tells whether an older copy was replaced.
Copie& copie_de(const db::Tournoi& tournoi, bool* refaite = nullptr);
// The next copy starts again from the tournament.
void oublier_copie(const std::filesystem::path& chemin);

class SimulationDialog : public DadeDialog {
 public:
  SimulationDialog(wxWindow* parent, TournoiPanel& onglet);

  wxListCtrl* classement() const { return classement_; }
  // BtJouer: the rounds asked for played on the copy, its standings shown; errors in a box.
  void _jouer();
  void _repartir();
  // CmdSave: the name, the seed and the box stored; refused without a name or a seed.
  void _retenir();
  void _abandonner();

 private:
  std::optional<std::uint32_t> graine() const;
  void montrer_copie(bool refaite = false);

  TournoiPanel& onglet_;
  wxListCtrl* classement_ = nullptr;
};

// True while a simulation is retained for the tournament with its box ticked.
bool boutons_visibles(const db::Tournoi& tournoi);
// The retained name while the buttons show, "" otherwise (the tab's status strip).
std::string nom_montre(const db::Tournoi& tournoi);

void simuler(app::mainframe::MainFrame& frame, wxWindow* page);
// BtSimJouer: the next round of the retained simulation played on the copy, its outcome told.
void jouer_ronde(TournoiPanel& onglet);
// The simulation's icon: a die.
wxBitmap icone_de(int taille);

}  // namespace qovi::forms::simulation
