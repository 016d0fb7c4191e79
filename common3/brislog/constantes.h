#pragma once
// Fixed values shared by the log object, its sender, the viewer's server and the viewer.

#include <array>
#include <cstddef>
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
// Followed by the id of the program that started the viewer: a viewer nobody opened ends with it, even
// when it is killed.
inline constexpr std::string_view OPTION_LANCEUR = "--lanceur";

inline constexpr long TAILLE_SECOURS = 1000000;
inline constexpr double DELAI_LANCEMENT = 8.0;
inline constexpr double DELAI_RECONNEXION = 30.0;
inline constexpr std::size_t LIGNE_MAX = 1000000;

// Bounds of the viewer against a flood or a hostile sender on the loopback ports.
inline constexpr int CONNEXIONS_MAX = 64;                  // more wait in the listening backlog
inline constexpr std::size_t FILE_MAX_MESSAGES = 100000;   // received and not yet shown...
inline constexpr std::size_t FILE_MAX_OCTETS = 64 << 20;   // ...and their bytes; a full queue pauses reading
inline constexpr std::size_t NOUVEAUX_FICHIERS_MAX = 100;  // log files one viewer may create
inline constexpr int PROFONDEUR_MAX = 64;                  // nesting of arrays and objects in one record

inline constexpr std::string_view AUTRE = "autre";
inline constexpr std::string_view AUCUN_PORT = "aucun_port";

}  // namespace common3
