// The "Appareils" tab: every device that called the server since the program started, refreshed every
// second; the checked devices are piloted or lose their referee login.
#pragma once

#include <wx/timer.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "appareils/dialogue_piloter.h"
#include "greffons.h"
#include "sessions.h"

class wxButton;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

namespace qw::fenetre {

class PanneauAppareils : public Onglet {
 public:
  using Choisis = std::vector<std::pair<std::string, std::string>>;  // (identifier, shown name)
  using Lignes = std::vector<std::vector<std::string>>;
  using Forme = std::vector<std::pair<std::string, bool>>;  // (identifier, named)

  // `principale` must hold its server and sessions; the constructor ends with a refresh.
  PanneauAppareils(wxWindow* parent, Fenetre& principale, ChangementNombre changement = {});

  // `forcer`: the list is reached even when no text changed.
  void maj(bool forcer = false) override;
  void arreter() override { timer.Stop(); }
  Choisis selection() const;
  void _cocher(long i, bool oui);
  void _boutons();
  void deconnecter();
  // None: the checked devices.
  void afficher_page(std::optional<Choisis> choisis = std::nullopt);

  Fenetre& principale;
  ChangementNombre changement;
  wxStaticText* titre = nullptr;
  wxListCtrl* liste = nullptr;
  std::vector<std::string> ids;
  std::optional<Forme> _forme;
  std::set<std::string> coches, arbitres;
  bool _remplissage = false;
  wxButton* afficher = nullptr;
  wxButton* bouton_deconnecter = nullptr;
  std::optional<Lignes> _signature;
  wxTimer timer;
  std::optional<int> _nombre;
  json memoire;

 private:
  void _remplir(const Lignes& lignes, const Forme& forme);
  std::optional<Pilotage> _choisir(const Choisis& choisis);

  wxTimer relance_;  // the refresh after a disconnection; dies with the tab
};

}  // namespace qw::fenetre
