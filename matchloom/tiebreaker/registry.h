#pragma once

// Each tie-breaker source unit registers its identifiers through one of these; the registry calls them all
// once, the first time it is used.

namespace matchloom::tiebreaker {

void registerBuchholz();
void registerSonnebornBerger();
void registerProgressive();
void registerKoya();
void registerARO();
void registerPerformance();
void registerPlayerRating();
void registerDirectEncounter();
void registerCounting();
void registerStandardPoints();
void registerExtendedDirectEncounter();
void registerTeamStrength();
void registerTeamBoards();

}  // namespace matchloom::tiebreaker
