// Version numbers of the programs and the list of published versions on the update site.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "web/reseau/telechargements.h"

namespace common3::web::versions {

inline constexpr std::array<std::string_view, 2> CANAUX = {"standard", "beta"};

// The remote version list: the update site (a setting) followed by "/version/qovi_version.json".
std::string URL_VERSIONS();

using Numero = std::array<std::int64_t, 4>;
using Liste = nlohmann::ordered_json;

// The first four runs of digits as integers, zeros appended: "0.6.63.0 beta" gives (0, 6, 63, 0).
Numero numero(std::string_view texte);
bool est_beta(std::string_view texte);
std::string canal_du_numero(std::string_view texte);

// The remote list read by program `appli` at `version`; ErreurHttp or ErreurEntreeSortie from the read,
// ErreurValeur when it is not a UTF-8 JSON object.
Liste lire_versions(std::string_view appli, std::string_view version, double delai = DELAI);
// The list from the bytes the site sent: ErreurValeur when they are not a UTF-8 JSON object.
Liste versions_du_texte(std::string_view octets);

// The newest entry of the channels up to `canal` when it is newer than `version`, with "canal" and
// "notes" set; none when the program is up to date.
std::optional<Liste> version_proposee(const Liste& infos, std::string_view version,
                                      std::string_view canal = "standard");

}  // namespace common3::web::versions
