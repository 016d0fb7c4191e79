// Points of the pairing bye: a setting of each tournament kept in its side file, the result code
// every bye is stored with (Dade counts points from codes), and the engines' bye-points line.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"
#include "saisie/saisies.h"

namespace qovi::db::exempt {

inline constexpr std::string_view CLE = "points_exempt";

struct Choix {
  double points;
  std::string_view libelle;
};
inline constexpr std::array<Choix, 3> CHOIX = {{{1.0, "1 point"}, {0.5, "½ point"}, {0.0, "0 point"}}};

struct Resultat {
  double points;
  int code;
};
inline constexpr std::array<Resultat, 3> RESULTATS = {{{1.0, 6}, {0.5, 2}, {0.0, 1}}};

inline constexpr std::array<std::string_view, 2> FORMATS = {"162", "BBU"};

// 1.0, 0.5 or 0.0; a missing or invalid setting gives 1 point. Only the file's path is used.
double points(const std::filesystem::path& tournoi);
// The result code to store for a bye given in this tournament: 6, 2 or 1.
int resultat(const std::filesystem::path& tournoi);
// A bye given by the pairing, whatever points it carries; a rest (code 0) is not one.
bool est_attribue(const Partie& partie);
// Stores the setting; a value other than 1, 0.5 or 0 is refused before anything is written.
void definir(const std::filesystem::path& tournoi, double valeur);
// The byes already given whose stored code does not yield `valeur` points: (round, player), players
// in list order, rounds increasing.
std::vector<std::pair<int, const Joueur*>> exempts_a_changer(const Tournoi& tournoi, double valeur);
// Stores the setting, then rewrites the byes it changes, each entry journaled from `origine`; returns how
// many were rewritten.
int appliquer(Tournoi& tournoi, double valeur, const saisies::Origine& origine = {});
// The extra TRF line telling an engine the bye's points; "" for 1 point.
std::string ligne_trf(double valeur, std::string_view format_trf = FORMATS[0]);

}  // namespace qovi::db::exempt
