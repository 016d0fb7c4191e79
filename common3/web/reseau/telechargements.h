// Downloads into a file, whole reads, page reads and the size and date of a remote file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "web/reseau/http.h"

namespace common3::web {

inline constexpr double DELAI_INFOS = 15;  // default of infos_distantes
// A download streams to disk; past this size it is refused all the same.
inline constexpr std::int64_t PLAFOND_TELECHARGEMENT = std::int64_t{4} << 30;

// Called after each block written with the bytes written so far and the announced size (0: unknown);
// false stops the download.
using Progression = std::function<bool(std::int64_t fait, std::int64_t total)>;

// Calls the progress function when there is one; Interruption when it answers false.
void avancer(const Progression& progression, std::int64_t fait, std::int64_t total);

// Downloads `url` into `chemin` through "<chemin>.part", renamed over the target only once complete.
// Returns `chemin`. Raises ErreurHttp, ErreurEntreeSortie (the incomplete download among them),
// ErreurValeur for an unreadable announced size, Interruption.
std::filesystem::path telecharger(const std::string& url, const std::filesystem::path& chemin,
                                  const Progression& progression = {}, double delai = DELAI);

// The whole body (at most PLAFOND_LECTURE bytes); `entetes` replace the client's own of the same name.
std::string lire(const std::string& url, double delai = DELAI, const Entetes& entetes = {});

// The page as UTF-8 text, decoded with the charset the server announces, else `encodage`.
std::string lire_page(const std::string& url, double delai = DELAI, const std::string& encodage = "utf-8");

struct InfosDistantes {
  std::int64_t taille = 0;
  double date = 0;  // seconds since 1970-01-01 UTC
};

// Size and Last-Modified of a remote file by a HEAD request; none when they cannot be had.
std::optional<InfosDistantes> infos_distantes(const std::string& url, double delai = DELAI_INFOS);

}  // namespace common3::web
