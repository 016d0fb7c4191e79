/*
 * Shows the boards of a round in a report list and rewrites single rows between two fills. A fill
 * picks and orders the boards, keeps the points, cup state and round it used, then hands
 * ready-made texts to the part-by-part writer. Row i has its board number in `rows_` and its
 * players' Refs in `cotes_`, so the selection can be resolved without reading cells. A header
 * click stores a sort and relies on the owner's callback for the refill.
 */
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/listes_vue/selection_liste.h"

#include <wx/statusbr.h>
#include <wx/wupdlock.h>

#include <map>

#include "texte_ui.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {

using common3::ui::wx;

namespace {

wxColour couleur(Couleur c) { return {c.rouge, c.vert, c.bleu}; }

wxColour fond(FondTable f, const wxColour& liste) {
  switch (f) {
    case FondTable::deplacee:
      // Relative to the list's own background, unlike the two fixed tints, so it keeps in step
      // with the list's colour.
      return liste.ChangeLightness(GRIS_DEPLACEE);
    case FondTable::egalite:
      return couleur(FOND_EGALITE);
    case FondTable::egalite_resolue:
      return couleur(FOND_EGALITE_RESOLUE);
    case FondTable::liste:
      break;
  }
  return liste;
}

}  // namespace

ListeTables::ListeTables(wxListCtrl* lp, std::function<void()> rafraichir)
    : lst_(lp),
      rafraichir_(std::move(rafraichir)),
      colonnes_(lp, COLS_PAIRINGS, CENTRE_PAIRINGS),
      remplissage_(lp) {
  lp->Bind(wxEVT_LIST_COL_CLICK, &ListeTables::_clic_entete, this);
}

ListeTables::~ListeTables() {
  // The weak reference is null once the window is gone; while the window lives, the handler must
  // go before this object does.
  if (lst_) lst_->Unbind(wxEVT_LIST_COL_CLICK, &ListeTables::_clic_entete, this);
}

void ListeTables::_clic_entete(wxListEvent& e) {
  auto nouveau = clic_entete_pairings(tri_, colonnes_.logique(e.GetColumn()));
  if (!nouveau) return;
  // Stored before the refresh, because the refill it triggers reads `tri_`.
  tri_ = *nouveau;
  if (rafraichir_) rafraichir_();
}

void ListeTables::_remplir(const db::Tournoi& t, const Filtres& f, const Fictifs& fictifs,
                           const EtatCoupe& coupe) {
  auto tables = tables_gardees(t, f);
  comptes_ = compter_tables(tables);
  rows_ = ordonner_tables(tables, tri_, t.ronde_active());
  fictifs_ = fictifs;
  coupe_ = coupe;
  tour_ = tour_affiche(t, coupe_);
  colonnes_.montrer_fleche(tri_);

  std::map<int, const db::Appariement*> par_board;
  for (const auto& a : tables) par_board[a.board] = &a;
  cotes_.clear();
  std::vector<LigneTable> lignes;
  lignes.reserve(rows_.size());
  for (int board : rows_) {
    const db::Appariement& a = *par_board.at(board);
    lignes.push_back(ligne_table(t, a, fictifs_, coupe_, tour_));
    cotes_.push_back({a.blanc->ref, a.noir ? std::optional(a.noir->ref) : std::nullopt});
  }
  const std::size_t n_lignes = lignes.size();  // before the rows move into their writer
  // The writer owns the texts, because rows past the first 300 are written after this function has
  // returned and its locals are gone.
  remplissage_.lancer(
      n_lignes,
      [this, lignes = std::move(lignes)](long i) { _ecrire(i, lignes[static_cast<std::size_t>(i)]); },
      [this] {
        if (apres_remplissage) apres_remplissage();
      });
  const std::string compte = compte_tables(comptes_);
  for (wxStatusBar* b : barres) b->SetStatusText(wx(compte), 0);
  if (maj_sr) maj_sr(comptes_);
}

void ListeTables::_ligne_pairing(const db::Tournoi& t, long i, const db::Appariement& a, bool insert) {
  // A row still to be written by the fill would be written over with what it had before.
  remplissage_.terminer();
  const LigneTable l = ligne_table(t, a, fictifs_, coupe_, tour_);
  if (insert) lst_->InsertItem(i, wxString());
  _ecrire(i, l);
  if (i >= 0 && static_cast<std::size_t>(i) < cotes_.size())
    cotes_[static_cast<std::size_t>(i)] = {a.blanc->ref, a.noir ? std::optional(a.noir->ref) : std::nullopt};
}

void ListeTables::_ecrire(long i, const LigneTable& l) {
  lst_->SetItemText(i, wx(l.textes[0]));
  for (int c = 1; c < static_cast<int>(l.textes.size()); ++c)
    colonnes_.set(i, c, l.textes[static_cast<std::size_t>(c)]);
  // An untinted row is given the list's colour, so a row rewritten in place loses its old tint.
  lst_->SetItemBackgroundColour(i, fond(l.fond, lst_->GetBackgroundColour()));
}

std::optional<int> ListeTables::blanc_selectionne() const {
  const long i = premier_selectionne(lst_.get());
  if (i < 0 || static_cast<std::size_t>(i) >= cotes_.size()) return std::nullopt;
  return cotes_[static_cast<std::size_t>(i)].blanc;
}

std::vector<std::optional<int>> ListeTables::candidats(std::optional<int> ref) const {
  std::vector<std::optional<int>> res;
  // `ref` is tested first, as an empty one must not be dereferenced. With Ref 7, the sides (3, 7)
  // and (5, bye) give 7 and none.
  for (const auto& c : cotes_) res.push_back(ref && (*ref == c.blanc || ref == c.noir) ? ref : std::nullopt);
  return res;
}

}  // namespace qovi::forms
