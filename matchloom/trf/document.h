#pragma once
// A tournament as a FIDE Tournament Report File: the records of the 2016 edition, the 2026 additions,
// the "XX" extension lines, national rating records, comments and matchloom directives.
// Texts are the bytes of the file; columns count bytes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "tournament.h"

namespace matchloom::trf {

enum Color : std::int64_t { ColorNone = 0, ColorWhite = 1, ColorBlack = 2 };
// "None", "White", "Black"; "Unknown" otherwise.
std::string_view String(Color c);
// 'w', 'b', '-' (anything else).
char colorChar(Color c);

enum ResultCode : std::int64_t {
  Win = 0,
  Loss = 1,
  Draw = 2,
  ForfeitWin = 3,
  ForfeitLoss = 4,
  HalfBye = 5,
  FullBye = 6,
  Unpaired = 7,
  ZeroBye = 8,
  NotPlayed = 9,
  WinByDefault = 10,
  DrawByDefault = 11,
  LossByDefault = 12,
};
// "Win", "Loss", ...; "Unknown" above 12.
std::string_view String(ResultCode r);
// The written character; '?' outside 0..12.
char resultChar(ResultCode r);
// A result character as written or as also read (lower-case letters, a blank for ZeroBye).
std::optional<ResultCode> parseResultChar(char c);

// Whether a player's code and the opponent's code for the same game agree (win against loss, draw
// against draw, forfeit loss on both sides, ...).
bool areResultsConsistent(ResultCode mine, ResultCode theirs);

struct RoundResult {
  std::int64_t Opponent = 0;
  trf::Color Color = ColorNone;
  ResultCode Result = NotPlayed;
  bool operator==(const RoundResult&) const = default;
};

struct PlayerLine {
  std::int64_t StartNumber = 0;
  std::string Sex;
  std::string Title;
  std::string Name;
  std::int64_t Rating = 0;
  std::string Federation;
  std::string FideID;
  std::string BirthDate;
  double Points = 0;
  std::int64_t Rank = 0;
  std::vector<RoundResult> Rounds;
  bool operator==(const PlayerLine&) const = default;
};

struct TeamLine {
  std::int64_t TeamNumber = 0;
  std::string TeamName;
  std::vector<std::int64_t> Members;
  bool operator==(const TeamLine&) const = default;
};

struct ForbiddenPair {
  std::int64_t Player1 = 0;
  std::int64_t Player2 = 0;
  bool operator==(const ForbiddenPair&) const = default;
};

struct ScoringPoints {
  std::optional<double> W, D, L, A, P, X;
  bool operator==(const ScoringPoints&) const = default;
};

struct TeamScoringPoints {
  std::optional<double> TW, TD, TL;
  std::string Raw;
  bool operator==(const TeamScoringPoints&) const = default;
};

struct NRSRecord {
  std::string Federation;
  std::int64_t StartNumber = 0;
  std::string Title;
  std::string Name;
  std::int64_t NationalRating = 0;
  std::string SubFederation;
  std::string NationalID;
  std::string BirthDate;
  std::string Raw;
  bool operator==(const NRSRecord&) const = default;
};

struct Directive {
  std::string Verb;
  std::map<std::string, std::string> Params;
  bool operator==(const Directive&) const = default;
};

struct RawLine {
  std::string Code;
  std::string Data;
  bool operator==(const RawLine&) const = default;
};

// ----- TRF-2026 data records -----

struct AbsenceRecord {  // 240
  std::string Type;
  std::int64_t Round = 0;
  std::vector<std::int64_t> Players;
  bool operator==(const AbsenceRecord&) const = default;
};

struct AccelerationRecord {  // 250
  double MatchPoints = 0;
  double GamePoints = 0;
  std::int64_t FirstRound = 0;
  std::int64_t LastRound = 0;
  std::int64_t FirstPlayer = 0;
  std::int64_t LastPlayer = 0;
  std::string Raw;
  bool operator==(const AccelerationRecord&) const = default;
};

struct ForbiddenPairRecord {  // 260
  std::int64_t FirstRound = 0;
  std::int64_t LastRound = 0;
  std::vector<std::int64_t> Players;
  std::string Raw;
  bool operator==(const ForbiddenPairRecord&) const = default;
};

struct AbnormalAssignmentRecord {  // 299
  std::string Type;
  double MatchPoints = 0;
  double GamePoints = 0;
  std::int64_t Round = 0;
  std::vector<std::int64_t> Participants;
  std::string Raw;
  bool operator==(const AbnormalAssignmentRecord&) const = default;
};

struct TeamRoundEntry {  // 300
  std::int64_t Round = 0;
  std::int64_t Team1 = 0;
  std::int64_t Team2 = 0;
  std::vector<std::int64_t> Boards;
  bool operator==(const TeamRoundEntry&) const = default;
};

struct NewTeamLine {  // 310
  std::int64_t TeamNumber = 0;
  std::string TeamName;
  std::string Federation;
  double AvgRating = 0;
  double MatchPoints = 0;
  double GamePoints = 0;
  std::int64_t Rank = 0;
  std::vector<std::int64_t> Members;
  bool operator==(const NewTeamLine&) const = default;
};

struct TeamPABRecord {  // 320
  double MatchPoints = 0;
  double GamePoints = 0;
  std::vector<std::int64_t> RoundTeams;
  bool operator==(const TeamPABRecord&) const = default;
};

struct OldAbsentForfeit {  // 330
  std::string ResultType;
  std::int64_t Round = 0;
  std::int64_t WhiteTeam = 0;
  std::int64_t BlackTeam = 0;
  bool operator==(const OldAbsentForfeit&) const = default;
};

struct DetailedTeamRound {
  std::int64_t Opponent = 0;
  std::string Color;
  std::string Results;
  std::string BoardOrder;
  std::string ByeType;
  bool operator==(const DetailedTeamRound&) const = default;
};

struct DetailedTeamResult {  // 801
  std::int64_t TeamNumber = 0;
  std::string TeamName;
  double MatchPoints = 0;
  double GamePoints = 0;
  std::vector<DetailedTeamRound> Rounds;
  std::string Raw;
  bool operator==(const DetailedTeamResult&) const = default;
};

struct SimpleTeamRound {
  std::int64_t Opponent = 0;
  std::string Color;
  double GamePoints = 0;
  bool Forfeit = false;
  std::string ByeType;
  bool operator==(const SimpleTeamRound&) const = default;
};

struct SimpleTeamResult {  // 802
  std::int64_t TeamNumber = 0;
  std::string TeamName;
  double MatchPoints = 0;
  double GamePoints = 0;
  std::vector<SimpleTeamRound> Rounds;
  std::string Raw;
  bool operator==(const SimpleTeamResult&) const = default;
};

// ----- validation -----

enum ValidationProfile : std::int64_t { ProfileMinimal = 0, ProfileStandard = 1, ProfileStrict = 2 };
enum Severity : std::int64_t { SeverityError = 0, SeverityWarning = 1 };

// Said by validate (a warning) and by pair and check: the engine's systems then give the top seed White.
// The 250 records beside Baku's acceleration (XXS, or a coded type ..._BAKU), which wins.
inline constexpr std::string_view bakuBeside250 =
    "the file asks for Baku's acceleration: the 250 records are not used";
inline constexpr std::string_view missingInitialColor =
    "initial color not set (need XXC or 152): the top seed takes White";

struct ValidationIssue {
  std::string Field;
  trf::Severity Severity = SeverityError;
  std::string Message;
  bool operator==(const ValidationIssue&) const = default;
};

// ----- the document -----

struct Document {
  std::string Name;
  std::string City;
  std::string Federation;
  std::string StartDate;
  std::string EndDate;
  std::int64_t NumPlayers = 0;
  std::int64_t NumRated = 0;
  std::int64_t NumTeams = 0;
  std::string TournamentType;
  std::string ChiefArbiter;
  std::string DeputyArbiter;
  std::vector<std::string> DeputyArbiters;
  std::string TimeControl;
  std::vector<std::string> RoundDates;
  std::int64_t TotalRounds26 = 0;
  std::string InitialColor26;
  std::optional<trf::ScoringPoints> ScoringSystem;
  std::string StartingRankMethod;
  std::string PairingController;
  std::string CodedTournamentType;
  std::string TieBreakDef;
  std::string TieBreakRecord;
  std::string EncodedTimeControl;
  std::string TeamInitialColor;
  std::string TeamScoringSystem;
  std::optional<trf::TeamScoringPoints> TeamScoringPoints;
  std::vector<AbsenceRecord> Absences;
  std::vector<AccelerationRecord> Accelerations26;
  std::vector<ForbiddenPairRecord> ForbiddenPairs26;
  std::vector<AbnormalAssignmentRecord> AbnormalAssignments;
  std::vector<NewTeamLine> NewTeams;
  std::vector<TeamRoundEntry> TeamRoundData;
  std::vector<TeamPABRecord> TeamPABs;
  std::vector<OldAbsentForfeit> OldAbsentForfeits;
  std::vector<DetailedTeamResult> DetailedTeamResults;
  std::vector<SimpleTeamResult> SimpleTeamResults;
  std::vector<NRSRecord> NRSRecords;
  std::vector<std::string> Comments;
  std::vector<Directive> MatchloomDirectives;
  std::int64_t TotalRounds = 0;
  std::int64_t TotalRoundsRepeated = 0;  // XXR lines after the first, all with its value
  std::string InitialColor;
  std::vector<std::string> Acceleration;
  std::vector<ForbiddenPair> ForbiddenPairs;
  std::int64_t Cycles = 0;
  std::optional<bool> ColorBalance;
  std::optional<bool> MaxiTournament;
  std::string ColorPreferenceType;
  std::string PrimaryScore;
  std::optional<bool> AllowRepeatPairings;
  std::int64_t MinRoundsBetweenRepeats = 0;
  std::vector<PlayerLine> Players;
  std::vector<TeamLine> Teams;
  std::vector<RawLine> Other;

  bool operator==(const Document&) const = default;

  // Record 142 when above 0, else XXR.
  std::int64_t EffectiveTotalRounds() const;
  // Record 152 when not empty, else XXC.
  std::string EffectiveInitialColor() const;

  // The engine model of this tournament (throws Error).
  TournamentState ToTournamentState() const;
  // The records that name rounds, for the state's CurrentRound: the 260 forbidden pairs (with the XXP ones)
  // replace the "forbiddenPairs" option, the 240 byes and bye directives join PreAssignedByes. The
  // conversion applies them to the round after the last one; a command that pairs or checks another round
  // applies them again (throws Error for a record naming an unknown player).
  void ApplyRoundRecords(TournamentState& state) const;
  // The issues of the checks of `profile` and below, in check order.
  std::vector<ValidationIssue> Validate(ValidationProfile profile) const;
  // The errors of Validate that make a pairing built on the file wrong: the player lines, the total rounds,
  // a colour that cannot be read and every round cell against its opponent's. The type (092) is left out:
  // the command line names the system; a missing colour is a warning: it has its default.
  std::vector<ValidationIssue> PairingErrors() const;
  // One text for each pair of 250 records naming a player in a round both: which of them pairing takes.
  std::vector<std::string> AccelerationOverlaps() const;
};

// A record that cannot be read: "trf: line %d (%s): %s". The reason is kept in Reason (the JSON key
// "message"), since Message() is the full text of every engine error.
class ParseError : public Error {
 public:
  ParseError(std::int64_t line, std::string code, std::string reason);
  std::int64_t Line = 0;
  std::string Code;
  std::string Reason;
  std::string Message() const override;
  std::shared_ptr<const Error> Clone() const override;
};

}  // namespace matchloom::trf
