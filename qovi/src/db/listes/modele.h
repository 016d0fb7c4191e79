// List models: every setting of one player list, the three built-in models, and the arbiter's own
// models in the data folder's listes.xni, with the store operations the model bar calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modeles/magasin.h"
#include "reference/referentiel.h"
#include "xni_document.h"

namespace qovi::db::listes {

inline constexpr int NB_TRIS = 3;
inline constexpr std::string_view ASC = "asc";
inline constexpr std::string_view DESC = "desc";
inline constexpr int LIGNES_PAGE_MAX = 500;
inline constexpr std::string_view FICHIER = "listes.xni";
inline constexpr std::string_view PREFIXE = "liste ";
inline constexpr std::int64_t FORMAT = 1;

// Check-in filter: code -> label ("" keeps everybody).
extern const Table POINTES;

const std::vector<std::string>& COLONNES_LISTE();

struct Modele {
  std::string nom;
  std::string titre;
  std::vector<std::pair<std::string, std::string>> tri{{"nom", std::string(ASC)}};  // (column, direction)
  std::string joueurs = "tous";
  std::string cat_min;
  std::string cat_max;
  std::string sexe;
  std::int64_t elo_min = 0;
  std::int64_t elo_max = 0;
  std::string pointes;
  std::string club;
  std::string regrouper;
  std::vector<std::string> colonnes = COLONNES_LISTE();
  bool tous_tournois = false;
  std::string sortie = "html";
  std::string saut;
  std::int64_t lignes_page = 0;
  bool operator==(const Modele&) const = default;
};
using Modeles = modeles::Ensemble<Modele>;

Modele modele_vide(std::string nom = "");
// "Liste alphabétique", "Liste par classement", "Jeunes par catégorie".
const Modeles& PREDEFINIS();

bool nom_valide(std::string_view nom);
std::filesystem::path chemin_fichier(const std::filesystem::path& xni);

// The file: values that do not fit a field read as its default, never as an error.
Modele _lire_modele(const common3::XniFile& doc, const std::string& section);
void _ecrire_modele(common3::XniFile& doc, const Modele& m);
Modeles lire_fichier(const std::filesystem::path& chemin);
Modeles lire(const std::filesystem::path& xni);
// std::invalid_argument for a refused name or a file of a newer format.
void enregistrer(const std::filesystem::path& xni, const Modele& modele);
void supprimer(const std::filesystem::path& xni, std::string_view nom);
void exporter(const Modele& modele, const std::filesystem::path& chemin);

}  // namespace qovi::db::listes
