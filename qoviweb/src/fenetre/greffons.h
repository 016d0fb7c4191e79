// The side tabs and dialogs of the window, each reached through a function a test can replace.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class wxNotebook;

namespace qw::fenetre {

class Fenetre;

// A tab of the notebook: re-read on demand, stopped when the window closes.
class Onglet : public wxPanel {
 public:
  using wxPanel::wxPanel;
  virtual void maj(bool forcer = false) { (void)forcer; }
  virtual void arreter() {}
};

using ChangementNombre = std::function<void(int)>;
using ChangementLibelle = std::function<void(wxWindow*, const std::string&)>;
// (TAG, file) of each loaded tournament.
using LignesPauses = std::vector<std::pair<std::string, std::string>>;
// Name, code and member name of a group; the address is a member's when joining, this PC's when
// creating.
struct ValeursGroupe {
  std::string nom, code, membre, adresse;
};

struct Greffons {
  std::function<Onglet*(wxNotebook*, Fenetre&)> panneau_tournois;
  std::function<Onglet*(wxNotebook*, Fenetre&, ChangementNombre)> panneau_appareils;
  std::function<Onglet*(wxNotebook*, Fenetre&, ChangementLibelle)> panneau_groupe;
  // None when cancelled.
  std::function<std::optional<std::set<std::string>>(Fenetre&, const LignesPauses&,
                                                     const std::set<std::string>&)>
      dialogue_pauses;
  // True when settings were changed; the dialog writes them itself.
  std::function<bool(Fenetre&)> dialogue_options;
  // `rejoindre`: asks for the address too. None when cancelled.
  std::function<std::optional<ValeursGroupe>(Fenetre&, const ValeursGroupe&, bool rejoindre)> dialogue_groupe;
  // The event window on `chemin` (empty: a new event), in edit mode or for consultation.
  std::function<void(Fenetre&, const std::string& chemin, bool modifier)> fenetre_evenement;
};

// The functions in use.
Greffons& greffons();

}  // namespace qw::fenetre
