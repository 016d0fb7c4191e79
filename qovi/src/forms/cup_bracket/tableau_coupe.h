// The Editions command "Tableau de la coupe": which stages to print, at which scale, on how many sheets;
// the scale and sheet choices are remembered in the preferences under "cup_bracket".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fichier/tournoi.h"

class wxWindow;

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms {

class TournoiPanel;

namespace cup_bracket {

inline constexpr const char* PREFERENCE = "cup_bracket";

// Stages counted from 1; an absent scale or sheet size leaves the edition's default.
struct ChoixImpression {
  int premier = 1;
  int dernier = 0;
  std::optional<bool> echelle;
  std::optional<int> groupe;  // stage columns per sheet, 0 for a single sheet
  bool operator==(const ChoixImpression&) const = default;
};

// The bracket edition this command hands the choice to; tests put their own in its place.
struct Edition {
  // One name per stage, first stage first, the final last.
  std::function<std::vector<std::string>(const db::Tournoi&)> noms_tours;
  std::function<void(app::mainframe::MainFrame&, TournoiPanel&, const ChoixImpression&)> imprimer;
};
Edition& edition();

// None when the arbiter cancels; no dialog with fewer than two stages.
std::optional<ChoixImpression> choisir(wxWindow* parent, const db::Tournoi& tournoi);
void editer(app::mainframe::MainFrame& mainframe, TournoiPanel& page);

}  // namespace cup_bracket
}  // namespace qovi::forms
