/*
 * Shows the modal message boxes through one common function, which puts the program's title on a
 * box given none, and relabels the toolkit's standard OK and Cancel buttons.
 */
#include "actions/boites.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "constantes.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::wx;

int boite(wxWindow* parent, const std::string& texte, const std::string& titre, long style) {
  wxMessageDialog dialogue(parent, wx(texte), wx(titre.empty() ? std::string(TITRE) : titre), style);
  return dialogue.ShowModal();
}

void avertir(wxWindow* parent, const std::string& texte, const std::string& titre) {
  boite(parent, texte, titre, wxOK | wxICON_WARNING);
}

// Any answer other than Yes counts as a refusal, so callers act only on an explicit agreement.
bool confirmer(wxWindow* parent, const std::string& texte) {
  return boite(parent, texte, {}, wxYES_NO | wxICON_QUESTION) == wxID_YES;
}

wxSizer* boutons_ok_annuler(wxDialog& dialogue, const std::string& oui) {
  // The toolkit orders the row as the platform expects. Only the labels change: the buttons keep
  // their standard identifiers, so ShowModal still answers wxID_OK or wxID_CANCEL.
  wxStdDialogButtonSizer* rangee = dialogue.CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  rangee->GetAffirmativeButton()->SetLabel(wx(oui));
  rangee->GetCancelButton()->SetLabel(wx("Annuler"));
  return rangee;
}

}  // namespace qw::fenetre
