// The people journal lines name and the cards they land on: a line names its players with what the program
// knew of them when it wrote it, and lands on the card of the same person by the strongest key both have
// (the licence, else the name with club and birth date), whatever Ref that card now bears.
#pragma once

#include <string>
#include <vector>

#include "export/journal.h"
#include "fichier/identite/rapprochement.h"
#include "fichier/tournoi.h"

namespace qovi::db::rejeu {

JoueurNomme personne_de(const Joueur& j);
// The players of `t` as the judgement compares them (the bye aside).
std::vector<JoueurNomme> joueurs_nommes(const Tournoi& t);

// The lines put on the file's cards.
struct Placement {
  std::vector<LigneJournal> lignes;  // each Ref replaced by that of the card of the same person
  std::vector<std::string> refus;    // per line: why it lands on no card; empty when it does
  std::vector<bool> placees;         // per line: its players found by their keys, not by its text
  std::vector<bool> par_la_ref;      // per line: one of them kept at its Ref alone (a name corrected since)
};

// Where the lines land on `t`. A line without the mark of its players (an older journal) keeps its Refs.
// A player found on no card keeps his Ref where the lines create or delete a card under it (the replay
// judges it in order), or, on the lines' own tournament (`siennes`), where the card there is not another
// licence's (a name corrected since). Two cards of one person are told apart by the line's Ref only on the
// file bearing the lines' identity (`portee`). Any other is refused, naming the player.
Placement placer(const Tournoi& t, const std::vector<LigneJournal>& lignes, bool siennes, bool portee);

// What the lines name against `t`, counted into `r`: each person once, found among its cards or not (a card
// the lines create, which a copy taken before lacks, tells nothing), and each game, held by its rounds or
// not (no such round, another pairing of it); the rounds the lines pair or unpair themselves aside. Lines
// without the mark of their players are left to the caller.
void rapprocher_personnes(const Tournoi& t, const std::vector<LigneJournal>& lignes, Rapprochement& r);

// Two files: their players, the games of `a` in the rounds both have paired (a backup taken before a
// round lacks it, which tells nothing), and their start dates.
Rapprochement rapprocher_fichiers(const Tournoi& a, const Tournoi& b);

// Whose the lines are against the file `t`. Where both carry an identity the identities decide: a line
// whose own mark is another tournament's (neither the file's nor one linked to it) is never the file's,
// whatever its date or its place in the journal.
struct Ecritures {
  std::vector<bool> etrangeres;          // per line
  Identite ecrites_sur = SANS_IDENTITE;  // the last identity the other lines bear, in the journal's order
  bool portee = false;                   // the file bears that one, or one linked to it
};
Ecritures ecritures_sur(const Tournoi& t, const std::vector<LigneJournal>& lignes);
// The lines the judgement of the file's tournament may count on: those not another tournament's.
std::vector<LigneJournal> sans_les_etrangeres(const std::vector<LigneJournal>& lignes, const Ecritures& e);

}  // namespace qovi::db::rejeu
