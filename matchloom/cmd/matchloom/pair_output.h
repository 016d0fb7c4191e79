#pragma once
// The five output formats of a pairing: pair list, wide table, board list, XML and JSON.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "tournament.h"
#include "trf/document.h"

namespace matchloom::cmd {

// Player ID -> TRF start number, from the player lines in file order.
using StartNumbers = std::map<std::string, std::int64_t, std::less<>>;
StartNumbers startNumbersOf(const trf::Document& doc);

// What a team pairing shows: its matches and team byes, team numbers in place of start numbers, and the
// teams' names (teams of one keep their player's line).
struct TeamPairingView {
  StartNumbers ids;
  TournamentState names;
  PairingResult result;
};
TeamPairingView teamPairingView(const trf::Document& doc, const TournamentState& s, const PairingResult& r);

// Byes are written after the games, the players' own then the teams'.
void formatPairList(std::ostream& out, const PairingResult& r, const StartNumbers& ids);
void formatPairWide(std::ostream& out, const PairingResult& r, const StartNumbers& ids,
                    const TournamentState& s);
void formatPairBoard(std::ostream& out, const PairingResult& r, const StartNumbers& ids);
// These two throw Error when the output fails.
void formatPairXML(std::ostream& out, const PairingResult& r, const StartNumbers& ids,
                   const TournamentState& s);
void formatPairJSON(std::ostream& out, const PairingResult& r, const StartNumbers& ids);

}  // namespace matchloom::cmd
