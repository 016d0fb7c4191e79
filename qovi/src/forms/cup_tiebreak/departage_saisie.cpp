// The entries of the play-off dialog: one line per game, read back into the record after every choice.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>
#include <tuple>

#include "base/dialogues/boites.h"
#include "coupe/coupe.h"
#include "cup_tiebreak/departage_dialog.h"
#include "cup_tiebreak/regle_dialog.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

namespace ct = db::cup_tiebreak;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// The index is both the place in RESULTATS and the position in the result choice: "1-0" gives 1,
// "1/2" gives 2. A result that is not text, or not in the table, gives 0, so the choice always has
// a selection.
int position_resultat(const DepartageDialog::Objet& partie) {
  const auto& res = cup_tiebreak::membre(partie, "res");
  const std::string texte = res.is_string() ? res.get<std::string>() : "";
  const auto it = std::find(ct::RESULTATS.begin(), ct::RESULTATS.end(), texte);
  return it == ct::RESULTATS.end() ? 0 : static_cast<int>(std::distance(ct::RESULTATS.begin(), it));
}

// Text of blanks only must return before substr, which throws on npos. For " a b " the ends are 1
// and 3, hence a length of 3.
std::string sans_blancs(const std::string& s) {
  const auto debut = s.find_first_not_of(" \t\r\n");
  return debut == std::string::npos ? "" : s.substr(debut, s.find_last_not_of(" \t\r\n") - debut + 1);
}

}  // namespace

// The label and both choices fill three cells of the grid. The games are read back in the order of
// these calls, and a line without `i` is the final game.
void DepartageDialog::_ligne(wxFlexGridSizer* g, const std::string& libelle, std::optional<std::size_t> i,
                             std::optional<std::size_t> j, const Objet& partie, int blanc_defaut) {
  g->Add(cree<wxStaticText>(zone, wxID_ANY, wx(libelle)), 0, wxALIGN_CENTER_VERTICAL);
  auto* blanc = cree<wxChoice>(zone, wxID_ANY);
  for (const auto& n : noms) blanc->Append(wx(n));
  // A stored White takes precedence; blanc_defaut serves a game not recorded yet.
  const Objet stocke = partie.is_object() && partie.contains("blanc") ? partie["blanc"] : Objet(blanc_defaut);
  // Position 0 must stand for `a`, since _lire turns the position back into a player the same way.
  blanc->SetSelection(stocke == a ? 0 : 1);
  auto* resultat = cree<wxChoice>(zone, wxID_ANY);
  for (const auto& r : ct::RESULTATS) resultat->Append(wx(r.empty() ? "-" : r));
  resultat->SetSelection(position_resultat(partie));
  for (auto* c : {blanc, resultat}) c->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _lire(); });
  g->Add(blanc, 0, wxEXPAND);
  g->Add(resultat);
  saisies.push_back({i, j, blanc, resultat});
}

// Rebuilds "etapes" and "final" entirely from the controls, leaving the rule in `depart`
// untouched, then shows the outcome.
void DepartageDialog::_lire() {
  Objet etapes = Objet::array();
  // One array per stage of the rule, even without lines, so that a stage index always finds its
  // place.
  for (std::size_t n = 0; n < depart["regle"]["etapes"].size(); ++n) etapes.push_back(Objet::array());
  Objet final = Objet::object();
  for (const Saisie& s : saisies) {
    // No selection is -1, which would index outside RESULTATS; it counts as 0.
    const int res = std::max(0, s.resultat->GetSelection());
    Objet partie{{"blanc", s.blanc->GetSelection() == 0 ? a : b},
                 {"res", std::string(ct::RESULTATS[static_cast<std::size_t>(res)])}};
    if (s.etape)
      etapes[*s.etape].push_back(std::move(partie));
    else
      final = std::move(partie);
  }
  // With a designation control, its answer replaces any final game: 1 is `a`, 2 is `b`, anything
  // else a null qualifier.
  if (qualifie) {
    const int choisi = qualifie->GetSelection();
    final = Objet{{"qualifie", choisi == 1 ? Objet(a) : choisi == 2 ? Objet(b) : Objet()}};
    if (const std::string m = sans_blancs(utf8(motif->GetValue())); !m.empty()) final["motif"] = m;
  }
  depart["etapes"] = std::move(etapes);
  depart["final"] = std::move(final);

  const auto evaluation = ct::evaluer(depart, a, b);
  if (!evaluation.qualifie)
    montrer_etat("Pas encore de qualifié : " + evaluation.explication, cup_tiebreak::ORANGE);
  else
    montrer_etat("Qualifié : " + nom(*evaluation.qualifie) + " (" + evaluation.explication + ")",
                 cup_tiebreak::VERT);
  // Changing the rule discards the entries, so the button is enabled only until the play-off has
  // begun.
  bouton_regle->Enable(!ct::commence(depart));
}

void DepartageDialog::montrer_etat(const std::string& texte, const wxColour& couleur) {
  etat->SetLabel(wx(texte));
  etat->SetForegroundColour(couleur);
  // GTK measures the bold font only once the line is shown: the font's own extent.
  etat->SetMinSize(etat->GetTextExtent(etat->GetLabel()));
  Layout();
  // The dialog only widens, for a longer text; -1 keeps its height.
  if (GetBestSize().x > GetSize().x) SetSize(GetBestSize().x, -1);
  etat->Refresh();
}

// Cancelling returns before anything changes. On OK the rule goes to this play-off, and to the
// tournament only if the box, offered unticked, was ticked.
void DepartageDialog::_modifier_regle(wxCommandEvent&) {
  Objet regle;
  bool aussi = false;
  {
    RegleDialog dialogue(this, depart["regle"], false);
    if (dialogue.ShowModal() != wxID_OK) return;
    std::tie(regle, aussi) = dialogue.resultat();
  }
  // Written first: a failed write leaves the dialog as it was, not on a rule its lines do not show.
  if (aussi) db::coupe::ecrire_regle_departage(t, regle);
  // The entries go with the old rule, whose stages they were indexed by.
  depart = Objet{{"regle", regle}};
  _afficher();
}

void DepartageDialog::_effacer(wxCommandEvent&) {
  wxMessageDialog question(this, wx("Effacer les parties et la désignation de ce départage ?"),
                           titre_boite("Coupe"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
  if (question.ShowModal() != wxID_YES) return;
  // This also drops a rule chosen for this match alone. Only memory changes here; enregistrer does
  // the writing.
  depart = Objet{{"regle", db::coupe::regle_departage(t)}};
  _afficher();
}

std::optional<int> DepartageDialog::enregistrer() {
  _lire();
  // A record is kept if play has begun or its rule differs from the tournament's; otherwise no
  // record is passed on.
  const bool garder = ct::commence(depart) || depart["regle"] != db::coupe::regle_departage(t);
  db::coupe::ecrire_departage(t, tour, a, b, garder ? std::optional<Objet>(depart) : std::nullopt);
  return ct::evaluer(depart, a, b).qualifie;
}

}  // namespace qovi::forms
