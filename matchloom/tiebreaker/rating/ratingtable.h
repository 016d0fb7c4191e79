#pragma once

// FIDE conversion between a fractional score and a rating difference.

namespace matchloom::tiebreaker {

// Rating difference for a fractional score p, interpolated between table rows.
double dpFromP(double p);

// Fractional score expected for a rating difference dp: the nearer table row, no interpolation.
double expectedScore(double dp);

// Percentage score rounded to two decimals and clamped to [0, 1].
double tprFractionalScore(double points, double games);

}  // namespace matchloom::tiebreaker
