// Tournament files that the federation publishes under their approval number: the download, the check
// that a Dade base arrived, the proposed file name, the history of imports, and the writing of the
// downloaded base as one of our tournament files.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "federation/preferences.h"

namespace qovi::db::federation {

inline constexpr std::string_view SIGNATURE_DADE = "Standard Jet DB";  // at byte offset 4
inline constexpr std::size_t MAX_HISTORIQUE = 20;
inline constexpr const char* CLE_HISTORIQUE = "federation_import";

// The public site's base address followed by "/tournois/Id/%TRN%/%TRN%.dade".
std::string URL_TOURNOI();

std::string url_tournoi(std::string_view trn);
// "<number>_<short name>.dade", the characters Windows forbids replaced.
std::string nom_fichier(std::string_view trn, std::string_view nom_court);

// The published file's bytes. ErreurValeur (meant for the arbiter) when the federation has no such
// tournament or when what arrived is no Dade base; other HTTP and network failures pass through.
std::string telecharger_tournoi(std::string_view trn);

// (approval number, short name), the most recent first.
using Historique = std::vector<std::pair<std::string, std::string>>;
Historique historique(const Preferences& config);
// Puts the tournament at the head of the history and saves the preferences.
void memoriser(Preferences& config, std::string_view trn, std::string_view nom);

// What converting a downloaded base may cost before it is stopped.
struct LimitesImport {
  std::chrono::seconds delai{60};
  std::uint64_t memoire = 1ull << 30;
};

// Writes a downloaded Access base as our tournament file at `chemin`: converted in a child process, then
// renamed over the target, which is replaced only by a complete file.
void enregistrer_tournoi(const std::string& octets, const std::filesystem::path& chemin,
                         const LimitesImport& limites = {});

}  // namespace qovi::db::federation
