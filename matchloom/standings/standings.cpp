/*
 * Ranks players or teams from a tournament state with a given scorer and a list of tie-breakers.
 * The scores are first cut into groups of equal score, and each tie-breaker in turn splits the
 * groups left by the one before, so a later criterion cannot overrule an earlier one. Whoever is
 * still together at the end shares a rank. In a round robin, players who left early are identified
 * first, their games are removed before scoring, and they end up as unranked rows at the bottom.
 */
#include "standings/standings.h"

#include <algorithm>
#include <map>
#include <set>

#include "scoring/team/team.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::standings {

namespace {

using scoreGroup = std::vector<PlayerScore>;
using valueMap = std::map<std::string, double, std::less<>>;
using idSet = std::set<std::string, std::less<>>;

struct gameStats {
  std::int64_t played = 0, wins = 0, draws = 0, losses = 0;
};

bool isRoundRobin(const TournamentState& state) { return state.PairingConfig.System == PairingRoundRobin; }

// Orders a group by key, highest first (stable), and cuts it where the key changes.
template <typename Key>
std::vector<scoreGroup> splitScores(scoreGroup group, Key key) {
  // Members with equal keys stay in their previous order, which in the end decides the order of
  // rows that share a rank.
  std::stable_sort(group.begin(), group.end(),
                   [&](const PlayerScore& a, const PlayerScore& b) { return key(a) > key(b); });
  std::vector<scoreGroup> out;
  for (auto& s : group) {
    // On a sorted list it is enough to compare with the first member of the open group: keys 3, 2,
    // 2, 1 give groups of 1, 2 and 1. An empty input gives no groups, and no group made here is
    // empty.
    if (out.empty() || key(s) != key(out.back().front())) out.emplace_back();
    out.back().push_back(std::move(s));
  }
  return out;
}

// A player without a value counts as 0, both when groups are split and in the finished row.
double valueIn(const valueMap& values, const std::string& id) {
  const auto it = values.find(id);
  return it == values.end() ? 0 : it->second;
}

// Withdrawn players of a round robin who played less than half of their games: their results are left out.
idSet roundRobinExcluded(const TournamentState& state) {
  idSet excluded;
  if (!isRoundRobin(state)) return excluded;
  std::int64_t cycles = GetInt(state.PairingConfig.Options, "cycles").value_or(1);
  if (cycles <= 0) cycles = 1;
  std::map<std::string, std::int64_t, std::less<>> played;
  for (const auto& round : state.Rounds) {
    for (const auto& g : round.Games) {
      // Pending and forfeited games do not count towards the half a withdrawn player must have
      // played.
      if (g.Result == ResultPending || g.IsForfeit || IsForfeit(g.Result)) continue;
      ++played[g.WhiteID];
      ++played[g.BlackID];
    }
  }
  // Each player meets every other once per cycle. With 6 players and one cycle that is 5 games: 2
  // played gives 4 < 5 and excludes, 3 played gives 6 and does not. Doubling avoids a fraction,
  // and exactly half is enough to stay in.
  const auto scheduled = cycles * (static_cast<std::int64_t>(state.Players.size()) - 1);
  for (const auto& p : state.Players) {
    if (p.WithdrawnAfterRound && 2 * played[p.ID] < scheduled) excluded.insert(p.ID);
  }
  return excluded;
}

std::map<std::string, gameStats, std::less<>> deriveGameStats(const TournamentState& state) {
  std::map<std::string, gameStats, std::less<>> stats;
  // Makes a zero entry for each listed player, so rowSubjects can use at() even for someone
  // without a game. IDs outside the list get no entry and are skipped below.
  for (const auto& p : state.Players) stats[p.ID];
  const auto stat = [&stats](const std::string& id) -> gameStats* {
    const auto it = stats.find(id);
    return it == stats.end() ? nullptr : &it->second;
  };
  for (const auto& round : state.Rounds) {
    for (const auto& g : round.Games) {
      // Unlike the count in roundRobinExcluded, a game won by forfeit counts as played here, with
      // a win and a loss; a double forfeit counts for neither side.
      if (g.Result == ResultPending || g.Result == ResultDoubleForfeit) continue;
      gameStats* white = stat(g.WhiteID);
      gameStats* black = stat(g.BlackID);
      for (gameStats* s : {white, black}) {
        if (s) ++s->played;
      }
      const auto count = [](gameStats* s, std::int64_t gameStats::*field) {
        if (s) ++(s->*field);
      };
      if (g.Result == ResultWhiteWins || g.Result == ResultWhiteForfeitWin) {
        count(white, &gameStats::wins);
        count(black, &gameStats::losses);
      } else if (g.Result == ResultBlackWins || g.Result == ResultBlackForfeitWin) {
        count(black, &gameStats::wins);
        count(white, &gameStats::losses);
      } else if (g.Result == ResultDraw) {
        count(white, &gameStats::draws);
        count(black, &gameStats::draws);
      }
    }
  }
  return stats;
}

// The matches of every team: decided matches played, won, drawn or lost on game points.
std::map<std::string, gameStats, std::less<>> deriveTeamStats(const TournamentState& state) {
  const auto opts = team::ParseOptions(state.ScoringConfig.Options).WithDefaults();
  const auto teams = team::PlayerTeams(state);
  std::map<std::string, gameStats, std::less<>> stats;
  std::set<std::string, std::less<>> allTeams;
  for (const auto& [player, t] : teams) allTeams.insert(t);
  for (const auto& round : state.Rounds) {
    const auto matches = team::RoundMatches(round, teams);
    // Boards won against nobody: the match lost by a team that stayed away, where the round says which
    // teams did (as many of them as such winners), whether or not the file names who met whom.
    std::vector<std::string> away;
    std::size_t alone = 0;
    for (const auto& t : allTeams) {
      const bool busy = std::any_of(matches.begin(), matches.end(),
                                    [&](const MatchData& m) { return m.HomeID == t || m.AwayID == t; }) ||
                        std::any_of(round.TeamByes.begin(), round.TeamByes.end(),
                                    [&](const ByeEntry& b) { return b.PlayerID == t; });
      if (!busy) away.push_back(t);
    }
    for (const auto& m : matches) alone += m.HomeID == team::EmptyBoard || m.AwayID == team::EmptyBoard;
    // Say team 1 faces an empty board, 2 meets 3, and 4 has neither match nor bye: one lone winner
    // and one absent team agree, so 4 gets a loss. Were 5 absent too, the numbers would differ and
    // neither team would be charged.
    if (alone > 0 && away.size() == alone)
      for (const auto& t : away) {
        ++stats[t].played;
        ++stats[t].losses;
      }
    for (const auto& m : matches) {
      if (team::MatchIsUndecided(m)) continue;
      const auto [home, away] = team::MatchGamePoints(m, opts.Standard, teams);
      // Both references stay valid, as inserting into a std::map does not move its entries.
      auto& h = stats[m.HomeID];
      auto& a = stats[m.AwayID];
      ++h.played;
      ++a.played;
      if (home > away) {
        ++h.wins;
        ++a.losses;
      } else if (away > home) {
        ++a.wins;
        ++h.losses;
      } else {
        ++h.draws;
        ++a.draws;
      }
    }
  }
  return stats;
}

std::string teamName(const TournamentState& state, const std::string& teamID) {
  if (const auto it = state.Info.TeamNames.find(teamID); it != state.Info.TeamNames.end()) return it->second;
  // Without teams every player is a team of one.
  const bool teamsOfOne = std::none_of(state.Players.begin(), state.Players.end(),
                                       [](const PlayerEntry& p) { return !p.TeamID.empty(); });
  // If any player has a team ID, an unnamed team gets an empty name, because its number could
  // equal the start number of an unrelated player.
  if (teamsOfOne) {
    for (const auto& p : state.Players) {
      if (p.ID == teamID) return p.DisplayName;
    }
  }
  return "";
}

// What a row stands for: a listed player, or a team when the scorer gives team points (team IDs are team
// numbers, which may equal some player's start number).
struct rowSubject {
  std::string name;
  gameStats stats;
  bool excluded = false;
};

std::map<std::string, rowSubject, std::less<>> rowSubjects(const TournamentState& state,
                                                           const std::vector<PlayerScore>& scores,
                                                           const idSet& excluded) {
  std::map<std::string, rowSubject, std::less<>> subjects;
  const auto playerStats = deriveGameStats(state);
  std::map<std::string, gameStats, std::less<>> teamStats;
  if (std::any_of(scores.begin(), scores.end(), [](const PlayerScore& s) { return s.Team.has_value(); })) {
    teamStats = deriveTeamStats(state);
  }
  // Team scores are handled before the player search, where the same ID might find a player. A
  // score that matches no listed player gets no entry, and Build then drops its row.
  for (const auto& s : scores) {
    if (s.Team) {
      subjects[s.PlayerID] = {teamName(state, s.PlayerID), teamStats[s.PlayerID], false};
      continue;
    }
    for (const auto& p : state.Players) {
      if (p.ID != s.PlayerID) continue;
      subjects[s.PlayerID] = {p.DisplayName, playerStats.at(p.ID), excluded.count(p.ID) > 0};
      break;
    }
  }
  return subjects;
}

Error tiebreakerFailed(const TieBreaker& tb, const Error& cause) {
  return Error("standings: tiebreaker " + Quote(tb.ID()) + " failed: " + cause.Message(), cause);
}

// Splits a tied group by the games its members played against each other, the values being taken among
// the group only; in a Swiss event an incomplete group is split only by a member nobody can catch.
std::vector<scoreGroup> refineDirectEncounter(const Context& ctx, const TournamentState& state,
                                              TieBreaker& de, const scoreGroup& group, valueMap& values) {
  // Overwrites the values of the enclosing call, so the value finally shown for a player comes
  // from the last, smallest group computed with that player in it.
  for (const auto& v : de.Compute(ctx, state, group)) values[v.PlayerID] = v.Value;
  if (!isRoundRobin(state)) {
    const auto lead = tiebreaker::SwissDirectEncounterLeader(state, group, values);
    if (!lead.complete) {
      // Without a leader the group stays tied, whatever its values are. With one, the leader goes
      // first and the others are compared anew among themselves.
      if (lead.leader.empty()) return {group};
      std::vector<scoreGroup> out;
      scoreGroup rest;
      for (const auto& s : group) {
        if (s.PlayerID == lead.leader) {
          out.push_back({s});
        } else {
          rest.push_back(s);
        }
      }
      if (rest.size() == 1) {
        out.push_back(rest);
      } else {
        for (auto& g : refineDirectEncounter(ctx, state, de, rest, values)) out.push_back(std::move(g));
      }
      return out;
    }
  }
  auto parts = splitScores(group, [&values](const PlayerScore& s) { return valueIn(values, s.PlayerID); });
  // Computing the same group again could not split it, so the recursion ends here. Otherwise each
  // part is smaller than the group: values 3, 1, 1, 1 put one player alone and send the other
  // three through another round among themselves.
  if (parts.size() == 1) return {group};
  std::vector<scoreGroup> out;
  for (auto& part : parts) {
    if (part.size() < 2) {
      out.push_back(std::move(part));
      continue;
    }
    for (auto& g : refineDirectEncounter(ctx, state, de, part, values)) out.push_back(std::move(g));
  }
  return out;
}

// Splits every group by one tie-breaker, keeping the order of the groups.
std::vector<scoreGroup> refineGroups(const Context& ctx, const TournamentState& state, TieBreaker& tb,
                                     const std::vector<PlayerScore>& scores, std::vector<scoreGroup> groups,
                                     valueMap& values) {
  const bool directEncounter = tb.ID() == tiebreaker::DirectEncounterID;
  try {
    // An ordinary tie-breaker is computed once over all scores; direct encounter depends on who is
    // tied, so it is computed for each group.
    if (!directEncounter) {
      for (const auto& v : tb.Compute(ctx, state, scores)) values[v.PlayerID] = v.Value;
    }
    std::vector<scoreGroup> refined;
    for (auto& group : groups) {
      std::vector<scoreGroup> parts;
      if (directEncounter && group.size() >= 2) {
        parts = refineDirectEncounter(ctx, state, tb, group, values);
      } else if (directEncounter) {
        // With nobody to compare against, the value is set to 0. This has to come before the group
        // is moved away.
        values[group.front().PlayerID] = 0;
        parts = {std::move(group)};
      } else {
        parts = splitScores(std::move(group),
                            [&values](const PlayerScore& s) { return valueIn(values, s.PlayerID); });
      }
      for (auto& p : parts) refined.push_back(std::move(p));
    }
    return refined;
  } catch (const Error& e) {
    throw tiebreakerFailed(tb, e);
  }
}

// The state with the results of excluded players' games removed (round robin only).
TournamentState workingState(const TournamentState& state, const idSet& excluded) {
  // The change is made on a copy. A removed game is gone for the opponent too, while the rounds
  // stay in place even when emptied.
  TournamentState working = state;
  for (auto& round : working.Rounds) {
    std::erase_if(round.Games, [&excluded](const GameData& g) {
      return excluded.count(g.WhiteID) || excluded.count(g.BlackID);
    });
  }
  return working;
}

// A round robin is scored to its end: withdrawals do not remove players from the scoring.
TournamentState finalRoundRobinState(const TournamentState& working) {
  TournamentState scoring = working;
  // Build gives this copy to the scorer alone; the tie-breakers get the state that still records
  // the withdrawals.
  for (auto& p : scoring.Players) p.WithdrawnAfterRound.reset();
  return scoring;
}

std::vector<PlayerScore> scoreWith(const Context& ctx, Scorer& scorer, const TournamentState& state) {
  try {
    return scorer.Score(ctx, state);
  } catch (const Error& e) {
    throw Error("standings: scorer failed: " + e.Message(), e);
  }
}

}  // namespace

std::vector<Standing> Build(const Context& ctx, const TournamentState* state, Scorer* scorer,
                            const std::vector<std::unique_ptr<TieBreaker>>& tiebreakers) {
  if (!state) throw Error("standings: nil state");
  if (!scorer) throw Error("standings: nil scorer");

  // Has to be worked out from the full state, since workingState removes the very games that are
  // counted.
  const idSet excluded = roundRobinExcluded(*state);
  const bool rr = isRoundRobin(*state);
  const TournamentState working = rr ? workingState(*state, excluded) : *state;
  const auto scores = scoreWith(ctx, *scorer, rr ? finalRoundRobinState(working) : working);

  auto groups = splitScores(scores, [](const PlayerScore& s) { return s.Score; });
  // One map per tie-breaker, kept until the rows are filled, long after the groups have been
  // split.
  std::vector<valueMap> values(tiebreakers.size());
  for (std::size_t t = 0; t < tiebreakers.size(); ++t) {
    groups = refineGroups(ctx, working, *tiebreakers[t], scores, std::move(groups), values[t]);
  }

  const auto subjects = rowSubjects(working, scores, excluded);
  std::map<std::string, std::pair<std::size_t, std::int64_t>, std::less<>> placeOf;  // position, rank
  std::size_t counter = 0;
  for (const auto& group : groups) {
    // Fixed before the group is placed, so tied players share it and the next group skips ahead:
    // groups of 1, 2 and 1 give ranks 1, 2, 2, 4.
    const auto rank = static_cast<std::int64_t>(counter) + 1;
    for (const auto& s : group) {
      const auto it = subjects.find(s.PlayerID);
      // These take no place, so they leave no gap in the ranks of the others.
      if (it == subjects.end() || it->second.excluded) continue;
      placeOf[s.PlayerID] = {counter++, rank};
    }
  }

  std::vector<Standing> rows;
  for (const auto& s : scores) {
    const auto it = subjects.find(s.PlayerID);
    if (it == subjects.end()) continue;
    const rowSubject& subject = it->second;
    Standing row;
    row.PlayerID = s.PlayerID;
    row.DisplayName = subject.name;
    row.Team = s.Team;
    row.GamesPlayed = subject.stats.played;
    row.Wins = subject.stats.wins;
    row.Draws = subject.stats.draws;
    row.Losses = subject.stats.losses;
    // Score, rank and tie-breaks keep their defaults. The game counts are 0 as well, because the
    // subjects were built from the state without this player's games.
    if (subject.excluded) {
      rows.push_back(std::move(row));
      continue;
    }
    row.Score = s.Score;
    row.Rank = placeOf.at(s.PlayerID).second;
    for (std::size_t t = 0; t < tiebreakers.size(); ++t) {
      row.TieBreakers.push_back(
          {tiebreakers[t]->ID(), tiebreakers[t]->Name(), valueIn(values[t], s.PlayerID)});
    }
    rows.push_back(std::move(row));
  }
  // Excluded players (rank 0) follow everybody else, in the scorer's order.
  std::stable_sort(rows.begin(), rows.end(), [&](const Standing& a, const Standing& b) {
    const bool ea = a.Rank == 0, eb = b.Rank == 0;
    if (ea != eb) return eb;
    // Two excluded rows compare as equal, which keeps their order. They have no entry in placeOf,
    // so going on to at() would throw.
    if (ea) return false;
    return placeOf.at(a.PlayerID).first < placeOf.at(b.PlayerID).first;
  });
  return rows;
}

std::vector<Standing> BuildByID(const Context& ctx, const TournamentState* state, Scorer* scorer,
                                const std::vector<std::string>& tiebreakerIDs) {
  // The order of the IDs is the order in which they break ties. They are looked up before Build
  // checks its pointers, so an unknown ID is reported ahead of a nil state or scorer.
  std::vector<std::unique_ptr<TieBreaker>> tiebreakers;
  for (const auto& id : tiebreakerIDs) {
    try {
      tiebreakers.push_back(tiebreaker::Get(id));
    } catch (const Error& e) {
      throw Error("standings: " + e.Message(), e);
    }
  }
  return Build(ctx, state, scorer, tiebreakers);
}

}  // namespace matchloom::standings
