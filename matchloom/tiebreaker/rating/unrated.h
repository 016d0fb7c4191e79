#pragma once

// Ratings as the rating-based tie-breakers read them, with the rule for unrated players.

#include <optional>
#include <string>
#include <string_view>

#include "tiebreaker/records/points.h"

namespace matchloom::tiebreaker {

// The scoring option "unratedRating" when it is a positive number.
std::optional<double> unratedOverride(const TournamentState& state);

// The opponent's rating, the override for an unrated opponent, else an Error naming the opponent.
double opponentRating(const TournamentState& state, const OpponentRecord& r, std::optional<double> override);

// The player's own rating, the override when unrated, else an Error naming the player.
double ownRating(const TournamentState& state, std::string_view playerID, std::optional<double> override);

// The display name, or the ID when it is empty or the player is not listed.
std::string playerName(const TournamentState& state, std::string_view playerID);

// The player's games decided over the board, up to the withdrawal, with fixed 1 / 0.5 / 0 points.
recordList otbGameRecords(const TournamentState& state, std::string_view playerID);

}  // namespace matchloom::tiebreaker
