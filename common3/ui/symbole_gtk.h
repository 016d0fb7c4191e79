// A function of the running toolkit (GTK, GDK, ATK, GObject, X), found by its name in the process: the
// programs call the few that wxWidgets does not wrap without linking the toolkit themselves, and each use
// does without it where the name is missing.
#pragma once

#include <dlfcn.h>

namespace common3::ui {

template <class F>
F symbole_gtk(const char* nom) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, nom));
}

}  // namespace common3::ui
