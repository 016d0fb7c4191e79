// Attendee list of an event from the Billetweb ticketing service, and the three settings of the
// request kept in the event's private side file (the API key enciphered). The request address
// carries the key: no message, log or file name of this module ever shows it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "evenement.h"

namespace qovi::db::billetweb {

inline constexpr std::string_view CLE = "billetweb";
inline constexpr double DELAI = 60;

// Where the service answers: settings of the program (the tests point them at a local site).
struct Service {
  std::string url_api = "https://www.billetweb.fr/api/event";
  double delai = DELAI;
};
Service service();
void definir_service(const Service& s);

struct Reglages {
  std::string event;
  std::string user;
  std::string cle;  // in plain text
  bool operator==(const Reglages&) const = default;
};

struct Telechargement {
  std::filesystem::path path;
  std::size_t nombre = 0;
};

// The path whose private side file holds the settings: the event file. std::invalid_argument for
// an event never saved (its side file would land in the working folder).
std::filesystem::path _fichier(const common3::Evenement& ev);

// Empty texts for what is missing, and for a key that cannot be deciphered.
Reglages lire_reglages(const common3::Evenement& ev);
void ecrire_reglages(const common3::Evenement& ev, std::string_view event, std::string_view user,
                     std::string_view cle);
void oublier_reglages(const common3::Evenement& ev);

// Saves the list as the service returns it into `dossier` (default: "out" beside the event file).
// Every refusal is a common3::web::ErreurEntreeSortie whose message the user sees unchanged.
Telechargement telecharger(const common3::Evenement& ev, std::string_view event, std::string_view user,
                           std::string_view cle,
                           const std::optional<std::filesystem::path>& dossier = std::nullopt);

}  // namespace qovi::db::billetweb
