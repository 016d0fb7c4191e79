/*
 * Builds a tournament in memory and writes it as a file. Run checks the request, loads settings,
 * fixes the seed and calls Generate. Generate invents the players and then, for each round,
 * derives a state from the document, has it paired, draws results and appends them to the
 * document, so the next round is paired from everything before it. Results travel from
 * applyRandomResults to appendRoundToDoc as text notes inside the PairingResult. One Random serves
 * the whole run, so changing the number or order of draws changes what a given seed produces.
 */
#include "generator/generator.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include <fmt/format.h>

#include "factory/factory.h"
#include "output_file.h"
#include "pairing_numbers.h"
#include "scoring/standard/standard.h"
#include "trf/conversion/state.h"
#include "trf/text/writer.h"

namespace matchloom::generator {

PairerFactory defaultPairerFactory() {
  return [](std::string_view system, const Options& options) { return factory::NewPairer(system, options); };
}

// Draws one rating per player, then sorts them in descending order, so start number 1 has the
// highest rating and rank equals start number at first.
trf::Document generatePlayers(Random& rng, const Settings& s) {
  std::vector<std::int64_t> ratings;
  // The range includes both ends: 1400 to 2600 gives 1201 values. HighestRating must not be below
  // LowestRating, which loadRTGConfig ensures for settings from a file.
  const auto span = static_cast<std::uint64_t>(s.HighestRating - s.LowestRating + 1);
  for (std::int64_t i = 0; i < s.PlayersNumber; ++i)
    ratings.push_back(s.LowestRating + static_cast<std::int64_t>(rng.Uint64N(span)));
  std::sort(ratings.begin(), ratings.end(), std::greater<>());
  trf::Document doc;
  doc.Name = "Generated Tournament";
  doc.NumPlayers = s.PlayersNumber;
  doc.TotalRounds = s.RoundsNumber;
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    trf::PlayerLine p;
    p.StartNumber = static_cast<std::int64_t>(i) + 1;
    p.Name = fmt::format("Player {}", i + 1);
    p.Rating = ratings[i];
    p.Rank = p.StartNumber;
    doc.Players.push_back(std::move(p));
  }
  return doc;
}

// Adds one note per pairing, keyed by its zero-based index in result.Pairings. Notes already
// present are kept, and the pairings must not be reordered before appendRoundToDoc has read the
// notes.
void applyRandomResults(Random& rng, const Settings& s, PairingResult& result, const TournamentState& state) {
  auto rating = [&](const std::string& id) {
    for (const auto& p : state.Players)
      if (p.ID == id) return static_cast<double>(p.Rating);
    // An ID missing from the state counts as rated 0.
    return 0.0;
  };
  for (std::size_t i = 0; i < result.Pairings.size(); ++i) {
    const auto& g = result.Pairings[i];
    if (s.ForfeitRate > 0) {
      // Each side stays with probability e, so both do with e squared, which is 1 - 1/N. For N =
      // 20, e is about 0.975 and one game in 20 has a forfeit. N = 1 gives e = 0, so both sides
      // forfeit.
      const double e = std::sqrt(1 - 1.0 / static_cast<double>(s.ForfeitRate));
      // Both draws are made before either is tested, so the sequence does not depend on whether
      // white forfeits.
      const bool whiteForfeits = rng.Float64() > e;
      const bool blackForfeits = rng.Float64() > e;
      if (whiteForfeits || blackForfeits) {
        const char* outcome = whiteForfeits && blackForfeits ? "double"
                              : whiteForfeits                ? "black-wins"
                                                             : "white-wins";
        result.Notes.push_back(fmt::format("forfeit:{}:{}", i, outcome));
        continue;
      }
    }
    // White's expected score under the Elo formula: equal ratings give 0.5, and 400 points more
    // than black give 1 / 1.1, about 0.909.
    const double expected = 1 / (std::pow(10.0, (rating(g.BlackID) - rating(g.WhiteID)) / 400) + 1);
    // The cap lowers the draw share when white is a strong favourite: an expected score of 0.909
    // allows about 0.182 in place of a configured 0.30. At 0.5 the cap is 1 and the setting holds.
    double draw = std::min(static_cast<double>(s.DrawPercentage) / 100, 2 - 2 * expected);
    // Settings files may hold a negative DrawPercentage, which then means no draws.
    if (draw < 0) draw = 0;
    const double u = rng.Float64();
    // A single number decides the game. With equal ratings and a draw share of 0.30, u below 0.30
    // is a draw, below 0.65 a white win, and the rest a black win.
    const char* outcome = draw > u ? "draw" : u < draw + (1 - draw) * expected ? "white-wins" : "black-wins";
    result.Notes.push_back(fmt::format("result:{}:{}", i, outcome));
  }
}

namespace {

// Yields a number only if the entire text is one that fits 64 bits. Empty text, "x" or an
// overflowing value gives nullopt, which callers take as "not ours" and not as an error.
std::optional<std::int64_t> decimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Turns "forfeit:0:double" into the entry 0 -> "forfeit:double". Notes without exactly two colons
// or with a non-numeric middle part are ignored, since a pairer may leave remarks of its own. A
// repeated index keeps the last note.
std::map<std::int64_t, std::string> outcomesByPairing(const std::vector<std::string>& notes) {
  std::map<std::int64_t, std::string> out;
  for (const auto& note : notes) {
    const auto first = note.find(':');
    if (first == std::string::npos) continue;
    const auto second = note.find(':', first + 1);
    if (second == std::string::npos || note.find(':', second + 1) != std::string::npos) continue;
    if (auto k = decimal(std::string_view(note).substr(first + 1, second - first - 1)))
      out[*k] = note.substr(0, first) + ":" + note.substr(second + 1);
  }
  return out;
}

// The first code is white's, the second black's. Any text not listed, including "result:draw" and
// the empty text of a pairing without a note, becomes a draw.
std::pair<trf::ResultCode, trf::ResultCode> codesOf(const std::string& outcome) {
  using namespace trf;
  if (outcome == "result:white-wins") return {Win, Loss};
  if (outcome == "result:black-wins") return {Loss, Win};
  if (outcome == "forfeit:white-wins") return {ForfeitWin, ForfeitLoss};
  if (outcome == "forfeit:black-wins") return {ForfeitLoss, ForfeitWin};
  if (outcome == "forfeit:double") return {ForfeitLoss, ForfeitLoss};
  return {Draw, Draw};
}

// Bye types without a case of their own count as zero-point byes.
trf::ResultCode byeCode(ByeType t) {
  switch (t) {
    case ByePAB:
      return trf::Unpaired;
    case ByeHalf:
      return trf::HalfBye;
    case ByeFullPoint:
      return trf::FullBye;
    default:
      return trf::ZeroBye;
  }
}

}  // namespace

void appendRoundToDoc(trf::Document& doc, PairingResult& result) {
  // Holds pointers into doc.Players, so that vector must not grow or be reordered within this
  // function.
  std::map<std::int64_t, trf::PlayerLine*> lines;
  for (auto& p : doc.Players) lines.try_emplace(p.StartNumber, &p);
  auto lineOf = [&](const std::string& id) -> trf::PlayerLine* {
    const auto n = decimal(id);
    if (!n) return nullptr;
    auto it = lines.find(*n);
    return it == lines.end() ? nullptr : it->second;
  };
  const auto outcomes = outcomesByPairing(result.Notes);
  // Collects the players handled by a pairing or a bye. A null from an unknown ID may get in but
  // does no harm, because it never equals a player's address.
  std::set<const trf::PlayerLine*> served;
  for (std::size_t k = 0; k < result.Pairings.size(); ++k) {
    const auto& g = result.Pairings[k];
    trf::PlayerLine* white = lineOf(g.WhiteID);
    trf::PlayerLine* black = lineOf(g.BlackID);
    served.insert(white);
    served.insert(black);
    if (!white || !black) continue;
    // The key is the zero-based position k, the same index that applyRandomResults wrote.
    auto it = outcomes.find(static_cast<std::int64_t>(k));
    const auto [w, b] = codesOf(it == outcomes.end() ? "" : it->second);
    white->Rounds.push_back({black->StartNumber, trf::ColorWhite, w});
    black->Rounds.push_back({white->StartNumber, trf::ColorBlack, b});
  }
  for (const auto& bye : result.Byes) {
    trf::PlayerLine* line = lineOf(bye.PlayerID);
    served.insert(line);
    if (line) line->Rounds.push_back({0, trf::ColorNone, byeCode(bye.Type)});
  }
  // Players left out by the pairer still get a cell. Without it their later results would move one
  // round forward.
  for (auto& p : doc.Players)
    if (!served.contains(&p)) p.Rounds.push_back({0, trf::ColorNone, trf::ZeroBye});
  // The notes apply to this round only and have now been turned into cells.
  result.Notes.clear();
}

// The top seed's colour and each player's points and rank, so that the file reads as the tournament it
// is: ranked by points, then start number.
void completeDocument(trf::Document& doc) {
  doc.InitialColor = "white1";
  // Scores come from the finished rounds by way of a state, so this must run after the last
  // appendRoundToDoc.
  const TournamentState state = doc.ToTournamentState();
  std::map<std::string, double> points;
  for (const auto& s : standard::NewFromMap(state.ScoringConfig.Options)->Score(Context(), state))
    points[s.PlayerID] = s.Score;
  std::vector<trf::PlayerLine*> order;
  for (auto& p : doc.Players) {
    // The map is keyed by the start number as text. A player the scorer did not return gets 0
    // points.
    p.Points = points[std::to_string(p.StartNumber)];
    order.push_back(&p);
  }
  // Sorts pointers, not the lines themselves, so the document stays in start-number order while
  // the ranks follow the points.
  std::stable_sort(order.begin(), order.end(), [](const trf::PlayerLine* a, const trf::PlayerLine* b) {
    return a->Points != b->Points ? a->Points > b->Points : a->StartNumber < b->StartNumber;
  });
  for (std::size_t k = 0; k < order.size(); ++k) order[k]->Rank = static_cast<std::int64_t>(k) + 1;
}

trf::Document Generate(const Context& ctx, std::string_view system, const Settings& settings, Random& rng,
                       const PairerFactory& newPairer) {
  // The state names its system canonically: the validation of a result looks at that name.
  PairingSystem canonical(system);
  // On failure canonical keeps the raw name, and the run goes on until the pairer is requested.
  try {
    canonical = ParsePairingSystem(system);
  } catch (const Error&) {
    // the factory reports the unknown name for round 1
  }
  trf::Document doc = generatePlayers(rng, settings);
  // Read as the system's own file from round 1 on: a round robin takes its cycles from its rounds.
  doc.TournamentType = trf::tournamentTypeOf(canonical);
  for (std::int64_t round = 1; round <= settings.RoundsNumber; ++round) {
    TournamentState state;
    try {
      // Rebuilt every round, so the pairer sees the results appended by the rounds before.
      state = doc.ToTournamentState();
    } catch (const std::exception& e) {
      throw GenerateError(fmt::format("round {} state: {}", round, e.what()), ExitUnexpected);
    }
    state.PairingConfig.System = canonical;
    std::unique_ptr<Pairer> pairer;
    try {
      // The factory receives the name as the caller gave it, aliases included, while the state
      // carries the canonical one.
      pairer = newPairer(system, state.PairingConfig.Options);
    } catch (const std::exception& e) {
      throw GenerateError(fmt::format("round {} pairer: {}", round, e.what()), ExitUnexpected);
    }
    PairingResult result;
    try {
      result = pairer->Pair(ctx, state);
    } catch (const std::exception& e) {
      // A PairingError brings its own explanation and is passed on without a round prefix. Other
      // failures while pairing get the prefix, with the same exit code.
      if (const auto* pe = As<PairingError>(e))
        throw GenerateError(NoPairingMessage(*pe, state), ExitPairingFailed);
      throw GenerateError(fmt::format("round {} pairing failed: {}", round, e.what()), ExitPairingFailed);
    }
    // Results must be drawn first: appendRoundToDoc reads the notes written here and then clears
    // them.
    applyRandomResults(rng, settings, result, state);
    appendRoundToDoc(doc, result);
  }
  try {
    completeDocument(doc);
  } catch (const std::exception& e) {
    throw GenerateError(fmt::format("final state: {}", e.what()), ExitUnexpected);
  }
  return doc;
}

namespace {

// Creates the file and writes the TRF text; the exit code. A failure leaves an existing file as it was.
int writeOutput(const std::string& path, const trf::Document& doc, std::ostream& err) {
  OutputFile file(path);
  // The three steps are caught separately because their exit codes differ: failure to open is a
  // file access error, while failure to write or commit counts as unexpected.
  try {
    file.Open();
  } catch (const Error& e) {
    err << "error: cannot create " << path << ": " << e.Message() << "\n";
    return ExitFileAccess;
  }
  try {
    file.Stream() << trf::WriteString(doc);
  } catch (const Error& e) {
    err << "error: writing TRF: " << e.Message() << "\n";
    return ExitUnexpected;
  }
  try {
    file.Commit();
  } catch (const Error& e) {
    err << "error: closing " << path << ": " << e.Message() << "\n";
    return ExitUnexpected;
  }
  return ExitSuccess;
}

}  // namespace

// Refusals come in order of cost: the team system first, then the settings, then the seed. A
// refused request therefore prints no seed line.
int Run(const Context& ctx, const Request& request, std::ostream& err, const PairerFactory& newPairer) {
  // Its players have no team and no board: a file written for the team system would be an individual
  // field whose byes read as zero-point byes.
  PairingSystem canonical(request.System);
  try {
    // An unknown name is not refused here, since Generate reports it with the factory's message.
    canonical = ParsePairingSystem(request.System);
  } catch (const Error&) {
  }
  if (canonical == PairingTeam) {
    err << "error: the generator makes individual fields only: no team tournament for --team\n";
    return ExitInvalidRequest;
  }
  Settings settings;
  if (!request.Config.empty()) {
    try {
      loadRTGConfig(request.Config, settings, err);
    } catch (const ConfigAccessError& e) {
      // ConfigAccessError derives from Error, so this handler has to stand first or an unreadable
      // file would return the code for invalid input.
      err << "error: loading config: " << e.Message() << "\n";
      return ExitFileAccess;
    } catch (const Error& e) {
      err << "error: loading config: " << e.Message() << "\n";
      return ExitInvalidRequest;
    }
  }
  std::int64_t seed = 0;
  // An empty seed text counts as absent and is not hashed by parseSeed.
  if (request.Seed && !request.Seed->empty()) {
    seed = parseSeed(*request.Seed);
  } else {
    try {
      seed = systemSeed();
    } catch (const Error& e) {
      err << "error: generating random seed: " << e.Message() << "\n";
      return ExitUnexpected;
    }
    // Printed so that the run can be repeated by passing the number back as the seed.
    err << "seed: " << seed << "\n";
  }
  Random rng(seed);
  trf::Document doc;
  try {
    doc = Generate(ctx, request.System, settings, rng, newPairer);
  } catch (const GenerateError& e) {
    err << "error: " << e.Message() << "\n";
    return e.ExitCode;
  }
  // The output path is first touched here, after all rounds are paired and the document is
  // complete.
  return writeOutput(request.Output, doc, err);
}

}  // namespace matchloom::generator
