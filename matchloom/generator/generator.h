#pragma once
// The random tournament generator: invented players, every round paired by a chosen system, results
// drawn from a logistic Elo model, the whole written as TRF.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "generator/config.h"
#include "generator/random.h"
#include "trf/document.h"

namespace matchloom::generator {

// Builds the pairer of a system from the state's pairing options (the system factory by default).
using PairerFactory = std::function<std::unique_ptr<Pairer>(std::string_view system, const Options& options)>;
PairerFactory defaultPairerFactory();

// What the generate command hands over once its flags are parsed.
struct Request {
  PairingSystem System;             // a pairing-system name or alias
  std::string Output;               // the TRF file to write
  std::string Config;               // settings file; empty: the defaults
  std::optional<std::string> Seed;  // the -s text; absent or empty: a seed from the system, printed
};

// Exit codes of the generate command.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitPairingFailed = 1;
inline constexpr int ExitUnexpected = 2;
inline constexpr int ExitInvalidRequest = 3;
inline constexpr int ExitFileAccess = 5;

// Settings, seed, players, every round, then the output file; every message goes to `err`. Returns the
// exit code. Nothing is written to the output file unless every round was paired.
int Run(const Context& ctx, const Request& request, std::ostream& err,
        const PairerFactory& newPairer = defaultPairerFactory());

// A failed step of Generate: the message to print after "error: " and the exit code.
class GenerateError : public Error {
 public:
  GenerateError(std::string message, int exitCode) : Error(std::move(message)), ExitCode(exitCode) {}
  int ExitCode;
};

// The finished tournament; throws GenerateError.
trf::Document Generate(const Context& ctx, std::string_view system, const Settings& settings, Random& rng,
                       const PairerFactory& newPairer = defaultPairerFactory());

trf::Document generatePlayers(Random& rng, const Settings& settings);
// One note per pairing: "forfeit:%d:..." or "result:%d:...".
void applyRandomResults(Random& rng, const Settings& settings, PairingResult& result,
                        const TournamentState& state);
// One round cell per player from the pairings, byes and notes; clears the notes.
void appendRoundToDoc(trf::Document& doc, PairingResult& result);

}  // namespace matchloom::generator
