// Rounds played on a copy of a tournament: paired by the configured engine, each game's result drawn
// from the rating difference, the same seed giving the same results. The arbiter's own file is never
// opened here: only the copy.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "fichier/tournoi.h"

namespace qovi::forms::simulation {

// The public side file keys: the retained simulation's name (the tab's bar names it), whether the
// tab shows its simulation buttons, and the seed.
inline constexpr const char* CLE = "simulation";
inline constexpr const char* CLE_BOUTONS = "simulation_boutons";
inline constexpr const char* CLE_GRAINE = "simulation_graine";

struct Retenue {
  std::string nom;  // "" : none retained
  bool boutons = false;
  std::uint32_t graine = 1;
};

Retenue lire_retenue(const std::filesystem::path& tournoi);
// An empty name drops the retained simulation.
void retenir(const std::filesystem::path& tournoi, const Retenue& r);

// White's result code (3 win, 2 draw, 1 loss): White's expected score from the rating difference, a
// draw the more likely the closer the ratings.
int resultat_tire(long long elo_blanc, long long elo_noir, std::mt19937& alea);
// Each round has its own draw from the seed, so that a round replays alike however it is reached.
std::mt19937 alea_ronde(std::uint32_t graine, int ronde);

// What a copy depends on, hashed: the players, their games and the settings the tournament report
// holds; the round shown and the report's date are no part of it. None when the report cannot be made.
std::optional<std::size_t> empreinte(const db::Tournoi& tournoi);

// A copy in a private folder of its own, removed with it.
class Copie {
 public:
  explicit Copie(const db::Tournoi& source);
  ~Copie();
  Copie(const Copie&) = delete;
  Copie& operator=(const Copie&) = delete;
  db::Tournoi& tournoi() { return *tournoi_; }
  // False once `source`, the tournament it was made from, has changed since.
  bool a_jour(const db::Tournoi& source) const;

 private:
  std::optional<std::size_t> empreinte_;
  std::filesystem::path dossier_;
  std::unique_ptr<db::Tournoi> tournoi_;
};

// Plays the next round of the copy: the round begun is finished, otherwise the next one is paired
// first. The round played, none when every round is complete. Pairing errors pass on.
std::optional<int> jouer_suivante(db::Tournoi& copie, std::uint32_t graine);

}  // namespace qovi::forms::simulation
