/*
 * Turns a comma-separated list of tie-break codes into engine identifiers. parseTiebreakers cuts
 * the text at commas and hands the pieces to trfTiebreakID, which looks them up in two constant
 * tables, composites first. One code can yield several identifiers, and the result keeps the order
 * of the definition. The lookup reports an unknown code as nullopt; the parser turns that into an
 * Error and also applies the rules that depend on team or individual play.
 */
#include "trf/conversion/tiebreaks.h"

#include <fmt/format.h>

#include "errors.h"
#include "text.h"

namespace matchloom::trf {

namespace {

// The view points at a string literal in the tables below, so a row must not be built from a
// temporary string.
struct Code {
  std::string_view code;
  std::vector<std::string> ids;
};

// Codes that stand for a sequence: the order of the identifiers in a row is the order in which
// they reach the result.
const std::vector<Code>& fideEDEComposites() {
  static const std::vector<Code> table = {
      {"EDEBT", {"ede", "board-count", "top-board-results"}},
      {"EDEBB", {"ede", "board-count", "bottom-board-elimination"}},
      {"EDET", {"ede", "top-board-results"}},
      {"EDEB", {"ede", "bottom-board-elimination"}},
  };
  return table;
}

const std::vector<Code>& fideTiebreaks() {
  static const std::vector<Code> table = {
      {"DE", {"direct-encounter"}},
      {"EDE", {"ede"}},
      {"SSSC", {"sssc"}},
      {"BH", {"buchholz"}},
      {"BH/C1", {"buchholz-cut1"}},
      {"BH/C2", {"buchholz-cut2"}},
      {"BH/M1", {"buchholz-median"}},
      {"BH/M2", {"buchholz-median2"}},
      {"BH:MP", {"buchholz-mp"}},
      {"BH:MP/C1", {"buchholz-mp-cut1"}},
      {"FB", {"fore-buchholz"}},
      {"AOB", {"avg-opponent-buchholz"}},
      {"ARO", {"aro"}},
      {"ARO/C1", {"aro-cut1"}},
      {"APRO", {"avg-opponent-tpr"}},
      {"APPO", {"avg-opponent-ptp"}},
      {"TPR", {"performance-rating"}},
      {"PTP", {"performance-points"}},
      {"RTNG", {"player-rating"}},
      {"BC", {"board-count"}},
      {"TBR", {"top-board-results"}},
      {"BBE", {"bottom-board-elimination"}},
      {"SB", {"sonneborn-berger"}},
      {"SB/C1", {"sonneborn-berger-cut1"}},
      {"KS", {"koya"}},
      {"BPG", {"black-games"}},
      {"BWG", {"black-wins"}},
      {"WIN", {"win"}},
      {"WON", {"wins"}},
      {"PS", {"progressive"}},
      {"PS/C1", {"progressive-cut1"}},
      {"REP", {"rounds-played"}},
      {"STD", {"standard-points"}},
      {"TPN", {"pairing-number"}},
      {"MPvGP", {"mpvgp"}},
      {"EMMSB", {"emmsb"}},
      {"EMMSB/C1", {"emmsb-cut1"}},
      {"EMGSB", {"emgsb"}},
      {"EMGSB/C1", {"emgsb-cut1"}},
      {"EGMSB", {"egmsb"}},
      {"EGMSB/C1", {"egmsb-cut1"}},
      {"EGGSB", {"eggsb"}},
      {"EGGSB/C1", {"eggsb-cut1"}},
  };
  return table;
}

}  // namespace

std::optional<std::vector<std::string>> trfTiebreakID(std::string_view code) {
  std::string c(TrimSpace(code));
  // The search restarts at the front after each cut and ends because the text gets shorter:
  // "BH/P/C1" becomes "BH/C1", which is a row of the table.
  for (auto at = c.find("/P"); at != std::string::npos; at = c.find("/P")) c.erase(at, 2);
  std::string upper = ToUpper(c);
  for (const auto* table : {&fideEDEComposites(), &fideTiebreaks()}) {
    for (const auto& row : *table) {
      // The table side is raised to upper case too, since "MPvGP" holds a small letter and would
      // otherwise never match.
      if (ToUpper(row.code) == upper) return row.ids;
    }
  }
  return std::nullopt;
}

std::vector<std::string> parseTiebreakers(std::string_view definition, bool team) {
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start <= definition.size()) {
    auto comma = definition.find(',', start);
    auto part =
        definition.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // After the last piece start moves past size(), which ends the loop. For "BH,DE" it goes 0, 3,
    // 6 with a size of 5.
    start = comma == std::string_view::npos ? definition.size() + 1 : comma + 1;
    // An empty definition or a doubled comma adds nothing and is no error.
    if (part.empty()) continue;
    auto found = trfTiebreakID(part);
    if (!found) throw Error(fmt::format("trf: unsupported FIDE tie-break code {}", Quote(part)));
    for (auto& id : *found) {
      // This reaches inside composites as well: "EDET" for individuals gives direct-encounter,
      // top-board-results. The list is a copy of the table row, so changing and moving its strings
      // leaves the table intact.
      if (!team && id == "ede") id = "direct-encounter";
      if (!team && id == "sssc") throw Error("trf: tie-break code SSSC is defined for team tournaments only");
      ids.push_back(std::move(id));
    }
  }
  return ids;
}

}  // namespace matchloom::trf
