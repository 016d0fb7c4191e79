// The players updates' calculation: the changes the federation base or the FIDE list brings to a
// tournament's players, the rate replacements by the slow FIDE Elo, and the one write of the accepted
// changes. Rules: README.md beside this file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fichier/odbc/valeur.h"
#include "tournament_update/resultat.h"

namespace qovi::db {
class BaseFFE;
class Tournoi;
}  // namespace qovi::db

namespace qovi::app::tournament_update {

// One player of the FIDE list, as far as an update uses it; a rating of 0 is none.
struct ClassementFide {
  std::string nom;    // "Surname, Firstname"
  std::string titre;  // GM, IM, FM, WGM, WIM, WFM, CM, WCM or empty
  int standard = 0;
  int rapide = 0;
  int blitz = 0;
};
using ClassementsFide = std::map<std::string, ClassementFide>;  // by FIDE ID

// The player's FIDE ID: the digits of FideCode, empty when he has none (0 counts as none).
std::string fide_id(const db::Fiche& fiche);

// Computes only. Matching by RefFFE, then NrFFE, then FideCode; `club` false leaves clubs and leagues.
Resultat changements_ffe(const db::Tournoi& t, db::BaseFFE& base, bool club);
Resultat changements_fide(const db::Tournoi& t, const ClassementsFide& classements);

// `cadence` "Rapide" or "Blitz": a player with a FIDE slow Elo and a national or estimated rating at that
// rate gets the slow Elo (type F) instead, in what the update writes; the count goes into `fide_lent`.
void rapide_par_fide_lent(const db::Tournoi& t, Resultat& res, const std::string& cadence);

// Writes the records in one transaction: all of them or, on an error, none.
void appliquer(db::Tournoi& t, const std::vector<const Changement*>& changements);

}  // namespace qovi::app::tournament_update
