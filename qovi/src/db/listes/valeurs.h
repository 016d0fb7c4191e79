// What the player lists read of a player beyond the plain card fields: the rating of the tournament's
// kind, the category and sex, the birth date, the committee, the draw number, and the tournament's
// approval number and short name in its event. Missing data gives "", 0 or none, never an error.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"
#include "listes/sexe.h"
#include "reference/ffe.h"

namespace qovi::db::listes {

struct Modele;

// One tournament of a list with the players it offers.
using Entree = std::pair<const Tournoi*, std::vector<const Joueur*>>;
using Entrees = std::vector<Entree>;

// Category code -> place in CATEGORIES (youngest first), label; sex code -> label.
const std::map<std::string, int, std::less<>>& _ORDRE_CAT();
const std::map<std::string, std::string, std::less<>>& _NOMS_CAT();
const std::map<std::string, std::string, std::less<>>& _NOMS_SEXE();

// The card's field, texts trimmed; none when the card lacks it.
Valeur _g(const Joueur& j, std::string_view cle);
// "" or none; numbers are empty when 0.
bool vide(const Valeur& v);
// The rating of the tournament's kind, else the standard one, else 0. A rating text that is no whole
// number is an error (std::invalid_argument).
std::int64_t _cote(const Tournoi& t, const Joueur& j);
std::string _cat(const Joueur& j);
std::optional<Date> _naissance(const Joueur& j);
std::string _homologation(const Tournoi& t);
// Cached per tournament path until `vider_noms_courts`; any failure of the look-up gives "".
std::string _nom_court(const Tournoi& t);
void vider_noms_courts();
// What `preparer_comites` stored for the player; "" otherwise.
std::string _comite(const Tournoi& t, const Joueur& j);
bool utilise_comite(const Modele& modele);
// Replaces the committees with those of the entries' tournaments, one base query per tournament;
// none for `base` leaves them all empty. Errors of the base reach the caller.
void preparer_comites(const Entrees& entrees, BaseFFE* base);
// The draw number of a cup or a round robin; none without one or without a side file. The numbers are
// read again whenever the side file is another file or was rewritten (time, size or inode changed).
std::optional<int> _tirage(const Tournoi& t, const Joueur& j);

}  // namespace qovi::db::listes
