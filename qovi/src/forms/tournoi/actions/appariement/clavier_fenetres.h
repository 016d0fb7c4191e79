// The keyboard across a time when every window is disabled: GTK takes it from a window made insensitive, and
// a window that had it, active again (the main window once a box over it closes), would then take no key.
#pragma once

#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

namespace qovi::forms {

// While it lives, what had the keyboard in each top-level window is kept; then each gets it back, and the
// window that had it gets it.
class ClavierDesFenetres {
 public:
  ClavierDesFenetres();
  ~ClavierDesFenetres();
  ClavierDesFenetres(const ClavierDesFenetres&) = delete;
  ClavierDesFenetres& operator=(const ClavierDesFenetres&) = delete;

 private:
  struct Tenu {
    wxWeakRef<wxWindow> fenetre;
    void* widget;  // the toolkit's, a reference held
  };
  std::vector<Tenu> tenus_;
  const wxWeakRef<wxWindow> clavier_;
};

}  // namespace qovi::forms
