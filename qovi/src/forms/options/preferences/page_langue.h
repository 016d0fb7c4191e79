// The language page "Langue": the interface language, or the system's, for the next launch.
#pragma once

#include <wx/panel.h>

#include <string>
#include <vector>

class wxChoice;

namespace qovi::forms::options {

class PageLangue : public wxPanel {
 public:
  explicit PageLangue(wxWindow* parent);

  bool modifiee() const;
  void enregistrer();

  std::vector<std::string> codes;
  std::string initiale;
  wxChoice* choix = nullptr;
};

// The preference "langue", DEFAUT when absent or empty.
std::string langue_stockee();

}  // namespace qovi::forms::options
