#pragma once
// FIDE tie-break codes as tie-breakers of the engine: the engine's own where it has the code, else a
// stand-in computed on the engine's opponent records by the same rules (FIDE C.07, 2024).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tiebreaker/opponents/buchholz.h"
#include "tournament.h"

namespace tolvane {

using DepartageMoteur = std::unique_ptr<matchloom::TieBreaker>;

// The engine's identifier of a code (after the Dade cuts are resolved), or none.
std::optional<std::string> identifiant_moteur(std::string_view code);

// The tie-breaker of "PTS", "ABH", "TPR/U" followed by a rating, or a code of the catalogue (18 bases with
// their allowed modifiers); the Dade cuts CP and MP become cut or median 1 below 8 rounds, 2 from 8.
// Throws Erreur for any other text.
DepartageMoteur departage(std::string_view code, std::int64_t nbr_rondes);

// The stand-ins, exposed so that tests can hold them against the engine where both exist.
DepartageMoteur points_joueur();
DepartageMoteur score_ajuste();
DepartageMoteur avant_buchholz(matchloom::tiebreaker::buchholzVariant variante);
DepartageMoteur sonneborn_berger(int coupes);
DepartageMoteur cumulatif(int coupes);
DepartageMoteur elo_moyen_adversaires(int bas, int hauts);
DepartageMoteur performance_non_classes(double cote);

}  // namespace tolvane
