// Whether a tournament is a knock-out cup: its side file holds cup settings.
#pragma once

#include <filesystem>

namespace qovi::db::coupe {

bool est_coupe(const std::filesystem::path& tournoi);

}  // namespace qovi::db::coupe
