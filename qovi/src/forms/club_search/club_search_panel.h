// The "Clubs" tab of the players pane: the club search, its "Ecrire" handing the club to the manual entry
// form, the reference base's status strip and a help line at its foot.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/formulaires/controles.h"
#include "club_search/recherche_club.h"

namespace qovi::db {
class BaseFFE;
}
namespace qovi::app {
class FFEStatusStrip;
}

namespace qovi::forms {

class CommentaireBas;

class ClubSearchPanel : public wxPanel, public ControlesMixin, public RechercheClub {
 public:
  using Ecrire = std::function<void(const db::Fiche& club)>;

  ClubSearchPanel(wxWindow* parent, Ecrire on_ecrire, std::function<void(const std::string&)> on_base);
  ~ClubSearchPanel() override;

  void _on_size(wxSizeEvent* evt);
  void database_update(const std::shared_ptr<db::BaseFFE>& base, bool net);
  void focus();
  void valider() override;

  Ecrire on_ecrire;
  app::FFEStatusStrip* status;
  std::unique_ptr<CommentaireBas> aide;
  std::optional<bool> _aide_branchee;

 protected:
  wxWindow* hote() override { return this; }
};

}  // namespace qovi::forms
