#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/selection_liste.h"

#include <wx/statusbr.h>
#include <wx/wupdlock.h>

#include "texte_ui.h"
#include "tournoi/listes/zones.h"

namespace qovi::forms {

using common3::ui::wx;

ListeIndispo::ListeIndispo(wxListCtrl* li, std::function<void()> rafraichir)
    : lst_(li), rafraichir_(std::move(rafraichir)), colonnes_(li, COLS_INDISPO) {
  colonnes_.afficher({I_ST, I_NOM, I_PRENOM, I_PTS});
  li->Bind(wxEVT_LIST_COL_CLICK, &ListeIndispo::_clic_entete, this);
}

ListeIndispo::~ListeIndispo() {
  if (lst_) lst_->Unbind(wxEVT_LIST_COL_CLICK, &ListeIndispo::_clic_entete, this);
}

void ListeIndispo::_clic_entete(wxListEvent& e) {
  auto nouveau = clic_entete_indispo(tri_, e.GetColumn());
  if (!nouveau) return;
  tri_ = *nouveau;
  if (rafraichir_) rafraichir_();
}

void ListeIndispo::_remplir(const db::Tournoi& t, const Filtres& f, const Fictifs& fictifs) {
  rows_ = lignes_indispo(t, f, tri_);
  colonnes_.montrer_fleche(tri_);
  {
    wxWindowUpdateLocker gel(lst_.get());
    lst_->DeleteAllItems();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const auto textes = textes_indispo(t, *t.joueur(rows_[i]), fictifs);
      const long ligne = lst_->InsertItem(static_cast<long>(i), wx(textes[I_ST]));
      for (int c = I_NOM; c <= I_PTS; ++c) colonnes_.set(ligne, c, textes[static_cast<std::size_t>(c)]);
    }
  }
  const std::string compte = compte_indispo(rows_.size());
  for (const auto& b : barres) b.barre->SetStatusText(wx(b.prefixe + compte), b.champ);
}

std::optional<int> ListeIndispo::ref_selection() const { return ligne_selectionnee(lst_.get(), rows_); }

}  // namespace qovi::forms
