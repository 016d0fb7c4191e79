// Several pairings of one round set side by side: the distinct games in display order, what each source
// says of a game, the cells against a clear majority, the differences between two sources and the groups
// of sources that pair alike. Plain data: nothing here touches a window or the tournament file.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "appariement/ronde/calcul.h"
#include "appariement/ronde/comparaison.h"

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms::comparaison {

using appariement::CleTable;
using appariement::PaireRefs;
using Paires = std::vector<PaireRefs>;
// A pairing, or the message of the engine that could not give one.
using Issue = std::variant<Paires, std::string>;
// Source name -> outcome, in column order.
using Sources = std::vector<std::pair<std::string, Issue>>;

inline const std::string ACTUEL = "Actuel";
inline const std::string MEME = "✔";
inline const std::string INVERSE = "⇄";

struct Ligne {
  CleTable cle;
  PaireRefs ref;  // the colours under which the game was met first
  bool operator==(const Ligne&) const = default;
};

CleTable cle(const PaireRefs& partie);
inline bool echec(const Issue& issue) { return std::holds_alternative<std::string>(issue); }

// One line per distinct game of the sources that have a pairing: real games before the bye, the best
// points before the round first, then the lowest pairing number.
std::vector<Ligne> _lignes(const db::Tournoi& tournoi, int ronde, const Sources& sources);
// MEME, INVERSE, or "" when the source does not pair these two players.
std::string _case(const Paires& paires, const CleTable& cle, const PaireRefs& ref);
// Positions of the cells that differ from a single most frequent value; none on a tie.
std::set<std::size_t> minoritaires(const std::vector<std::string>& cases);
// (games of `a` whose players `b` does not pair together, games of `a` that `b` plays colours inverted).
std::pair<int, int> ecarts(const Paires& a, const Paires& b);
// Names of the sources with the same games and colours, table order aside; failures left out.
std::vector<std::vector<std::string>> groupes_identiques(const Sources& sources);

}  // namespace qovi::forms::comparaison
