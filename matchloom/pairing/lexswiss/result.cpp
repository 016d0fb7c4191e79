#include "pairing/lexswiss/result.h"

#include "pairing_numbers.h"

namespace matchloom::lexswiss {

void validateResult(const std::string& system, const TournamentState& state, const PairingResult& result) {
  try {
    ValidatePairing(state, result);
  } catch (PairingError& e) {
    e.System = system;
    if (e.Kind == PairingIncomplete) e.Partial = result;
    throw;
  }
}

std::vector<ByeEntry> concatByes(std::vector<ByeEntry> first, const std::vector<ByeEntry>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

void throwPairingError(const std::string& system, PairingErrorKind kind, std::shared_ptr<const Error> cause,
                       std::optional<PairingResult> partial) {
  PairingError e(kind, {}, std::move(cause));
  e.System = system;
  e.Partial = std::move(partial);
  throw e;
}

}  // namespace matchloom::lexswiss
