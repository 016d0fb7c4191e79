// One person as a file's card or a journal line names him, and where he is among a file's cards: by the
// strongest key both sides have. Each side is put in its compared form once and looked up by hash, so that
// two files of thousands of players are compared in time linear in their players.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace qovi::db {

// A player as one side names him.
struct JoueurNomme {
  std::string nom;      // "NOM Prénom" as the card or the line writes it
  std::string licence;  // the federation's code; empty when unknown
  std::string club{};   // empty when unknown
  std::string ne_le{};  // birth date; empty when unknown
  int ref = 0;          // the Ref that side gives him; 0 when none
};

// A person in the form compared: letter case and spacing aside, an unknown licence ("0") empty, the birth
// date's day alone.
struct FormeNommee {
  std::string nom, licence, club, ne_le;
};
FormeNommee forme_nommee(const JoueurNomme& j);

// The same licence where both know one (a name corrected since keeps it; another licence is another person
// whatever the name), else the same name with the same club and birth date where both know them.
bool meme_personne(const JoueurNomme& a, const JoueurNomme& b);
bool memes_formes(const FormeNommee& a, const FormeNommee& b);

// One side's players, keyed once.
class Annuaire {
 public:
  explicit Annuaire(std::vector<JoueurNomme> joueurs);
  // The positions of the players who are `j` by the strongest key both have: none, one, or several (two
  // cards one cannot tell apart). A card with the same licence comes before a namesake without one.
  std::vector<std::size_t> trouver(const JoueurNomme& j) const;
  std::vector<std::size_t> trouver(const FormeNommee& f) const;
  const JoueurNomme& operator[](std::size_t i) const { return joueurs_[i]; }
  std::size_t size() const { return joueurs_.size(); }

 private:
  std::vector<JoueurNomme> joueurs_;
  std::vector<FormeNommee> formes_;
  std::unordered_map<std::string, std::vector<std::size_t>> par_licence_, par_nom_;
};

}  // namespace qovi::db
