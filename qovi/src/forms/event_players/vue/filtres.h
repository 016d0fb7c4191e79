// Which rows the view shows, in which order, and the counts under the list. No toolkit: the view
// reads its controls into `Criteres` and hands the forfeits through a function.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "event_players/lignes/lignes.h"

namespace qovi::forms::event_players {

struct Criteres {
  std::string filtre{FILTRES[0].first};  // a code of FILTRES
  std::string tournoi;                   // "" for all tournaments
  int joueurs = 0;                       // index in FILTRES_BARRE
  std::string texte;                     // already simplified
  bool manquants = false;
};

// (general forfeit, forfeit in the active round) of a row's player.
using ForfaitsDe = std::function<std::pair<bool, bool>(const Ligne&)>;

// Whether the row filter `code` keeps the row.
bool garde_filtre(const Ligne& lg, std::string_view code);
// Name, first name, federation code and comment, simplified.
std::string texte_recherche(const Ligne& lg);
bool _garder(const Ligne& lg, const Criteres& c, const ForfaitsDe& forfaits);

// (column 1 to 13, descending): stable both ways.
using Tri = std::pair<int, bool>;
inline constexpr Tri TRI_INITIAL{3, false};
// The sort a header click on `col` gives after `tri`; `tri` itself for column 0.
Tri tri_apres_clic(const Tri& tri, int col);

// Indices into `lignes` of the rows kept, sorted.
std::vector<std::size_t> visibles(const std::vector<Ligne>& lignes, const Criteres& c, const Tri& tri,
                                  std::string_view classement, const ForfaitsDe& forfaits);

struct Comptes {
  std::size_t doublons = 0, douteux = 0, en_attente = 0, manquants = 0;
};
Comptes compter(const std::vector<Ligne>& lignes);
std::string texte_compte(std::size_t montres, std::size_t total, const Comptes& c);
std::string libelle_manquants(std::size_t n);

}  // namespace qovi::forms::event_players
