// Whether the engines that run under Java can run here: which engines need it, where Java is, what
// it answers, and whether their programs exist.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xni_document.h"

namespace qovi::appariement {

inline constexpr std::string_view SITE_JAVA = "https://adoptium.net";
inline constexpr int DELAI_JAVA = 20;  // seconds

struct VerificationJava {
  bool ok = false;
  std::string texte;
  std::vector<std::string> remarques;
};

bool _utilise_java(std::string_view commande);
// Every fault of Java ends in a result with ok false, never in an exception.
VerificationJava verifier_java(const common3::XniFile& doc);

}  // namespace qovi::appariement
