// One run of a pairing engine's standings command: the command line filled in, the engine started
// without a shell, its JSON reply or its error text.
#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qovi::db::tiebreak_comparison {

// A comparison that cannot be made; the message is for the arbiter.
class ComparaisonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int DELAI = 120;                    // seconds per engine run
inline constexpr std::size_t LONGUEUR_ERREUR = 500;  // characters of an engine's error text kept

std::string commande_par_defaut(std::string_view programme);
// The tie-break as the engine takes it: the code itself in the "fide" format, the engine's
// identifier otherwise; none when the engine does not know it.
std::optional<std::string> pour_moteur(const std::optional<std::string>& code_fide,
                                       std::string_view format_codes);

struct Reponse {
  std::optional<nlohmann::json> reponse;
  std::optional<std::string> erreur;
};

// "%1": the TRF path, "%2": the tie-breaks joined by ",". ComparaisonError when the engine cannot be
// run or its reply is not JSON; an engine that fails gives its error text instead.
Reponse _lancer(std::string_view commande, const std::string& trf, const std::vector<std::string>& ids,
                std::string_view nom = "matchloom", std::string_view format_codes = "matchloom",
                std::chrono::seconds delai = std::chrono::seconds(DELAI));

// Words of a command line: blanks separate, double quotes group and are removed.
std::vector<std::string> _mots_commande(std::string_view commande);
// The first `n` characters of a UTF-8 text.
std::string _debut_texte(std::string_view texte, std::size_t n);

}  // namespace qovi::db::tiebreak_comparison
