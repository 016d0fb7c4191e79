// The draw page's shared ground: which tournaments have one (a knock-out cup or a round robin), the
// module that keeps their numbers, whether pairing has frozen them, and the summary at the top of the page.
#pragma once

#include <wx/colour.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms::berger {

inline constexpr std::string_view MODE_COUPE = "coupe";
inline constexpr std::string_view MODE_BERGER = "berger";
using Mode = std::optional<std::string>;

inline const wxColour ROUGE{220, 38, 38};
inline const wxColour FOND_ERREUR{254, 202, 202};
inline const wxColour FOND_VIDE{254, 243, 199};
inline constexpr int C_NUM = 0;
inline constexpr int C_NOM = 1;
inline constexpr int C_COTE = 2;
inline constexpr std::size_t NIVEAUX_ANNULER = 50;
inline constexpr std::string_view ASTUCE_SELECTION = "Ctrl+clic : une case ; glisser, Maj+clic : plusieurs";
inline constexpr int LARGEUR_TEXTES = 320;
inline constexpr int LARGEUR_DEPARTAGE = 170;

// The cup and the round-robin modules keep their numbers through the same three operations.
struct ModuleTirage {
  std::map<int, int> (*lire_numeros)(const db::Tournoi&);
  void (*ecrire_numeros)(db::Tournoi&, const std::map<int, int>&);
  std::optional<std::string> (*probleme)(const db::Tournoi&);
};

// "coupe", "berger" or none; a tournament with cup settings is a cup whatever its type says.
Mode mode_tirage(const db::Tournoi& tournoi);
// The cup module for "coupe", the round-robin module for anything else.
const ModuleTirage& module_tirage(const Mode& mode);
// A cup freezes once round 1 is paired, a round robin once any round is.
bool tirage_fige(const db::Tournoi& tournoi, const Mode& mode);
// Summaries for `n` players of the grid.
std::string _info_coupe(const db::Tournoi& tournoi, int n);
std::string _info_berger(const db::Tournoi& tournoi, int n);

}  // namespace qovi::forms::berger
