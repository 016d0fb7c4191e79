#pragma once
// Cutting a tournament file after a round, and reading a round whose results are not entered yet.
#include <cstdint>
#include <string>

#include "trf/document.h"

namespace tolvane {

// The number of rounds the file holds results or pairings for.
std::int64_t rondes_du_document(const matchloom::trf::Document& document);

// The document with the round blocks of rounds 1 to `ronde` only; throws Erreur when the file does not
// reach that round.
matchloom::trf::Document couper_apres(matchloom::trf::Document document, std::int64_t ronde);

// The TRF text with the results "?" of round `ronde` (a game paired, its result not entered yet) read as
// draws, so that the round's pairing can be read; a "?" anywhere else is left to the reader, which refuses
// it.
std::string sans_resultats_attendus(std::string texte, std::int64_t ronde);

}  // namespace tolvane
