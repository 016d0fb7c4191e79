// The page an open tournament gets until the tournament tab exists: its name, rounds and players, and the
// tab's status strip.
#pragma once

#include <wx/panel.h>

#include <memory>

#include "mainframe/disposition/page_tournoi.h"

namespace qovi::db {
class Tournoi;
}

namespace qovi::app::mainframe {

class PagePlaine : public wxPanel, public PageTournoi {
 public:
  PagePlaine(wxWindow* parent, std::unique_ptr<db::Tournoi> t);
  ~PagePlaine() override;

  std::string nom_fichier() const override;
  std::string path() const override;
  std::optional<int> ecart_largeur(std::optional<int>) override { return 0; }
  std::optional<int> ecart_hauteur(int) override { return 0; }
  void _ajuster_sash() override {}
  void disposer_zones() override {}
  db::Tournoi* tournoi() override { return t.get(); }
  void fermer() override;

  std::unique_ptr<db::Tournoi> t;
};

}  // namespace qovi::app::mainframe
