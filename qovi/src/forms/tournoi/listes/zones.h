// Zones 1 and 3 of the Rondes page without the toolkit: which players and boards they show in the
// active round, the text of every cell, the row tint and the counts of their bars, and the cup
// state (qualified players, tied matches) that zone 3 marks. Rows are Refs and board numbers.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "coupe/eliminations.h"
#include "fichier/tournoi.h"
#include "tournoi/listes/filtres.h"
#include "tournoi/listes/tri.h"

namespace qovi::forms {

// ---- zone 1: players without a game in the active round (forfeits and jokers)

// Class "F" in the active round and kept by the filters, in file order.
std::vector<const db::Joueur*> indisponibles(const db::Tournoi& t, const Filtres& f);
// Those players as Refs in the zone's order.
std::vector<int> lignes_indispo(const db::Tournoi& t, const Filtres& f, const Tri& tri);
// The cells of a row, by column I_ST to I_PTS.
std::array<std::string, 4> textes_indispo(const db::Tournoi& t, const db::Joueur& j, const Fictifs& fictifs);
// "0 non joueur", "3 non joueurs".
std::string compte_indispo(std::size_t lignes);

// ---- cup state shown in zone 3

using ChoixCoupe = std::vector<std::tuple<int, int, int>>;  // undecided ties (stage, a, b)

struct EtatCoupe {
  std::map<std::pair<int, int>, db::coupe::MatchNul> egalites;  // (stage, Ref) -> tie, both players
  std::set<std::pair<int, int>> qualifies;                      // (stage, Ref) of decided matches
  bool vide() const { return egalites.empty() && qualifies.empty(); }
};

struct MajCoupe {
  EtatCoupe etat;
  std::string message;  // "Coupe : ..." for the main window's information field; "" for nothing
};

// The cup step of a refresh: eliminations brought in line with the results, then ties and qualified
// players. A read-only tournament is never written: its eliminations are applied to the game records
// in memory only, so that the lists show them until the next reload. `choix`: the undecided ties
// announced last (none before the first refresh of a cup), updated here.
MajCoupe maj_coupe(db::Tournoi& t, std::optional<ChoixCoupe>& choix);

// Stage of the active round when the state has anything to mark, else 0.
int tour_affiche(const db::Tournoi& t, const EtatCoupe& c);
// The qualified player of a board's match in stage `tour`; none on the bye line.
std::optional<int> qualifie_coupe(const EtatCoupe& c, int tour, const db::Appariement& a);
// The tie of a board's match in stage `tour`, none when it is no tied match.
std::optional<db::coupe::MatchNul> egalite_coupe(const EtatCoupe& c, int tour, const db::Appariement* a);

// ---- zone 3: the boards of the active round

// Background of a zone 3 row.
enum class FondTable { liste, deplacee, egalite, egalite_resolue };

struct LigneTable {
  std::array<std::string, 9> textes;  // by logical column of COLS_PAIRINGS
  FondTable fond = FondTable::liste;
};
LigneTable ligne_table(const db::Tournoi& t, const db::Appariement& a, const Fictifs& fictifs,
                       const EtatCoupe& coupe, int tour);

// The active round's boards whose White or Black the name search keeps, in board order.
std::vector<db::Appariement> tables_gardees(const db::Tournoi& t, const Filtres& f);

struct ComptesTables {
  int parties = 0;    // boards with a Black player
  int resultats = 0;  // of those, with a result
  bool exempt = false;
  int sans_resultat() const { return parties - resultats; }
  bool operator==(const ComptesTables&) const = default;
};
ComptesTables compter_tables(const std::vector<db::Appariement>& tables);
// "0 table", "3 tables + exempt".
std::string compte_tables(const ComptesTables& c);

}  // namespace qovi::forms
