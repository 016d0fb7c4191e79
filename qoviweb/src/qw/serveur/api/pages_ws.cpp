#include "serveur/api/pages_ws.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>

#include "serveur/http/transport.h"
#include "serveur/http/reponse_json.h"

namespace qw {
namespace beast = boost::beast;
namespace ws = beast::websocket;

PageWs::PageWs(FluxWs flux, std::string client, Pages& pages)
    : flux_(std::make_unique<FluxWs>(std::move(flux))), client_(std::move(client)), pages_(pages) {
  flux_->ws.read_message_max(WS_MESSAGE_MAX);
  flux_->ws.text(true);
}

PageWs::~PageWs() = default;

bool PageWs::envoyer(const json& message) {
  if (termine_) return false;
  if (file_.size() >= WS_FILE_MAX) {
    abandonner();
    return false;
  }
  file_.push_back({texte_json(message), false, 0, {}});
  if (!en_ecriture_) ecrire_suivant();
  return true;
}

void PageWs::fermer(std::uint16_t code, const std::string& raison) {
  if (termine_) return;
  file_.push_back({"", true, code, raison});
  if (!en_ecriture_) ecrire_suivant();
}

void PageWs::ecrire_suivant() {
  if (file_.empty() || termine_) {
    en_ecriture_ = false;
    return;
  }
  en_ecriture_ = true;
  auto moi = shared_from_this();
  auto& sortie = file_.front();
  if (sortie.fermeture) {
    flux_->ws.async_close(ws::close_reason(static_cast<ws::close_code>(sortie.code), sortie.raison),
                          [moi](beast::error_code) {
                            moi->termine_ = true;
                            moi->en_ecriture_ = false;
                            moi->file_.clear();
                          });
    return;
  }
  flux_->ws.async_write(asio::buffer(sortie.texte), [moi](beast::error_code ec, std::size_t) {
    if (!moi->file_.empty()) moi->file_.pop_front();
    if (ec) {
      moi->abandonner();
      return;
    }
    moi->ecrire_suivant();
  });
}

// A page that does not keep up, or whose connection broke, gets nothing more.
void PageWs::abandonner() {
  pages_.retirer(this);
  termine_ = true;
  file_.clear();
  beast::error_code ec;
  beast::get_lowest_layer(flux_->ws).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  beast::get_lowest_layer(flux_->ws).socket().close(ec);
}

asio::awaitable<void> PageWs::lire() {
  using horloge = std::chrono::steady_clock;
  double jetons = 4 * WS_MESSAGES_PAR_SECONDE;
  auto dernier = horloge::now();
  beast::flat_buffer tampon;
  while (true) {
    beast::error_code ec;
    co_await flux_->ws.async_read(tampon, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) break;
    tampon.consume(tampon.size());
    const auto maintenant = horloge::now();
    jetons = std::min(
        4 * WS_MESSAGES_PAR_SECONDE,
        jetons + WS_MESSAGES_PAR_SECONDE * std::chrono::duration<double>(maintenant - dernier).count());
    dernier = maintenant;
    if ((jetons -= 1) < 0) {
      // The close reads the page's answer itself: a read left pending beside it could wait for ever.
      fermer(WS_POLITIQUE, "trop de messages");
      break;
    }
  }
  pages_.retirer(this);
}

void Pages::ajouter(std::shared_ptr<PageWs> page) { pages_.push_back(std::move(page)); }

void Pages::retirer(const PageWs* page) {
  std::erase_if(pages_, [page](const auto& p) { return p.get() == page; });
}

std::vector<std::shared_ptr<PageWs>> Pages::du_client(const std::string& client) const {
  std::vector<std::shared_ptr<PageWs>> liste;
  for (const auto& p : pages_)
    if (p->client() == client) liste.push_back(p);
  return liste;
}

void Pages::envoyer(const std::shared_ptr<PageWs>& page, const json& message) {
  if (!page->envoyer(message)) retirer(page.get());
}

void Pages::diffuser(const json& message) {
  for (const auto& page : copie()) envoyer(page, message);
}

json notice(const std::string& tag, const std::string& quoi, const std::string& client) {
  return {{"maj", tag}, {"quoi", quoi}, {"client", client}};
}

}  // namespace qw
