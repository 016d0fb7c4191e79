/*
 * Hosts the club search in a tab placed by hand, without a sizer: _on_size shares out the client
 * area between filter, list, help line and status strip. database_update takes each change of base
 * or mode, refreshes the foot of the tab, empties the old results and searches again if the filter
 * holds text. valider passes the selected club to on_ecrire.
 */
#include "club_search/club_search_panel.h"

#include <wx/textctrl.h>

#include <algorithm>

#include "base/dialogues/dialogue.h"
#include "club_search/formulaire/club_search_form.h"
#include "player_search/commun/aides_recherche.h"
#include "possession.h"
#include "reference/ffe.h"
#include "status_strip/ffe_status_strip.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;

ClubSearchPanel::ClubSearchPanel(wxWindow* parent, Ecrire on_ecrire_,
                                 std::function<void(const std::string&)> on_base)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx("ClubSearchPanel")),
      on_ecrire(std::move(on_ecrire_)) {
  SetSize(ClubSearch::TAILLE);
  ClubSearch::construire(this);
  status = cree<app::FFEStatusStrip>(this, std::move(on_base));
  aide = commentaire_bas(this);
  wxWindow* place = ctrl("PanelClub");
  _init_recherche(this, place, "Ecrire le club dans la saisie manuelle");
  // The placeholder is only needed while the search is set up; the list belongs to this panel, so
  // it stays.
  place->Destroy();
  colorer_saisies(this);
  // Bound last: the handler uses the filter, list, strip and help line, which must all exist.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& evt) { _on_size(&evt); });
}

// Defined here because the header only declares CommentaireBas, which the unique_ptr must see
// whole to delete.
ClubSearchPanel::~ClubSearchPanel() = default;

void ClubSearchPanel::_on_size(wxSizeEvent* evt) {
  const wxSize client = GetClientSize();
  const int w = client.GetWidth();
  const int h = client.GetHeight();
  filtre->SetSize(std::max(w - filtre->GetPosition().x - 8, 60), -1);
  const int hs = status->GetBestSize().GetHeight();
  status->SetSize(0, h - hs, w, hs);
  const wxPoint p = liste->GetPosition();
  // Placed before the list, whose height depends on the result `ha`.
  const int ha = aide->placer(p.x, h - hs - 4, w - 2 * p.x);
  liste->SetSize(std::max(w - p.x - 4, 100), std::max(h - p.y - hs - ha - 10, 60));
  // Null when the layout is asked for directly, as database_update does.
  if (evt) evt->Skip();
}

void ClubSearchPanel::database_update(const std::shared_ptr<db::BaseFFE>& base, bool net_) {
  net = net_;
  aide->set_texte(aide_recherche(net));
  // The new help text may need another height.
  _on_size(nullptr);
  const std::string description = base ? base->description() : std::string();
  // Only a local base can be marked out of date; in net mode its date isn't looked at.
  status->set_database(description, net, !net && perimee(base ? base->date() : std::nullopt));
  // Hooked up once, at the first call. The handler reads `net` when it runs, so it follows later
  // changes of mode.
  if (!_aide_branchee.value_or(false)) {
    _aide_branchee = true;
    brancher_aide(
        this,
        [this](const std::string& texte) { aide->set_texte(texte.empty() ? aide_recherche(net) : texte); },
        {aide->fenetre()});
  }
  resultats.clear();
  liste->DeleteAllItems();
  if (base && !filtre->GetValue().Strip(wxString::both).empty()) chercher();
}

void ClubSearchPanel::focus() {
  filtre->SetFocus();
  filtre->SelectAll();
}

void ClubSearchPanel::valider() {
  if (const auto club = selection()) on_ecrire(*club);
}

}  // namespace qovi::forms
