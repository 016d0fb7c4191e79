/*
 * Counts the smaller side's players found in the larger, then judges from such counts whether both
 * are one tournament; game counts and the start-date flag keep their defaults here.
 */
#include "fichier/identite/rapprochement.h"

namespace qovi::db {

Rapprochement rapprocher_joueurs(const std::vector<JoueurNomme>& a, const std::vector<JoueurNomme>& b) {
  const auto& peu = a.size() <= b.size() ? a : b;
  // Must mirror the test above, or a list could be searched in itself.
  const Annuaire beaucoup(a.size() <= b.size() ? b : a);
  Rapprochement r;
  for (const JoueurNomme& j : peu) ++(beaucoup.trouver(j).empty() ? r.autres : r.memes);
  return r;
}

bool autre_debut(std::string_view a, std::string_view b) {
  a = a.substr(0, 10);
  b = b.substr(0, 10);
  return !a.empty() && !b.empty() && a != b;
}

bool du_meme_tournoi(Identite a, Identite b, const Rapprochement& r) {
  if (a != SANS_IDENTITE && b != SANS_IDENTITE) return a == b;
  if (r.debuts_autres) return false;
  // A tie refuses too: 1 held against 1 contradicted is false.
  if (r.parties_contredites > 0 && r.parties_contredites >= r.parties_tenues) return false;
  // Without this, 0 against 0 with no game held would end as false below.
  if (r.memes == 0 && r.autres == 0) return true;
  return r.memes > r.autres || (r.memes == r.autres && r.parties_tenues > 0);
}

}  // namespace qovi::db
