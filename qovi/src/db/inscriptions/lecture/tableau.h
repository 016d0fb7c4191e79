// The plain table a registration file becomes, and the builder that delimited text and workbooks
// feed row by row, so that only the table itself is ever kept whole.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace qovi::db::inscriptions {

// One data row: column name -> cell text. A JSON row holds only its own members.
using Ligne = std::map<std::string, std::string, std::less<>>;

struct Table {
  std::vector<std::string> colonnes;
  std::vector<Ligne> lignes;
};

// The cells of one record or sheet row; `deborde` when a non-blank cell lay beyond those given
// (a reader gives at most `Tableau::largeur()` cells).
struct Rang {
  std::vector<std::string> cellules;
  bool deborde = false;
};

// The refusals of a file past LIGNES_MAX rows or CELLULES_MAX cells.
std::string trop_long();
std::string trop_de_cellules();

class Tableau {
 public:
  // Blank rows vanish; the first other row names the columns. Refusals are std::invalid_argument,
  // made before a row past LIGNES_MAX or CELLULES_MAX is built.
  void ajouter(Rang rang);
  // How many cells of a row can matter: the header's width once known, COLONNES_MAX before.
  std::size_t largeur() const;
  // No row kept yet.
  bool vide() const { return !entete_lu_; }
  // "Fichier vide" when no row was kept.
  Table fin() &&;

 private:
  void nommer_colonnes(const std::vector<std::string>& entetes);

  bool entete_lu_ = false;
  std::size_t poids_ligne_ = 0;
  std::size_t cellules_ = 0;
  Table table_;
};

}  // namespace qovi::db::inscriptions
