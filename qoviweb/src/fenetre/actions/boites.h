// The window's message boxes, captioned with the program's title, and the dialogs' button row.
#pragma once

#include <string>

class wxDialog;
class wxSizer;
class wxWindow;

namespace qw::fenetre {

// `style`: wxICON_* and buttons; returns the toolkit's answer (wxID_OK, wxID_YES...).
int boite(wxWindow* parent, const std::string& texte, const std::string& titre, long style);
void avertir(wxWindow* parent, const std::string& texte, const std::string& titre = {});
bool confirmer(wxWindow* parent, const std::string& texte);
// The standard OK and Cancel row of `dialogue`, OK labelled `oui` and Cancel "Annuler".
wxSizer* boutons_ok_annuler(wxDialog& dialogue, const std::string& oui);

}  // namespace qw::fenetre
