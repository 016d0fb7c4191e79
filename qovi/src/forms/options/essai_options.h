// Test fixture of the options pages: private settings (qovi.xni, config.json, data folder) and a frame.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <filesystem>
#include <string>

#include "essai/essai_ui.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"

namespace qovi::forms::options::essai {

using namespace common3::ui::essai;

class Options : public app::essai::Reglages {
 protected:
  // The parent's SetUp comes first, so that the frame, and the pages later built in it, find the
  // private settings and not the user's own.
  void SetUp() override {
    app::essai::Reglages::SetUp();
    demarrer();
    frame = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("Qovi"), wxPoint(40, 40),
                                       wxSize(900, 700));
    frame->Show();
  }
  void TearDown() override {
    // `Destroy` only schedules the deletion of a top-level window. Pumping events lets it happen
    // while the settings the pages read still exist.
    frame->Destroy();
    pomper(50ms);
    app::essai::Reglages::TearDown();
  }
  std::filesystem::path xni() const { return dossier / "programme" / "qovi.xni"; }
  std::filesystem::path config_json() const { return app::chemin_config(); }

  wxFrame* frame = nullptr;
};

}  // namespace qovi::forms::options::essai
