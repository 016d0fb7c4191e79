/*
 * Lays out one numbered row per tie-break and converts between what the lists show and the stored
 * tie-break values. definir splits a stored value into base and modifier, valeurs joins them
 * again, and both rely on the catalogue's conversion functions. A user's choice goes through
 * _choisi, which refits the modifier list to the new base, then refreshes the Dade hints, then
 * calls the owner's callback. The lignes vector is the shared state: the constructor fills it, and
 * the other methods find a row by its index from 0.
 */
#include "tiebreak_rows/lignes_departages.h"

#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <set>

#include "base/champs/aides_saisie.h"
#include "departages/dade_tiebreaks.h"
#include "departages/fide_tiebreak_codes.h"
#include "possession.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::forms {

namespace fide = db::fide_tiebreak_codes;
using common3::ui::cree;
using common3::ui::wx;

const char* const AIDE_MODIFICATEURS = N_(
    "Cut-1 : sans le plus faible ; Cut-2 : sans les deux plus faibles ; Median-1 : sans le plus faible ni le "
    "plus fort ; Median-2 : sans les deux plus faibles ni les deux plus forts (règles FIDE 2024). Buchholz "
    "Cut-Dade, Median-Dade : coupe choisie comme Dade, Cut-1 ou Median-1 jusqu'à 7 rondes, Cut-2 ou Median-2 "
    "au-delà (Buchholz Tronqué et Buchholz Median pour Dade)");

namespace {

constexpr int LARGEUR_MODIFICATEUR = 110;

bool dans(db::Table table, std::string_view code) { return db::libelle(table, code).has_value(); }

wxString remplacer(wxString texte, std::string_view marque, const wxString& par) {
  texte.Replace(wx(marque), par);
  return texte;
}

// Every text the Dade column can show for `nb` rows: its width is measured once.
std::set<wxString> indications_possibles(int nb) {
  std::vector<std::string> valeurs{"ARO"};
  for (const auto& d : fide::DADE) valeurs.emplace_back(d.cle);
  for (const auto& p : fide::DADE_SEULS) valeurs.emplace_back(p.code);
  for (const auto& p : db::departages::QOVI_SEULS) valeurs.emplace_back(p.code);
  std::set<wxString> textes;
  // The text depends on the rank as well as the value, so each value is tried in each row: Kashdan
  // reads "Dade ; qovi : mode Dade" at rank 2 but "Dade : Aucun (3 au plus)" at rank 3. The set
  // drops repeated texts.
  for (const auto& v : valeurs)
    for (int k = 0; k < nb; ++k)
      if (auto t = indication_dade(v, k); !t.empty()) textes.insert(t);
  return textes;
}

std::string code_choisi(const wxChoice* liste) { return selected_code(liste).value_or(""); }

}  // namespace

std::vector<Choix> choix_bases(bool age) {
  // The empty code comes first so that a row can be put back to no tie-break; valeurs then gives
  // "" for it.
  std::vector<Choix> choix{{"", _("Aucun")}};
  for (const auto& b : fide::BASES)
    choix.push_back({std::string(b.code), wx(std::string(b.libelle) + " (" + std::string(b.code) + ")")});
  for (const auto& p : fide::DADE_SEULS)
    choix.push_back(
        {std::string(p.code), remplacer(_("{libelle} (Dade seulement)"), "{libelle}", wx(p.libelle))});
  if (age)
    for (const auto& p : db::departages::QOVI_SEULS) choix.push_back({std::string(p.code), wx(p.libelle)});
  return choix;
}

wxString indication_dade(const std::optional<std::string>& valeur, int rang) {
  if (!valeur || valeur->empty()) return {};
  const auto nom = fide::libelle_dade(*valeur);
  const bool dade_seul = dans(fide::DADE_SEULS, *valeur);
  // Tested before the rank, so Manuel in the fifth row still reads "non calculé par qovi" and not
  // the limit of three.
  if (dade_seul && !dans(db::dade_tiebreaks::CALCULES, *valeur)) return _("non calculé par qovi");
  // Dade keeps three tie-breaks.
  if (nom && rang >= 3) return _("Dade : Aucun (3 au plus)");
  // Must precede the general name case: Kashdan also has a Dade name, and would otherwise lose the
  // mention of the Dade mode.
  if (dade_seul) return _("Dade ; qovi : mode Dade");
  if (nom) return remplacer(_("Dade : {nom}"), "{nom}", wx(*nom));
  return _("Dade : Aucun");
}

LignesDepartages::LignesDepartages(wxWindow* parent, int nb, bool dade, bool age,
                                   std::function<void()> au_changement)
    : wxPanel(parent), dade(dade), au_changement(std::move(au_changement)) {
  auto* grille = cree<wxFlexGridSizer>(dade ? 4 : 3, 6, 8);
  const auto bases = choix_bases(age);
  int largeur = 0;
  // The hints change with each choice; reserving the widest possible text up front keeps the
  // column from resizing.
  for (const auto& t : indications_possibles(nb)) largeur = std::max(largeur, GetTextExtent(t).GetWidth());

  for (int n = 1; n <= nb; ++n) {
    const int k = n - 1;
    const auto suffixe = std::to_string(n);
    auto* base = cree<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                wxDefaultValidator, wx("ChoixDep" + suffixe));
    fill_choice(base, bases);
    auto* modificateur = cree<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxSize(LARGEUR_MODIFICATEUR, -1),
                                        0, nullptr, 0, wxDefaultValidator, wx("ChoixDepModif" + suffixe));
    modificateur->SetToolTip(_(AIDE_MODIFICATEURS));
    for (wxChoice* liste : {base, modificateur}) {
      sans_molette(liste);
      // k is captured by value because it changes with each turn of the loop; the handler needs
      // the index of its own row.
      liste->Bind(wxEVT_CHOICE, [this, k](wxCommandEvent&) { _choisi(k); });
    }
    auto* indication = cree<wxStaticText>(this, wxID_ANY, wxString());
    indication->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    indication->SetMinSize(wxSize(largeur, -1));

    const auto numero = remplacer(_("Départage {n} :"), "{n}", wx(suffixe));
    grille->Add(cree<wxStaticText>(this, wxID_ANY, numero), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(base, 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(modificateur, 0, wxALIGN_CENTER_VERTICAL);
    // Without the Dade column the hint still exists, so Ligne has no null pointer, but it stays
    // out of the grid and its text stays empty.
    if (dade) grille->Add(indication, 0, wxALIGN_CENTER_VERTICAL);

    // The row must be stored before _modificateurs runs, since that method finds it through
    // lignes.at(k).
    lignes.push_back({base, modificateur, indication});
    select_code(base, std::string());
    _modificateurs(k, "");
  }
  SetSizer(grille);
}

// Refills the modifier list from the base now selected, so the base must be set first. The wanted
// modifier is kept if the base admits it, otherwise the row falls back to "Aucun": CP is lost on
// going from BH to SB, while C1 survives from BH to FB. A base that admits none leaves a disabled
// list.
void LignesDepartages::_modificateurs(int k, const std::string& choisi) {
  const Ligne& ligne = lignes.at(static_cast<std::size_t>(k));
  const auto admis = fide::modificateurs(code_choisi(ligne.base));
  std::vector<Choix> choix{{"", _("Aucun")}};
  for (auto m : admis) choix.push_back({std::string(m), wx(*db::libelle(fide::MODIFICATEURS, m))});
  fill_choice(ligne.modificateur, choix);
  const bool garde = std::find(admis.begin(), admis.end(), choisi) != admis.end();
  select_code(ligne.modificateur, garde ? choisi : std::string());
  ligne.modificateur->Enable(!admis.empty());
}

std::vector<std::string> LignesDepartages::valeurs() const {
  std::vector<std::string> resultat;
  for (const auto& ligne : lignes) {
    std::string cle = code_choisi(ligne.base);
    // A FIDE base is joined to its modifier and given as its stored value: BH with CP gives
    // "Brésilien", BH with C1 gives "BH/C1". Other codes, such as Kashdan or the empty one, go out
    // unchanged.
    if (fide::est_code(cle))
      resultat.push_back(fide::valeur_de(fide::code(cle, code_choisi(ligne.modificateur))));
    else
      resultat.push_back(std::move(cle));
  }
  return resultat;
}

void LignesDepartages::definir(std::span<const std::string> valeurs) {
  for (std::size_t k = 0; k < lignes.size(); ++k) {
    const std::string v = k < valeurs.size() ? valeurs[k] : std::string();
    const auto code = v.empty() ? std::nullopt : fide::code_de(v);
    // A value with no FIDE code is itself the base and has no modifier; "Brésilien" splits into BH
    // and CP.
    auto [cle, modificateur] = code ? fide::decomposer(*code) : std::pair{v, std::string()};
    select_code(lignes[k].base, cle);
    _modificateurs(static_cast<int>(k), modificateur);
  }
  _indications();
}

void LignesDepartages::_choisi(int k) {
  // The modifier is read into a string before the call refills its list, which is how the user's
  // cut outlives a change of base.
  _modificateurs(k, code_choisi(lignes.at(static_cast<std::size_t>(k)).modificateur));
  _indications();
  if (au_changement) au_changement();
}

void LignesDepartages::_indications() {
  if (!dade) return;
  const auto v = valeurs();
  for (std::size_t k = 0; k < lignes.size(); ++k)
    lignes[k].indication->SetLabel(indication_dade(v[k], static_cast<int>(k)));
  Layout();
}

}  // namespace qovi::forms
