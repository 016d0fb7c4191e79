#pragma once
// The fictitious points of a file's "250" records: the engine's reader keeps them without applying them,
// the in-process pairing applies them.
#include <cstdint>
#include <memory>
#include <vector>

#include "pairing/swisslib/player.h"
#include "tournament.h"
#include "trf/document.h"

namespace tolvane {

using Enregistrements250 = std::vector<matchloom::trf::AccelerationRecord>;

// Points added for pairing only: a record gives its virtual points (its game points, else its match
// points) to the start numbers first..last in the rounds first..last; records that cover the same player
// and round add up.
matchloom::swisslib::VirtualPointsFunc points_fictifs(Enregistrements250 enregistrements);

// The pairer of `systeme` with the option map of the file; "250" records, when the file has any, replace
// the Baku acceleration. Throws Erreur when they give points in `ronde` to a system that cannot apply them.
std::unique_ptr<matchloom::Pairer> nouveau_pairer(const matchloom::PairingSystem& systeme,
                                                  const matchloom::Options& options,
                                                  const Enregistrements250& enregistrements,
                                                  std::int64_t ronde);

}  // namespace tolvane
