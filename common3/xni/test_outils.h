// Helpers shared by the tests of the .xni format and of the event model.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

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

// False when f throws an XniError: the format refused what f asked.
inline bool accepte(const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (const XniError&) {
    return false;
  }
}

// Every key of a document with its value as written and its comment.
using Contenu = std::vector<std::tuple<std::string, std::string, XniValue, std::string>>;

inline Contenu contenu(const XniFile& f) {
  Contenu r;
  for (const auto& s : f.sections()) {
    for (const auto& k : f.options(s))
      r.emplace_back(s, k, f.get(s, k, std::nullopt, true), f.get_comment(s, k));
  }
  return r;
}

// A value as set stores it: a text, a list of texts or a dict of texts.
inline XniValue stockee(const XniValue& v) {
  if (v.is_list()) return XniValue(v.texts());
  if (v.is_dict()) {
    XniDict d;
    for (const auto& [k, e] : v.dict()) d.insert_or_assign(k, to_text(e));
    return d;
  }
  return to_text(v);
}

}  // namespace common3
