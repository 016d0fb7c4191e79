// The toolkit started once on the X display the benches of windows need (DISPLAY); false without one.
#pragma once

#include <wx/app.h>
#include <wx/evtloop.h>

#include <cstdlib>
#include <memory>

namespace bench {

inline bool affichage() {
  static const bool pret = [] {
    if (std::getenv("DISPLAY") == nullptr) return false;
    // The toolkit owns its application object and deletes it at clean-up.
    wxApp::SetInstance(std::make_unique<wxApp>().release());
    static int argc = 1;
    static char nom[] = "bench";
    static char* argv[] = {nom, nullptr};
    if (!wxEntryStart(argc, argv)) return false;
    static wxGUIEventLoop boucle;
    wxEventLoopBase::SetActive(&boucle);
    return true;
  }();
  return pret;
}

}  // namespace bench
