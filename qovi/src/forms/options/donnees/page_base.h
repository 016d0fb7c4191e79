// The reference-base page "Base de référence": the Base Locale file or the Serveur FFE, with what is known
// of the local file, and the download of a new Base Locale. The choice is not saved here: the main window
// switches the base after the dialog.
#pragma once

#include <wx/panel.h>

#include <optional>
#include <string>

class wxButton;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

namespace qovi::forms::options {

class PageBase : public wxPanel {
 public:
  // `provider`, "local" or "net", preselects a source; none: the configured one.
  PageBase(wxWindow* parent, const std::optional<std::string>& provider = std::nullopt);

  std::string provider() const;
  bool is_net() const { return provider() == "net"; }
  // The file typed, without surrounding blanks and double quotes.
  std::string path() const;
  // The Base Locale is chosen and its file is not given or not an existing file.
  bool absente() const;
  // The source or the local file differs from what the page showed at opening.
  bool modifiee() const;
  void _maj_info();

  // The update button's `mettre_a_jour` on the file shown; true once used, whatever came of it.
  void _mettre_a_jour();
  bool maj_faite = false;

  std::string provider_initial;
  std::string path_initial;
  wxRadioBox* source = nullptr;
  wxTextCtrl* fichier = nullptr;
  wxStaticText* info = nullptr;
  wxButton* maj = nullptr;
};

}  // namespace qovi::forms::options
