// Club teams from the individual standings: each club fields its best players under the minimums of
// female and male players, at most two teams; teams are penalised and ranked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classement/classement.h"
#include "club_standings/reglages.h"

namespace qovi::db::club_standings {

struct Membre {
  int rang = 0;
  const Joueur* joueur = nullptr;
  std::optional<double> points;
  std::vector<ValeurDepartage> departages;
  std::string genre;
};

struct Equipe {
  std::string club;
  int numero = 1;
  std::vector<Membre> membres;
  int manque_f = 0;
  int manque_m = 0;
  bool deux = false;
  double total = 0;
  double score = 0;
  int rang = 0;
  std::vector<double> cle;  // sort key: flag, minus score, minus sums, places

  bool conforme() const { return manque_f == 0 && manque_m == 0; }
  std::string nom() const;
  int nombre(std::string_view genre) const;
};

struct ResultatClubs {
  std::vector<Equipe> equipes;
  std::vector<const Joueur*> sans_club;
};

ResultatClubs calculer(const std::vector<LigneClassement>& lignes, const Reglage& reglage);
// (members taken, rest), both in the order of `joueurs`.
std::pair<std::vector<Membre>, std::vector<Membre>> composer(const std::vector<Membre>& joueurs,
                                                             const Reglage& reglage);
Equipe _equipe(const std::string& club, int numero, std::vector<Membre> membres, const Reglage& reglage);
// One sum per tie-break column; values shown as text (ages) are left out.
std::vector<double> _somme_departages(const Equipe& equipe);
void classer(std::vector<Equipe>& equipes, const Reglage& reglage);

}  // namespace qovi::db::club_standings
