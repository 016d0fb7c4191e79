/*
 * Converts a Document to JSON and back, using the same key names in both directions. ToJSON starts
 * from an empty object and adds members through put and putList, which mostly leave out zero and
 * empty values; DocumentFromJSON reads through get and getList, which leave a field at its default
 * when the key is missing, so an omitted value comes back as the same zero. Small records are
 * described by constant field tables, while records with mixed omission rules have a hand-written
 * writer. Colours and results travel as one-character strings. An Error leaves no partial
 * document.
 */
#include "trf/json.h"

#include <fmt/format.h>

#include "errors.h"

namespace matchloom::trf {

// ----- colours and result codes -----

Json ColorToJSON(Color c) { return std::string(1, colorChar(c)); }

// The range is tested first because resultChar answers '?' for an unknown code, and
// ResultCodeFromJSON could not read that back.
Json ResultCodeToJSON(ResultCode r) {
  if (r < Win || r > LossByDefault)
    throw Error(fmt::format("trf: cannot marshal unknown ResultCode {}", static_cast<std::int64_t>(r)));
  // A string of length one, not a bare char, which the JSON library would store as a number.
  return std::string(1, resultChar(r));
}

namespace {

std::string kindName(const Json& j) { return j.type_name(); }

// The reference points into `j`, so it must not outlive that value. `type` only names the target
// in the error text.
const std::string& stringValue(const Json& j, std::string_view type) {
  if (!j.is_string()) {
    throw Error(fmt::format("trf: unmarshal {}: json: cannot unmarshal {} into a string", type, kindName(j)));
  }
  return j.get_ref<const std::string&>();
}

}  // namespace

// Reads more than ColorToJSON writes: capitals and a blank are accepted, but the output has only
// 'w', 'b' and '-'. Thus "W" is read as ColorWhite and written again as "w".
Color ColorFromJSON(const Json& j) {
  const auto& s = stringValue(j, "Color");
  // The size counts bytes, so an empty string and a single non-ASCII letter in UTF-8 are both
  // refused here. After this test s[0] is the whole text.
  if (s.size() != 1) throw Error(fmt::format("trf: invalid color {}: must be a single character", Quote(s)));
  switch (s[0]) {
    case ' ':
    case '-':
      return ColorNone;
    case 'w':
    case 'W':
      return ColorWhite;
    case 'b':
    case 'B':
      return ColorBlack;
    default:
      throw Error(fmt::format("trf: invalid color character {}", Quote(s)));
  }
}

// Shares parseResultChar with the rest of the namespace, so lower-case letters and a blank are
// read too: "h" gives HalfBye and " " gives ZeroBye.
ResultCode ResultCodeFromJSON(const Json& j) {
  const auto& s = stringValue(j, "ResultCode");
  if (s.size() != 1)
    throw Error(fmt::format("trf: invalid result code {}: must be a single character", Quote(s)));
  auto r = parseResultChar(s[0]);
  if (!r) throw Error(fmt::format("trf: invalid result character {}", Quote(s)));
  return *r;
}

// ----- records: one field table per type, used in both directions -----

namespace {

// Writes a member unless `omitEmpty` is set and the value is its zero value.
template <class T>
void put(Json& j, const char* key, const T& v, bool omitEmpty = true) {
  // The branch is chosen at compile time because the zero test differs by type: strings and
  // containers have empty(), numbers are compared with T{}. A bool counts as arithmetic, so a
  // plain false is omitted as well.
  if constexpr (std::is_same_v<T, std::string>) {
    if (omitEmpty && v.empty()) return;
    j[key] = v;
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (omitEmpty && v == T{}) return;
    j[key] = v;
  } else {
    if (omitEmpty && v.empty()) return;
    j[key] = v;
  }
}

template <class T>
void put(Json& j, const char* key, const std::optional<T>& v) {
  // Presence decides here, not the value: an optional holding 0 or false is written, and only an
  // unset one is left out. This overload takes no omitEmpty argument, while Table::toJSON passes
  // one, so optional members cannot go into a table that is written.
  if (v) j[key] = *v;
}

template <class T>
void get(const Json& j, const char* key, T& v) {
  // A missing key and an explicit null both leave `v` as the caller set it, which is how record
  // defaults survive. find also returns end() when `j` is not an object, so such a value reads as
  // a record of defaults.
  if (auto it = j.find(key); it != j.end() && !it->is_null()) {
    try {
      it->get_to(v);
    } catch (const nlohmann::json::exception& e) {
      // Rethrown as the engine's Error with the key added, so callers need not know the exceptions
      // of the JSON library.
      throw Error(fmt::format("trf: json: field {}: {}", key, e.what()));
    }
  }
}

template <class T>
void get(const Json& j, const char* key, std::optional<T>& v) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) {
    // Read into a plain T first, through the overload above, so `v` becomes set only after the
    // conversion has succeeded. A null never gets this far and leaves the optional as it was.
    T value{};
    get(j, key, value);
    v = value;
  }
}

// All three members are written even at their defaults: a fresh RoundResult gives opponent 0,
// color "-" and result "*". A result outside the enum throws from ResultCodeToJSON and stops the
// whole conversion.
Json roundToJSON(const RoundResult& r) {
  return Json{
      {"opponent", r.Opponent}, {"color", ColorToJSON(r.Color)}, {"result", ResultCodeToJSON(r.Result)}};
}

RoundResult roundFromJSON(const Json& j) {
  RoundResult r;
  get(j, "opponent", r.Opponent);
  // Colour and result need their own decoders, so they bypass get. The effect differs for null:
  // contains is true for it, and the decoder then throws because null is not a string. A missing
  // key keeps ColorNone or NotPlayed.
  if (j.contains("color")) r.Color = ColorFromJSON(j.at("color"));
  if (j.contains("result")) r.Result = ResultCodeFromJSON(j.at("result"));
  return r;
}

Json playerToJSON(const PlayerLine& p) {
  Json j = Json::object();
  // The `false` keeps the start number, and below it points and rank, in the output at 0. A player
  // with 0 points therefore still shows "points", while a rating of 0 disappears.
  put(j, "startNumber", p.StartNumber, false);
  put(j, "sex", p.Sex);
  put(j, "title", p.Title);
  put(j, "name", p.Name);
  put(j, "rating", p.Rating);
  put(j, "federation", p.Federation);
  put(j, "fideID", p.FideID);
  put(j, "birthDate", p.BirthDate);
  put(j, "points", p.Points, false);
  put(j, "rank", p.Rank, false);
  // The list order is the round order and is kept both ways. A player without rounds gets no
  // "rounds" key, which playerFromJSON reads as an empty list.
  if (!p.Rounds.empty()) {
    Json rounds = Json::array();
    for (const auto& r : p.Rounds) rounds.push_back(roundToJSON(r));
    j["rounds"] = std::move(rounds);
  }
  return j;
}

PlayerLine playerFromJSON(const Json& j) {
  PlayerLine p;
  get(j, "startNumber", p.StartNumber);
  get(j, "sex", p.Sex);
  get(j, "title", p.Title);
  get(j, "name", p.Name);
  get(j, "rating", p.Rating);
  get(j, "federation", p.Federation);
  get(j, "fideID", p.FideID);
  get(j, "birthDate", p.BirthDate);
  get(j, "points", p.Points);
  get(j, "rank", p.Rank);
  // Anything but an array is passed over without an error, as in getList. A bad round inside the
  // array does throw.
  if (auto it = j.find("rounds"); it != j.end() && it->is_array()) {
    for (const auto& r : *it) p.Rounds.push_back(roundFromJSON(r));
  }
  return p;
}

// The records whose every field is always written, as (key, member) lists.
template <class R, class... Fields>
struct Table {
  // Each entry pairs a JSON key with a pointer to a member, so one list drives both toJSON and
  // fromJSON and the two cannot drift apart.
  std::tuple<std::pair<const char*, Fields R::*>...> fields;
  Json toJSON(const R& r, bool omitEmpty = false) const {
    Json j = Json::object();
    // The fold over the comma operator calls put once for each field, in the order listed. Since
    // omitEmpty is false by default, zeros and empty lists are written unless the caller asks
    // otherwise.
    std::apply([&](const auto&... f) { (put(j, f.first, r.*(f.second), omitEmpty), ...); }, fields);
    return j;
  }
  R fromJSON(const Json& j) const {
    // Starts from the member defaults of the record, so keys missing from `j` leave those values
    // in place.
    R r;
    std::apply([&](const auto&... f) { (get(j, f.first, r.*(f.second)), ...); }, fields);
    return r;
  }
};

// R is deduced from every argument and must agree, so a table that mixes members of two record
// types does not compile.
template <class R, class... Fields>
Table<R, Fields...> table(std::pair<const char*, Fields R::*>... fields) {
  return {{fields...}};
}

// Lets the compiler deduce the member's type, which the tables would otherwise have to spell out
// for each field.
template <class R, class T>
std::pair<const char*, T R::*> f(const char* key, T R::*member) {
  return {key, member};
}

// The key strings here and in the tables below are the JSON format itself. Renaming one changes
// reading and writing together, and data stored under the old key would then be read as a default.
const auto teamLine = table(f("teamNumber", &TeamLine::TeamNumber), f("teamName", &TeamLine::TeamName),
                            f("members", &TeamLine::Members));
const auto forbiddenPair =
    table(f("player1", &ForbiddenPair::Player1), f("player2", &ForbiddenPair::Player2));
const auto absence = table(f("type", &AbsenceRecord::Type), f("round", &AbsenceRecord::Round),
                           f("players", &AbsenceRecord::Players));
const auto acceleration =
    table(f("matchPoints", &AccelerationRecord::MatchPoints),
          f("gamePoints", &AccelerationRecord::GamePoints), f("firstRound", &AccelerationRecord::FirstRound),
          f("lastRound", &AccelerationRecord::LastRound), f("firstPlayer", &AccelerationRecord::FirstPlayer),
          f("lastPlayer", &AccelerationRecord::LastPlayer), f("raw", &AccelerationRecord::Raw));
const auto forbiddenPair26 =
    table(f("firstRound", &ForbiddenPairRecord::FirstRound), f("lastRound", &ForbiddenPairRecord::LastRound),
          f("players", &ForbiddenPairRecord::Players), f("raw", &ForbiddenPairRecord::Raw));
const auto teamRound = table(f("round", &TeamRoundEntry::Round), f("team1", &TeamRoundEntry::Team1),
                             f("team2", &TeamRoundEntry::Team2), f("boards", &TeamRoundEntry::Boards));
const auto teamPAB =
    table(f("matchPoints", &TeamPABRecord::MatchPoints), f("gamePoints", &TeamPABRecord::GamePoints),
          f("roundTeams", &TeamPABRecord::RoundTeams));
const auto oldForfeit =
    table(f("resultType", &OldAbsentForfeit::ResultType), f("round", &OldAbsentForfeit::Round),
          f("whiteTeam", &OldAbsentForfeit::WhiteTeam), f("blackTeam", &OldAbsentForfeit::BlackTeam));

// Written by hand because the rule is mixed: type, points and round are always present, but
// participants and raw only when not empty. The table after it serves reading, so a new field has
// to be added in both places with the same key.
Json abnormalToJSON(const AbnormalAssignmentRecord& r) {
  Json j = {
      {"type", r.Type}, {"matchPoints", r.MatchPoints}, {"gamePoints", r.GamePoints}, {"round", r.Round}};
  put(j, "participants", r.Participants);
  put(j, "raw", r.Raw);
  return j;
}
const auto abnormal = table(
    f("type", &AbnormalAssignmentRecord::Type), f("matchPoints", &AbnormalAssignmentRecord::MatchPoints),
    f("gamePoints", &AbnormalAssignmentRecord::GamePoints), f("round", &AbnormalAssignmentRecord::Round),
    f("participants", &AbnormalAssignmentRecord::Participants), f("raw", &AbnormalAssignmentRecord::Raw));

// Number, name and members are always written, with "members" as [] for an empty team. The members
// between them are dropped at zero or empty, and reading through newTeam restores the same values.
Json newTeamToJSON(const NewTeamLine& r) {
  Json j = {{"teamNumber", r.TeamNumber}, {"teamName", r.TeamName}};
  put(j, "federation", r.Federation);
  put(j, "avgRating", r.AvgRating);
  put(j, "matchPoints", r.MatchPoints);
  put(j, "gamePoints", r.GamePoints);
  put(j, "rank", r.Rank);
  j["members"] = r.Members;
  return j;
}
const auto newTeam =
    table(f("teamNumber", &NewTeamLine::TeamNumber), f("teamName", &NewTeamLine::TeamName),
          f("federation", &NewTeamLine::Federation), f("avgRating", &NewTeamLine::AvgRating),
          f("matchPoints", &NewTeamLine::MatchPoints), f("gamePoints", &NewTeamLine::GamePoints),
          f("rank", &NewTeamLine::Rank), f("members", &NewTeamLine::Members));

// Describes a single round inside a team result; teamResultToJSON and teamResultFromJSON receive
// this table or simpleRound, according to the kind of result.
const auto detailedRound =
    table(f("opponent", &DetailedTeamRound::Opponent), f("color", &DetailedTeamRound::Color),
          f("results", &DetailedTeamRound::Results), f("boardOrder", &DetailedTeamRound::BoardOrder),
          f("byeType", &DetailedTeamRound::ByeType));
const auto simpleRound =
    table(f("opponent", &SimpleTeamRound::Opponent), f("color", &SimpleTeamRound::Color),
          f("gamePoints", &SimpleTeamRound::GamePoints), f("forfeit", &SimpleTeamRound::Forfeit),
          f("byeType", &SimpleTeamRound::ByeType));

template <class Result, class RoundTable>
Json teamResultToJSON(const Result& r, const RoundTable& rounds) {
  Json list = Json::array();
  for (const auto& round : r.Rounds) {
    // The table writes every field, and the optional ones are erased afterwards. A simple round
    // against team 4 with no forfeit and no bye keeps only opponent, color and gamePoints.
    Json j = rounds.toJSON(round);
    // Must be `if constexpr`: DetailedTeamRound has no Forfeit member, so an ordinary `if` would
    // not compile for detailed results.
    if constexpr (std::is_same_v<Result, SimpleTeamResult>) {
      if (!round.Forfeit) j.erase("forfeit");
    }
    if (round.ByeType.empty()) j.erase("byeType");
    list.push_back(std::move(j));
  }
  // Each inner pair starts with a string, so the library builds an object and not an array.
  // "rounds" and "raw" are present even when empty.
  return Json{{"teamNumber", r.TeamNumber}, {"teamName", r.TeamName}, {"matchPoints", r.MatchPoints},
              {"gamePoints", r.GamePoints}, {"rounds", list},         {"raw", r.Raw}};
}

template <class Result, class RoundTable>
Result teamResultFromJSON(const Json& j, const RoundTable& rounds) {
  // Result appears only as the return type and cannot be deduced, so callers name it explicitly.
  Result r;
  get(j, "teamNumber", r.TeamNumber);
  get(j, "teamName", r.TeamName);
  get(j, "matchPoints", r.MatchPoints);
  get(j, "gamePoints", r.GamePoints);
  get(j, "raw", r.Raw);
  if (auto it = j.find("rounds"); it != j.end() && it->is_array()) {
    for (const auto& round : *it) r.Rounds.push_back(rounds.fromJSON(round));
  }
  return r;
}

// Federation, start number and raw are always written, the others only when set. Reading goes
// through the `nrs` table, whose keys must match these.
Json nrsToJSON(const NRSRecord& r) {
  Json j = {{"federation", r.Federation}, {"startNumber", r.StartNumber}};
  put(j, "title", r.Title);
  put(j, "name", r.Name);
  put(j, "nationalRating", r.NationalRating);
  put(j, "subFederation", r.SubFederation);
  put(j, "nationalID", r.NationalID);
  put(j, "birthDate", r.BirthDate);
  j["raw"] = r.Raw;
  return j;
}
const auto nrs = table(f("federation", &NRSRecord::Federation), f("startNumber", &NRSRecord::StartNumber),
                       f("title", &NRSRecord::Title), f("name", &NRSRecord::Name),
                       f("nationalRating", &NRSRecord::NationalRating),
                       f("subFederation", &NRSRecord::SubFederation), f("nationalID", &NRSRecord::NationalID),
                       f("birthDate", &NRSRecord::BirthDate), f("raw", &NRSRecord::Raw));

const auto rawLine = table(f("code", &RawLine::Code), f("data", &RawLine::Data));

// Zero and unset stay apart: W = 1 and D = 0 with the rest unset gives "w" and "d" only, and
// scoringFromJSON then leaves the other four unset.
Json scoringToJSON(const ScoringPoints& s) {
  Json j = Json::object();
  put(j, "w", s.W);
  put(j, "d", s.D);
  put(j, "l", s.L);
  put(j, "a", s.A);
  put(j, "p", s.P);
  put(j, "x", s.X);
  return j;
}

ScoringPoints scoringFromJSON(const Json& j) {
  ScoringPoints s;
  get(j, "w", s.W);
  get(j, "d", s.D);
  get(j, "l", s.L);
  get(j, "a", s.A);
  get(j, "p", s.P);
  get(j, "x", s.X);
  return s;
}

template <class T, class Encode>
void putList(Json& j, const char* key, const std::vector<T>& list, Encode encode) {
  // An empty list produces no key at all, which getList takes as nothing to add.
  if (list.empty()) return;
  Json a = Json::array();
  for (const auto& item : list) a.push_back(encode(item));
  j[key] = std::move(a);
}

// Appends to `list` without clearing it, so the caller must pass an empty one. A value that is not
// an array is ignored, unlike get on a vector, which throws. An error from `decode` passes through
// to the caller.
template <class T, class Decode>
void getList(const Json& j, const char* key, std::vector<T>& list, Decode decode) {
  if (auto it = j.find(key); it != j.end() && it->is_array()) {
    for (const auto& item : *it) list.push_back(decode(item));
  }
}

}  // namespace

Json ToJSON(const Document& d) {
  // Must begin as an object: a default Json is null, so a document with nothing set would come out
  // as null and be refused by DocumentFromJSON.
  Json j = Json::object();
  put(j, "name", d.Name);
  put(j, "city", d.City);
  put(j, "federation", d.Federation);
  put(j, "startDate", d.StartDate);
  put(j, "endDate", d.EndDate);
  put(j, "numPlayers", d.NumPlayers);
  put(j, "numRated", d.NumRated);
  put(j, "numTeams", d.NumTeams);
  put(j, "tournamentType", d.TournamentType);
  put(j, "chiefArbiter", d.ChiefArbiter);
  put(j, "deputyArbiter", d.DeputyArbiter);
  put(j, "deputyArbiters", d.DeputyArbiters);
  put(j, "timeControl", d.TimeControl);
  put(j, "roundDates", d.RoundDates);
  // The 2026 values keep their own keys beside "totalRounds" and "initialColor". The raw fields
  // are stored, not the Effective choice, so reading back does not lose which record gave the
  // value.
  put(j, "totalRounds26", d.TotalRounds26);
  put(j, "initialColor26", d.InitialColor26);
  // A scoring system that is present but has no values is written as {}, and so remains distinct
  // from an absent one.
  if (d.ScoringSystem) j["scoringSystem"] = scoringToJSON(*d.ScoringSystem);
  put(j, "startingRankMethod", d.StartingRankMethod);
  put(j, "pairingController", d.PairingController);
  put(j, "codedTournamentType", d.CodedTournamentType);
  put(j, "tieBreakDef", d.TieBreakDef);
  put(j, "tieBreakRecord", d.TieBreakRecord);
  put(j, "encodedTimeControl", d.EncodedTimeControl);
  put(j, "teamInitialColor", d.TeamInitialColor);
  put(j, "teamScoringSystem", d.TeamScoringSystem);
  if (const auto& t = d.TeamScoringPoints) {
    Json tp = Json::object();
    put(tp, "tw", t->TW);
    put(tp, "td", t->TD);
    put(tp, "tl", t->TL);
    put(tp, "raw", t->Raw);
    j["teamScoringPoints"] = std::move(tp);
  }
  // The lambdas are needed because toJSON is a member of the table object; the hand-written
  // encoders below are passed by name.
  putList(j, "absences", d.Absences, [](const auto& r) { return absence.toJSON(r); });
  putList(j, "accelerations26", d.Accelerations26, [](const auto& r) { return acceleration.toJSON(r); });
  putList(j, "forbiddenPairs26", d.ForbiddenPairs26, [](const auto& r) { return forbiddenPair26.toJSON(r); });
  putList(j, "abnormalAssignments", d.AbnormalAssignments, abnormalToJSON);
  putList(j, "newTeams", d.NewTeams, newTeamToJSON);
  putList(j, "teamRoundData", d.TeamRoundData, [](const auto& r) { return teamRound.toJSON(r); });
  putList(j, "teamPABs", d.TeamPABs, [](const auto& r) { return teamPAB.toJSON(r); });
  putList(j, "oldAbsentForfeits", d.OldAbsentForfeits, [](const auto& r) { return oldForfeit.toJSON(r); });
  putList(j, "detailedTeamResults", d.DetailedTeamResults,
          [](const auto& r) { return teamResultToJSON(r, detailedRound); });
  putList(j, "simpleTeamResults", d.SimpleTeamResults,
          [](const auto& r) { return teamResultToJSON(r, simpleRound); });
  putList(j, "nrsRecords", d.NRSRecords, nrsToJSON);
  put(j, "comments", d.Comments);
  // "verb" is always written, and "params" only when there are some, as an object from name to
  // text.
  putList(j, "matchloomDirectives", d.MatchloomDirectives, [](const Directive& dir) {
    Json o = {{"verb", dir.Verb}};
    if (!dir.Params.empty()) o["params"] = dir.Params;
    return o;
  });
  put(j, "totalRounds", d.TotalRounds);
  put(j, "initialColor", d.InitialColor);
  put(j, "acceleration", d.Acceleration);
  putList(j, "forbiddenPairs", d.ForbiddenPairs, [](const auto& r) { return forbiddenPair.toJSON(r); });
  put(j, "cycles", d.Cycles);
  // An optional bool, so a stated false is written and differs from no statement. The same holds
  // for maxiTournament and allowRepeatPairings.
  put(j, "colorBalance", d.ColorBalance);
  put(j, "maxiTournament", d.MaxiTournament);
  put(j, "colorPreferenceType", d.ColorPreferenceType);
  put(j, "primaryScore", d.PrimaryScore);
  put(j, "allowRepeatPairings", d.AllowRepeatPairings);
  put(j, "minRoundsBetweenRepeats", d.MinRoundsBetweenRepeats);
  putList(j, "players", d.Players, playerToJSON);
  putList(j, "teams", d.Teams, [](const auto& r) { return teamLine.toJSON(r); });
  putList(j, "other", d.Other, [](const auto& r) { return rawLine.toJSON(r); });
  return j;
}

Document DocumentFromJSON(const Json& j) {
  // Needed because get and getList quietly find nothing in a value that is not an object: without
  // this test an array would be read as an empty document.
  if (!j.is_object()) throw Error(fmt::format("trf: json: cannot unmarshal {} into a document", kindName(j)));
  Document d;
  get(j, "name", d.Name);
  get(j, "city", d.City);
  get(j, "federation", d.Federation);
  get(j, "startDate", d.StartDate);
  get(j, "endDate", d.EndDate);
  get(j, "numPlayers", d.NumPlayers);
  get(j, "numRated", d.NumRated);
  get(j, "numTeams", d.NumTeams);
  get(j, "tournamentType", d.TournamentType);
  get(j, "chiefArbiter", d.ChiefArbiter);
  get(j, "deputyArbiter", d.DeputyArbiter);
  get(j, "deputyArbiters", d.DeputyArbiters);
  get(j, "timeControl", d.TimeControl);
  get(j, "roundDates", d.RoundDates);
  get(j, "totalRounds26", d.TotalRounds26);
  get(j, "initialColor26", d.InitialColor26);
  // The key alone makes the scoring system present, so {} gives one with all its values unset.
  if (j.contains("scoringSystem")) d.ScoringSystem = scoringFromJSON(j.at("scoringSystem"));
  get(j, "startingRankMethod", d.StartingRankMethod);
  get(j, "pairingController", d.PairingController);
  get(j, "codedTournamentType", d.CodedTournamentType);
  get(j, "tieBreakDef", d.TieBreakDef);
  get(j, "tieBreakRecord", d.TieBreakRecord);
  get(j, "encodedTimeControl", d.EncodedTimeControl);
  get(j, "teamInitialColor", d.TeamInitialColor);
  get(j, "teamScoringSystem", d.TeamScoringSystem);
  // Only an object makes the team points present; null or another kind leaves the optional unset.
  if (auto it = j.find("teamScoringPoints"); it != j.end() && it->is_object()) {
    TeamScoringPoints t;
    get(*it, "tw", t.TW);
    get(*it, "td", t.TD);
    get(*it, "tl", t.TL);
    get(*it, "raw", t.Raw);
    d.TeamScoringPoints = t;
  }
  getList(j, "absences", d.Absences, [](const Json& r) { return absence.fromJSON(r); });
  getList(j, "accelerations26", d.Accelerations26, [](const Json& r) { return acceleration.fromJSON(r); });
  getList(j, "forbiddenPairs26", d.ForbiddenPairs26,
          [](const Json& r) { return forbiddenPair26.fromJSON(r); });
  getList(j, "abnormalAssignments", d.AbnormalAssignments,
          [](const Json& r) { return abnormal.fromJSON(r); });
  getList(j, "newTeams", d.NewTeams, [](const Json& r) { return newTeam.fromJSON(r); });
  getList(j, "teamRoundData", d.TeamRoundData, [](const Json& r) { return teamRound.fromJSON(r); });
  getList(j, "teamPABs", d.TeamPABs, [](const Json& r) { return teamPAB.fromJSON(r); });
  getList(j, "oldAbsentForfeits", d.OldAbsentForfeits, [](const Json& r) { return oldForfeit.fromJSON(r); });
  getList(j, "detailedTeamResults", d.DetailedTeamResults,
          [](const Json& r) { return teamResultFromJSON<DetailedTeamResult>(r, detailedRound); });
  getList(j, "simpleTeamResults", d.SimpleTeamResults,
          [](const Json& r) { return teamResultFromJSON<SimpleTeamResult>(r, simpleRound); });
  getList(j, "nrsRecords", d.NRSRecords, [](const Json& r) { return nrs.fromJSON(r); });
  get(j, "comments", d.Comments);
  // A parameter whose value is not a string, such as a bare number, makes get throw an Error that
  // names "params".
  getList(j, "matchloomDirectives", d.MatchloomDirectives, [](const Json& r) {
    Directive dir;
    get(r, "verb", dir.Verb);
    get(r, "params", dir.Params);
    return dir;
  });
  get(j, "totalRounds", d.TotalRounds);
  get(j, "initialColor", d.InitialColor);
  get(j, "acceleration", d.Acceleration);
  getList(j, "forbiddenPairs", d.ForbiddenPairs, [](const Json& r) { return forbiddenPair.fromJSON(r); });
  get(j, "cycles", d.Cycles);
  get(j, "colorBalance", d.ColorBalance);
  get(j, "maxiTournament", d.MaxiTournament);
  get(j, "colorPreferenceType", d.ColorPreferenceType);
  get(j, "primaryScore", d.PrimaryScore);
  get(j, "allowRepeatPairings", d.AllowRepeatPairings);
  get(j, "minRoundsBetweenRepeats", d.MinRoundsBetweenRepeats);
  // One unreadable colour or result in a round throws from here and ends the whole read.
  getList(j, "players", d.Players, playerFromJSON);
  getList(j, "teams", d.Teams, [](const Json& r) { return teamLine.fromJSON(r); });
  getList(j, "other", d.Other, [](const Json& r) { return rawLine.fromJSON(r); });
  // Keys that no call above asks for are ignored without an error.
  return d;
}

}  // namespace matchloom::trf
