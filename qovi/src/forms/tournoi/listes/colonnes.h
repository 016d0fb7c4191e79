// Column tables of the tab's report lists and the choice of the columns shown. Columns are named
// by logical number (their row in a table); the view maps them to screen positions through
// `PlanColonnes`, which holds no toolkit object.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::forms {

struct DefColonne {
  std::string_view titre;
  int largeur;
};
using TableColonnes = std::vector<DefColonne>;
using Titres = std::map<int, std::string>;

inline constexpr int LARGEUR_PTS = 38;
inline constexpr int LARGEUR_PTS_FICTIFS = 44;

inline constexpr int C_REF = 1, C_PTS = 2, C_NOM = 3, C_PRENOM = 4, C_ELO = 5, C_FED = 6, C_NELE = 7,
                     C_CAT = 8, C_SEXE = 9, C_OK = 10, C_PAYE = 11, C_COMM = 12, C_CLUB = 13, C_LIGUE = 14,
                     C_FEDERATION = 15, C_NUM = 16, C_TYPE = 17, C_TIRAGE = 18;
inline constexpr int C_DERNIERE = C_FEDERATION;
inline constexpr int I_ST = 0, I_NOM = 1, I_PRENOM = 2, I_PTS = 3;
inline constexpr int P_PLACE = 8;
inline constexpr std::array<int, 3> P_NOIRS = {5, 6, 7};

extern const TableColonnes COLS_JOUEURS;
extern const TableColonnes COLS_INDISPO;
extern const TableColonnes COLS_PAIRINGS;
extern const std::set<int> CENTRE_JOUEURS;
extern const std::set<int> CENTRE_PAIRINGS;

// One column as the view creates it.
struct ColonneAffichee {
  int logique;
  std::string titre;
  int largeur;
  bool centre;
};

// The shown columns of one list. `afficher` tells whether the list's columns must be rebuilt:
// only a change of the numbers, their order or a title override does, so widths set by hand stay.
class PlanColonnes {
 public:
  PlanColonnes(const TableColonnes& defs, std::set<int> centre = {});

  // std::out_of_range for a number that is no row of the table.
  bool afficher(const std::vector<int>& ids, const Titres& titres = {});
  std::optional<int> logique(int phys) const;
  std::optional<int> position(int logique) const;
  const std::vector<int>& vis() const { return vis_; }
  const std::map<int, int>& pos() const { return pos_; }
  const TableColonnes& defs() const { return *defs_; }
  // The shown columns in screen order, with the titles of the last display.
  std::vector<ColonneAffichee> colonnes() const;
  // Screen positions of the shown columns titled "Pts" in the table.
  std::vector<int> positions_pts() const;

 private:
  const TableColonnes* defs_;
  std::set<int> centre_;
  std::vector<int> vis_;
  std::map<int, int> pos_;
  Titres titres_;
  std::optional<std::pair<std::vector<int>, Titres>> sig_;
};

// The columns each list shows for a tournament and its active round.
struct ChoixColonnes {
  std::vector<int> joueurs;  // Joueurs page
  std::vector<int> dispo;    // zone 2
  std::vector<int> tables;   // zone 3
  Titres titres;             // players lists: the rating column under the rating kind
};
ChoixColonnes choisir_colonnes(const db::Tournoi& t);

}  // namespace qovi::forms
