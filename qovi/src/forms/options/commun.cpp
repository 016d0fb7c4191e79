/*
 * Small wxWidgets helpers for the options pages; demander runs a modal box, so its caller resumes
 * only once the user has answered.
 */
#include "options/commun.h"

#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::options {

std::string titre_options() { return std::string(app::TITRE) + " - Options"; }

void griser(wxWindow* fenetre) {
  // The colour is read once, at this call, and is not followed afterwards.
  fenetre->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

bool demander(wxWindow* parent, const std::string& texte) {
  wxMessageDialog boite(parent, common3::ui::wx(texte), common3::ui::wx(titre_options()),
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
  return boite.ShowModal() == wxID_YES;
}

}  // namespace qovi::forms::options
