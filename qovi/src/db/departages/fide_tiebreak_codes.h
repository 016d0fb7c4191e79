// The one catalogue of tie-breaks: FIDE codes (base and optional modifier), Dade's names and the
// engine's tie-breaker identifiers, with conversions between them. Constant tables only, safe to
// read from any thread.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <span>
#include <string>
#include <string_view>

#include "reference/referentiel.h"

namespace qovi::db::fide_tiebreak_codes {

// One row of a dictionary whose values are not labels.
struct Correspondance {
  std::string_view cle;
  std::string_view valeur;
};
using Dictionnaire = std::span<const Correspondance>;

// The value of `cle` in `d`, none when absent.
std::optional<std::string_view> chercher(Dictionnaire d, std::string_view cle);

using Modificateurs = std::span<const std::string_view>;

struct Base {
  std::string_view code;
  std::string_view libelle;
  Modificateurs modificateurs;  // allowed, in display order
};

extern const Table MODIFICATEURS;       // modifier code -> label
extern const Dictionnaire COUPES_DADE;  // own modifier -> letter of the FIDE modifier
extern const std::array<std::string_view, 2> CUT;
extern const std::array<std::string_view, 4> CUT_MEDIAN;
extern const std::array<Base, 18> BASES;  // in the order of the choice lists
extern const Dictionnaire DADE;           // Dade name -> code
extern const Table LIBELLES_DADE;         // Dade name -> the label Dade shows, when not the name
extern const Table DADE_SEULS;            // Dade tie-breaks without FIDE code -> label
extern const Dictionnaire MATCHLOOM;      // code -> tie-breaker identifier of the engine

std::string code(std::string_view base, std::string_view modificateur = {});
// (base, modifier), split at the first "/"; the modifier is "" without one.
std::pair<std::string, std::string> decomposer(std::string_view code_fide);
bool est_code(std::string_view valeur);
std::optional<std::string> code_de(std::string_view valeur);
// Dade's own cuts resolved by the planned number of rounds (none counts as 0).
std::optional<std::string> code_fide(std::string_view valeur, std::optional<int> nbr_rondes);
std::string valeur_de(std::string_view code_choisi);
std::optional<std::string> nom_dade(std::string_view valeur);
std::optional<std::string> libelle_dade(std::string_view valeur);
std::string libelle(std::string_view valeur);
// Empty for a base outside the catalogue.
Modificateurs modificateurs(std::string_view base);

}  // namespace qovi::db::fide_tiebreak_codes
