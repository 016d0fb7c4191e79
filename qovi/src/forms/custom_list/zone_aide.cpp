/*
 * Adds a grey text to a sizer and gives brancher_aide a callback that replaces this text and wraps
 * it.
 */
#include "custom_list/zone_aide.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "player_search/commun/aides_recherche.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::custom_list {

namespace {
constexpr int LARGEUR = 640;
}

wxWindow* zone_aide_sizer(wxWindow* fenetre, wxSizer* sizer, int lignes) {
  auto* texte = common3::ui::cree<wxStaticText>(fenetre, wxID_ANY, wxString());
  texte->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  // Two lines of 20 pixels reserve 40; -1 sets no minimum width.
  texte->SetMinSize(wxSize(-1, lignes * texte->GetCharHeight()));
  sizer->Add(texte, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  brancher_aide(fenetre,
                [texte](const std::string& aide) {
                  texte->SetLabelText(common3::ui::wx(aide));
                  // Wrap breaks the label present at the time of the call, so each new text has to
                  // be wrapped after it is set.
                  texte->Wrap(LARGEUR);
                },
                {texte});
  return texte;
}

}  // namespace qovi::forms::custom_list
