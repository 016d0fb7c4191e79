// The runner's vocabulary: its error type and the names of the engine settings of qovi.xni.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qovi::appariement {

// Every failure of an engine run; the text is shown to the arbiter unchanged.
class AppariementError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int DELAI_MAX = 300;  // seconds of one outside engine run
inline const std::string MOTEUR_DEFAUT = "@INTERNE";
inline const std::string INTERNE = "INTERNE";
inline constexpr std::array<std::string_view, 2> ALIAS_INTERNE = {"interne", "tolvane"};
inline const std::string CLE_COMMANDE = "engine_cmd";
inline const std::string ANCIENNE_CLE_COMMANDE = "command";
inline const std::string CLE_CONTROLE = "engine_controle";
inline const std::string AUCUN = "aucun";
inline const std::string CONTROLE_DEFAUT = "bbpPairings6";
inline const std::string CLE_DEPARTAGES = "departages_cmd";
inline const std::string CLE_CODES_DEPARTAGES = "departages_codes";

// An engine as the settings describe it: name, command line ("%1" for the TRF file), produced file.
struct Moteur {
  std::string nom;
  std::string commande;
  std::optional<std::string> output;
  bool operator==(const Moteur&) const = default;
};

// Whether a lower-case word names the in-process engine.
inline bool est_alias_interne(std::string_view mot_minuscule) {
  for (auto a : ALIAS_INTERNE)
    if (a == mot_minuscule) return true;
  return false;
}

}  // namespace qovi::appariement
