// The backup report: one section per tournament, and a button that opens the folders of the copies.
#pragma once

#include <wx/dialog.h>

#include <filesystem>
#include <vector>

#include "sauvegarde/sauvegarde.h"

class wxButton;
class wxStaticBitmap;
class wxTextCtrl;

namespace qovi::forms::sauvegarde {

class RapportSauvegardeDialog : public wxDialog {
 public:
  RapportSauvegardeDialog(wxWindow* parent, const std::vector<Resultat>& resultats);

  void _ouvrir_dossiers(wxCommandEvent& evt);

  // The distinct folders of the copies made, in the order of the results.
  std::vector<std::filesystem::path> dossiers;
  wxStaticBitmap* icone = nullptr;
  wxTextCtrl* rapport = nullptr;
  wxButton* bt_dossiers = nullptr;  // none when no copy was made
  bool echecs = false;
};

}  // namespace qovi::forms::sauvegarde
