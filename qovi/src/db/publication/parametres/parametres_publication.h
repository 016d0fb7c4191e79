// A tournament's own publication settings, kept in its side files: the federation-site password,
// enciphered in the private side file, and the two send options in the public one. Nothing is
// cached: every call reads the side files again.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qovi::db::publication {

inline constexpr std::string_view CLE_MDP = "mdp_ffe";
inline constexpr std::string_view CLE_OPTIONS = "publication";
inline constexpr std::string_view CLE_PUBLICATION = CLE_OPTIONS;

// The clear password, "" when none can be had. Moves a password still in the older place, and
// enciphers again one of the earlier scheme.
std::string mot_de_passe_tournoi(const std::filesystem::path& tournoi);
// An empty password removes the stored one.
void enregistrer_mot_de_passe_tournoi(const std::filesystem::path& tournoi, const std::string& mdp);
// Stores `mdp` unless it is empty or already stored; true when stored.
bool ranger_mot_de_passe(const std::filesystem::path& chemin, const std::string& mdp);

// Without private data: on unless stored as false. Manual tie-break: off unless stored as true.
bool nettoyage_active(const std::filesystem::path& chemin);
void definir_nettoyage(const std::filesystem::path& chemin, bool oui);
bool departage_manuel_actif(const std::filesystem::path& chemin);
void definir_departage_manuel(const std::filesystem::path& chemin, bool oui);
void _definir_option(const std::filesystem::path& chemin, const std::string& cle, bool oui);

}  // namespace qovi::db::publication
