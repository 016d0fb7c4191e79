// The keyboard across a time when every window is disabled: GTK takes it from a window made insensitive, and
// a window that had it, active again (the main window once a box over it closes), would then take no key;
// and the keys and clicks of that time, which a disabled window drops.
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

// While it lives, the keys and clicks given to the program, and its windows' close boxes, wait; then they are
// handed on in the order they came, to the windows as they then stand: typed during a stalling write, they
// act after it as after a quick one. Nested, the outermost holds them.
class EntreesRetenues {
 public:
  EntreesRetenues();
  ~EntreesRetenues();
  EntreesRetenues(const EntreesRetenues&) = delete;
  EntreesRetenues& operator=(const EntreesRetenues&) = delete;

 private:
  std::vector<void*> retenues_;  // the toolkit's events, copies owned
  bool tient_ = false;
};

}  // namespace qovi::forms
