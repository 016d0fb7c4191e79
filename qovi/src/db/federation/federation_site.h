// Addresses on the federation's public web site.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fichier/valeur.h"

namespace qovi::db::federation_site {

inline constexpr long REF_BASE_MAX = 10000000;  // references of the player base lie strictly below
inline constexpr std::string_view URL_SITE_DEFAUT = "https://www.echecs.asso.fr";

// The site's base address (scheme included, no final "/"); a setting, tests point it elsewhere.
std::string url_site();
void definir_url_site(std::string url);

// The public sheet of a player of the federation's base (`RefFFE` of the card), else none.
std::optional<std::string> url_fiche_joueur(const Valeur& ref_base);

}  // namespace qovi::db::federation_site
