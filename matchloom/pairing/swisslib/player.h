#pragma once
// The per-player state every Swiss pairer works from, built once per pairing call from the history.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tournament.h"

namespace matchloom::swisslib {

enum Color : int { ColorNone = 0, ColorWhite = 1, ColorBlack = 2 };
std::string_view String(Color c);
Color Opposite(Color c);

enum Float : int { FloatNone = 0, FloatUp = 1, FloatDown = 2 };

struct PABIneligibility {
  bool PriorPAB = false;           // already received a pairing-allocated bye
  bool FullPointUnplayed = false;  // already scored a win's worth without playing
  bool Any() const { return PriorPAB || FullPointUnplayed; }
};

struct PlayerState {
  std::string ID;
  std::string DisplayName;
  std::int64_t PairingNumber = 0;
  std::int64_t InitialRank = 0;
  std::int64_t TPN = 0;
  double Score = 0;
  double PairingScore = 0;
  std::vector<Color> ColorHistory;
  std::vector<Float> FloatHistory;
  std::vector<std::string> Opponents;
  PABIneligibility PABIneligible;
  bool Active = true;
  std::int64_t Rating = 0;

  bool ByeReceived() const { return PABIneligible.Any(); }
};

// The package's error kinds, recognised by type; errorTag keeps them apart from other packages'.
struct errorTag;
using NoPABCandidate = FixedError<errorTag, "no player eligible for the pairing-allocated bye (C2)">;
std::shared_ptr<const Error> ErrNoPABCandidate();

// True when the number of players is odd.
bool NeedsBye(const std::vector<PlayerState>& players);

// The players of `list` whose IDs are not those of a player of `removed`, in list order.
std::vector<const PlayerState*> WithoutIDs(const std::vector<const PlayerState*>& list,
                                           const std::vector<const PlayerState*>& removed);

// Virtual points of a player for a round, added to both sides of a float comparison; may be empty.
using VirtualPointsFunc = std::function<double(const std::string& playerID, std::int64_t round)>;

// The states of the players active in CurrentRound, ranked by score then assigned pairing number.
// Throws the error of AssignPairingNumbers unchanged.
std::vector<PlayerState> BuildPlayerStatesWithVirtualPoints(const TournamentState& state,
                                                            const VirtualPointsFunc& virtualPoints);
std::vector<PlayerState> BuildPlayerStates(const TournamentState& state);

// PAB ineligibility by player ID; a player without an entry is eligible.
std::map<std::string, PABIneligibility> ComputePABIneligibility(const TournamentState& state);

// Index of the first round after the history window (rounds 0 .. end-1 are read).
std::size_t historyEnd(const TournamentState& state);

}  // namespace matchloom::swisslib
