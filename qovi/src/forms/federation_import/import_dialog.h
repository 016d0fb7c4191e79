// The dialog that names the federation tournament to import: its approval number, typed or picked among
// the last imports, and the short name that makes its file name, with a live preview of both.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/dialogues/dialogue.h"
#include "federation/federation_import.h"

class wxButton;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace qovi::forms::federation_import {

inline constexpr const char* TITRE_IMPORT = "Importer un tournoi du site fédéral";

class ImportDialog : public Dialogue {
 public:
  explicit ImportDialog(wxWindow* parent);

  // `trn` and `nom`.
  std::vector<wxWindow*> champs_obligatoires() override;
  // (approval number, short name) without surrounding blanks; a number of digits comes in ASCII.
  std::pair<std::string, std::string> valeurs() const;

  void _choisir(wxCommandEvent& evt);
  void _maj();

  db::federation::Historique historique;
  wxComboBox* trn = nullptr;
  wxTextCtrl* nom = nullptr;
  wxStaticText* apercu = nullptr;
  wxButton* ok = nullptr;

 private:
  void _disposer();
};

}  // namespace qovi::forms::federation_import
