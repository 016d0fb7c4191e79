// The model in the controls and back: showing sets every control without running the arbiter's
// handlers; reading builds a fresh record.
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "custom_list/liste_dialog.h"
#include "listes/colonnes.h"
#include "listes/creation.h"
#include "listes/lignes.h"
#include "texte_ui.h"

namespace qovi::forms::custom_list {

namespace {

namespace listes = db::listes;
using common3::ui::utf8;
using common3::ui::wx;

// Position of `code` in `codes`, -1 when absent.
template <class C>
int position(const C& codes, std::string_view code) {
  const auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

// Codes in table order, so they line up with a choice that libelles filled from the same table.
std::vector<std::string> codes(db::Table table) {
  std::vector<std::string> r;
  for (const auto& p : table) r.emplace_back(p.code);
  return r;
}

std::vector<std::string> cles_regroupements() {
  std::vector<std::string> r;
  for (const auto& [cle, g] : listes::REGROUPEMENTS()) r.push_back(cle);
  return r;
}

// Entry 0 is "none": a code outside the table shows it.
void choisir_avec_aucun(wxChoice* c, const std::vector<std::string>& table, const std::string& code) {
  // An absent code gives 1 + -1 = 0, the "none" entry; a code at position 2 selects entry 3.
  c->SetSelection(1 + position(table, code));
}

// The inverse of choisir_avec_aucun: entry 3 reads table[2], while entry 0 and no selection (-1)
// both give an empty code.
std::string code_avec_aucun(const wxChoice* c, const std::vector<std::string>& table) {
  const int i = c->GetSelection();
  return i > 0 ? table.at(static_cast<std::size_t>(i - 1)) : "";
}

// For choices without a "none" entry. No selection (-1) is read as entry 0, so the table must not
// be empty.
std::string code_a(const wxChoice* c, const std::vector<std::string>& table) {
  return table.at(static_cast<std::size_t>(std::max(c->GetSelection(), 0)));
}

// Trim changes the string in place, here the copy `v`: the text in the control stays as typed.
std::string sans_blancs(const wxTextCtrl* t) {
  wxString v = t->GetValue();
  return utf8(v.Trim(true).Trim(false));
}

}  // namespace

// Throws if `nom` is not among the bar's models.
void ListeDialog::_afficher(const std::string& nom) {
  const Modele& m = modeles().at(nom);
  // ChangeValue, unlike SetValue, sends no text event.
  titre->ChangeValue(wx(m.titre));
  // Rows beyond the model's keys go back to "(aucun)" and ascending, so nothing remains of the
  // model shown before.
  for (std::size_t i = 0; i < tris.size(); ++i) {
    const auto [cle, sens] = i < m.tri.size() ? m.tri[i] : std::pair<std::string, std::string>{"", "asc"};
    choisir_avec_aucun(tris[i].first, listes::TRIS(), cle);
    tris[i].second->SetSelection(sens == listes::DESC ? 1 : 0);
  }
  joueurs->SetSelection(position(db::CODES_FILTRES, m.joueurs));
  choisir_avec_aucun(cat_min, codes(db::CATEGORIES), m.cat_min);
  choisir_avec_aucun(cat_max, codes(db::CATEGORIES), m.cat_max);
  choisir_avec_aucun(sexe, codes(db::SEXES), m.sexe);
  elo_min->SetValue(static_cast<int>(m.elo_min));
  elo_max->SetValue(static_cast<int>(m.elo_max));
  pointes->SetSelection(position(codes(listes::POINTES), m.pointes));
  club->ChangeValue(wx(m.club));
  regrouper->SetSelection(position(cles_regroupements(), m.regrouper));
  tous->SetValue((m.tous_tournois || evenement) && pages.size() > 1);
  // The code must be in SORTIES: a -1 would become a huge index and make `at` throw.
  sorties.at(static_cast<std::size_t>(position(codes(listes::SORTIES), m.sortie)))->SetValue(true);
  saut->SetSelection(position(codes(listes::SAUTS), m.saut));
  lignes_page->SetValue(static_cast<int>(m.lignes_page));
  // Selecting from code sends no event, so the handlers that normally call this do not run.
  _maj_saut();
  // The model's columns come first, in its order, then the others in the order of COLONNES(). With
  // columns A, B, C, D and a model holding C, A, the rows are C, A, B, D and the first two get
  // ticked.
  _codes_colonnes = m.colonnes;
  for (const auto& cle : listes::COLONNES())
    if (std::find(m.colonnes.begin(), m.colonnes.end(), cle) == m.colonnes.end())
      _codes_colonnes.push_back(cle);
  colonnes->Clear();
  for (const auto& cle : _codes_colonnes) colonnes->Append(wx(ligne_colonne(cle)));
  for (std::size_t i = 0; i < m.colonnes.size(); ++i) colonnes->Check(static_cast<unsigned>(i));
}

Modele ListeDialog::_lire(const std::string& nom) const {
  Modele m = listes::modele_vide(nom);
  m.titre = sans_blancs(titre);
  m.tri.clear();
  // Rows without a key are skipped, so keys chosen in rows 1 and 3 become the first and second
  // keys of the model.
  for (const auto& [cle, sens] : tris)
    if (cle->GetSelection() > 0)
      m.tri.emplace_back(code_avec_aucun(cle, listes::TRIS()),
                         std::string(SENS[sens->GetSelection() == 1 ? 1 : 0].first));
  m.joueurs =
      std::string(db::CODES_FILTRES.at(static_cast<std::size_t>(std::max(joueurs->GetSelection(), 0))));
  m.cat_min = code_avec_aucun(cat_min, codes(db::CATEGORIES));
  m.cat_max = code_avec_aucun(cat_max, codes(db::CATEGORIES));
  m.sexe = code_avec_aucun(sexe, codes(db::SEXES));
  m.elo_min = elo_min->GetValue();
  m.elo_max = elo_max->GetValue();
  m.pointes = code_a(pointes, codes(listes::POINTES));
  m.club = sans_blancs(club);
  m.regrouper = code_a(regrouper, cles_regroupements());
  m.colonnes.clear();
  // Row i of the list is _codes_colonnes[i]; whatever reorders one must reorder the other, or
  // ticks would name the wrong columns.
  for (unsigned i = 0; i < colonnes->GetCount(); ++i)
    if (colonnes->IsChecked(i)) m.colonnes.push_back(_codes_colonnes.at(i));
  m.tous_tournois = tous->GetValue();
  const auto sortie_choisie =
      std::find_if(sorties.begin(), sorties.end(), [](auto* r) { return r->GetValue(); });
  m.sortie = codes(listes::SORTIES)
                 .at(static_cast<std::size_t>(
                     sortie_choisie == sorties.end() ? 0 : sortie_choisie - sorties.begin()));
  m.saut = code_a(saut, codes(listes::SAUTS));
  // Other kinds of break store 0, so a number left in the disabled control does not reach the
  // model. The output form is not looked at here.
  m.lignes_page = m.saut == "lignes" || m.saut == "groupe" ? lignes_page->GetValue() : 0;
  return m;
}

// Page breaks can be set for html output only, and the line count only with "lignes" or "groupe".
// Disabling keeps the values, so they are back when html is chosen again.
void ListeDialog::_maj_saut() {
  const bool html =
      sorties.at(static_cast<std::size_t>(position(codes(listes::SORTIES), "html")))->GetValue();
  saut->Enable(html);
  const std::string code = code_a(saut, codes(listes::SAUTS));
  const bool par_lignes = html && (code == "lignes" || code == "groupe");
  lignes_page->Enable(par_lignes);
  unite_lignes->Enable(par_lignes);
}

}  // namespace qovi::forms::custom_list
