// One run of an outside engine program on a round's TRF file, under a time limit.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "appariement/configuration/constantes.h"
#include "appariement/execution/paires.h"

namespace qovi::appariement {

// The file the engine writes its pairs into. `mots`: the words of the command line, "%1" replaced.
std::filesystem::path _sortie(const std::vector<std::string>& mots, const std::filesystem::path& trf,
                              const std::optional<std::string>& output);

// Runs `commande` ("%1": the TRF path) in the folder of `trf`, without a shell, and reads its pairs.
// Every run that ends leaves one record in console.log.
std::pair<std::vector<Paire>, std::filesystem::path> _externe(
    const std::string& nom, const std::string& commande, const std::optional<std::string>& output,
    const std::filesystem::path& trf, std::chrono::seconds delai = std::chrono::seconds(DELAI_MAX));

}  // namespace qovi::appariement
