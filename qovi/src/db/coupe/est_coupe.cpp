#include "coupe/est_coupe.h"

#include "reference/complement.h"

namespace qovi::db::coupe {

bool est_coupe(const std::filesystem::path& tournoi) {
  auto j = complement::lire(tournoi);
  auto it = j.find("coupe");
  return it != j.end() && it->is_object();
}

}  // namespace qovi::db::coupe
