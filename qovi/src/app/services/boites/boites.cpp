#include "services/boites/boites.h"

#include <wx/msgdlg.h>

#include "application.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::app {

namespace {

void boite(wxWindow* parent, const wxString& message, const wxString& titre, long style,
           const wxString& suite = {}) {
  wxMessageDialog dialogue(parent, message, titre, wxOK | style);
  if (!suite.empty()) dialogue.SetExtendedMessage(suite);
  dialogue.ShowModal();
}

}  // namespace

wxString titre_boite(const TexteUi& mot) {
  return common3::ui::wx(TITRE) + common3::ui::wx(" - ") + mot.wx();
}

void error(wxWindow* parent, const TexteUi& message, const TexteUi& mot) {
  boite(parent, message.wx(), titre_boite(mot.vide() ? TexteUi(_("Erreur")) : mot), wxICON_ERROR);
}

void error(wxWindow* parent, const std::exception& erreur, const TexteUi& mot) {
  error(parent, TexteUi(erreur.what()), mot);
}

void error(wxWindow* parent, std::exception_ptr erreur, const TexteUi& mot) {
  error(parent, TexteUi(common3::ui::message_exception(erreur)), mot);
}

void not_available(wxWindow* parent) {
  boite(parent, _("Cette fonction n'est pas disponible dans cette version."), titre_boite(_("Information")),
        wxICON_INFORMATION);
}

void avertir_boite(wxWindow* parent, const TexteUi& texte, const TexteUi& mot) {
  boite(parent, texte.wx(), titre_boite(mot), wxICON_WARNING);
}

void informer_boite(wxWindow* parent, const TexteUi& texte, const std::vector<std::string>& lignes) {
  wxString suite;
  for (const std::string& ligne : lignes) {
    if (!suite.empty()) suite += '\n';
    suite += common3::ui::wx(ligne);
  }
  boite(parent, texte.wx(), titre_boite(_("Information")), wxICON_INFORMATION, suite);
}

}  // namespace qovi::app
