// The in-process engine: the pairing checker of tolvane, called with a command line and an output
// sink, in pairing mode or in control mode.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appariement/execution/paires.h"
#include "pairingchecker/pairingchecker.h"

namespace qovi::appariement {

// The checker's command line: program name, mode words, input, encoding, format, output, options.
std::vector<std::string> _ligne_interne(const std::vector<std::string>& mode,
                                        const std::vector<std::string>& options,
                                        const std::filesystem::path& trf);

// Runs the checker once on `trf`; the run leaves one record in console.log. Returns the checker after a
// successful run.
std::unique_ptr<tolvane::pairingchecker> _interne(const std::string& nom,
                                                  const std::vector<std::string>& mode,
                                                  const std::vector<std::string>& options,
                                                  const std::filesystem::path& trf);

// Pairs the round after the last one of `trf` and writes the pairs into `<trf>.out`.
std::pair<std::vector<Paire>, std::filesystem::path> _tolvane(const std::string& nom,
                                                              const std::vector<std::string>& options,
                                                              const std::filesystem::path& trf);

// Status messages of a checker's "info" or "error" list, as texts.
std::vector<std::string> _messages(const tolvane::Json& statut, const char* liste);

}  // namespace qovi::appariement
