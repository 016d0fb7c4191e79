#include "serveur/http/replis_figes.h"

#include "serveur/http/cache_reponse.h"

namespace qw {
namespace {

// A few replies per tournament are cached; past this, entries of answers the cache dropped go.
constexpr std::size_t PLAFOND = 256;

}  // namespace

std::shared_ptr<const Fige> ReplisFiges::obtenir(const Partage& partage, const std::string& ajouts,
                                                 const std::string& enveloppe,
                                                 const std::function<std::string()>& construire) {
  const std::pair<const void*, std::string> cle{partage.get(), ajouts};
  {
    const std::lock_guard verrou(verrou_);
    const auto it = entrees_.find(cle);
    // An expired weak pointer means another answer may now live at the same address.
    if (it != entrees_.end() && !it->second.partage.expired() && it->second.enveloppe == enveloppe)
      return it->second.fige;
  }
  auto fige = std::make_shared<Fige>();
  fige->corps = construire();
  fige->etiquette = etiquette_entite(fige->corps);
  if (fige->corps.size() >= COMPRESSION_MIN) fige->gzip = gzip(fige->corps);
  const std::lock_guard verrou(verrou_);
  if (entrees_.size() >= PLAFOND) elaguer();
  entrees_[cle] = Entree{partage, enveloppe, fige};
  return fige;
}

void ReplisFiges::elaguer() {
  std::erase_if(entrees_, [](const auto& e) { return e.second.partage.expired(); });
  if (entrees_.size() >= PLAFOND) entrees_.clear();
}

ReplisFiges& replis_figes() {
  static ReplisFiges replis;
  return replis;
}

}  // namespace qw
