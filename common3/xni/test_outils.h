// Helpers shared by the tests of the .xni format and of the event model.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "xni_document.h"

namespace common3 {

// Readable values in test failures.
inline void PrintTo(const XniValue& v, std::ostream* os) {
  *os << (v.is_absent() ? "<absent>" : v.is_text() ? "'" + v.text() + "'" : to_text(v));
}

// The message of the XniError that f throws, or a marker when it throws none.
inline std::string message_xni(const std::function<void()>& f) {
  try {
    f();
  } catch (const XniError& e) {
    return e.what();
  }
  return "(pas d'erreur)";
}

}  // namespace common3
