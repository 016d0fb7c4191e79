/*
 * Supplies the team side of the conversion: the rosters in force, the check of round entries
 * against result lines, the options hidden in a coded type, and the team byes. The functions share
 * no state; they read the document or the rounds they are given, and only bridgeTeamPABs changes
 * its argument, asking teamBusyInRound before it adds a bye.
 */
#include "trf/conversion/team.h"

#include <fmt/format.h>

#include "text.h"

namespace matchloom::trf {

// A single 310 record makes the 310 rosters the only source, and a team found only in 013 lines is
// then left out. Where both describe a team, the members must agree.
std::vector<TeamLine> effectiveTeams(const Document& doc) {
  if (doc.NewTeams.empty()) return doc.Teams;
  std::vector<TeamLine> teams;
  for (const auto& n : doc.NewTeams) {
    for (const auto& old : doc.Teams) {
      if (old.TeamNumber == n.TeamNumber && old.Members != n.Members) {
        throw Error(fmt::format("trf: team {} has conflicting 310 and 013 rosters", n.TeamNumber));
      }
    }
    teams.push_back({n.TeamNumber, n.TeamName, n.Members});
  }
  return teams;
}

bool teamOpponents(const Document& doc, const TeamRoundEntry& entry) {
  // An opponent of 0 on the result line contradicts nothing.
  auto agrees = [&](std::int64_t opponent) { return opponent == 0 || opponent == entry.Team2; };
  if (entry.Round >= 1) {
    auto index = static_cast<std::size_t>(entry.Round - 1);
    // Detailed lines are asked before simple ones, and the first that reaches the round decides.
    // An entry no line covers is accepted.
    for (const auto& line : doc.DetailedTeamResults) {
      if (line.TeamNumber == entry.Team1 && index < line.Rounds.size())
        return agrees(line.Rounds[index].Opponent);
    }
    for (const auto& line : doc.SimpleTeamResults) {
      if (line.TeamNumber == entry.Team1 && index < line.Rounds.size())
        return agrees(line.Rounds[index].Opponent);
    }
  }
  return true;
}

// Returns the colour type and the primary score, empty where the code gives none.
// "FIDE_TEAM_TYPEB_GP_BAKU" loses its suffix, splits into TYPEB and GP, and gives "B" and "game";
// plain "FIDE_TEAM" gives "A" and "match".
std::pair<std::string, std::string> codedTeamOptions(std::string_view coded) {
  std::string_view code = TrimSpace(coded);
  constexpr std::string_view baku = "_BAKU";
  if (code.size() >= baku.size() && code.substr(code.size() - baku.size()) == baku) {
    code.remove_suffix(baku.size());
  }
  constexpr std::string_view prefix = "FIDE_TEAM";
  if (code.substr(0, prefix.size()) != prefix) return {};
  std::string_view rest = code.substr(prefix.size());
  // Rejects a longer word such as "FIDE_TEAMS".
  if (!rest.empty() && rest.front() != '_') return {};
  if (!rest.empty()) rest.remove_prefix(1);
  std::vector<std::string_view> parts;
  if (!code.substr(prefix.size()).empty()) {
    for (std::size_t start = 0;;) {
      auto at = rest.find('_', start);
      parts.push_back(rest.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
      if (at == std::string_view::npos) break;
      start = at + 1;
    }
  }
  std::string type;
  std::size_t next = 0;
  if (!parts.empty() && parts[0].substr(0, 4) == "TYPE") {
    auto letter = parts[0].substr(4);
    if (letter != "A" && letter != "B") return {};
    type = letter;
    next = 1;
  }
  if (next < parts.size() && !parts[next].empty()) {
    if (parts[next] == "MP") return {type, "match"};
    if (parts[next] == "GP") return {type, "game"};
    return {};
  }
  if (type.empty()) return {"A", "match"};
  return {};
}

bool teamBusyInRound(const RoundData& round, std::int64_t team) {
  auto id = std::to_string(team);
  for (const auto& b : round.TeamByes) {
    if (b.PlayerID == id) return true;
  }
  for (const auto& m : round.Matches) {
    if (m.HomeID == id || m.AwayID == id) return true;
  }
  return false;
}

std::map<std::string, std::string, std::less<>> teamPlayerTeams(const std::vector<TeamLine>& teams) {
  std::map<std::string, std::string, std::less<>> out;
  for (const auto& t : teams) {
    // A player listed in two teams is assigned to the later one.
    for (auto m : t.Members) out[std::to_string(m)] = std::to_string(t.TeamNumber);
  }
  return out;
}

void bridgeTeamPABs(const std::vector<TeamPABRecord>& pabs, std::vector<RoundData>& rounds) {
  for (const auto& record : pabs) {
    for (std::size_t i = 0; i < record.RoundTeams.size(); ++i) {
      auto team = record.RoundTeams[i];
      // Index i stands for round i + 1, and a 0 names no team. The busy check also prevents a
      // second bye when a team is listed twice for a round.
      if (team == 0 || i >= rounds.size() || teamBusyInRound(rounds[i], team)) continue;
      rounds[i].TeamByes.push_back({std::to_string(team), ByePAB});
    }
  }
}

}  // namespace matchloom::trf
