/*
 * Compares two boards by the score of each one's higher player, then by the sum of both scores,
 * then by the higher player's number, smaller first.
 */
#include "pairing/swisslib/board_order.h"

#include "pairing/swisslib/color.h"

namespace matchloom::swisslib {

BoardParticipant BoardPlayer(const PlayerState& p) { return {p.PairingScore, EffectivePairingNumber(p)}; }

namespace {

const BoardParticipant& higher(const BoardParticipant& a, const BoardParticipant& b) {
  if (a.Score != b.Score) return a.Score > b.Score ? a : b;
  return b.TPN < a.TPN ? b : a;
}

}  // namespace

bool BoardBefore(const BoardParticipant& a, const BoardParticipant& b, const BoardParticipant& c,
                 const BoardParticipant& d) {
  const BoardParticipant& h1 = higher(a, b);
  const BoardParticipant& h2 = higher(c, d);
  if (h1.Score != h2.Score) return h1.Score > h2.Score;
  // Boards scoring 3 + 2.5 and 3 + 2 tie on the higher player; 5.5 against 5 puts the first ahead.
  const double s1 = a.Score + b.Score, s2 = c.Score + d.Score;
  if (s1 != s2) return s1 > s2;
  return h1.TPN < h2.TPN;
}

}  // namespace matchloom::swisslib
