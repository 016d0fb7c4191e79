// The eight settings of the [serveur] section, shown and collected; the dialog itself reads and writes
// no file. New values take effect at the next start of the server.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config.h"

class wxCheckBox;
class wxSpinCtrl;

namespace qw::fenetre {

class DialogueOptions : public wxDialog {
 public:
  // `xni`: the settings file named in the dialog's note.
  DialogueOptions(wxWindow* parent, const config::Reglages& reglages,
                  const std::filesystem::path& xni = config::xni());

  // The values shown, check boxes as 1 or 0, disabled fields included.
  config::Reglages reglages() const;
  // The watch period follows WebSocket, the re-read period either boost.
  void _activer();

  wxSpinCtrl* port = nullptr;
  wxCheckBox* websocket = nullptr;
  wxSpinCtrl* surveillance = nullptr;
  wxCheckBox* visionneuse = nullptr;
  wxCheckBox* boost_pointage = nullptr;
  wxCheckBox* boost_rondes = nullptr;
  wxSpinCtrl* boost_delai = nullptr;
  wxCheckBox* libelles = nullptr;
};

// The keys of `apres` whose values differ from `avant`, in the file's order.
std::vector<std::pair<std::string, std::int64_t>> changements(const config::Reglages& avant,
                                                              const config::Reglages& apres);

// "port = 8181, websocket = 0": the changed pairs as the message log lists them.
std::string liste_changements(const std::vector<std::pair<std::string, std::int64_t>>& changes);

// Reads `xni`, shows the dialog over `parent`, writes the changed values back and logs them; true when
// something was written. A file that cannot be written is logged and shown in an error box.
bool modifier_options(wxWindow* parent, const std::filesystem::path& xni);

}  // namespace qw::fenetre
