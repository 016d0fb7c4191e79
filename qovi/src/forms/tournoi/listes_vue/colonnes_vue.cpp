#include "tournoi/listes_vue/colonnes_vue.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <cmath>

#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::wx;

namespace {

constexpr int LARGEUR_DATE = 74;  // "Né le"
constexpr int MARGES = 10;        // the generic list's padding around a cell's text
constexpr int MARGES_PTS = 12;    // what the generic list keeps free before it cuts a text

double echelle(wxListCtrl& lst) {
  return std::max(1.0, (lst.GetTextExtent(wx("00/00/0000")).x + MARGES) / double(LARGEUR_DATE));
}

}  // namespace

Colonnes::Colonnes(wxListCtrl* lst, const TableColonnes& defs, std::set<int> centre)
    : lst_(lst), plan_(defs, std::move(centre)) {}

bool Colonnes::afficher(const std::vector<int>& ids, const Titres& titres) {
  if (!plan_.afficher(ids, titres)) return false;
  lst_->DeleteAllItems();
  lst_->DeleteAllColumns();
  echelle_ = echelle(*lst_);
  largeurs_pts_.clear();
  long n = 0;
  for (const auto& c : plan_.colonnes())
    lst_->InsertColumn(n++, wx(c.titre), c.centre ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT,
                       largeur_ecran(c.largeur));
  return true;
}

int Colonnes::largeur_ecran(int largeur_table) const {
  return static_cast<int>(std::lround(largeur_table * echelle_));
}

void Colonnes::set(long i, int c, const std::string& texte, int image) {
  if (auto p = plan_.position(c)) lst_->SetItem(i, *p, wx(texte), image);
}

bool Colonnes::automatique(int position) const {
  const int actuelle = lst_->GetColumnWidth(position);
  if (const auto it = largeurs_pts_.find(position); it != largeurs_pts_.end()) return actuelle == it->second;
  return actuelle == largeur_ecran(LARGEUR_PTS) || actuelle == largeur_ecran(LARGEUR_PTS_FICTIFS);
}

void Colonnes::fixer_pts(int position, int largeur) {
  if (lst_->GetColumnWidth(position) != largeur) lst_->SetColumnWidth(position, largeur);
  largeurs_pts_[position] = largeur;
}

void Colonnes::ajuster_pts(bool fictifs) {
  fictifs_ = fictifs;
  for (int p : plan_.positions_pts())
    if (automatique(p)) fixer_pts(p, largeur_ecran(fictifs ? LARGEUR_PTS_FICTIFS : LARGEUR_PTS));
}

bool Colonnes::ajuster_pts_au_texte() {
  bool change = false;
  for (int p : plan_.positions_pts()) {
    if (!automatique(p)) continue;
    int voulue = largeur_ecran(fictifs_ ? LARGEUR_PTS_FICTIFS : LARGEUR_PTS);
    for (long i = 0; i < lst_->GetItemCount(); ++i)
      voulue = std::max(voulue, lst_->GetTextExtent(lst_->GetItemText(i, p)).x + MARGES_PTS);
    change = change || voulue != lst_->GetColumnWidth(p);
    fixer_pts(p, voulue);
  }
  return change;
}

void Colonnes::montrer_fleche(const std::optional<Tri>& tri) {
  if (auto f = fleche(tri, plan_))
    lst_->ShowSortIndicator(f->first, f->second);
  else
    lst_->RemoveSortIndicator();
}

}  // namespace qovi::forms
