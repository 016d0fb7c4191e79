#include "serveur/fil/boucle.h"

#include <boost/asio/post.hpp>

namespace qw {

bool BoucleServeur::poster(std::function<void()> fonction) {
  std::lock_guard verrou(verrou_);
  if (!ouverte_) return false;
  boost::asio::post(*contexte_, std::move(fonction));
  return true;
}

void BoucleServeur::fermer() {
  {
    std::lock_guard verrou(verrou_);
    if (!ouverte_) return;
    ouverte_ = false;
  }
  contexte_->stop();
  contexte_->vider();
}

}  // namespace qw
