#pragma once

#include <ostream>

#include "rule_templates/rule_templates.h"

namespace qovi::db::rule_templates {

// How a failed check shows a template: its name, then its rules.
inline void PrintTo(const Modele& m, std::ostream* os) {
  *os << m.nom << " :";
  for (const auto& r : m.regles) *os << " [" << r << "]";
}

}  // namespace qovi::db::rule_templates
