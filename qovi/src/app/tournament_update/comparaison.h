// The steps both sources share: a player's record started, one column compared, the record kept.
#pragma once

#include <string>

#include "fichier/odbc/valeur.h"
#include "tournament_update/resultat.h"

namespace qovi::db {
class Joueur;
}

namespace qovi::app::tournament_update {

// "NOM Prenom" of a card.
std::string nom_carte(const db::Fiche& fiche);
// The same person's name, told on the words without accents, case or order.
bool meme_nom(const std::string& a, const std::string& b);

// The record of player `j` (`rang` in the list) whom the source names `nom_source`.
Changement entete(const db::Joueur& j, int rang, const std::string& nom_source);
// Takes the source's value of `colonne` when it has one and it differs; an empty source value erases
// nothing.
void comparer(Changement& c, const db::Fiche& carte, const db::Fiche& source, const std::string& colonne);
// A record with something to write joins the changes; any other player counts as up to date.
void garder(Resultat& res, Changement c);

}  // namespace qovi::app::tournament_update
