#include "serveur/http/ecoute.h"

#include <array>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include "serveur/api/application.h"
#include "serveur/garde/garde.h"
#include "serveur/http/connexion.h"

namespace qw {
namespace beast = boost::beast;
namespace bhttp = beast::http;
using asio::ip::tcp;

namespace {

// Lists a connection among those waiting for a request (its first, or the next one on a kept-alive
// connection) until the request comes (or its end).
template <class EnAttente>
class Silence {
 public:
  Silence(std::map<unsigned long, EnAttente>& silencieuses, unsigned long numero, tcp::socket& socket,
          const std::string& adresse)
      : silencieuses_(silencieuses), numero_(numero) {
    silencieuses_.emplace(numero_, EnAttente{&socket, &adresse});
  }
  ~Silence() { rompre(); }
  void rompre() { silencieuses_.erase(numero_); }
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;

 private:
  std::map<unsigned long, EnAttente>& silencieuses_;
  unsigned long numero_;
};

// Counts a connection for its address for as long as it lives.
class Compte {
 public:
  Compte(std::map<std::string, int>& par_adresse, int& total, const std::string& adresse)
      : par_adresse_(par_adresse), total_(total), adresse_(adresse) {
    ++par_adresse_[adresse_];
    ++total_;
  }
  ~Compte() {
    if (--par_adresse_[adresse_] == 0) par_adresse_.erase(adresse_);
    --total_;
  }
  Compte(const Compte&) = delete;
  Compte& operator=(const Compte&) = delete;

 private:
  std::map<std::string, int>& par_adresse_;
  int& total_;
  std::string adresse_;
};

}  // namespace

Ecoute::Ecoute(asio::io_context& boucle, Application& application, unsigned short port, Limites limites)
    : application_(application), accepteur_(boucle), limites_(limites) {
  const tcp::endpoint point(asio::ip::address_v4::any(), port);
  accepteur_.open(point.protocol());
  accepteur_.set_option(asio::socket_base::reuse_address(true));
  accepteur_.bind(point);
  accepteur_.listen();
}

unsigned short Ecoute::port() const { return accepteur_.local_endpoint().port(); }

void Ecoute::demarrer() { asio::co_spawn(accepteur_.get_executor(), accepter(), asio::detached); }

void Ecoute::fermer() {
  beast::error_code ec;
  accepteur_.close(ec);
}

asio::awaitable<void> Ecoute::accepter() {
  while (accepteur_.is_open()) {
    beast::error_code ec;
    auto socket = co_await accepteur_.async_accept(asio::redirect_error(asio::use_awaitable, ec));
    if (ec) {
      if (ec == asio::error::operation_aborted || !accepteur_.is_open()) co_return;
      continue;
    }
    auto adresse = socket.remote_endpoint(ec).address().to_string();
    if (ec) continue;
    auto it = par_adresse_.find(adresse);
    if (it != par_adresse_.end() && it->second >= limites_.connexions_par_adresse) {
      socket.close(ec);
      continue;
    }
    if (total_ >= limites_.connexions_en_tout && !liberer_pour(adresse)) {
      // Every place is in use: the phone is told so, not cut off.
      asio::co_spawn(accepteur_.get_executor(), refuser_plein(std::move(socket)), asio::detached);
      continue;
    }
    asio::co_spawn(accepteur_.get_executor(), servir(std::move(socket), std::move(adresse)), asio::detached);
  }
}

asio::awaitable<void> Ecoute::refuser_plein(tcp::socket socket) {
  beast::tcp_stream flux(std::move(socket));
  flux.expires_after(limites_.delai_corps);
  Reponse refus =
      reponse_texte(http::status::service_unavailable,
                    "Serveur plein : réessayez dans un instant. / Server full: try again in a moment.");
  refus.poser("Retry-After", "5");
  beast::error_code ec;
  try {
    co_await envoyer(flux, std::move(refus), false, 11);
  } catch (const boost::system::system_error&) {
  }
  flux.socket().shutdown(tcp::socket::shutdown_send, ec);
}

bool Ecoute::liberer_pour(const std::string& adresse) {
  const auto tenues = par_adresse_.find(adresse);
  int plus = (tenues == par_adresse_.end() ? 0 : tenues->second) + 1;
  std::map<unsigned long, EnAttente>* liste = nullptr;
  std::map<unsigned long, EnAttente>::iterator choisie;
  for (auto* attente : {&silencieuses_, &inactives_})
    for (auto it = attente->begin(); it != attente->end(); ++it) {
      const auto n = par_adresse_.find(*it->second.adresse);
      if (n != par_adresse_.end() && n->second > plus) {
        plus = n->second;
        liste = attente;
        choisie = it;
      }
    }
  // No address holds two more (one connection from each of thousands): the connection waiting longest
  // of an address holding as many as `adresse` would makes room, silent first; a phone kept alive
  // reconnects at its next refresh, and an address never takes the place of one holding fewer.
  for (auto* attente : {&silencieuses_, &inactives_})
    for (auto it = attente->begin(); !liste && it != attente->end(); ++it) {
      const auto n = par_adresse_.find(*it->second.adresse);
      if (n != par_adresse_.end() && n->second >= plus) {
        liste = attente;
        choisie = it;
      }
    }
  if (!liste) return false;
  beast::error_code ec;
  // Its pending read ends at once and its coroutine leaves; it is no longer counted as waiting.
  choisie->second.socket->close(ec);
  liste->erase(choisie);
  return true;
}

// Said in both languages, as every refusal a phone may show.
Reponse demande_incorrecte(const std::string& cause, const std::string& cause_en) {
  return reponse_texte(http::status::bad_request,
                       "Demande incorrecte (" + cause + "). / Bad request (" + cause_en + ").");
}

std::optional<Reponse> refus_hote(const Requete& requete, const asio::ip::address& locale) {
  if (requete.brute.method() == http::verb::unknown)
    return demande_incorrecte("méthode inconnue", "unknown method");
  const auto hote = requete.brute.find(http::field::host);
  if (!hote)
    return requete.brute.version() >= 11
               ? std::optional(demande_incorrecte("en-tête Host absent", "no Host header"))
               : std::nullopt;
  if (hote_accepte(*hote, locale)) return std::nullopt;
  return reponse_texte(http::status::misdirected_request, "Hôte inconnu / Unknown host");
}

// GCC 12 inlines the frame's allocation into this coroutine and then takes Asio's own matching release of
// an aligned block for a mismatch (-Wmismatched-new-delete): a false alarm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// A request refused before it was read whole: the reason is sent, then what the client still sends is
// read and dropped for a moment (up to `RESTE_MAX`), since closing with unread bytes resets the
// connection and the client would lose the reason.
constexpr std::size_t RESTE_MAX = 4 * 1024 * 1024;
constexpr std::chrono::seconds ATTENTE_RESTE{2};

asio::awaitable<void> refuser(beast::tcp_stream& flux, Reponse refus, std::chrono::seconds delai) {
  flux.expires_after(delai);
  co_await envoyer(flux, std::move(refus), false, 11);
  beast::error_code ec;
  flux.socket().shutdown(tcp::socket::shutdown_send, ec);
  flux.expires_after(ATTENTE_RESTE);
  std::array<char, 16 * 1024> perdu;
  for (std::size_t lu = 0; !ec && lu < RESTE_MAX;)
    lu += co_await flux.async_read_some(asio::buffer(perdu), asio::redirect_error(asio::use_awaitable, ec));
}

// The parser's refusal in the user's words.
std::string cause_lecture(const beast::error_code& ec) {
  if (ec == bhttp::error::partial_message) return "demande incomplète";
  if (ec == bhttp::error::bad_chunk || ec == bhttp::error::bad_chunk_extension)
    return "taille de morceau incorrecte";
  if (ec == bhttp::error::bad_content_length || ec == bhttp::error::multiple_content_length ||
      ec == bhttp::error::bad_transfer_encoding)
    return "longueur du corps incorrecte";
  // The parser takes bare line ends after a request line for a bad version.
  if (ec == bhttp::error::bad_line_ending || ec == bhttp::error::bad_version)
    return "fin de ligne ou version incorrecte";
  return "demande mal formée";
}

Reponse trop_long() {
  return reponse_texte(http::status::payload_too_large,
                       "Demande trop longue : refusée. / Request too large: refused.");
}

// A request the parser refused (bad line ends, bad chunk, chunked with Content-Length, a body cut
// short...): answered 400 with the cause rather than dropped; the end of the stream or of the wait
// between requests is no request.
std::optional<Reponse> refus_lecture(const beast::error_code& ec) {
  if (!ec || ec == bhttp::error::end_of_stream || ec == beast::error::timeout ||
      ec == asio::error::operation_aborted ||
      ec.category() != bhttp::make_error_code(bhttp::error::end_of_stream).category())
    return std::nullopt;
  // A declared length over the parser's own bound is refused with the headers.
  if (ec == bhttp::error::body_limit) return trop_long();
  return demande_incorrecte(cause_lecture(ec), ec.message());
}

asio::awaitable<Reponse> repondre(Application& application, Requete& requete) {
  try {
    co_return co_await application.traiter(requete);
  } catch (const boost::system::system_error& e) {
    if (e.code() == asio::error::operation_aborted) throw;
  } catch (const std::exception&) {
  }
  co_return reponse_texte(http::status::internal_server_error, "Erreur du serveur / Server error");
}

asio::awaitable<void> Ecoute::servir(tcp::socket socket, std::string adresse) {
  Compte compte(par_adresse_, total_, adresse);
  beast::error_code erreur_locale;
  const auto locale = socket.local_endpoint(erreur_locale).address();
  beast::tcp_stream flux(std::move(socket));
  Silence silence(silencieuses_, ++arrivees_, flux.socket(), adresse);
  beast::flat_buffer tampon;
  bool premier = true;
  while (true) {
    bhttp::request_parser<bhttp::string_body> lecteur;
    lecteur.header_limit(static_cast<std::uint32_t>(limites_.entetes));
    flux.expires_after(premier ? limites_.delai_entetes : limites_.inactivite);
    // Kept alive between two requests, it holds a place a new phone may need more.
    std::optional<Silence<EnAttente>> inactive;
    if (!premier) inactive.emplace(inactives_, ++arrivees_, flux.socket(), adresse);
    premier = false;
    beast::error_code ec;
    co_await bhttp::async_read_header(flux, tampon, lecteur, asio::redirect_error(asio::use_awaitable, ec));
    silence.rompre();
    inactive.reset();
    if (ec == bhttp::error::header_limit) {
      co_await refuser(
          flux,
          reponse_texte(http::status::request_header_fields_too_large,
                        "En-têtes trop longs : demande refusée. / Request headers too large: refused."),
          limites_.delai_corps);
      break;
    }
    if (auto refus = refus_lecture(ec)) {
      co_await refuser(flux, std::move(*refus), limites_.delai_corps);
      break;
    }
    if (ec) break;
    const auto limite = limites_.corps(lecteur.get().target());
    lecteur.body_limit(limite);  // for chunked bodies; a declared length is judged here
    if (lecteur.content_length() && *lecteur.content_length() > limite) {
      co_await refuser(flux, trop_long(), limites_.delai_corps);
      break;
    }
    flux.expires_after(limites_.delai_corps);
    co_await bhttp::async_read(flux, tampon, lecteur, asio::redirect_error(asio::use_awaitable, ec));
    if (ec == bhttp::error::body_limit) {
      co_await refuser(flux, trop_long(), limites_.delai_corps);
      break;
    }
    if (auto refus = refus_lecture(ec)) {
      co_await refuser(flux, std::move(*refus), limites_.delai_corps);
      break;
    }
    if (ec) break;
    auto brute = lecteur.release();
    Requete requete = requete_recue(brute, adresse);
    if (auto refus = refus_hote(requete, locale)) {
      flux.expires_after(limites_.delai_corps);
      co_await envoyer(flux, std::move(*refus), false, requete.brute.version());
      break;
    }
    flux.expires_never();
    if (application_.est_websocket(requete) && application_.websocket()) {
      if (auto refus = application_.refus_ws(requete)) {
        co_await envoyer(flux, std::move(*refus), false, requete.brute.version());
        break;
      }
      auto page = co_await accepter_ws(std::move(flux), brute, requete.client, application_.pages());
      co_await application_.ws_pages(requete, std::move(page));
      co_return;
    }
    const bool garder = brute.keep_alive();
    const unsigned version = requete.brute.version();
    Reponse reponse = co_await repondre(application_, requete);
    flux.expires_after(limites_.delai_corps * 3);
    co_await envoyer(flux, std::move(reponse), garder, version);
    if (!garder) break;
  }
  beast::error_code ec;
  flux.socket().shutdown(tcp::socket::shutdown_send, ec);
}

#pragma GCC diagnostic pop

}  // namespace qw
