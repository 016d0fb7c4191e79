#pragma once
// The participants of a lexicographic Swiss round (double-Swiss matches, team Swiss): scores, colours,
// opponents, float flags and bye eligibility derived from the tournament's history.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pairing/swisslib/board_order.h"
#include "pairing/swisslib/player.h"
#include "tournament.h"

namespace matchloom::lexswiss {

// The colour a participant had in one round: White/Black in the first game of its match, None otherwise.
using Color = swisslib::Color;
using swisslib::ColorBlack;
using swisslib::ColorNone;
using swisslib::ColorWhite;
using swisslib::Opposite;
using swisslib::String;

using PABIneligibility = swisslib::PABIneligibility;

struct ParticipantState {
  std::string ID;
  std::string DisplayName;
  std::int64_t PairingNumber = 0;
  std::int64_t TPN = 0;
  double Score = 0;
  std::vector<Color> ColorHistory;
  std::vector<std::string> Opponents;
  std::int64_t MatchesPlayed = 0;
  bool WasFloater = false;
  PABIneligibility PABIneligible;
  bool Active = true;
  std::int64_t Rating = 0;
};

// Non-owning reference into a sequence of states that outlives its use.
using Ref = const ParticipantState*;

struct ScoreGroup {
  double Score = 0;
  std::vector<Ref> Participants;  // ascending TPN
};

// The states of the players active in CurrentRound, sorted by SortParticipants. A PAB adds pabPoints to
// the pairing score. Throws the error of AssignPairingNumbers unchanged.
std::vector<ParticipantState> BuildParticipantStatesWithPAB(const TournamentState& state, double pabPoints);
std::vector<ParticipantState> BuildParticipantStates(const TournamentState& state);

// Bye ineligibility over the history rounds, activity aside; a missing ID has both flags false.
std::map<std::string, PABIneligibility> ComputePABIneligibility(const TournamentState& state);

// Stable: score descending, then TPN ascending.
void SortParticipants(std::vector<ParticipantState>& participants);
// Descending score; each group references into `participants`.
std::vector<ScoreGroup> BuildScoreGroups(const std::vector<ParticipantState>& participants);

bool HasPlayed(const ParticipantState& a, const ParticipantState& b);
swisslib::BoardParticipant BoardPlayer(const ParticipantState& p);

// The games two participants played against each other in one round.
struct doubleSwissMatch {
  std::string first;  // byte-wise smaller ID
  std::string second;
  std::string firstGameWhite;
  std::int64_t games = 0;
  std::int64_t played = 0;
  std::int64_t firstForfeit = 0;  // games `first` lost by forfeit (double forfeits included)
  std::int64_t lastForfeit = 0;   // the same for `second`

  // One side forfeited every game.
  bool forfeit() const { return games > 0 && (games == firstForfeit || games == lastForfeit); }
  // The side that won the whole match by forfeit; empty when both forfeited everything.
  std::string forfeitWinner() const;
};

// The round's games grouped by pair, in order of first appearance.
std::vector<doubleSwissMatch> doubleSwissMatches(const std::vector<GameData>& games);

// Stored rounds [0, historyRounds) precede the round being paired.
std::size_t historyRounds(const TournamentState& state);

// Puts the pairings in board order (BoardBefore on the participants' score and TPN, looked up by ID) and
// numbers them 1, 2, 3 ...
void sortBoards(std::vector<GamePairing>& pairings, const std::map<std::string, Ref, std::less<>>& byID);

// A participant's colours without the rounds it did not play, oldest first.
std::vector<Color> filterPlayed(const std::vector<Color>& history);

}  // namespace matchloom::lexswiss
