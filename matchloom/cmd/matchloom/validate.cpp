/*
 * Runs the validate command and writes its report as text or JSON. runValidate reads the document,
 * collects the issues of the chosen profile and, from the standard profile up, lets
 * checkPairingInput edit that same list by trying the steps a pairing would need. One formatter
 * then prints the list, and the exit code is taken from the list as well, so the report and the
 * code agree. Severity alone decides whether an issue is an error.
 */
#include <algorithm>

#include "commands.h"
#include "errors.h"
#include "factory/factory.h"
#include "flags.h"
#include "jsonout.h"
#include "pairing.h"

namespace matchloom::cmd {

namespace {

constexpr std::string_view validateHelp = R"(Usage: matchloom validate input-file [options]

Validate a TRF16 tournament file against a validation profile.

Arguments:
  input-file   TRF16 tournament file, or "-" for stdin

Options:
  --profile PROFILE  Validation profile (default: standard)
                     minimal  — basic structural checks
                     standard — checks required for pairing engines
                     strict   — full FIDE compliance checks
  --json             Output as JSON
  --help             Show this help

Exit codes:
  0  Valid (may have warnings)
  3  Validation errors found
  5  File access error

Examples:
  matchloom validate tournament.trf
  matchloom validate tournament.trf --profile strict
  matchloom validate tournament.trf --json
  matchloom validate - < tournament.trf
)";

std::string plural(std::size_t n) { return n == 1 ? "" : "s"; }

// What the commands that pair refuse once the file is read: the conversion, then the options of the system
// the file names. Only asked of a file without other errors, which would be named twice.
void checkPairingInput(const trf::Document& doc, std::vector<trf::ValidationIssue>& issues) {
  // Warnings do not stop the trial below; one error does.
  if (std::any_of(issues.begin(), issues.end(),
                  [](const trf::ValidationIssue& i) { return i.Severity == trf::SeverityError; }))
    return;
  TournamentState state;
  try {
    state = doc.ToTournamentState();
  } catch (const Error& e) {
    std::string message = e.Message();
    // The text report puts the field before the message, so keeping the prefix would print "trf:
    // trf: ..." for this issue.
    if (message.rfind("trf: ", 0) == 0) message.erase(0, 5);
    issues.push_back({"trf", trf::SeverityError, message});
    // Without a converted state there is no system to build and nothing to compare the records
    // with.
    return;
  }
  try {
    // The pairer is thrown away: it is built only to see whether the system name and its options
    // are accepted.
    factory::NewPairer(state.PairingConfig.System, state.PairingConfig.Options);
  } catch (const Error& e) {
    issues.push_back({"092", trf::SeverityError, e.Message()});
  }
  // This runs even when the pairer was refused, since it needs only the converted state. Both
  // field and message must match, so that other issues on 250 stay in the list.
  if (bakuRecordsAgree(doc, state))
    std::erase_if(issues, [](const trf::ValidationIssue& i) {
      return i.Field == "250" && i.Message == trf::bakuBeside250;
    });
}

}  // namespace

void formatValidationText(std::ostream& out, const std::string& input,
                          const std::vector<trf::ValidationIssue>& issues) {
  // The lists point into issues, which must stay unchanged until both are printed; within each
  // list the original order is kept.
  std::vector<const trf::ValidationIssue*> errors, warnings;
  for (const auto& i : issues) (i.Severity == trf::SeverityError ? errors : warnings).push_back(&i);
  // One error and no warnings gives "file.trf: 1 error, 0 warnings"; an empty list is counted here
  // but gets no heading below.
  out << input << ": " << errors.size() << " error" << plural(errors.size()) << ", " << warnings.size()
      << " warning" << plural(warnings.size()) << "\n";
  for (const auto& [title, list] : {std::pair{"Errors:", &errors}, std::pair{"Warnings:", &warnings}}) {
    if (list->empty()) continue;
    out << "\n" << title << "\n";
    for (const auto* i : *list) out << "  " << i->Field << ": " << i->Message << "\n";
  }
}

void formatValidationJSON(std::ostream& out, const std::vector<trf::ValidationIssue>& issues,
                          const std::string& profile) {
  // A list stays null until its first issue, so a file without warnings has "warnings": null
  // rather than an empty array. The valid field relies on this: it is true exactly when no error
  // was added, whatever the number of warnings.
  Json errors = nullptr, warnings = nullptr;
  for (const auto& i : issues) {
    bool error = i.Severity == trf::SeverityError;
    Json item = {{"field", i.Field}, {"message", i.Message}, {"severity", error ? "error" : "warning"}};
    Json& list = error ? errors : warnings;
    if (list.is_null()) list = Json::array();
    list.push_back(std::move(item));
  }
  Json doc = Json::object();
  doc["errors"] = errors;
  doc["profile"] = profile;
  doc["valid"] = errors.is_null();
  doc["warnings"] = warnings;
  WriteJSON(out, doc);
}

int runValidate(const Args& args, std::ostream& out, std::ostream& err) {
  if (wantsHelp(args)) {
    out << validateHelp;
    return ExitOK;
  }
  auto sep = separateFlags(args, {"--profile"});
  FlagSet flags("validate", err);
  auto& profile = flags.String("profile", "standard", "validation profile: minimal, standard, strict");
  auto& json = flags.Bool("json", false, "output as JSON");
  // Bad flags, a missing input and an unknown profile all end before the file is read, with the
  // same exit code as a file that has errors; only the message on err tells them apart.
  if (!flags.Parse(sep.flags)) return ExitInvalid;
  if (sep.positional.empty()) {
    err << "error: input file required\n\nRun 'matchloom validate --help' for usage.\n";
    return ExitInvalid;
  }
  auto level = profileMap().find(profile);
  if (level == profileMap().end()) {
    err << "error: unknown profile " << Quote(profile) << " (use minimal, standard, or strict)\n";
    return ExitInvalid;
  }
  warnExtraArguments(sep.positional, err);
  int code = ExitOK;
  // When no document comes back, code holds the exit status to return.
  auto doc = readInput(sep.positional[0], err, code);
  if (!doc) return code;
  auto issues = doc->Validate(level->second);
  // The comparison relies on the profiles being ordered, with minimal below standard. Under
  // minimal, options that the pairer would refuse are not reported by this step.
  if (level->second >= trf::ProfileStandard) checkPairingInput(*doc, issues);
  if (json) {
    try {
      formatValidationJSON(out, issues, profile);
    } catch (const Error& e) {
      err << "error: encoding JSON: " << e.Message() << "\n";
      return ExitOutput;
    }
  } else {
    formatValidationText(out, sep.positional[0], issues);
  }
  // Warnings alone still exit with ExitOK. A failed JSON encoding has already returned ExitOutput,
  // even for a file with errors.
  for (const auto& i : issues) {
    if (i.Severity == trf::SeverityError) return ExitInvalid;
  }
  return ExitOK;
}

}  // namespace matchloom::cmd
