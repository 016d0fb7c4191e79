#pragma once
// Fixed values shared by the log object, its sender, the viewer's server and the viewer.

#include <array>
#include <string_view>

namespace common3 {

inline constexpr std::string_view HOTE = "127.0.0.1";
inline constexpr int PORT = 47800;
inline constexpr int NB_PORTS = 20;

inline constexpr std::array<std::string_view, 4> NIVEAUX = {"DEBUG", "INFO", "AVERTISSEMENT", "ERREUR"};
inline constexpr std::string_view NIVEAU_VISIONNEUSE = "AVERTISSEMENT";

// The packaged viewer's file name (no ".exe" on this platform).
inline constexpr std::string_view NOM_VISIONNEUSE = "brisquel_view";
// Where the viewer lies in a build tree, relative to the folder of a program of the suite.
inline constexpr std::string_view SCRIPT_VISIONNEUSE = "../vizlog/brisquel_view";

inline constexpr std::string_view OPTION_CACHEE = "--cachee";
inline constexpr std::string_view OPTION_ICONE = "--icone";

inline constexpr long TAILLE_SECOURS = 1000000;
inline constexpr double DELAI_LANCEMENT = 8.0;
inline constexpr double DELAI_RECONNEXION = 30.0;
inline constexpr std::size_t LIGNE_MAX = 1000000;

inline constexpr std::string_view AUTRE = "autre";
inline constexpr std::string_view AUCUN_PORT = "aucun_port";

}  // namespace common3
