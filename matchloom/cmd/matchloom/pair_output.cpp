/*
 * Turns a pairing result into one of five text forms, and prepares the number maps and the team
 * view these read. Sides and byes are held as string IDs; the formatters turn them into numbers
 * through number(), and wide and XML also find the name and rating through player(). Since the
 * team view has the same types as a player pairing, the formatters need not know which they were
 * given. Boards are numbered by their place in Pairings, not by the number stored with the game.
 */
#include "pair_output.h"

#include <algorithm>

#include <fmt/format.h>

#include "errors.h"
#include "jsonout.h"
#include "pairing_numbers.h"
#include "table.h"
#include "text.h"
#include "trf/conversion/team.h"
#include "trf/text/fields.h"

namespace matchloom::cmd {

// The key is the plain decimal text of the number, so start number 12 is found under "12".
StartNumbers startNumbersOf(const trf::Document& doc) {
  StartNumbers ids;
  for (const auto& p : doc.Players) ids[std::to_string(p.StartNumber)] = p.StartNumber;
  return ids;
}

// The map starts with the players' numbers and the teams' are added to it. Player 3 and team 3
// share the entry "3" -> 3, which is right for both. The names cannot be shared that way: player()
// returns the first entry with the ID, so players who belong to a team are left out, or player 3's
// name could stand for team 3.
TeamPairingView teamPairingView(const trf::Document& doc, const TournamentState& s, const PairingResult& r) {
  TeamPairingView v{startNumbersOf(doc), {}, {}};
  // The XML header prints the round from this state, so it is carried over.
  v.names.CurrentRound = s.CurrentRound;
  // Players without a team are teams of one and keep their own line.
  for (const auto& p : s.Players)
    if (p.TeamID.empty()) v.names.Players.push_back(p);
  for (const auto& t : trf::effectiveTeams(doc)) {
    const std::string id = std::to_string(t.TeamNumber);
    v.ids[id] = t.TeamNumber;
    PlayerEntry team;
    team.ID = id;
    team.DisplayName = trf::AsUTF8(t.TeamName);
    v.names.Players.push_back(std::move(team));
  }
  // The players' own byes were declared, not paired, and their start numbers would read as team numbers.
  v.result.Pairings = r.Pairings;
  v.result.TeamByes = r.TeamByes;
  // A team whose players are all declared absent is out of the round: said as its players' byes say it.
  for (const auto& [restID, type] : TeamRests(s, s.PreAssignedByes)) {
    const std::string& id = restID;  // clang 14 cannot capture a structured binding
    const auto& byes = v.result.TeamByes;
    // A team already listed keeps its entry and type. The list is searched again for each rest,
    // including those just added, so no ID is added twice. The reference stays valid through
    // push_back, where an iterator would not.
    if (std::none_of(byes.begin(), byes.end(), [&](const ByeEntry& b) { return b.PlayerID == id; }))
      v.result.TeamByes.push_back({id, type});
  }
  return v;
}

namespace {

// An unknown ID gives 0, which the pair list also prints in the opponent's place for a bye.
std::int64_t number(const StartNumbers& ids, const std::string& id) {
  auto it = ids.find(id);
  return it == ids.end() ? 0 : it->second;
}

// The pointer leads into s.Players and holds only while that list is unchanged. Callers must
// expect null, as an ID may have a number but no entry.
const PlayerEntry* player(const TournamentState& s, const std::string& id) {
  for (const auto& p : s.Players) {
    if (p.ID == id) return &p;
  }
  return nullptr;
}

// Gives "1 GM Alpha, Anna" with a title, "2 Charlie, Carl" without one, and the bare number if the
// ID has no entry.
std::string playerDisplayWide(const StartNumbers& ids, const TournamentState& s, const std::string& id) {
  auto n = number(ids, id);
  const auto* p = player(s, id);
  if (p == nullptr) return std::to_string(n);
  if (!p->Title.empty()) return fmt::format("{} {} {}", n, p->Title, p->DisplayName);
  return fmt::format("{} {}", n, p->DisplayName);
}

// A rating of 0 stands for no rating and leaves the cell empty.
std::string ratingCell(const TournamentState& s, const std::string& id) {
  const auto* p = player(s, id);
  return p == nullptr || p->Rating == 0 ? std::string() : std::to_string(p->Rating);
}

// What XML 1.0 can hold; names come from TRF bytes, which may be anything.
bool isXMLChar(std::int32_t cp) {
  // Shuts out the control characters other than tab, line feed and carriage return, the surrogates
  // D800 to DFFF, and FFFE and FFFF. DEL (7F) is let through.
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Invalid UTF-8 and characters XML cannot hold become U+FFFD, so the document stays well formed.
std::string xmlEscape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    std::int32_t cp;
    // The loop advances by n, so n must be at least 1 even for a byte that does not decode, and cp
    // must then fall outside isXMLChar, or the raw byte would be copied.
    const auto n = DecodeRune(s.substr(i), cp);
    switch (cp) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&#34;";
        break;
      case '\'':
        out += "&#39;";
        break;
      // Written as references because an XML parser turns a literal tab or line break inside an
      // attribute into a space.
      case '\t':
        out += "&#x9;";
        break;
      case '\n':
        out += "&#xA;";
        break;
      case '\r':
        out += "&#xD;";
        break;
      default:
        if (isXMLChar(cp)) {
          out += s.substr(i, n);
        } else {
          out += "\xEF\xBF\xBD";  // U+FFFD
        }
    }
    i += n;
  }
  return out;
}

// Zero and below count as one digit, so a width is at least 1: 9 gives 1, 10 gives 2, 120 gives 3.
std::size_t digits(std::int64_t n) { return n <= 0 ? 1 : std::to_string(n).size(); }

}  // namespace

void formatPairList(std::ostream& out, const PairingResult& r, const StartNumbers& ids) {
  out << r.Pairings.size() << "\n";
  for (const auto& g : r.Pairings) out << number(ids, g.WhiteID) << " " << number(ids, g.BlackID) << "\n";
  for (const auto* byes : {&r.Byes, &r.TeamByes})
    for (const auto& b : *byes) out << number(ids, b.PlayerID) << " 0\n";
}

void formatPairWide(std::ostream& out, const PairingResult& r, const StartNumbers& ids,
                    const TournamentState& s) {
  // The headings and the rule are ordinary rows, so they share the columns with the data. The
  // unnamed fourth column holds the dash between the players.
  std::vector<TableRow> rows = {{"Board", "White", "Rtg", "", "Black", "Rtg"},
                                {"-----", "-----", "---", "", "-----", "---"}};
  for (std::size_t i = 0; i < r.Pairings.size(); ++i) {
    const auto& g = r.Pairings[i];
    rows.push_back({std::to_string(i + 1), playerDisplayWide(ids, s, g.WhiteID), ratingCell(s, g.WhiteID),
                    "-", playerDisplayWide(ids, s, g.BlackID), ratingCell(s, g.BlackID)});
  }
  for (const auto* byes : {&r.Byes, &r.TeamByes}) {
    for (const auto& b : *byes) {
      // A bye has no board number, and its type takes the place of Black.
      rows.push_back({"", playerDisplayWide(ids, s, b.PlayerID), ratingCell(s, b.PlayerID), "",
                      fmt::format("Bye ({})", String(b.Type)), ""});
    }
  }
  WriteTable(out, rows);
}

void formatPairBoard(std::ostream& out, const PairingResult& r, const StartNumbers& ids) {
  auto boardWidth = digits(static_cast<std::int64_t>(r.Pairings.size()));
  // The byes count towards the width too, so their numbers line up among themselves. With 12 games
  // between players 5 and 1 and a bye for 120, the widths are 2 and 3: "Board  1:   5 -   1".
  std::int64_t largest = 0;
  for (const auto& g : r.Pairings)
    largest = std::max({largest, number(ids, g.WhiteID), number(ids, g.BlackID)});
  for (const auto* byes : {&r.Byes, &r.TeamByes})
    for (const auto& b : *byes) largest = std::max(largest, number(ids, b.PlayerID));
  auto width = digits(largest);
  for (std::size_t i = 0; i < r.Pairings.size(); ++i) {
    out << fmt::format("Board {:>{}}: {:>{}} - {:>{}}\n", i + 1, boardWidth,
                       number(ids, r.Pairings[i].WhiteID), width, number(ids, r.Pairings[i].BlackID), width);
  }
  for (const auto* byes : {&r.Byes, &r.TeamByes})
    for (const auto& b : *byes) out << fmt::format("Bye: {:>{}}\n", number(ids, b.PlayerID), width);
}

void formatPairXML(std::ostream& out, const PairingResult& r, const StartNumbers& ids,
                   const TournamentState& s) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += fmt::format("<pairings round=\"{}\" boards=\"{}\" byes=\"{}\">\n", s.CurrentRound, r.Pairings.size(),
                     r.Byes.size() + r.TeamByes.size());
  // Writes one player's element. Name, rating and title are left out when empty or 0, and an ID
  // without an entry shows its number alone.
  auto side = [&](std::string_view tag, const std::string& id) {
    std::string attrs = fmt::format(" number=\"{}\"", number(ids, id));
    if (const auto* p = player(s, id)) {
      if (!p->DisplayName.empty()) attrs += fmt::format(" name=\"{}\"", xmlEscape(p->DisplayName));
      if (p->Rating != 0) attrs += fmt::format(" rating=\"{}\"", p->Rating);
      if (!p->Title.empty()) attrs += fmt::format(" title=\"{}\"", xmlEscape(p->Title));
    }
    return fmt::format("    <{}{}></{}>\n", tag, attrs, tag);
  };
  for (std::size_t i = 0; i < r.Pairings.size(); ++i) {
    xml += fmt::format("  <board number=\"{}\">\n", i + 1);
    xml += side("white", r.Pairings[i].WhiteID);
    xml += side("black", r.Pairings[i].BlackID);
    xml += "  </board>\n";
  }
  for (const auto* byes : {&r.Byes, &r.TeamByes}) {
    for (const auto& b : *byes) {
      std::string attrs = fmt::format(" number=\"{}\"", number(ids, b.PlayerID));
      // A bye shows the name and type but no rating or title.
      if (const auto* p = player(s, b.PlayerID); p != nullptr && !p->DisplayName.empty()) {
        attrs += fmt::format(" name=\"{}\"", xmlEscape(p->DisplayName));
      }
      attrs += fmt::format(" type=\"{}\"", String(b.Type));
      xml += fmt::format("  <bye{}></bye>\n", attrs);
    }
  }
  xml += "</pairings>\n";
  out << xml;
  // Flushed before the test, since a buffered stream may report a failed write only then.
  out.flush();
  if (!out) throw Error("write error");
}

void formatPairJSON(std::ostream& out, const PairingResult& r, const StartNumbers& ids) {
  Json doc = Json::object();
  // Set up front so that a round without games still has "pairings": [], whereas an empty bye list
  // leaves its key out altogether.
  doc["pairings"] = Json::array();
  for (std::size_t i = 0; i < r.Pairings.size(); ++i) {
    doc["pairings"].push_back(Json{{"board", i + 1},
                                   {"white", number(ids, r.Pairings[i].WhiteID)},
                                   {"black", number(ids, r.Pairings[i].BlackID)}});
  }
  for (const auto& [key, byes] : {std::pair{"byes", &r.Byes}, std::pair{"teamByes", &r.TeamByes}}) {
    if (byes->empty()) continue;
    doc[key] = Json::array();
    for (const auto& b : *byes) {
      doc[key].push_back(Json{{"player", number(ids, b.PlayerID)}, {"type", std::string(String(b.Type))}});
    }
  }
  WriteJSON(out, doc);
}

}  // namespace matchloom::cmd
