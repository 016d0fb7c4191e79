#include "tournoi/parcours/placement.h"

#include <algorithm>

namespace qovi::forms {

namespace {

int centre_dans_rangee(int haut_pages, int hauteur) { return std::max(0, (haut_pages - hauteur) / 2); }

}  // namespace

Point position_barre(Point notebook, int largeur_notebook, int haut_pages, int largeur, int hauteur) {
  return {notebook.x + largeur_notebook - largeur - 2, notebook.y + centre_dans_rangee(haut_pages, hauteur)};
}

bool sur_les_onglets(int gauche, Point notebook, const Rectangle& dernier_onglet) {
  constexpr int ECART = 4;
  return gauche < notebook.x + dernier_onglet.x + dernier_onglet.largeur + ECART;
}

Point position_etiquette(Point notebook, int haut_pages, const Rectangle& dernier_onglet, int hauteur) {
  return {notebook.x + dernier_onglet.x + dernier_onglet.largeur + 18,
          notebook.y + centre_dans_rangee(haut_pages, hauteur)};
}

}  // namespace qovi::forms
