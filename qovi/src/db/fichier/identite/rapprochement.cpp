#include "fichier/identite/rapprochement.h"

#include <algorithm>

#include "xni/unicode.h"

namespace qovi::db {

namespace {

std::string forme(const std::string& s) {
  std::string r;
  for (const char c : common3::xni::minuscules(s)) {
    if (c == ' ' || c == '\t') {
      if (!r.empty() && r.back() != ' ') r += ' ';
      continue;
    }
    r += c;
  }
  if (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

bool connue(const std::string& licence) { return !licence.empty() && licence != "0"; }

}  // namespace

bool meme_personne(const JoueurNomme& a, const JoueurNomme& b) {
  if (connue(a.licence) && connue(b.licence)) return forme(a.licence) == forme(b.licence);
  return forme(a.nom) == forme(b.nom);
}

Rapprochement rapprocher_joueurs(const std::vector<JoueurNomme>& a, const std::vector<JoueurNomme>& b) {
  const auto& peu = a.size() <= b.size() ? a : b;
  const auto& beaucoup = a.size() <= b.size() ? b : a;
  Rapprochement r;
  for (const JoueurNomme& j : peu) {
    const bool trouve = std::any_of(beaucoup.begin(), beaucoup.end(),
                                    [&j](const JoueurNomme& k) { return meme_personne(j, k); });
    ++(trouve ? r.memes : r.autres);
  }
  return r;
}

bool du_meme_tournoi(Identite a, Identite b, const Rapprochement& r) {
  if (a != SANS_IDENTITE && b != SANS_IDENTITE) return a == b;
  return r.memes > r.autres || (r.memes == 0 && r.autres == 0);
}

}  // namespace qovi::db
