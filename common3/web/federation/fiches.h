// The federation's public site: player and tournament sheet addresses, and a tournament's sheet read
// into the information variables of a tournament file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "web/reseau/textes_html.h"

namespace common3::web::federation_site {

inline constexpr std::string_view PREFIXE_CHAMPS = "ctl00_ContentPlaceHolderMain_Label";
inline constexpr std::int64_t REF_BASE_MAX = 10000000;

// Base address of the public site (a setting), and the tournament sheet address pattern.
std::string URL_SITE();
std::string URL_FICHE_TOURNOI();

// No tournament under this homologation number (the site answers with an empty sheet).
class TournoiIntrouvable : public std::runtime_error {
 public:
  explicit TournoiIntrouvable(std::string ref);
  const std::string& ref() const { return ref_; }

 private:
  std::string ref_;
};

// A sheet: field name (id without PREFIXE_CHAMPS) to text.
using Fiche = TextesParId;

// The player's sheet, only for a reference of the federation's player base (1 to 9999999).
std::optional<std::string> url_fiche_joueur(std::string_view ref_base);
std::string url_fiche_tournoi(std::string_view ref);
// Raises TournoiIntrouvable, or the failures of the page read.
Fiche fiche_tournoi(std::string_view ref);

// "vendredi 18 décembre 2026" gives "18/12/2026"; none when no French date is found.
std::optional<std::string> date_francaise(std::string_view texte);

struct InfoTournoi {
  nlohmann::ordered_map<std::string, std::string> variables;  // INFO variable to text
  std::vector<std::string> remarques;                         // sheet values not taken over
};
InfoTournoi info_tournoi(const Fiche& fiche);

}  // namespace common3::web::federation_site
