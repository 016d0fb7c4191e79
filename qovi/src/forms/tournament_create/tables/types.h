// A tournament's type as the rest of the manager understands it, and names derived from its information:
// a file-name slug, the proposed file name, the INFO variable of a form text field. No state, no windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tournament_create/tables/tables.h"

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms::tournament_create {

// (kind, method); with a tournament, a cup comes from its side file and the method is the effective one.
CodeType code_type(const Info& info, const db::Tournoi* tournoi = nullptr);
// The type list's label of a code, untranslated; an unusual code as its kind and method.
std::string libelle_code(const CodeType& code);
// The label of that code, untranslated.
std::string libelle_type(const Info& info, const db::Tournoi* tournoi = nullptr);
// Only a-z, 0-9 and inner "-": accents dropped, other runs made one "-".
std::string slug(std::optional<std::string_view> texte);
// Homologation and place, slugged, joined by "_"; "tournoi" when both come to nothing.
std::string nom_fichier_propose(const Info& info);
// The INFO variable a text field of the form edits; none for a field that has none.
std::optional<std::string> variable_texte(std::string_view name);

}  // namespace qovi::forms::tournament_create
