// Where the round-navigation bar and the waiting-list label stand in the notebook's tab row, in the
// tab's coordinates; no toolkit, so the arithmetic is tested alone.
#pragma once

namespace qovi::forms {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Rectangle {
  int x = 0;
  int y = 0;
  int largeur = 0;
  int hauteur = 0;
};

// `notebook`: its position in the tab; `haut_pages`: the top of its page area, i.e. the tab row's height.
// The bar's right edge stays 2 px inside the notebook's; it is centred in the row, never above it.
Point position_barre(Point notebook, int largeur_notebook, int haut_pages, int largeur, int hauteur);

// Whether a bar whose left edge is at `gauche` (tab coordinates) would lie over the last tab
// (`dernier_onglet` in notebook coordinates) or within 4 px of it.
bool sur_les_onglets(int gauche, Point notebook, const Rectangle& dernier_onglet);

// 18 px right of the last tab (`dernier_onglet` in notebook coordinates), centred in the row.
Point position_etiquette(Point notebook, int haut_pages, const Rectangle& dernier_onglet, int hauteur);

}  // namespace qovi::forms
