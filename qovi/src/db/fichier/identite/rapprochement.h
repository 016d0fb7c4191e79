// Whether two things are one tournament: a file and its backup, a file and the journal lines, notes or side
// files written on a tournament. Identities decide where both sides carry one; where either lacks one, what
// both hold decides (its players by name and licence). Nothing here reads a file: the routes hand over what
// they found.
#pragma once

#include <string>
#include <vector>

#include "fichier/identite/identite.h"

namespace qovi::db {

// A player as one side names him.
struct JoueurNomme {
  std::string nom;      // "NOM Prénom" as the card or the line writes it
  std::string licence;  // the federation's reference or code; empty when unknown
};

// The same licence where both sides know one (a name corrected since keeps it), else the same name, letter
// case and spacing aside.
bool meme_personne(const JoueurNomme& a, const JoueurNomme& b);

// How the players one side names stand in the other: found as the same person, or not.
struct Rapprochement {
  int memes = 0;
  int autres = 0;
};

// Two files' players, whatever Refs they carry: each of the side with fewer is found in the other or not. A
// backup taken before later registrations or deletions keeps most of its players in the file.
Rapprochement rapprocher_joueurs(const std::vector<JoueurNomme>& a, const std::vector<JoueurNomme>& b);

// The one judgement. Two identities decide alone (a colleague's copy keeps it, a tournament made again
// draws another). Where either side has none, the players decide: the same tournament when most of those
// compared are the same people. Nothing compared (no player on either side, lines that name none) tells
// nothing apart, and nothing of one side can land on a player of the other: taken for the same.
bool du_meme_tournoi(Identite a, Identite b, const Rapprochement& r);

}  // namespace qovi::db
