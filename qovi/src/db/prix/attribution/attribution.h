// The awarding: distribution and sharing, then, in the sharing modes, the returns to the general
// prize of tied players whom the distribution sent to a smaller special prize, and the points the
// arbiter should check.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "prix/attribution/distribution.h"

namespace qovi::db::prix {

struct Attribution {
  Gains gains;  // one entry per line in force with a prize, in the global order
  std::vector<std::string> alertes;
};

using CoteJoueur = std::function<std::optional<long long>(const Joueur&)>;

// `est_nc` and `cote` absent: nobody is unrated, nobody is in an Elo band. The result points into
// `definition` and `classement`. ErreurTextePrix when a prize text in force cannot be read.
Attribution attribuer(const Objet& definition, const ClassementPrix& classement, const EstNc& est_nc = {},
                      const Comites& comites = {}, const CoteJoueur& cote = {});

// Money of a player, all lines together.
double _recu(const Gains& gains, int ref);
// (Ref, object) of every object awarded.
std::set<std::pair<int, std::string>> _objets(const Gains& gains);
std::vector<int> _candidats_general(const Gains& gains, const NonCumul& non_cumul,
                                    const ClassementPrix& classement, const std::set<int>& reserves,
                                    std::size_t k_gen);

}  // namespace qovi::db::prix
