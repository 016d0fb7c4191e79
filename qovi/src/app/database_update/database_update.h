// The local players database, as far as the other parts need it: its place, and the error by which a
// long download or reading stopped by the arbiter ends.
#pragma once

#include <filesystem>

#include "web/reseau/erreurs.h"

namespace qovi::app::database_update {

// The local base file: the preference `ffe_path`, else Data.mdb in the program's data folder. Its
// folder also keeps the FIDE rating list.
std::filesystem::path cible();

using Interruption = common3::web::Interruption;

}  // namespace qovi::app::database_update
