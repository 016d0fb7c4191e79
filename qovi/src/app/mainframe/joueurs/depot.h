// The main window's one drop target: files from the file manager are opened, federation players from
// the search panel are registered in the tournament under the mouse, and players of an open tournament
// are moved there (copied with Ctrl). The drag sources tell what they drag; the bytes are never read.
#pragma once

#include <wx/dnd.h>

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "conteneur/conteneur.h"
#include "fichier/odbc/valeur.h"

class wxDataObjectComposite;
class wxFileDataObject;

namespace qovi::app::mainframe {

class MainFrame;
using conteneur::Page;

// Custom formats of the two drag sources of the program.
inline constexpr std::string_view FORMAT_JOUEUR = "qovi/joueur-ffe";
inline constexpr std::string_view FORMAT_JOUEUR_TOURNOI = "qovi/joueur-tournoi";

// What the drag sources tell while their drag lasts; none at any other time (and for a drag started
// in another instance of the program).
struct Glisses {
  // `joueur_glisse`: the federation-base records dragged from the search panel.
  std::function<std::optional<std::vector<db::Fiche>>()> joueur_glisse = [] {
    return std::optional<std::vector<db::Fiche>>();
  };
  // `joueurs_tournoi_glisses`: the page the players come from and their Refs.
  std::function<std::optional<std::pair<Page*, std::vector<int>>>()> joueurs_tournoi_glisses = [] {
    return std::optional<std::pair<Page*, std::vector<int>>>();
  };
};
// The program installs its drag sources at start-up; until then nothing of the program is dragged.
void definir_glisses(Glisses glisses);
const Glisses& glisses();

class _Depot : public wxDropTarget {
 public:
  explicit _Depot(MainFrame& frame);

  // The tournament page under the mouse, or none; the coordinates given are not used.
  Page* _cible(wxCoord x, wxCoord y) const;
  // Ctrl is down now.
  static bool _copie();

  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaut) override;
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaut) override;
  // What the drop does once the toolkit has handed the data to `donnees`.
  wxDragResult _recu(wxCoord x, wxCoord y, wxDragResult defaut);

  MainFrame& frame;
  wxFileDataObject* fichiers;      // held by `donnees`
  wxDataObjectComposite* donnees;  // held by the target
};

// The window becomes its own single drop target, for as long as it lives.
void installer_depot(MainFrame& frame);

}  // namespace qovi::app::mainframe
