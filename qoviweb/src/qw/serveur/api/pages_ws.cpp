// The registry of open pages and what goes to them; their sockets are in pages_ws_ecriture.cpp and
// pages_ws_lecture.cpp.
#include "serveur/api/pages_ws.h"

namespace qw {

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
