// Whether two things are one tournament: a file and its backup, a file and the journal lines, notes or side
// files written on a tournament. Identities decide where both sides carry one; where either lacks one, what
// both hold decides: the people one side names found in the other, and the games it names held by the
// other's rounds. Nothing here reads a file: the routes hand over what they found.
#pragma once

#include <string_view>
#include <vector>

#include "fichier/identite/identite.h"
#include "fichier/identite/personnes.h"

namespace qovi::db {

// How what one side names stands in the other: people found as the same person or not, games its rounds
// hold or cannot hold (no such round, another pairing of it).
struct Rapprochement {
  int memes = 0;
  int autres = 0;
  int parties_tenues = 0;
  int parties_contredites = 0;
  bool debuts_autres = false;  // the two sides give the tournament another start date
};

// Another tournament by its own start date, where both sides know it (a time of day beside it aside). A
// name corrected since is no proof; next month's event made again under the same name starts on another
// day.
bool autre_debut(std::string_view a, std::string_view b);

// Two files' players, whatever Refs they carry: each of the side with fewer is found in the other or not. A
// backup taken before later registrations or deletions keeps most of its players in the file.
Rapprochement rapprocher_joueurs(const std::vector<JoueurNomme>& a, const std::vector<JoueurNomme>& b);

// The one judgement. Two identities decide alone (a colleague's copy keeps it, a tournament made again
// draws another). Where either side has none, what both hold decides: not the same tournament when its
// own start date is another's, or when its rounds cannot hold most of the games named (a round paired alike
// from the same ratings is no proof of the contrary); else the same when most of the people compared are the
// same, or as many as not with the games held. Nothing compared (no player on either side, lines that name
// none) tells nothing apart, and nothing of one side can land on a player of the other: taken for the same.
bool du_meme_tournoi(Identite a, Identite b, const Rapprochement& r);

}  // namespace qovi::db
