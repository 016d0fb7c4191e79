#include "rejeu/descendance.h"

#include <stdexcept>

namespace qovi::db::rejeu {

Descendance::Descendance(const Tournoi& t) {
  try {
    const auto ligne = t.lecture().lire_une("SELECT user_version FROM pragma_user_version");
    fichier_ = ligne && !ligne->empty() ? entier(ligne->at(0)).value_or(0) : 0;
  } catch (const std::exception&) {
    fichier_ = 0;  // a file whose mark cannot be read is told as another file's
  }
  for (const MarqueEcriture& e : ecritures_du_journal(chemin_journal(t.path()))) {
    if (e.avant == e.fin) continue;
    trouvee_[e.fin] = e.avant;
    suivies_.insert(e.avant);
  }
}

bool Descendance::depuis(const std::optional<MarqueEcriture>& ecriture) const {
  if (!ecriture || ecriture->fin == 0 || fichier_ == 0) return false;
  std::int64_t marque = fichier_;
  // Each link followed once at most: a chain longer than the links loops.
  for (std::size_t pas = 0; pas <= trouvee_.size(); ++pas) {
    if (marque == ecriture->fin) return true;
    const auto avant = trouvee_.find(marque);
    if (avant == trouvee_.end()) return false;
    marque = avant->second;
  }
  return false;
}

bool Descendance::derniere_ecriture() const {
  return fichier_ != 0 && trouvee_.contains(fichier_) && !suivies_.contains(fichier_);
}

}  // namespace qovi::db::rejeu
