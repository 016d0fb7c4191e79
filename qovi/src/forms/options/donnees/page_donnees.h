// The data-folder page "Données": where the arbiter's folder QoviData lies. Saving creates the new folder,
// moves or copies the old one's content at the arbiter's choice, and records the place in qovi.xni at once,
// so that the folder and the setting never part.
#pragma once

#include <wx/panel.h>

#include <filesystem>
#include <string>

#include "xni_document.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace qovi::forms::options {

class PageDonnees : public wxPanel {
 public:
  explicit PageDonnees(wxWindow* parent);

  // The folder the field designates, resolved; empty when the field is blank.
  std::filesystem::path dossier() const;
  void _maj_etat();
  void _parcourir(wxCommandEvent& evt);
  void _ouvrir(wxCommandEvent& evt);
  bool modifiee() const;
  // Transfers the content, records the new place in `doc` and writes it; when that write fails, what was
  // moved goes back and the document keeps its former place. True whenever it completes.
  bool enregistrer(common3::XniFile& doc);

  std::filesystem::path initial;
  wxTextCtrl* chemin = nullptr;
  wxButton* ouvrir = nullptr;
  wxStaticText* etat = nullptr;
};

}  // namespace qovi::forms::options
