#include <algorithm>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "scoring/team/team.h"
#include "trf/conversion/team.h"

namespace matchloom::trf {

namespace {

std::string idText(std::int64_t n) { return std::to_string(n); }

std::string teamMatchKey(std::size_t round, std::int64_t a, std::int64_t b) {
  return std::to_string(round) + ":" + idText(std::min(a, b)) + ":" + idText(std::max(a, b));
}

std::string teamByeKey(std::size_t round, std::int64_t team) {
  return "bye:" + std::to_string(round) + ":" + idText(team);
}

bool isWhite(char c) { return c == 'W' || c == 'w'; }

// The start numbers a team fields against an opponent in a round, board by board.
std::vector<std::int64_t> roundTeamMembers(const Document& doc, const std::vector<TeamLine>& teams,
                                           std::int64_t round, std::int64_t team, std::int64_t opponent,
                                           std::string_view boardOrder) {
  for (const auto& e : doc.TeamRoundData) {
    if (e.Round == round && e.Team1 == team && e.Team2 == opponent) return e.Boards;
  }
  std::vector<std::int64_t> roster;
  for (const auto& t : teams) {
    if (t.TeamNumber == team) {
      roster = t.Members;
      break;
    }
  }
  if (boardOrder.empty()) return roster;
  std::vector<std::int64_t> ordered;
  for (char c : boardOrder) {
    int index = c - '1';
    if (index >= 0 && static_cast<std::size_t>(index) < roster.size()) ordered.push_back(roster[index]);
  }
  return ordered.size() == roster.size() ? ordered : roster;
}

// The game points of a team in a round from its first 802 line that reaches that round.
const SimpleTeamRound* simpleEntry(const Document& doc, std::int64_t team, std::size_t index) {
  for (const auto& line : doc.SimpleTeamResults) {
    if (line.TeamNumber == team && index < line.Rounds.size()) return &line.Rounds[index];
  }
  return nullptr;
}

std::optional<ByeType> teamByeType(std::string_view code) {
  if (code == "FFFF" || code == "FPB") return ByeFullPoint;
  if (code == "HHHH" || code == "HPB") return ByeHalf;
  if (code == "UUUU" || code == "PAB") return ByePAB;
  if (code == "ZZZZ" || code == "ZPB") return ByeZero;
  return std::nullopt;
}

class MatchBuilder {
 public:
  MatchBuilder(const Document& doc, const std::vector<TeamLine>& teams, std::vector<RoundData>& rounds,
               const Options& scoringOptions)
      : doc_(doc), teams_(teams), rounds_(rounds), scoringOptions_(scoringOptions) {}

  void detailedResults();
  void simpleResults();
  void playedGames();
  void absentForfeits();
  // The boards the file tells, and never fewer than a match has.
  std::size_t boards() const {
    std::size_t n = matchBoards();
    for (const auto& round : rounds_)
      for (const auto& m : round.Matches) n = std::max(n, m.Boards.size());
    return n;
  }

 private:
  MatchData detailedMatch(std::size_t i, std::int64_t team, const DetailedTeamRound& entry) const;
  std::size_t boardCount() const;
  std::size_t matchBoards() const;
  struct RestWriting {
    bool wholeRoster = false;  // a rest names every member of its team
    std::size_t lineUp = 0;    // the fewest members a rest naming part of its team names; 0 for none
  };
  RestWriting restWriting() const;
  std::size_t pabCellBoards(std::size_t i, const TeamLine& team, std::size_t cells,
                            const RestWriting& rests) const;
  bool teamPABRecord(std::size_t i, const std::string& team) const;
  bool freeInRound(std::size_t i, const std::string& team) const;
  bool namedByLineUps(std::size_t i, const std::string& team) const;
  const AbsenceRecord* absenceRecord(std::size_t i, const TeamLine& team) const;
  bool restsInRound(std::size_t i, const std::string& team) const;
  void addRecordedRests(std::size_t i);
  bool fullPointBoard(std::size_t i, const GameData& g) const;
  void fullPointRests(std::size_t i, std::vector<MatchData>& matches, std::size_t boards);
  void addEmptyBoardWins(std::size_t i, std::vector<MatchData>& matches, std::size_t boards,
                         const team::PlayerTeamMap& teams) const;
  void putInBoardOrder(std::size_t i, MatchData& match, std::size_t boards,
                       const team::PlayerTeamMap& teams) const;
  std::vector<std::string> absentTeams(std::size_t i, const std::vector<MatchData>& matches,
                                       const team::PlayerTeamMap& teams) const;
  std::set<std::size_t> lonelyPlaces(const MatchData& m) const;
  std::vector<std::string> sharingTeams(const std::vector<std::string>& candidates,
                                        const std::vector<MatchData>& matches) const;
  void joinLonelyMatch(std::size_t i, std::vector<MatchData>& matches, std::size_t k,
                       const std::string& opponent) const;
  void pairLonelyMatches(std::size_t i, std::vector<MatchData>& matches, const team::PlayerTeamMap& teams,
                         std::size_t boards) const;
  void lonelyByes(std::size_t i, std::vector<MatchData>& matches);
  bool othersToPair(std::size_t i, const std::vector<MatchData>& matches, const std::string& resting) const;
  void addByesInCells(std::size_t i, const std::vector<MatchData>& matches);

  const Document& doc_;
  const std::vector<TeamLine>& teams_;
  std::vector<RoundData>& rounds_;
  const Options& scoringOptions_;
  std::set<std::string> taken_;
};

MatchData MatchBuilder::detailedMatch(std::size_t i, std::int64_t team,
                                      const DetailedTeamRound& entry) const {
  const bool teamIsHome = entry.Color == "w" || entry.Color == "W";
  const std::int64_t home = teamIsHome ? team : entry.Opponent, away = teamIsHome ? entry.Opponent : team;
  const auto round = static_cast<std::int64_t>(i) + 1;
  auto homeLineup = roundTeamMembers(doc_, teams_, round, home, away, entry.BoardOrder);
  auto awayLineup = roundTeamMembers(doc_, teams_, round, away, home, entry.BoardOrder);
  const std::string& colors = doc_.TeamInitialColor;

  MatchData match;
  match.HomeID = idText(home);
  match.AwayID = idText(away);
  for (std::size_t b = 0; b < entry.Results.size(); ++b) {
    char r = entry.Results[b];
    if (!teamIsHome && (r == '0' || r == '1')) r = r == '0' ? '1' : '0';
    const bool homeWhite = b < colors.size() ? isWhite(colors[b]) : b % 2 == 0;
    std::string homeSide = b < homeLineup.size() && homeLineup[b] != 0 ? idText(homeLineup[b]) : match.HomeID;
    std::string awaySide = b < awayLineup.size() && awayLineup[b] != 0 ? idText(awayLineup[b]) : match.AwayID;
    GameData g;
    g.WhiteID = homeWhite ? homeSide : awaySide;
    g.BlackID = homeWhite ? awaySide : homeSide;
    if (r == '1')
      g.Result = homeWhite ? ResultWhiteWins : ResultBlackWins;
    else if (r == '0')
      g.Result = homeWhite ? ResultBlackWins : ResultWhiteWins;
    else if (r == '=')
      g.Result = ResultDraw;
    else
      g.Result = ResultPending;
    match.Boards.push_back(std::move(g));
  }
  // The home team of a match is the team with White on board 1.
  if (!colors.empty() && !isWhite(colors[0])) std::swap(match.HomeID, match.AwayID);

  const bool complete =
      !match.Boards.empty() && std::none_of(match.Boards.begin(), match.Boards.end(), [](const GameData& g) {
        return g.Result == ResultPending || g.Result == ResultDoubleForfeit;
      });
  if (complete) return match;
  const auto* homeGP = simpleEntry(doc_, std::stoll(match.HomeID), i);
  const auto* awayGP = simpleEntry(doc_, std::stoll(match.AwayID), i);
  if (homeGP != nullptr && awayGP != nullptr) {
    match.Result = TeamMatchResult{homeGP->GamePoints, awayGP->GamePoints};
  } else {
    auto [h, a] = team::MatchGamePoints(match, standard::Options{}.WithDefaults(), teamPlayerTeams(teams_));
    match.Result = TeamMatchResult{h, a};
  }
  return match;
}

void MatchBuilder::detailedResults() {
  for (const auto& line : doc_.DetailedTeamResults) {
    for (std::size_t i = 0; i < line.Rounds.size() && i < rounds_.size(); ++i) {
      const auto& entry = line.Rounds[i];
      if (entry.Opponent == 0) {
        if (auto type = teamByeType(entry.ByeType); type && entry.ByeType.size() == 4) {
          rounds_[i].TeamByes.push_back({idText(line.TeamNumber), *type});
          taken_.insert(teamByeKey(i, line.TeamNumber));
        }
        continue;
      }
      auto key = teamMatchKey(i, line.TeamNumber, entry.Opponent);
      if (taken_.count(key)) continue;
      rounds_[i].Matches.push_back(detailedMatch(i, line.TeamNumber, entry));
      taken_.insert(key);
    }
  }
}

void MatchBuilder::simpleResults() {
  for (const auto& line : doc_.SimpleTeamResults) {
    for (std::size_t i = 0; i < line.Rounds.size() && i < rounds_.size(); ++i) {
      const auto& entry = line.Rounds[i];
      if (entry.Opponent == 0) {
        auto type = teamByeType(entry.ByeType);
        if (type && entry.ByeType.size() == 3 && !taken_.count(teamByeKey(i, line.TeamNumber))) {
          rounds_[i].TeamByes.push_back({idText(line.TeamNumber), *type});
        }
        continue;
      }
      auto key = teamMatchKey(i, line.TeamNumber, entry.Opponent);
      if (taken_.count(key)) continue;
      const bool teamIsHome = entry.Color == "w" || entry.Color == "W";
      std::int64_t home = teamIsHome ? line.TeamNumber : entry.Opponent;
      std::int64_t away = teamIsHome ? entry.Opponent : line.TeamNumber;
      const auto* h = simpleEntry(doc_, home, i);
      const auto* a = simpleEntry(doc_, away, i);
      double homeGP = h ? h->GamePoints : 0, awayGP = a ? a->GamePoints : 0;
      if (!doc_.TeamInitialColor.empty() && !isWhite(doc_.TeamInitialColor[0])) {
        std::swap(home, away);
        std::swap(homeGP, awayGP);
      }
      MatchData match;
      match.HomeID = idText(home);
      match.AwayID = idText(away);
      match.Result = TeamMatchResult{homeGP, awayGP};
      rounds_[i].Matches.push_back(std::move(match));
      taken_.insert(key);
    }
  }
}

bool plays(const MatchData& m, const std::string& team) { return m.HomeID == team || m.AwayID == team; }

bool busyInRound(const RoundData& round, const std::string& team) {
  return std::any_of(round.TeamByes.begin(), round.TeamByes.end(),
                     [&](const ByeEntry& b) { return b.PlayerID == team; }) ||
         std::any_of(round.Matches.begin(), round.Matches.end(),
                     [&](const MatchData& m) { return plays(m, team); });
}

// A board against nobody that its present player won ("+", or his full point), not one he lost ("-").
bool wonAgainstNobody(const GameData& g) {
  if (g.WhiteID == team::EmptyBoard) return g.Result == ResultBlackForfeitWin || g.Result == ResultBlackWins;
  return g.Result == ResultWhiteForfeitWin || g.Result == ResultWhiteWins;
}

std::string teamIn(const team::PlayerTeamMap& teams, const std::string& player) {
  const auto it = teams.find(player);
  return it == teams.end() ? player : it->second;
}

// The boards of a match: the colour sequence, else the largest line-up of the 300 records, else the most
// boards one team fills in one match (its games, its full-point byes, which are boards the other team left
// empty, and the members' cells of its pairing-allocated bye; the round of a 320 bye apart, whose cells
// echo the bye) or one match holds (its games and the boards either team won against nobody); else, with no
// board filled so, the fewest full points of a team resting in its cells (one rests on its line-up, another
// on its whole roster; one player's full point is his own), else the most members of a team holding a bye in
// their cells; a bye's cells never more than the smallest roster, nor more than a rest shows a team at no
// board is written for. 0 when nothing tells. Reserves play no board: a roster is no board count, nor are
// the full or half points of a team that sits at no board, since a team's rest is written for all its
// members. A player's place on the roster is no board either: a team moves
// its players up when one above is away, so two players of the same place may meet on a board above it. Nor
// is a 320 record's value, which is what regulations make of the bye, not a board count.
std::size_t MatchBuilder::matchBoards() const {
  if (!doc_.TeamInitialColor.empty()) return doc_.TeamInitialColor.size();
  std::size_t largest = 0;
  for (const auto& e : doc_.TeamRoundData) largest = std::max(largest, e.Boards.size());
  if (largest > 0) return largest;
  const auto teams = teamPlayerTeams(teams_);
  // A bye's cells may be written on a whole roster: no team fields more boards than the smallest has.
  std::size_t smallest = 0;
  for (const auto& t : teams_)
    if (!t.Members.empty())
      smallest = smallest == 0 ? t.Members.size() : std::min(smallest, t.Members.size());
  auto cells = [&](std::size_t n) { return smallest > 0 ? std::min(n, smallest) : n; };
  const RestWriting rests = restWriting();
  std::size_t byeBoards = 0, rest = 0;
  for (std::size_t i = 0; i < rounds_.size(); ++i) {
    const auto& round = rounds_[i];
    for (const auto& m : round.Matches) largest = std::max(largest, m.Boards.size());
    if (teams.empty()) continue;
    std::map<std::string, std::size_t> filled, byes, fullPoints, pabCells;
    for (const auto& g : round.Games)
      for (const std::string* player : {&g.WhiteID, &g.BlackID})
        if (const auto it = teams.find(*player); it != teams.end()) ++filled[it->second];
    for (const auto& b : round.Byes) {
      const auto it = teams.find(b.PlayerID);
      if (it == teams.end()) continue;
      if (b.Type == ByeFullPoint) ++fullPoints[it->second];
      if (b.Type == ByePAB || b.Type == ByeHalf) ++byes[it->second];
      if (b.Type == ByePAB) ++pabCells[it->second];
    }
    for (const auto& [team, boards] : fullPoints) {
      if (filled.count(team))
        filled[team] += boards;
      else if (boards > 1)
        rest = rest == 0 ? boards : std::min(rest, boards);
    }
    for (const auto& [team, boards] : filled)
      if (!teamPABRecord(i, team)) largest = std::max(largest, boards);
    // A match holds its games and the boards each of its teams won against nobody, "+" or full point.
    std::map<std::string, std::size_t> wonAlone = fullPoints;
    std::map<std::pair<std::string, std::string>, std::size_t> met;
    for (const auto& g : round.Games) {
      const auto white = teams.find(g.WhiteID), black = teams.find(g.BlackID);
      if (white != teams.end() && black != teams.end() && white->second != black->second)
        ++met[std::minmax(white->second, black->second)];
      else if (wonAgainstNobody(g) && (white != teams.end() || black != teams.end()))
        ++wonAlone[(white != teams.end() ? white : black)->second];
    }
    for (const auto& [pair, games] : met)
      largest = std::max(largest, games + wonAlone[pair.first] + wonAlone[pair.second]);
    for (const auto& [team, boards] : byes)
      if (!teamPABRecord(i, team)) byeBoards = std::max(byeBoards, boards);
    for (const auto& t : teams_) {
      const std::string id = idText(t.TeamNumber);
      if (pabCells.count(id) && !filled.count(id) && !teamPABRecord(i, id))
        largest = std::max(largest, cells(pabCellBoards(i, t, pabCells[id], rests)));
    }
  }
  if (largest > 0) return largest;
  return cells(rest > 0 ? rest : byeBoards);
}

// How the file writes a team that rests: the members a 240 F record of the round names or whose cells hold
// its full point, none of them at a board.
MatchBuilder::RestWriting MatchBuilder::restWriting() const {
  RestWriting writing;
  for (std::size_t i = 0; i < rounds_.size(); ++i) {
    std::set<std::string> seated;
    for (const auto& g : rounds_[i].Games) seated.insert({g.WhiteID, g.BlackID});
    for (const auto& t : teams_) {
      const std::string id = idText(t.TeamNumber);
      const AbsenceRecord* record = absenceRecord(i, t);
      // A rest already read as the team's bye is one; a team in a recorded match or with a 320 bye is none.
      const auto& matches = rounds_[i].Matches;
      if (teamPABRecord(i, id) || (record != nullptr && record->Type != "F") ||
          std::any_of(matches.begin(), matches.end(), [&](const MatchData& m) { return plays(m, id); }))
        continue;
      std::size_t named = 0, fullPoints = 0;
      bool atBoard = false;
      for (auto member : t.Members) {
        const std::string player = idText(member);
        atBoard = atBoard || seated.count(player) > 0;
        const bool fullPoint =
            std::any_of(rounds_[i].Byes.begin(), rounds_[i].Byes.end(),
                        [&](const ByeEntry& b) { return b.PlayerID == player && b.Type == ByeFullPoint; });
        const bool inRecord = record != nullptr && std::find(record->Players.begin(), record->Players.end(),
                                                             member) != record->Players.end();
        fullPoints += fullPoint ? 1 : 0;
        named += fullPoint || inRecord ? 1 : 0;
      }
      // One player's full point is his own.
      if (atBoard || (record == nullptr && fullPoints < 2)) continue;
      if (named == t.Members.size())
        writing.wholeRoster = true;
      else
        writing.lineUp = writing.lineUp == 0 ? named : std::min(writing.lineUp, named);
    }
  }
  return writing;
}

// The boards the members' cells of a team's pairing-allocated bye count. A team that holds the bye sits at
// no board, as a team that rests does, and the file writes both alike: where a rest names its whole team,
// its reserves too, a bye written for every member is its roster, no board count; where a rest names its
// line-up, no bye's cells count more boards than that.
std::size_t MatchBuilder::pabCellBoards(std::size_t i, const TeamLine& team, std::size_t cells,
                                        const RestWriting& rests) const {
  const auto& byes = rounds_[i].Byes;
  const bool everyMember = std::all_of(team.Members.begin(), team.Members.end(), [&](std::int64_t member) {
    const std::string player = idText(member);
    return std::any_of(byes.begin(), byes.end(), [&](const ByeEntry& b) { return b.PlayerID == player; });
  });
  if (rests.wholeRoster && everyMember) return 0;
  return rests.lineUp > 0 ? std::min(cells, rests.lineUp) : cells;
}

bool MatchBuilder::teamPABRecord(std::size_t i, const std::string& team) const {
  return std::any_of(doc_.TeamPABs.begin(), doc_.TeamPABs.end(), [&](const TeamPABRecord& r) {
    return i < r.RoundTeams.size() && idText(r.RoundTeams[i]) == team;
  });
}

// No match or bye recorded for the team in the round, and no 320 record giving it the bye.
bool MatchBuilder::freeInRound(std::size_t i, const std::string& team) const {
  return !busyInRound(rounds_[i], team) && !teamPABRecord(i, team);
}

bool MatchBuilder::namedByLineUps(std::size_t i, const std::string& team) const {
  const auto round = static_cast<std::int64_t>(i) + 1;
  return std::any_of(doc_.TeamRoundData.begin(), doc_.TeamRoundData.end(), [&](const TeamRoundEntry& e) {
    return e.Round == round && (idText(e.Team1) == team || idText(e.Team2) == team);
  });
}

// The 240 record of the round that names one of the team's members.
const AbsenceRecord* MatchBuilder::absenceRecord(std::size_t i, const TeamLine& team) const {
  const auto round = static_cast<std::int64_t>(i) + 1;
  for (const auto& a : doc_.Absences) {
    if (a.Round != round) continue;
    for (auto member : team.Members)
      if (std::find(a.Players.begin(), a.Players.end(), member) != a.Players.end()) return &a;
  }
  return nullptr;
}

// A team none of whose members sits at a board, and whose members a 240 record of the round names: it was
// given the round off in advance, so it met nobody.
bool MatchBuilder::restsInRound(std::size_t i, const std::string& team) const {
  for (const auto& t : teams_) {
    if (idText(t.TeamNumber) != team) continue;
    if (absenceRecord(i, t) == nullptr) return false;
    const auto& games = rounds_[i].Games;
    return std::none_of(t.Members.begin(), t.Members.end(), [&](std::int64_t member) {
      const std::string player = idText(member);
      return std::any_of(games.begin(), games.end(),
                         [&](const GameData& g) { return g.WhiteID == player || g.BlackID == player; });
    });
  }
  return false;
}

// A team that a 240 F record of the round names, and none of whose members sits at a board, holds the
// team's full-point bye: its members' full points are no boards won against a team that stayed away.
void MatchBuilder::addRecordedRests(std::size_t i) {
  for (const auto& t : teams_) {
    const std::string id = idText(t.TeamNumber);
    const AbsenceRecord* record = absenceRecord(i, t);
    if (record != nullptr && record->Type == "F" && freeInRound(i, id) && restsInRound(i, id))
      rounds_[i].TeamByes.push_back({id, ByeFullPoint});
  }
}

// A member's full-point bye is the forfeit win on a board the other team left empty: a board of the team's
// match when that match is short of boards, else of the team's own boards against nobody.
void MatchBuilder::addEmptyBoardWins(std::size_t i, std::vector<MatchData>& matches, std::size_t boards,
                                     const team::PlayerTeamMap& teams) const {
  for (const auto& bye : rounds_[i].Byes) {
    if (bye.Type != ByeFullPoint || !teams.count(bye.PlayerID)) continue;
    const std::string team = teams.find(bye.PlayerID)->second;
    if (!freeInRound(i, team)) continue;
    const auto played = [&](const MatchData& m) { return plays(m, team); };
    if (std::count_if(matches.begin(), matches.end(), played) > 1) continue;
    auto match = std::find_if(matches.begin(), matches.end(), played);
    // Boards its own players lost against nobody may be the boards of these full points.
    if (match != matches.end() &&
        std::count_if(match->Boards.begin(), match->Boards.end(), [](const GameData& b) {
          return (b.WhiteID != team::EmptyBoard && b.BlackID != team::EmptyBoard) || wonAgainstNobody(b);
        }) >= static_cast<std::ptrdiff_t>(boards))
      continue;
    GameData g;
    g.WhiteID = std::string(team::EmptyBoard);
    g.BlackID = bye.PlayerID;
    g.Result = std::string(ResultBlackForfeitWin);
    g.IsForfeit = true;
    if (match != matches.end())
      match->Boards.push_back(std::move(g));
    else
      matches.push_back({std::string(team::EmptyBoard), team, {std::move(g)}, std::nullopt, ""});
  }
}

// Boards by the line-up of the round (300 records), else by roster order; the home team is the one White
// on board 1, read from the first board both teams played, at the place its players hold in the line-ups,
// so that a board 1 left without a game does not make board 2 the first.
void MatchBuilder::putInBoardOrder(std::size_t i, MatchData& match, std::size_t boards,
                                   const team::PlayerTeamMap& teams) const {
  const auto round = static_cast<std::int64_t>(i) + 1;
  auto lineup = [&](const std::string& team, const std::string& other) {
    return roundTeamMembers(doc_, teams_, round, std::stoll(team), std::stoll(other), "");
  };
  const std::vector<std::int64_t> sides[2] = {lineup(match.HomeID, match.AwayID),
                                              lineup(match.AwayID, match.HomeID)};
  const std::string* teamIDs[2] = {&match.HomeID, &match.AwayID};
  constexpr std::size_t absent = std::numeric_limits<std::size_t>::max();
  auto position = [&](const GameData& g, int side) {
    for (const std::string* player : {&g.WhiteID, &g.BlackID}) {
      if (*player == team::EmptyBoard || teamIn(teams, *player) != *teamIDs[side]) continue;
      for (std::size_t k = 0; k < sides[side].size(); ++k)
        if (idText(sides[side][k]) == *player) return k;
    }
    return absent;
  };
  std::size_t present[2] = {0, 0};
  for (const auto& g : match.Boards)
    for (int side : {0, 1}) present[side] += position(g, side) != absent ? 1 : 0;
  const int key = present[0] >= present[1] ? 0 : 1;
  auto boardKey = [&](const GameData& g) {
    const std::size_t k = position(g, key);
    return k != absent ? k : position(g, 1 - key);
  };
  std::stable_sort(match.Boards.begin(), match.Boards.end(),
                   [&](const GameData& a, const GameData& b) { return boardKey(a) < boardKey(b); });

  // Line-ups give each game its board: the first of its players' places, no lower than the boards left
  // without a game allow. Without them the places are the roster's, and a team moves its players up when
  // one above is away, leaving its last boards empty: the boards nobody is written on are the last.
  const std::size_t spare = boards > match.Boards.size() ? boards - match.Boards.size() : 0;
  const bool lineUps = namedByLineUps(i, match.HomeID) || namedByLineUps(i, match.AwayID);
  auto place = [&](std::size_t b) {
    const auto& g = match.Boards[b];
    const std::size_t k = std::min(position(g, 0), position(g, 1));
    return k == absent || !lineUps ? b : std::clamp(k, b, b + spare);
  };
  if (!match.Boards.empty()) match.FirstBoard = place(0);
  const std::string& colors = doc_.TeamInitialColor;
  auto firstNamedWhite = [&](std::size_t b) { return b < colors.size() ? isWhite(colors[b]) : b % 2 == 0; };
  for (std::size_t b = 0; b < match.Boards.size(); ++b) {
    const auto& g = match.Boards[b];
    // A board neither player came to gives no colours where its cells name no opponent: the next one does.
    if (g.WhiteID == team::EmptyBoard || g.BlackID == team::EmptyBoard || g.Result == ResultDoubleForfeit)
      continue;
    const std::string white = teamIn(teams, g.WhiteID);
    const bool whiteIsHome = firstNamedWhite(place(b)) == firstNamedWhite(0);
    if ((white == match.HomeID) != whiteIsHome) std::swap(match.HomeID, match.AwayID);
    return;
  }
}

// The team that plays nobody in a match: the other side of a match whose boards all stand empty.
const std::string* lonelyTeam(const MatchData& m) {
  if (m.HomeID == team::EmptyBoard) return &m.AwayID;
  if (m.AwayID == team::EmptyBoard) return &m.HomeID;
  return nullptr;
}

// The teams nobody of which appears in the round and that no record places: teams that stayed away.
std::vector<std::string> MatchBuilder::absentTeams(std::size_t i, const std::vector<MatchData>& matches,
                                                   const team::PlayerTeamMap& teams) const {
  std::set<std::string> seen;
  for (const auto& g : rounds_[i].Games)
    for (const std::string* player : {&g.WhiteID, &g.BlackID}) seen.insert(teamIn(teams, *player));
  for (const auto& b : rounds_[i].Byes) seen.insert(teamIn(teams, b.PlayerID));
  std::vector<std::string> absent;
  for (const auto& t : teams_) {
    const std::string id = idText(t.TeamNumber);
    const bool inMatch =
        std::any_of(matches.begin(), matches.end(), [&](const MatchData& m) { return plays(m, id); });
    if (!seen.count(id) && !inMatch && freeInRound(i, id) && !namedByLineUps(i, id) && !restsInRound(i, id))
      absent.push_back(id);
  }
  return absent;
}

// The roster places of a team's players on its boards against nobody.
std::set<std::size_t> MatchBuilder::lonelyPlaces(const MatchData& m) const {
  const std::string& team = *lonelyTeam(m);
  std::vector<std::int64_t> roster;
  for (const auto& t : teams_)
    if (idText(t.TeamNumber) == team) roster = t.Members;
  std::set<std::size_t> places;
  for (const auto& g : m.Boards) {
    const std::string& player = g.WhiteID == team::EmptyBoard ? g.BlackID : g.WhiteID;
    for (std::size_t k = 0; k < roster.size(); ++k)
      if (idText(roster[k]) == player) places.insert(k);
  }
  return places;
}

// Of the given teams, those that may have met another of them: no place of the one is held by the other,
// or those two players would have met on that board.
std::vector<std::string> MatchBuilder::sharingTeams(const std::vector<std::string>& candidates,
                                                    const std::vector<MatchData>& matches) const {
  std::vector<std::pair<std::string, std::set<std::size_t>>> open;
  for (const auto& m : matches)
    if (const std::string* team = lonelyTeam(m);
        team != nullptr && std::find(candidates.begin(), candidates.end(), *team) != candidates.end())
      open.emplace_back(*team, lonelyPlaces(m));
  auto apart = [](const std::set<std::size_t>& a, const std::set<std::size_t>& b) {
    return std::none_of(a.begin(), a.end(), [&](std::size_t k) { return b.count(k) > 0; });
  };
  std::vector<std::string> sharing;
  for (std::size_t k = 0; k < open.size(); ++k)
    for (std::size_t j = 0; j < open.size(); ++j)
      if (j != k && apart(open[k].second, open[j].second)) {
        sharing.push_back(open[k].first);
        break;
      }
  return sharing;
}

// Merges the match against empty boards of `k` with the opponent's: its own such match, or the opponent
// itself when it has none and is free in the round.
void MatchBuilder::joinLonelyMatch(std::size_t i, std::vector<MatchData>& matches, std::size_t k,
                                   const std::string& opponent) const {
  const std::string present = *lonelyTeam(matches[k]);
  if (opponent.empty() || opponent == present) return;
  auto other = std::find_if(matches.begin(), matches.end(), [&](const MatchData& m) {
    const std::string* t = lonelyTeam(m);
    return t != nullptr && *t == opponent;
  });
  auto boards = std::move(matches[k].Boards);
  if (other != matches.end()) {
    for (auto& g : other->Boards) boards.push_back(std::move(g));
  } else if (!freeInRound(i, opponent) ||
             std::any_of(matches.begin(), matches.end(),
                         [&](const MatchData& m) { return plays(m, opponent); })) {
    matches[k].Boards = std::move(boards);
    return;
  }
  if (other != matches.end()) *other = MatchData{};
  matches[k] = MatchData{present, opponent, std::move(boards), std::nullopt, ""};
  std::erase_if(matches, [](const MatchData& m) { return m.HomeID.empty() && m.AwayID.empty(); });
}

// Whether a team besides the one that stayed away is left to pair in the round once `resting` rests: a
// round of declarations leaves teams to pair, a round played in which every other team rested does not.
bool MatchBuilder::othersToPair(std::size_t i, const std::vector<MatchData>& matches,
                                const std::string& resting) const {
  const auto teams = teamPlayerTeams(teams_);
  // Teams with a player's half or zero point bye of the round, in his cell or in a 240 record.
  std::set<std::string> seen;
  for (const auto& b : rounds_[i].Byes)
    if (b.Type != ByeFullPoint) seen.insert(teamIn(teams, b.PlayerID));
  for (const auto& a : doc_.Absences)
    if (a.Round == static_cast<std::int64_t>(i) + 1 && a.Type != "F")
      for (auto p : a.Players) seen.insert(teamIn(teams, idText(p)));
  return std::any_of(teams_.begin(), teams_.end(), [&](const TeamLine& t) {
    const std::string id = idText(t.TeamNumber);
    return id != resting && seen.count(id) > 0 && freeInRound(i, id) &&
           std::none_of(matches.begin(), matches.end(), [&](const MatchData& m) { return plays(m, id); });
  });
}

// A round no board of which was played.
bool nonePlayed(const RoundData& round) {
  return std::none_of(round.Games.begin(), round.Games.end(), [](const GameData& g) {
    return g.WhiteID != team::EmptyBoard && g.BlackID != team::EmptyBoard;
  });
}

// A match whose other team left every board empty is still a match of two teams when the line-up
// records name the opponent, or when the round leaves it one. Each team that stayed away (nobody of it
// at a board, or its players only written absent, "0000 - -") met one such team; the teams beyond their
// number met one another: those short of boards, as a match where each team left the boards the other
// won. Who met whom is told by the count, never by the players' places, since a team moves its players
// up a board when one above is away. No board says who was at home: the first team named.
void MatchBuilder::pairLonelyMatches(std::size_t i, std::vector<MatchData>& matches,
                                     const team::PlayerTeamMap& teams, std::size_t boards) const {
  const auto round = static_cast<std::int64_t>(i) + 1;
  auto at = [&](const std::string& team) {
    const auto it = std::find_if(matches.begin(), matches.end(), [&](const MatchData& m) {
      const std::string* t = lonelyTeam(m);
      return t != nullptr && *t == team;
    });
    return static_cast<std::size_t>(it - matches.begin());
  };
  for (const auto& e : doc_.TeamRoundData)
    if (e.Round == round && at(idText(e.Team1)) < matches.size())
      joinLonelyMatch(i, matches, at(idText(e.Team1)), idText(e.Team2));

  std::vector<std::string> present, shortOnes, resting, gone = absentTeams(i, matches, teams), lostOnly;
  for (const auto& m : matches) {
    const std::string* team = lonelyTeam(m);
    if (team == nullptr || namedByLineUps(i, *team)) continue;
    if (std::none_of(m.Boards.begin(), m.Boards.end(), wonAgainstNobody)) {
      gone.push_back(*team);
      lostOnly.push_back(*team);
      continue;
    }
    // Full points on all its boards: a rest, unless a team that stayed away is left to it.
    const bool rests =
        m.Boards.size() >= boards && std::all_of(m.Boards.begin(), m.Boards.end(),
                                                 [&](const GameData& g) { return fullPointBoard(i, g); });
    (rests ? resting : present).push_back(*team);
    if (!rests && m.Boards.size() < boards) shortOnes.push_back(*team);
  }
  // One team with full points on all its boards beside one team away beat it; in a round of declarations (no
  // board played, teams left to pair) it rests, as beside a rest a 240 F record gives or another team
  // resting in its cells.
  if (present.empty() && gone.size() == 1 && resting.size() == 1 &&
      !(nonePlayed(rounds_[i]) && othersToPair(i, matches, resting[0])))
    present = resting;
  if (present.size() >= gone.size() + 2) {
    const std::vector<std::string>& candidates = shortOnes.size() < 2 ? present : shortOnes;
    std::vector<std::string> met = candidates.size() == 2 ? candidates : sharingTeams(candidates, matches);
    // Three of them or more would each be paired with whichever team: the scores would be guesses.
    if (met.size() > 2) {
      std::string list = met[0];
      for (std::size_t k = 1; k < met.size(); ++k) list += (k + 1 == met.size() ? " and " : ", ") + met[k];
      throw Error(
          fmt::format("trf: round {}: the matches of teams {} have no board both teams played, and the "
                      "cells cannot tell which of these teams met: 300 records naming the matches would",
                      round, list));
    }
    if (met.size() == 2) {
      joinLonelyMatch(i, matches, at(met[0]), met[1]);
      std::erase_if(present, [&](const std::string& t) { return t == met[0] || t == met[1]; });
    }
  }
  // The one team left with boards won against nobody met the one team that stayed away; with more of
  // either the cells cannot tell who met whom, and each keeps its boards won or rests.
  if (present.size() == 1 && gone.size() == 1) joinLonelyMatch(i, matches, at(present[0]), gone[0]);
  // A team that stayed away and met none of them lost its boards to a team the file leaves unnamed: its
  // players' "0000 - -" echo that team's boards won, and say no more than blank cells would.
  std::erase_if(matches, [&](const MatchData& m) {
    const std::string* team = lonelyTeam(m);
    return team != nullptr && std::find(lostOnly.begin(), lostOnly.end(), *team) != lostOnly.end();
  });
}

// A board against nobody that its player won by his full point ("0000 - F").
bool MatchBuilder::fullPointBoard(std::size_t i, const GameData& g) const {
  const std::string& player = g.WhiteID == team::EmptyBoard ? g.BlackID : g.WhiteID;
  const auto& byes = rounds_[i].Byes;
  return std::any_of(byes.begin(), byes.end(),
                     [&](const ByeEntry& b) { return b.PlayerID == player && b.Type == ByeFullPoint; });
}

// A team whose members' full points ("0000 - F") on all its boards met nobody once the matches are formed
// rests with the team's full-point bye, as a 240 F record would say. Fewer full points than boards are
// boards won against a team that stayed away.
void MatchBuilder::fullPointRests(std::size_t i, std::vector<MatchData>& matches, std::size_t boards) {
  std::erase_if(matches, [&](const MatchData& m) {
    const std::string* team = lonelyTeam(m);
    if (team == nullptr || m.Boards.size() < boards ||
        !std::all_of(m.Boards.begin(), m.Boards.end(),
                     [&](const GameData& g) { return fullPointBoard(i, g); }))
      return false;
    rounds_[i].TeamByes.push_back({*team, ByeFullPoint});
    return true;
  });
}

// An absent player's own "0000 - -" beside his opponent's "+" or "F" is one board written twice: a team's
// boards lost against nobody stand only for those its opponent did not win so.
void dropEchoedLosses(MatchData& m, const team::PlayerTeamMap& teams) {
  if (lonelyTeam(m) != nullptr) return;
  auto present = [](const GameData& g) -> const std::string& {
    return g.WhiteID == team::EmptyBoard ? g.BlackID : g.WhiteID;
  };
  auto against = [](const GameData& g) {
    return g.WhiteID == team::EmptyBoard || g.BlackID == team::EmptyBoard;
  };
  for (const std::string* side : {&m.HomeID, &m.AwayID}) {
    const std::string& other = side == &m.HomeID ? m.AwayID : m.HomeID;
    auto echoes = std::count_if(m.Boards.begin(), m.Boards.end(), [&](const GameData& g) {
      return against(g) && wonAgainstNobody(g) && teamIn(teams, present(g)) == other;
    });
    std::erase_if(m.Boards, [&](const GameData& g) {
      const bool echo =
          echoes > 0 && against(g) && !wonAgainstNobody(g) && teamIn(teams, present(g)) == *side;
      echoes -= echo ? 1 : 0;
      return echo;
    });
  }
}

// What is left lost against nobody after the echoes, no player of the other team won: boards neither player
// came to, worth nothing to either team, whether the other player's cell is blank, "Z" or "0000 - -" too
// (one such board of each team is then one board).
void neitherCame(MatchData& m, const team::PlayerTeamMap& teams) {
  if (lonelyTeam(m) != nullptr) return;
  auto lostBy = [&](const std::string& team) {
    std::vector<std::size_t> at;
    for (std::size_t b = 0; b < m.Boards.size(); ++b)
      if (const std::string* player = team::LostAgainstNobody(m.Boards[b]);
          player != nullptr && teamIn(teams, *player) == team)
        at.push_back(b);
    return at;
  };
  const auto home = lostBy(m.HomeID), away = lostBy(m.AwayID);
  std::vector<std::size_t> merged;
  for (std::size_t k = 0; k < home.size() && k < away.size(); ++k) {
    GameData& g = m.Boards[home[k]];
    const std::string& other = *team::LostAgainstNobody(m.Boards[away[k]]);
    (g.WhiteID == team::EmptyBoard ? g.WhiteID : g.BlackID) = other;
    g.Result = std::string(ResultDoubleForfeit);
    g.IsForfeit = true;
    merged.push_back(away[k]);
  }
  const auto& longer = home.size() > away.size() ? home : away;
  for (std::size_t k = std::min(home.size(), away.size()); k < longer.size(); ++k) {
    m.Boards[longer[k]].Result = std::string(ResultDoubleForfeit);
    m.Boards[longer[k]].IsForfeit = true;
  }
  std::sort(merged.rbegin(), merged.rend());
  for (std::size_t b : merged) m.Boards.erase(m.Boards.begin() + static_cast<std::ptrdiff_t>(b));
}

// A team left with boards against nobody while every other team plays or rests had nobody to meet: its
// members' full points are the team's pairing-allocated bye written with "+", as "U" writes it.
void MatchBuilder::lonelyByes(std::size_t i, std::vector<MatchData>& matches) {
  for (auto m = matches.begin(); m != matches.end(); ++m) {
    const std::string* team = lonelyTeam(*m);
    if (team == nullptr || std::none_of(m->Boards.begin(), m->Boards.end(), wonAgainstNobody)) continue;
    const bool othersBusy = std::all_of(teams_.begin(), teams_.end(), [&](const TeamLine& t) {
      const std::string id = idText(t.TeamNumber);
      return id == *team || !freeInRound(i, id) ||
             std::any_of(matches.begin(), matches.end(), [&](const MatchData& o) { return plays(o, id); });
    });
    if (!othersBusy) continue;
    rounds_[i].TeamByes.push_back({*team, ByePAB});
    matches.erase(m);
    return;
  }
}

// A team none of whose members plays in the round and one of whom holds its pairing-allocated bye, without
// a 320 record: the team's bye, written in its members' cells.
void MatchBuilder::addByesInCells(std::size_t i, const std::vector<MatchData>& matches) {
  auto& round = rounds_[i];
  std::set<std::string> seated, pabs;
  for (const auto& g : round.Games) seated.insert({g.WhiteID, g.BlackID});
  for (const auto& b : round.Byes)
    if (b.Type == ByePAB) pabs.insert(b.PlayerID);
  for (const auto& t : teams_) {
    const std::string id = idText(t.TeamNumber);
    if (!freeInRound(i, id) ||
        std::any_of(matches.begin(), matches.end(), [&](const MatchData& m) { return plays(m, id); }))
      continue;
    bool pab = false, played = false;
    for (auto member : t.Members) {
      const std::string player = idText(member);
      pab = pab || pabs.count(player) > 0;
      played = played || seated.count(player) > 0;
    }
    if (pab && !played) round.TeamByes.push_back({id, ByePAB});
  }
}

// Rounds written in the players' cells only: one match per pair of teams that no team record gives.
void MatchBuilder::playedGames() {
  const auto teams = teamPlayerTeams(teams_);
  // Without rosters every player is a team of its own, paired from its games as they stand.
  if (teams.empty()) return;
  std::vector<std::vector<MatchData>> formed(rounds_.size());
  const std::size_t boards = matchBoards();
  for (std::size_t i = 0; i < rounds_.size(); ++i) {
    for (auto& m : team::GameMatches(rounds_[i].Games, teams)) {
      if (busyInRound(rounds_[i], m.HomeID) || busyInRound(rounds_[i], m.AwayID)) continue;
      // Boards against nobody in the round of a team's 320 bye echo the bye: no match won.
      if (const std::string* team = lonelyTeam(m); team != nullptr && !freeInRound(i, *team)) continue;
      formed[i].push_back(std::move(m));
    }
  }
  for (std::size_t i = 0; i < rounds_.size(); ++i) {
    addRecordedRests(i);
    addEmptyBoardWins(i, formed[i], boards, teams);
    pairLonelyMatches(i, formed[i], teams, boards);
    fullPointRests(i, formed[i], boards);
    lonelyByes(i, formed[i]);
    addByesInCells(i, formed[i]);
    for (auto& m : formed[i]) {
      dropEchoedLosses(m, teams);
      neitherCame(m, teams);
      putInBoardOrder(i, m, boards, teams);
      rounds_[i].Matches.push_back(std::move(m));
    }
  }
}

std::size_t MatchBuilder::boardCount() const {
  if (const std::size_t boards = matchBoards(); boards > 0) return boards;
  // Nothing tells: a roster holds its reserves too, and no team fields more boards than the smallest has.
  std::size_t smallest = 0;
  for (const auto& t : teams_)
    if (!t.Members.empty() && (smallest == 0 || t.Members.size() < smallest)) smallest = t.Members.size();
  return smallest;
}

void MatchBuilder::absentForfeits() {
  const double forfeitWin =
      team::ParseOptions(scoringOptions_).WithDefaults().Standard.WithDefaults().PointForfeitWin.value_or(1);
  for (const auto& f : doc_.OldAbsentForfeits) {
    if (f.Round < 1 || f.Round > static_cast<std::int64_t>(rounds_.size())) continue;
    const auto i = static_cast<std::size_t>(f.Round - 1);
    auto key = teamMatchKey(i, f.WhiteTeam, f.BlackTeam);
    if (taken_.count(key) || teamBusyInRound(rounds_[i], f.WhiteTeam) ||
        teamBusyInRound(rounds_[i], f.BlackTeam)) {
      continue;
    }
    MatchData match;
    match.HomeID = idText(f.WhiteTeam);
    match.AwayID = idText(f.BlackTeam);
    match.Forfeit = f.ResultType;
    const std::size_t n = boardCount();
    const double v = static_cast<double>(n) * forfeitWin;
    if (f.ResultType == "+-") {
      match.Result = TeamMatchResult{v, 0};
    } else if (f.ResultType == "-+") {
      match.Result = TeamMatchResult{0, v};
    } else if (f.ResultType == "--") {
      auto home = roundTeamMembers(doc_, teams_, f.Round, f.WhiteTeam, f.BlackTeam, "");
      auto away = roundTeamMembers(doc_, teams_, f.Round, f.BlackTeam, f.WhiteTeam, "");
      for (std::size_t b = 0; b < n; ++b) {
        GameData g;
        g.WhiteID = b < home.size() && home[b] != 0 ? idText(home[b]) : match.HomeID;
        g.BlackID = b < away.size() && away[b] != 0 ? idText(away[b]) : match.AwayID;
        g.Result = ResultDoubleForfeit;
        match.Boards.push_back(std::move(g));
      }
    }
    rounds_[i].Matches.push_back(std::move(match));
    taken_.insert(key);
  }
}

}  // namespace

std::size_t buildTeamMatches(const Document& doc, const std::vector<TeamLine>& teams,
                             std::vector<RoundData>& rounds, const Options& scoringOptions) {
  MatchBuilder builder(doc, teams, rounds, scoringOptions);
  builder.detailedResults();
  builder.simpleResults();
  builder.absentForfeits();
  builder.playedGames();
  return builder.boards();
}

}  // namespace matchloom::trf
