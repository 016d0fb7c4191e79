// The window's message boxes, captioned with the program's title.
#pragma once

#include <string>

class wxWindow;

namespace qw::fenetre {

// `style`: wxICON_* and buttons; returns the toolkit's answer (wxID_OK, wxID_YES...).
int boite(wxWindow* parent, const std::string& texte, const std::string& titre, long style);
void avertir(wxWindow* parent, const std::string& texte, const std::string& titre = {});
bool confirmer(wxWindow* parent, const std::string& texte);

}  // namespace qw::fenetre
