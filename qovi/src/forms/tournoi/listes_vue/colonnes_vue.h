// The columns of a report list addressed by logical number: only the shown columns exist in the
// list (a zero-width column would leave a separator), so every cell, click and arrow goes through
// the `PlanColonnes` here. The table widths were drawn for a font in which a date ("dd/mm/yyyy")
// just fills the "Né le" column; with a wider font (GTK's default) every column grows with it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tournoi/listes/colonnes.h"
#include "tournoi/listes/tri.h"

class wxListCtrl;

namespace qovi::forms {

// A cell to write: the logical column, its text and its image (-1 for none).
struct Cellule {
  int colonne = 0;
  std::string texte;
  int image = -1;
};

class Colonnes {
 public:
  // `lst` is not owned: it is a window of the tab, which outlives this object.
  Colonnes(wxListCtrl* lst, const TableColonnes& defs, std::set<int> centre = {});

  // True when the columns were rebuilt (the list is then empty); an unchanged display touches
  // nothing, so widths set by hand stay.
  bool afficher(const std::vector<int>& ids, const Titres& titres = {});
  // Nothing when `c` is not shown.
  void set(long i, int c, const std::string& texte, int image = -1);
  std::optional<int> logique(int phys) const { return plan_.logique(phys); }
  // Pts columns left at the width this object gave them take the standard width the fictitious points
  // need; a width set by hand stays.
  void ajuster_pts(bool fictifs);
  // After a fill: those columns as wide as their widest text needs ("10½+½"), never below that standard
  // width. True when one changed.
  bool ajuster_pts_au_texte();
  // The sort arrow on the sorted column, removed when none is chosen or it is hidden.
  void montrer_fleche(const std::optional<Tri>& tri);

  // A table width in pixels of this list's font, as of the last rebuild.
  int largeur_ecran(int largeur_table) const;

  const PlanColonnes& plan() const { return plan_; }
  wxListCtrl* lst() const { return lst_; }

 private:
  bool automatique(int position) const;
  void fixer_pts(int position, int largeur);

  wxListCtrl* lst_;
  PlanColonnes plan_;
  double echelle_ = 1;
  bool fictifs_ = false;
  std::map<int, int> largeurs_pts_;  // position -> the width given here
};

}  // namespace qovi::forms
