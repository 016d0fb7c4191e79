// Play-off rules of a knock-out cup. A rule is {"etapes": [{"libelle", "parties", "mort_subite"}...],
// "final"}; a play-off record holds its "regle", the games entered per stage ("etapes": one list per
// stage of {"blanc": Ref, "res": a value of RESULTATS}) and "final" (the Armageddon game, or
// {"qualifie": Ref, "motif"} when the arbiter designates).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qovi::db::cup_tiebreak {

using Objet = nlohmann::ordered_json;

inline constexpr std::string_view ARMAGEDDON = "armageddon";
inline constexpr std::string_view ARBITRE = "arbitre";

struct Final {
  std::string_view cle;
  std::string_view libelle;
};
// In the order the rule dialog offers them.
inline constexpr std::array<Final, 2> FINALS = {
    {{ARMAGEDDON, "Partie Armageddon"}, {ARBITRE, "Désignation par l'arbitre"}}};

// Results seen from White; the empty value is a game without result.
inline constexpr std::array<std::string_view, 4> RESULTATS = {"", "1-0", "1/2", "0-1"};

// The canonical form of a rule: missing or malformed parts take the default rule's.
Objet normaliser(const Objet& regle = nullptr);
std::string decrire(const Objet& regle);

// True once the record holds an entry (a result, a designation or its reason): its rule is then frozen.
bool commence(const Objet& depart);

struct Evaluation {
  std::optional<int> qualifie;       // none while the play-off designates nobody
  std::string explication;           // how the qualifier was found, or what is missing
  std::optional<std::size_t> etape;  // the deciding stage; the number of stages for the final
};
// Reads the record only. `a` and `b` are the match's players; games whose White is neither are
// taken as not entered.
Evaluation evaluer(const Objet& depart, int a, int b);

// Per play-off stage, in order: its name and the points of `ref` in each game entered ("1", "½", "0"); the
// Armageddon game last, once its result is entered. For the bracket's score cells.
std::vector<std::pair<std::string, std::vector<std::string>>> points_par_etape(const Objet& depart, int ref);

}  // namespace qovi::db::cup_tiebreak
