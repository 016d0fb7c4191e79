// Rule models: assignment rules that name their tournament by rank ("#2") or wildcard ("*U12*")
// instead of a short name, turned into one event's rules and made back from them, and kept in the
// data folder's file regles.xni.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modeles/magasin.h"
#include "xni_document.h"

namespace qovi::db::rule_templates {

struct Modele {
  std::string nom;
  std::vector<std::string> regles;  // trimmed, none empty
  bool operator==(const Modele&) const = default;
};
using Modeles = modeles::Ensemble<Modele>;

// The event's tournaments in its order: (short name, path of the tournament file).
using Tournois = std::vector<std::pair<std::string, std::string>>;

struct Application {
  std::vector<std::string> regles;
  std::vector<std::string> remarques;
};

inline constexpr std::string_view FICHIER = "regles.xni";
inline constexpr std::string_view PREFIXE = "regles ";
inline constexpr std::int64_t FORMAT = 1;
inline constexpr std::string_view EXTENSION = ".regles.xni";
// "Jeunes par catégorie", "Grand Prix", "Deux tournois cadence lente (seuil Elo)".
const Modeles& PREDEFINIS();

Modele _modele(std::string nom, const std::vector<std::string>& regles);
std::vector<std::string> tournois_de(std::string_view cible, const Tournois& tournois);
Application appliquer(const Modele& modele, const Tournois& tournois);
Modele generaliser(std::string nom, const std::vector<std::string>& regles, const Tournois& tournois);

// Values are read raw: a model received from someone else expands no ${...} reference.
Modele _lire_modele(const common3::XniFile& doc, const std::string& section);
void _ecrire_modele(common3::XniFile& doc, const Modele& m);

// The store.
std::filesystem::path chemin_fichier(const std::filesystem::path& xni);
bool nom_valide(std::string_view nom);
std::string slug(std::string_view nom);
Modeles lire_fichier(const std::filesystem::path& chemin);
Modeles lire(const std::filesystem::path& xni);
void enregistrer(const std::filesystem::path& xni, const Modele& modele);
void supprimer(const std::filesystem::path& xni, std::string_view nom);
void exporter(const Modele& modele, const std::filesystem::path& chemin);

}  // namespace qovi::db::rule_templates
