// Why a device request was not served: a refusal the page shows, a passing unavailability it retries,
// or a pause. Each carries one bilingual message (French, " / ", English), shown unchanged.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace qw {

class Refus : public std::runtime_error {
 public:
  explicit Refus(const std::string& message) : std::runtime_error(message) {}
};

// Locked file, busy database, pause: the page keeps its entry and sends it again later.
class Indisponible : public Refus {
 public:
  explicit Indisponible(const std::string& message) : Refus(message) {}
};

class EnPause : public Indisponible {
 public:
  // Empty tag: the whole server is paused.
  explicit EnPause(std::string_view tag = {});
};

// The tournament file of `tag` refused by the checks of its reading (damaged, cut short, an object or a
// constraint of another schema): what() is that cause, for the window's log.
class TournoiRefuse : public std::runtime_error {
 public:
  TournoiRefuse(std::string tag, const std::string& cause)
      : std::runtime_error(cause), tag_(std::move(tag)) {}
  const std::string& tag() const { return tag_; }

 private:
  std::string tag_;
};

// The database error `erreur` shows a file locked or busy in another program.
bool verrou(const std::exception& erreur);

// A failure of the tournament file itself (full disk, read-only file, disk error, damaged or refused
// file): the bilingual message a device shows, naming the cause (and the tournament, when known) and asking
// to tell the arbiter; none for any other error. It names no file of the server's PC.
std::optional<std::string> panne_du_fichier(const std::exception& erreur);

// The messages several operations share.
inline constexpr std::string_view BASE_OCCUPEE =
    "Base occupée : réessayez dans un instant. / Database busy: try again in a moment.";
inline constexpr std::string_view AUCUN_EVENEMENT = "Aucun événement chargé. / No event loaded.";
inline constexpr std::string_view RESERVE_ARBITRE = "Réservé à l'arbitre. / Arbiter only.";
inline constexpr std::string_view DEMANDE_INCORRECTE = "Demande incorrecte. / Bad request.";

std::string tournoi_inconnu(std::string_view tag);
// No event line holds a control character: a tag with one is a malformed request, refused as such before
// any question of rights.
void refuser_tag_malforme(std::string_view tag);
std::string fichier_occupe(std::string_view tag);
// What the pages show while the file of tournament `tag` cannot be read (moved away, not a tournament).
std::string tournoi_illisible(std::string_view tag);
// What the phones' banner says once a side file was set aside beside the file of tournament `tag`.
std::string fichier_mis_de_cote(std::string_view tag);

}  // namespace qw
