/*
 * Decides whether two player records name the same person, and finds a person's records in a list.
 * Both work on normalised forms, so case and spacing do not count. The directory indexes those
 * forms by licence and by name, and its results are positions in the list it was built from.
 */
#include "fichier/identite/personnes.h"

#include "xni/unicode.h"

namespace qovi::db {

namespace {

std::string forme(const std::string& s) {
  std::string r;
  // Runs of spaces and tabs become one space and the ends are trimmed: "  DUPONT \t Jean " gives
  // "dupont jean".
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

bool compatibles(const std::string& a, const std::string& b) { return a.empty() || b.empty() || a == b; }

}  // namespace

FormeNommee forme_nommee(const JoueurNomme& j) {
  FormeNommee f{forme(j.nom), forme(j.licence), forme(j.club), forme(j.ne_le.substr(0, 10))};
  // A licence of "0" counts as none; otherwise all players holding it would match each other.
  if (f.licence == "0") f.licence.clear();
  return f;
}

bool memes_formes(const FormeNommee& a, const FormeNommee& b) {
  // Two known licences settle the matter alone, even when the names differ.
  if (!a.licence.empty() && !b.licence.empty()) return a.licence == b.licence;
  return a.nom == b.nom && compatibles(a.club, b.club) && compatibles(a.ne_le, b.ne_le);
}

bool meme_personne(const JoueurNomme& a, const JoueurNomme& b) {
  return memes_formes(forme_nommee(a), forme_nommee(b));
}

Annuaire::Annuaire(std::vector<JoueurNomme> joueurs) : joueurs_(std::move(joueurs)) {
  formes_.reserve(joueurs_.size());
  for (std::size_t i = 0; i < joueurs_.size(); ++i) {
    formes_.push_back(forme_nommee(joueurs_[i]));
    if (!formes_[i].licence.empty()) par_licence_[formes_[i].licence].push_back(i);
    par_nom_[formes_[i].nom].push_back(i);
  }
}

std::vector<std::size_t> Annuaire::trouver(const JoueurNomme& j) const { return trouver(forme_nommee(j)); }

std::vector<std::size_t> Annuaire::trouver(const FormeNommee& f) const {
  std::vector<std::size_t> r;
  if (!f.licence.empty())
    if (const auto l = par_licence_.find(f.licence); l != par_licence_.end()) r = l->second;
  if (!r.empty()) return r;
  // Reached when the licence is empty or unknown here; memes_formes still drops namesakes who hold
  // a different licence.
  if (const auto n = par_nom_.find(f.nom); n != par_nom_.end())
    for (const std::size_t i : n->second)
      if (memes_formes(f, formes_[i])) r.push_back(i);
  return r;
}

}  // namespace qovi::db
