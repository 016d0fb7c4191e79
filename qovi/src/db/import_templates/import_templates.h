// Import models: for one kind of registration file, the header of the column that feeds each
// registration field; the built-in Billetweb and Monitico models, the choice of the model that
// fits a file best, and the data folder's file imports.xni that keeps the arbiter's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inscriptions/champs.h"
#include "modeles/magasin.h"
#include "xni_document.h"

namespace qovi::db::import_templates {

using inscriptions::Correspondance;

struct Modele {
  std::string nom;
  Correspondance colonnes;  // field code or "@name" -> header, in the order fields claim columns
  bool operator==(const Modele&) const = default;
};
using Modeles = modeles::Ensemble<Modele>;

struct Reconnaissance {
  std::optional<std::string> nom;
  Correspondance correspondance;
};

inline constexpr std::string_view FICHIER = "imports.xni";
inline constexpr std::string_view PREFIXE = "import ";
inline constexpr std::int64_t FORMAT = 1;
inline constexpr std::string_view EXTENSION = ".import.xni";
inline constexpr std::string_view CLE_LIBRE = "libre_";
// The codes of the registration fields, in catalogue order.
const std::vector<std::string>& CODES();
// "Billetweb" then "Monitico".
const Modeles& PREDEFINIS();

// Keeps the pairs whose key is a field code or "@" and a name, and whose header is not empty.
Modele _modele(std::string nom, const Correspondance& colonnes);
Correspondance correspondance(const Modele& modele, const std::vector<std::string>& colonnes);
// The model mapping the most columns, then the largest share of its own; none without a name field.
Reconnaissance reconnaitre(const Modeles& modeles, const std::vector<std::string>& colonnes);
Correspondance completer(const Correspondance& corr, const Correspondance& devinee);
Modele depuis_correspondance(std::string nom, const Correspondance& corr);

// Values are read raw: a model received from someone else expands no ${...} reference.
Modele _lire_modele(const common3::XniFile& doc, const std::string& section);
void _ecrire_modele(common3::XniFile& doc, const Modele& m);

// The store.
std::filesystem::path chemin_fichier(const std::filesystem::path& xni);
bool nom_valide(std::string_view nom);
std::string slug(std::string_view nom);
Modeles lire_fichier(const std::filesystem::path& chemin);
Modeles lire(const std::filesystem::path& xni);
// The built-in models, then the valid saved ones; the built-in ones alone when the file is unreadable.
Modeles tous(const std::filesystem::path& xni);
void enregistrer(const std::filesystem::path& xni, const Modele& modele);
void supprimer(const std::filesystem::path& xni, std::string_view nom);
void exporter(const Modele& modele, const std::filesystem::path& chemin);

}  // namespace qovi::db::import_templates
