// ? > Zip pour le support...: the archive proposed on the desktop, written, and what it holds told.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/dialogues/dialogue.h"

class wxListBox;

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::support {

// What the zip holds, told once it is written: its path, its members, what could not be joined.
class ContenuZip : public Dialogue {
 public:
  ContenuZip(wxWindow* parent, const std::filesystem::path& zip, const std::vector<std::string>& membres,
             const std::vector<std::string>& remarques);

  wxListBox* membres = nullptr;
  wxListBox* remarques = nullptr;
};

// "Qovi <version>", the platform and the toolkit, one a line.
std::string texte_version();

// `page`: the current tournament tab, whose copy without private data joins the archive; none or
// another page: the program's files alone.
void zip_support(app::mainframe::MainFrame& frame, wxWindow* page);

}  // namespace qovi::forms::support
