// What goes between members over HTTP, in plain types: the group's header names them without the client's
// Asio types (client_http.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "serveur/http/message.h"

namespace qw::groupe {

using Entetes = std::vector<std::pair<std::string, std::string>>;

// Largest reply body taken from a member (a players list of a large event fits many times).
inline constexpr std::size_t REPONSE_MEMBRE_MAX = 8 * 1024 * 1024;
// Largest reply relayed to a device (a round or the standings of a large tournament fit many times): each
// phone waiting holds one in memory.
inline constexpr std::size_t RELAIS_REPONSE_MAX = 1024 * 1024;

struct DemandeHttp {
  http::verb methode = http::verb::get;
  std::string adresse;  // "host:port"
  std::string cible;    // path and query
  Entetes entetes;
  std::optional<std::string> corps;  // JSON text
  std::chrono::milliseconds delai{3000};
};

// Built outside the awaiting coroutine: g++ 12 miscompiles a braced aggregate in a co_await.
DemandeHttp demande_http(http::verb methode, std::string adresse, std::string cible, Entetes entetes,
                         std::optional<std::string> corps, std::chrono::milliseconds delai);

struct ReponseHttp {
  unsigned statut = 0;
  std::string type;
  std::string corps;
  // The replying member's signature of its reply (X-Qoviweb-Signature-Membre), when it gave one.
  std::string signature_membre;
  // Its MAC under the code key (X-Qoviweb-Signature): join replies only.
  std::string signature;
};

// The member could not be reached or did not answer in time; `genre` names the kind of failure.
struct ErreurReseau : std::runtime_error {
  ErreurReseau(std::string genre_, const std::string& texte)
      : std::runtime_error(texte), genre(std::move(genre_)) {}
  std::string genre;
};

// The value of header `nom` among `entetes`; empty when absent.
std::string entete_de(const Entetes& entetes, std::string_view nom);

// "host:port" split, or none when it is not exactly that (see adresse_valide).
std::optional<std::pair<std::string, unsigned short>> decouper_adresse(std::string_view adresse);

}  // namespace qw::groupe
