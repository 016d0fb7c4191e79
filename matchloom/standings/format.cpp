#include "standings/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "standings/json.h"
#include "text.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::standings {

namespace {

using tableLine = std::vector<std::string>;

// Columns as wide as their longest cell plus 2 (in code points); the last cell of a line is not padded.
void writeAligned(std::ostream& out, const std::vector<tableLine>& lines) {
    std::vector<std::size_t> widths;
    for (const auto& line : lines) {
        for (std::size_t c = 0; c + 1 < line.size(); ++c) {
            if (widths.size() <= c) widths.resize(c + 1, 0);
            widths[c] = std::max(widths[c], RuneCount(line[c]) + 2);
        }
    }
    for (const auto& line : lines) {
        std::string text;
        for (std::size_t c = 0; c < line.size(); ++c) {
            text += line[c];
            if (c + 1 < line.size()) text.append(widths[c] - RuneCount(line[c]), ' ');
        }
        out << text << '\n';
    }
}

void writeJSON(std::ostream& out, const JSONWriter& json) {
    out << json.Text();
    out.flush();
    if (!out) throw Error("write error");
}

}  // namespace

std::string FormatScore(double score) {
    if (std::isnan(score)) return "NaN";
    if (std::isinf(score)) return score > 0 ? "+Inf" : "-Inf";
    char buf[512];
    // printf rounds the exact binary value, so true halves go to the even digit.
    // Adding 0.0 turns -0 into 0, which prints without a sign.
    std::snprintf(buf, sizeof buf, score == std::trunc(score) ? "%.0f" : "%.1f", score + 0.0);
    return buf;
}

std::string FormatTieBreak(const NamedValue& v) {
    if (v.ID != "top-board-results" && v.ID != "bottom-board-elimination") return FormatScore(v.Value);
    if (!std::isfinite(v.Value)) return FormatScore(v.Value);
    return FormatFixed(v.Value);
}

void FormatStandingsText(std::ostream& out, const std::vector<Standing>& rows) {
    if (rows.empty()) {
        out << "(no standings)\n";
        return;
    }
    const bool teamLayout = rows.front().Team.has_value();
    tableLine header = {"Rank", "ID", "Name"};
    tableLine rule = {"----", "--", "----"};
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
    std::vector<tableLine> lines = {header, rule};
    for (const auto& row : rows) {
        tableLine line = {std::to_string(row.Rank), row.PlayerID, row.DisplayName};
        if (!teamLayout) {
            line.push_back(FormatScore(row.Score));
        } else if (row.Team) {
            line.push_back(FormatScore(row.Team->Match));
            line.push_back(FormatScore(row.Team->Game));
        } else {
            line.push_back(FormatScore(row.Score));
            line.push_back("-");
        }
        for (const auto& tb : row.TieBreakers) line.push_back(FormatTieBreak(tb));
        lines.push_back(std::move(line));
    }
    writeAligned(out, lines);
}

void FormatStandingsJSON(std::ostream& out, const std::vector<Standing>& rows, std::string_view scoring,
                         const std::vector<std::string>& tiebreakerIDs) {
    JSONWriter json;
    json.BeginObject();
    json.Key("scoring");
    json.String(scoring);
    json.Key("standings");
    json.BeginArray();
    for (const auto& row : rows) {
        json.BeginObject();
        json.Key("rank");
        json.Integer(row.Rank);
        json.Key("playerId");
        json.String(row.PlayerID);
        json.Key("displayName");
        json.String(row.DisplayName);
        json.Key("score");
        json.Number(row.Score);
        json.Key("tieBreakers");
        if (row.TieBreakers.empty()) {
            json.Null();  // no tie-break list at all (none asked for, or a player left out)
        } else {
            json.BeginArray();
            for (const auto& tb : row.TieBreakers) {
                json.BeginObject();
                json.Key("id");
                json.String(tb.ID);
                json.Key("name");
                json.String(tb.Name);
                json.Key("value");
                json.Number(tb.Value);
                json.EndObject();
            }
            json.EndArray();
        }
        for (const auto& [key, value] :
             {std::pair{"gamesPlayed", row.GamesPlayed}, std::pair{"wins", row.Wins},
              std::pair{"draws", row.Draws}, std::pair{"losses", row.Losses}}) {
            json.Key(key);
            json.Integer(value);
        }
        if (row.Team) {
            json.Key("team");
            json.BeginObject();
            json.Key("Match");
            json.Number(row.Team->Match);
            json.Key("Game");
            json.Number(row.Team->Game);
            json.EndObject();
        }
        json.EndObject();
    }
    json.EndArray();
    json.Key("tiebreakers");
    json.StringArray(tiebreakerIDs);
    json.EndObject();
    writeJSON(out, json);
}

std::vector<std::string> AllTiebreakerIDs() {
    auto ids = tiebreaker::All();
    const auto team = tiebreaker::TeamAll();
    ids.insert(ids.end(), team.begin(), team.end());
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
    std::vector<tableLine> lines;
    for (const auto& [id, name] : catalogue()) lines.push_back({id, name});
    writeAligned(out, lines);
}

void FormatTiebreakersJSON(std::ostream& out) {
    JSONWriter json;
    json.BeginObject();
    json.Key("tiebreakers");
    json.BeginArray();
    for (const auto& [id, name] : catalogue()) {
        json.BeginObject();
        json.Key("id");
        json.String(id);
        json.Key("name");
        json.String(name);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    writeJSON(out, json);
}

void FormatVersionText(std::ostream& out, std::string_view version) {
    out << "matchloom " << version << "\n\n"
        << "Pairing systems:  " << joined(AllPairingSystems()) << "\n"
        << "Scoring systems:  " << joined(AllScoringSystems()) << "\n"
        << "Tiebreakers:      " << AllTiebreakerIDs().size() << " available\n";
}

void FormatVersionJSON(std::ostream& out, std::string_view version) {
    JSONWriter json;
    json.BeginObject();
    json.Key("pairingSystems");
    json.StringArray(AllPairingSystems());
    json.Key("scoringSystems");
    json.StringArray(AllScoringSystems());
    json.Key("tiebreakers");
    json.StringArray(AllTiebreakerIDs());
    json.Key("version");
    json.String(version);
    json.EndObject();
    writeJSON(out, json);
}

}  // namespace matchloom::standings
