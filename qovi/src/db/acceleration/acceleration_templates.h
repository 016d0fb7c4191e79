// Models of accelerated systems: the predefined ones and the arbiter's own, kept in
// accelerations.xni of the data folder, and models exported to files of their own. A model is
// the stored form of a definition (nom, groupes, points, sans_points); its lines are not
// checked here, only when the rule language reads them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "acceleration/custom_acceleration.h"
#include "xni_document.h"

namespace qovi::db::acceleration_templates {

using custom_acceleration::Json;

inline constexpr std::string_view FICHIER = "accelerations.xni";
inline constexpr std::string_view PREFIXE = "acceleration ";
inline constexpr std::int64_t FORMAT = 1;
inline constexpr std::string_view EXTENSION = ".acceleration.xni";
// Name -> model, in the order offered.
inline const Json& PREDEFINIS = custom_acceleration::PREDEFINIS;

// `xni` is always the path of the program's settings file.
std::filesystem::path chemin_fichier(const std::filesystem::path& xni);
bool nom_valide(std::string_view nom);
std::string slug(std::string_view nom);
// Collections are Json objects: name -> model, in insertion order.
Json lire_fichier(const std::filesystem::path& chemin);
Json lire(const std::filesystem::path& xni);
Json tous(const std::filesystem::path& xni);
void enregistrer(const std::filesystem::path& xni, const Json& modele);
void supprimer(const std::filesystem::path& xni, const std::string& nom);
void exporter(const Json& modele, const std::filesystem::path& chemin);

Json _lire_modele(const common3::XniFile& doc, const std::string& section);
void _ecrire_modele(common3::XniFile& doc, const Json& m);

}  // namespace qovi::db::acceleration_templates
