// Assignment rules of event registrations. For now only the text forms other subsystems share:
// the comparable form of a text, the age category of a typed code and the similarity of two texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qovi::db::affectation {

// Comparable form: compatibility decomposition without combining marks, case folded, white-space
// runs made single blanks, none at either end.
std::string simplifier(std::string_view texte);

// Dade's three-letter age category ("Ppo" ... "Vet") of a code typed as "U8", "u 08", "S65",
// "PupF" or "Pup"; none for anything else. Never fails.
std::optional<std::string> categorie(std::string_view code);

// Ratcliff-Obershelp ratio 2*M/T of two UTF-8 texts, compared character by character, case and
// accents included: 1 for two empty texts, 0 when only one is empty. The order of the texts can
// matter (ties go to the block met first in `a`).
double similarite(std::string_view a, std::string_view b);

}  // namespace qovi::db::affectation
