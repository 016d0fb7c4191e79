#pragma once
// Cutting a tournament file after a round.
#include <cstdint>

#include "trf/document.h"

namespace tolvane {

// The number of rounds the file holds results or pairings for.
std::int64_t rondes_du_document(const matchloom::trf::Document& document);

// The document with the round blocks of rounds 1 to `ronde` only; throws Erreur when the file does not
// reach that round.
matchloom::trf::Document couper_apres(matchloom::trf::Document document, std::int64_t ronde);

}  // namespace tolvane
