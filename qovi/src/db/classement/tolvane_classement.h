// One run of the tie-break checker on a TRF file: each start number's rank and score list (points, then
// one value per requested code).
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qovi::db {

struct ResultatCompetiteur {
  int cid = 0;
  int rang = 0;
  std::vector<double> scores;
};

// In the checker's order; a later competitor with the same start number replaces an earlier one.
// std::invalid_argument with the checker's output when a step fails or when it reports errors.
std::vector<ResultatCompetiteur> _tolvane_classement(const std::filesystem::path& trf, int ronde,
                                                     const std::vector<std::string>& departages);

// The command line given to the checker.
std::vector<std::string> _ligne_tolvane(const std::filesystem::path& trf, int ronde,
                                        const std::vector<std::string>& departages);

}  // namespace qovi::db
