// Accelerated systems defined by the arbiter: the rule language that reads their texts, the
// evaluation that gives groups and fictitious points, and the built-in systems written as rules.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db::custom_acceleration {

// A definition's stored form, and the "any value" that its fields may hold.
using Json = nlohmann::ordered_json;
using Variables = std::map<std::string, double, std::less<>>;

// Longest expression and deepest nesting that the reader takes.
inline constexpr std::size_t LONGUEUR_MAX = 10000;
inline constexpr int PROFONDEUR_MAX = 64;

// An EloBase number, a text as written, a set of categories or letters, a range of rounds.
using ValeurCondition = std::variant<int, std::string, std::set<std::string>, std::pair<int, int>>;

struct Condition {
  std::string champ;
  std::string operateur;  // a key of OPERATEURS, or "entre" for a range of rounds
  ValeurCondition valeur;
  bool operator==(const Condition&) const = default;
};

struct Groupe {
  std::string nom;
  std::vector<Condition> conditions;
  bool operator==(const Groupe&) const = default;
};

struct LignePoints {
  std::string groupe;
  std::vector<Condition> conditions;
  double points = 0.0;
  bool operator==(const LignePoints&) const = default;
};

struct Systeme {
  std::string nom;
  std::vector<Groupe> groupes;
  std::vector<LignePoints> points;
  int sans_points = 0;  // last rounds of the tournament without fictitious points

  // Number of EloBase values that the groups ask for (highest "base<k>").
  int nb_bases() const;
  bool par_rang() const { return nb_bases() == 0; }
  std::vector<std::string> noms_groupes() const;
  bool operator==(const Systeme&) const = default;
};

using Comparaison = bool (*)(double, double);
// "<", "<=", ">", ">=", "=", "!=": (player's value) operator (limit).
extern const std::map<std::string, Comparaison, std::less<>> OPERATEURS;
// Built-in system code -> name of its definition in PREDEFINIS, in the codes' order.
extern const std::vector<std::pair<std::string, std::string>> EQUIVALENTS;

// Refusals are std::invalid_argument carrying the arbiter's message.
double evaluer(std::string_view texte, const Variables& variables);
void _verifier_expression(std::string_view texte, const std::set<std::string>& noms);
Condition _condition_groupe(std::string_view texte);
Condition _condition_points(std::string_view texte);
double _points(std::string_view texte);

Systeme lire(const std::string& nom, const std::vector<std::string>& groupes,
             const std::vector<std::string>& points, const Json& sans_points = 0);
Json vers_dict(const std::string& nom, const std::vector<std::string>& groupes,
               const std::vector<std::string>& points, const Json& sans_points = 0);
Systeme depuis_dict(const Json& d);

// A finite decimal number (sign, digits with an optional point, exponent), blanks around it
// allowed; none for anything else, "nan" and "inf" included.
std::optional<double> lire_decimal(std::string_view texte);

// Text of any stored value, as the language takes it ("2" for 2, the text itself for a text).
std::string texte_de(const Json& v);

// Evaluation.

// Ref -> fictitious points of rounds 1 to the round to pair; only players with a point have an entry.
using PointsFictifs = std::map<int, std::vector<double>>;
using ClassementJoueur = std::function<int(const Tournoi&, const Joueur&)>;

bool _vrai(const Condition& cond, double valeur_joueur, const Variables& variables);
std::string groupe_de(const Systeme& systeme, const Joueur& joueur, double note, int rang, int n,
                      const std::vector<int>& bases);
double pf(const Systeme& systeme, const std::string& groupe, int ronde, double sr, int nbr_rondes, int n);
int derniere_ronde(const Systeme& systeme, int nbr_rondes, int n = 40);
// Pairing numbers in increasing order: the rank of a Ref is its position from 1.
std::vector<int> ordre_appariement(const Tournoi& tournoi);
PointsFictifs points_fictifs(const Tournoi& tournoi, int ronde, const Systeme& systeme,
                             const std::optional<std::vector<int>>& bases,
                             const ClassementJoueur& classement_joueur);

struct LigneTableau {
  std::string groupe;
  int ronde = 0;
  std::vector<std::pair<double, double>> points;  // real score -> fictitious points, in score order
  bool operator==(const LigneTableau&) const = default;
};
std::vector<LigneTableau> tableau(const Systeme& systeme, int nbr_rondes, int n = 40,
                                  const std::vector<double>& scores = {0, 0.5, 1, 1.5, 2, 3, 4});

// The five built-in systems and "Haley 2" as stored forms, keyed by name, in their order.
extern const Json PREDEFINIS;

}  // namespace qovi::db::custom_acceleration
