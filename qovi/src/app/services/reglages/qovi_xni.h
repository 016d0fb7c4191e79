// Creation of the settings file qovi.xni from its template and the shipped engines' sections.
#pragma once

#include <filesystem>
#include <string_view>

namespace qovi::app {

// The template: "qovi_modele.xni" beside the program. It holds no engine section.
std::filesystem::path modele_xni();

// What a missing template stands for.
inline constexpr std::string_view MODELE_XNI_MINIMAL =
    "# Réglages du gestionnaire QOVI.\n"
    "\n"
    "[general]\n";

// Creates the user's qovi.xni (xni_utilisateur()) as a copy of the program's, or when the program has none,
// from modele_xni() and the sections of dossier_moteurs(). An existing file is left as it is; the program's
// copy is never written. A file-system failure is a std::system_error whose code gives the system's text.
void creer_qovi_xni();

// The same with every place given.
void creer_xni(const std::filesystem::path& cible, const std::filesystem::path& modele,
               const std::filesystem::path& moteurs);

}  // namespace qovi::app
