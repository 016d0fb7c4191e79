// A page's socket and its write queue: Beast's WebSocket writes and close, apart from the reads and the
// registry because each is heavy to compile.
#include "serveur/api/pages_ws.h"
#include "serveur/http/reponse_json.h"
#include "serveur/http/transport.h"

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

}  // namespace qw
