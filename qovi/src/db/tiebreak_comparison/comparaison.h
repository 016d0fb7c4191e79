// The program's standings and tie-breaks compared with a pairing engine's on the same TRF file, line
// by line, with remarks on where differences are to be expected.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classement/classement.h"
#include "tiebreak_comparison/moteur.h"

namespace qovi::db::tiebreak_comparison {

struct Colonne {
  std::string valeur;                 // stored tie-break value
  std::string entete;                 // the program's column header
  std::optional<std::string> moteur;  // requested from the engine; none when not compared
  bool operator==(const Colonne&) const = default;
};

struct Ligne {
  const Joueur* joueur = nullptr;
  int rang = 0;
  double points = 0;
  std::optional<int> rang_mtl;
  std::optional<double> points_mtl;
  std::vector<std::pair<ValeurDepartage, std::optional<double>>> valeurs;
  std::set<std::string> ecarts;           // "rang", "points"
  std::set<std::size_t> ecarts_colonnes;  // positions in the comparison's columns
  bool ecart() const { return !ecarts.empty() || !ecarts_colonnes.empty(); }
};

struct Comparaison {
  int ronde = 0;
  std::vector<Colonne> departages;
  std::vector<Ligne> lignes;
  std::vector<std::string> remarques;
  std::string trf;
  std::string moteur;
  int nb_ecarts() const;
};

// `departages` none: the tournament's tie-breaks. Lets RienAEditer and the standings' errors through.
Comparaison comparer(const Tournoi& tournoi, std::string_view commande,
                     std::optional<int> ronde = std::nullopt, std::string_view nom = "matchloom",
                     const std::optional<std::vector<std::string>>& departages = std::nullopt,
                     std::string_view format_codes = "matchloom");

// The same on standings already computed, whose TRF file is in place.
Comparaison _comparer(const Tournoi& tournoi, const Classement& cl, std::string_view commande,
                      std::string_view nom, const std::optional<std::vector<std::string>>& departages,
                      std::string_view format_codes);

// Whether a TRF file has an unplayed round (forfeit, bye, absence); false when it cannot be read.
bool rondes_non_jouees(const std::string& trf);

// Largest difference still equal, by base code.
double tolerance(std::string_view base);
std::optional<double> _nombre(const ValeurDepartage& v);
std::optional<double> _nombre(std::string_view texte);
bool _egal(std::optional<double> a, std::optional<double> b, double tolerance = 0.001);

}  // namespace qovi::db::tiebreak_comparison
