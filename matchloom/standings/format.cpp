/*
 * Turns standings rows, the tie-breaker registries and the version summary into text tables or
 * JSON. The table functions gather complete rows before handing them to WriteTable, and the JSON
 * functions build one tree and pass it on at the end. Rows are printed in the order given, so
 * ranking has to be settled by then. Tables round most numbers for reading, whereas the JSON tree
 * carries the doubles as they are.
 */
#include "standings/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "jsonout.h"
#include "table.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::standings {

std::string FormatScore(double score) {
  // NaN and the infinities go first: printf's spelling of them varies, and trunc returns an
  // infinity unchanged, which would select the integral format.
  if (std::isnan(score)) return "NaN";
  if (std::isinf(score)) return score > 0 ? "+Inf" : "-Inf";
  // The longest finite double has 309 integral digits, so it fits with its sign and terminator.
  char buf[512];
  // printf rounds the exact binary value, so true halves go to the even digit.
  // Adding 0.0 turns -0 into 0, which prints without a sign.
  std::snprintf(buf, sizeof buf, score == std::trunc(score) ? "%.0f" : "%.1f", score + 0.0);
  return buf;
}

std::string FormatTieBreak(const NamedValue& v) {
  if (v.ID != "top-board-results" && v.ID != "bottom-board-elimination") return FormatScore(v.Value);
  // Non-finite values are kept away from FormatFixed, which is meant for finite ones.
  if (!std::isfinite(v.Value)) return FormatScore(v.Value);
  return FormatFixed(v.Value);
}

void FormatStandingsText(std::ostream& out, const std::vector<Standing>& rows) {
  if (rows.empty()) {
    out << "(no standings)\n";
    return;
  }
  // The first row alone settles the layout and the tie-break headings; later rows fit their cells
  // to it.
  const bool teamLayout = rows.front().Team.has_value();
  TableRow header = {"Rank", "ID", "Name"};
  TableRow rule = {"----", "--", "----"};
  if (teamLayout) {
    header.insert(header.end(), {"MP", "GP"});
    rule.insert(rule.end(), {"--", "--"});
  } else {
    header.push_back("Score");
    rule.push_back("-----");
  }
  for (const auto& tb : rows.front().TieBreakers) {
    header.push_back(tb.Name);
    rule.push_back("--------");
  }
  std::vector<TableRow> lines = {header, rule};
  for (const auto& row : rows) {
    TableRow line = {std::to_string(row.Rank), row.PlayerID, row.DisplayName};
    if (!teamLayout) {
      line.push_back(FormatScore(row.Score));
    } else if (row.Team) {
      line.push_back(FormatScore(row.Team->Match));
      line.push_back(FormatScore(row.Team->Game));
    } else {
      // The score takes the MP column and the dash fills GP, which keeps the tie-breaks of this
      // row under their headings.
      line.push_back(FormatScore(row.Score));
      line.push_back("-");
    }
    // Cells meet headings by position, not by ID, so rows need the tie-break order of the first
    // one. A row with an empty list just ends here.
    for (const auto& tb : row.TieBreakers) line.push_back(FormatTieBreak(tb));
    lines.push_back(std::move(line));
  }
  WriteTable(out, lines);
}

void FormatStandingsJSON(std::ostream& out, const std::vector<Standing>& rows, std::string_view scoring,
                         const std::vector<std::string>& tiebreakerIDs) {
  Json standings = Json::array();
  for (const auto& row : rows) {
    Json item = {{"rank", row.Rank},
                 {"playerId", row.PlayerID},
                 {"displayName", row.DisplayName},
                 {"score", row.Score},
                 {"tieBreakers", nullptr}};  // null: none asked for, or a player left out
    for (const auto& tb : row.TieBreakers) {
      // The first push_back turns the null into an array; without tie-breaks the member stays null
      // rather than [].
      item["tieBreakers"].push_back(Json{{"id", tb.ID}, {"name", tb.Name}, {"value", tb.Value}});
    }
    item["gamesPlayed"] = row.GamesPlayed;
    item["wins"] = row.Wins;
    item["draws"] = row.Draws;
    item["losses"] = row.Losses;
    if (row.Team) item["team"] = Json{{"Match", row.Team->Match}, {"Game", row.Team->Game}};
    standings.push_back(std::move(item));
  }
  WriteJSON(out,
            Json{{"scoring", scoring}, {"standings", std::move(standings)}, {"tiebreakers", tiebreakerIDs}});
}

std::vector<std::string> AllTiebreakerIDs() {
  auto ids = tiebreaker::All();
  const auto team = tiebreaker::TeamAll();
  ids.insert(ids.end(), team.begin(), team.end());
  // The registries are appended one after the other, so this sort is what gives a single order.
  // Duplicates would be kept.
  std::sort(ids.begin(), ids.end());
  return ids;
}

namespace {

// Every tie-breaker that can be looked up, with its display name.
std::vector<std::pair<std::string, std::string>> catalogue() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& id : AllTiebreakerIDs()) {
    try {
      out.emplace_back(id, tiebreaker::Get(id)->Name());
    } catch (const Error&) {
      // An identifier that cannot be looked up is left out of the listing.
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  return fmt::format("{}", fmt::join(items, ", "));
}

}  // namespace

void FormatTiebreakersText(std::ostream& out) {
  std::vector<TableRow> lines;
  for (const auto& [id, name] : catalogue()) lines.push_back({id, name});
  WriteTable(out, lines);
}

void FormatTiebreakersJSON(std::ostream& out) {
  Json list = Json::array();
  for (const auto& [id, name] : catalogue()) list.push_back(Json{{"id", id}, {"name", name}});
  WriteJSON(out, Json{{"tiebreakers", std::move(list)}});
}

void FormatVersionText(std::ostream& out, std::string_view version) {
  // The total counts registered IDs without looking them up, unlike the listings, which go through
  // catalogue.
  out << "matchloom " << version << "\n\n"
      << "Pairing systems:  " << joined(AllPairingSystems()) << "\n"
      << "Scoring systems:  " << joined(AllScoringSystems()) << "\n"
      << "Tiebreakers:      " << AllTiebreakerIDs().size() << " available\n";
}

void FormatVersionJSON(std::ostream& out, std::string_view version) {
  WriteJSON(out, Json{{"pairingSystems", AllPairingSystems()},
                      {"scoringSystems", AllScoringSystems()},
                      {"tiebreakers", AllTiebreakerIDs()},
                      {"version", version}});
}

}  // namespace matchloom::standings
