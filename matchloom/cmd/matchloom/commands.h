/*
 * Declares the sub-command handlers with one shared signature, so a caller can treat them alike:
 * arguments in, two streams to write to, and an int back as the exit code. The two formatters
 * below turn a list of validation issues into text or JSON.
 */
#pragma once
// The sub-command handlers, each in its own source file.
#include <ostream>
#include <string>
#include <vector>

#include "cli.h"
#include "trf/document.h"

namespace matchloom::cmd {

int runPair(const Args& args, std::ostream& out, std::ostream& err);
int runCheck(const Args& args, std::ostream& out, std::ostream& err);
int runGenerate(const Args& args, std::ostream& out, std::ostream& err);
int runVersion(const Args& args, std::ostream& out, std::ostream& err);
int runTiebreakers(const Args& args, std::ostream& out, std::ostream& err);
int runValidate(const Args& args, std::ostream& out, std::ostream& err);
int runStandings(const Args& args, std::ostream& out, std::ostream& err);
int runConvert(const Args& args, std::ostream& out, std::ostream& err);
int runLegacy(const Args& args, std::ostream& out, std::ostream& err);

// Both formatters return nothing and take the stream from the caller, so choosing the exit code
// stays with the caller.
void formatValidationText(std::ostream& out, const std::string& input,
                          const std::vector<trf::ValidationIssue>& issues);
// Throws Error when the JSON cannot be written.
void formatValidationJSON(std::ostream& out, const std::vector<trf::ValidationIssue>& issues,
                          const std::string& profile);

}  // namespace matchloom::cmd
