// The ticketing download: the Billetweb access settings asked in a small dialog, prefilled with those
// remembered for the event, the attendee list downloaded into the event's "out" folder, then imported
// like a file the arbiter chose. The API key is shown masked and never written to any message.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/dialogues/dialogue.h"
#include "billetweb/billetweb.h"
#include "evenement.h"

class wxCheckBox;
class wxTextCtrl;

namespace common3::ui {
class ChampMotDePasse;
}

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::registration_import {

class BilletwebDialog : public Dialogue {
 public:
  BilletwebDialog(wxWindow* parent, const std::string& numero, const std::string& identifiant,
                  const std::string& cle_api);

  // `event`, `user` and both controls of `cle`.
  std::vector<wxWindow*> champs_obligatoires() override;
  // The three settings without blanks at either end.
  db::billetweb::Reglages valeurs() const;

  wxTextCtrl* event;
  wxTextCtrl* user;
  common3::ui::ChampMotDePasse* cle;
  wxCheckBox* memoriser;
  // Why `memoriser` is unticked and disabled: this build cannot encipher the key; "" when it can.
  std::string raison;

 private:
  void _disposer();
};

// The registration import of a file (the import flow's `importer`).
using Importer = std::function<void(app::mainframe::MainFrame& frame, common3::Evenement& ev,
                                    const std::filesystem::path& fichier)>;

void importer_billetweb(app::mainframe::MainFrame& frame, common3::Evenement& ev, const Importer& importer);

}  // namespace qovi::forms::registration_import
