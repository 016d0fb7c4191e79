// Open device pages over WebSocket: the registry, bounded per-socket write queues that never make
// a writer wait, and the notices, deliveries and withdrawals sent through them.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qw {

namespace asio = boost::asio;
using json = nlohmann::ordered_json;

inline constexpr std::size_t WS_FILE_MAX = 64;          // queued messages per socket
inline constexpr std::size_t WS_MESSAGE_MAX = 4096;     // bytes of a message from a page
inline constexpr double WS_MESSAGES_PAR_SECONDE = 5.0;  // sustained rate allowed from a page

// Close codes a page is given.
inline constexpr std::uint16_t WS_DEPART = 1001;     // the server stops
inline constexpr std::uint16_t WS_POLITIQUE = 1008;  // the page broke the rules (too many messages)

class Pages;
// The page's WebSocket, as the listener accepted it (serveur/http/transport.h).
struct FluxWs;

class PageWs : public std::enable_shared_from_this<PageWs> {
 public:
  PageWs(FluxWs flux, std::string client, Pages& pages);
  ~PageWs();

  const std::string& client() const { return client_; }
  // Queues the message; false when the socket is gone or its queue is full.
  bool envoyer(const json& message);
  void fermer(std::uint16_t code, const std::string& raison);
  // Reads and drops what the page sends until the connection ends.
  asio::awaitable<void> lire();

 private:
  struct Sortie {
    std::string texte;
    bool fermeture = false;
    std::uint16_t code = 0;
    std::string raison;
  };
  void ecrire_suivant();
  void abandonner();

  std::unique_ptr<FluxWs> flux_;
  std::string client_;
  Pages& pages_;
  std::deque<Sortie> file_;
  bool en_ecriture_ = false;
  bool termine_ = false;
};

class Pages {
 public:
  void ajouter(std::shared_ptr<PageWs> page);
  void retirer(const PageWs* page);
  std::vector<std::shared_ptr<PageWs>> copie() const { return pages_; }
  std::vector<std::shared_ptr<PageWs>> du_client(const std::string& client) const;
  bool vide() const { return pages_.empty(); }
  // Sends to every open page; a page that cannot take it leaves the registry.
  void diffuser(const json& message);
  void envoyer(const std::shared_ptr<PageWs>& page, const json& message);

 private:
  std::vector<std::shared_ptr<PageWs>> pages_;
};

json notice(const std::string& tag, const std::string& quoi, const std::string& client);

}  // namespace qw
