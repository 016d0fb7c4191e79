// Settings shared by every HTML edition, the built-in style sheets and the arbiter's own sheet.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qovi::db {

inline constexpr int LIGNES_PAR_PAGE = 45;
inline constexpr int LIGNES_MIN = 10;
inline constexpr int LIGNES_MAX = 200;
inline constexpr std::array<int, 3> GRISES = {0, 2, 3};

// The edition settings of the process.
struct Rapports {
  bool pagine = true;
  int lignes = LIGNES_PAR_PAGE;
  bool a23 = false;
  bool sa = false;
  int grise = 2;
  std::string css;
  bool operator==(const Rapports&) const = default;
};

// Values as the preferences hand them over, of any type; each is checked and falls back to its
// default. A member left out resets its setting.
struct ArgumentsRapports {
  nlohmann::json lignes = nullptr;
  nlohmann::json a23 = false;
  nlohmann::json sa = false;
  nlohmann::json grise = 2;
  nlohmann::json pagine = true;
  nlohmann::json css = "";
};

// Replaces all six settings at once.
void definir_rapports(const ArgumentsRapports& arguments = {});
// A copy of the settings.
Rapports rapports();

// An edition with nothing to print for a normal reason: a notice for the arbiter, not a failure.
class RienAEditer : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

extern const std::string STYLE_HTML;   // paginated editions
extern const std::string STYLE_TR;     // editions showing all rounds
extern const std::string STYLE_COUPE;  // cup bracket: STYLE_TR and its own rules

// Shading of one row in n of the all-rounds tables; empty when shading is off.
std::string _css_grise(std::string_view fond = "#f7f7f7", std::string_view fond_x = "#d4d4d4");
// The arbiter's sheet, read again at each call, to put last in a page's style element.
std::string _css_arbitre();
// The sheet offered to the arbiter as a starting point.
std::string style_modele();

}  // namespace qovi::db
