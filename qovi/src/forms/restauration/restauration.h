// The restore of a tournament tab from one of its backup copies: the choice dialog, the safety copy of
// the current state, the checked replacement of the file and the tab's reload.
#pragma once

#include <wx/dialog.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "restauration/copies.h"

class wxListCtrl;
class wxListEvent;

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::restauration {

inline constexpr const char* TITRE_BOITES = "Restaurer une sauvegarde";

class RestaurationDialog : public wxDialog {
 public:
  RestaurationDialog(wxWindow* parent, const db::Tournoi& tournoi, std::vector<Copie> copies);

  // The first selected row's copy.
  std::optional<Copie> choix() const;

  std::vector<Copie> copies;
  std::filesystem::path dossier;
  wxListCtrl* liste = nullptr;
};

// The restored copy's path, or none when nothing was restored.
std::optional<std::filesystem::path> restaurer(wxWindow* parent, TournoiPanel& page);

}  // namespace qovi::forms::restauration
