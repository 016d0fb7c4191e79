#include "berger/aide_tirage.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "player_search/commun/aides_recherche.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::berger {

namespace {

constexpr int LARGEUR_AIDE = 640;
constexpr int LIGNES_AIDE = 3;  // the longest tooltip of the page fits

}  // namespace

wxWindow* zone_aide_sizer(wxWindow* page, wxSizer* sizer) {
  auto* texte = common3::ui::cree<wxStaticText>(page, wxID_ANY, wxString());
  texte->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  // Its room is kept whatever it shows, so that the page does not move under the mouse.
  texte->SetMinSize(wxSize(LARGEUR_AIDE, LIGNES_AIDE * texte->GetCharHeight()));
  sizer->Add(texte, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  brancher_aide(page,
                [texte](const std::string& aide) {
                  texte->SetLabelText(common3::ui::wx(aide));
                  texte->Wrap(LARGEUR_AIDE);
                },
                {texte});
  return texte;
}

}  // namespace qovi::forms::berger
