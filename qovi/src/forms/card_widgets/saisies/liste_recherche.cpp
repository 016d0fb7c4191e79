/*
 * Resolves typed text to an entry of a hidden choice list, which keeps the value. Picking from the
 * drop-down or leaving the field both end in _choisir(), which moves the hidden selection and
 * sends wxEVT_CHOICE in the list's name. maj() copies the other way, from the list to the field.
 * Nothing here listens to the hidden list, so code that changes its selection must call maj()
 * itself.
 */
#include "card_widgets/saisies/liste_recherche.h"

#include <wx/choice.h>

#include <functional>
#include <vector>

#include "reference/referentiel_texte.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {

using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr std::string_view SEPARATEUR = " - ";

std::string code_de(const std::string& libelle) {
  const auto i = libelle.find(SEPARATEUR);
  return i == std::string::npos ? libelle : libelle.substr(0, i);
}

std::string nom_de(const std::string& libelle) {
  // The name follows the last separator while the code precedes the first: "A - B - C" gives code
  // "A" and name "C".
  const auto i = libelle.rfind(SEPARATEUR);
  return i == std::string::npos ? libelle : libelle.substr(i + SEPARATEUR.size());
}

bool commence_par(const std::string& s, const std::string& debut) { return s.rfind(debut, 0) == 0; }

wxArrayString libelles(const wxChoice* choix) { return choix->GetStrings(); }

}  // namespace

ListeRecherche::ListeRecherche(wxChoice* choix_, int largeur)
    : wxComboBox(choix_->GetParent(), wxID_ANY, wxString(), wxDefaultPosition, wxSize(largeur, -1),
                 libelles(choix_), wxCB_DROPDOWN),
      choix(choix_) {
  SetMinSize(wxSize(largeur, -1));
  const wxString aide = choix->GetToolTipText();
  SetToolTip(aide.empty() ? wx("Taper le code ou le début du nom") : aide);
  AutoComplete(libelles(choix));
  choix->Hide();
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { _choisir(GetSelection()); });
  Bind(wxEVT_KILL_FOCUS, &ListeRecherche::_fin_saisie, this);
  Bind(wxEVT_KEY_DOWN, &ListeRecherche::_tab, this);
  maj();
}

void ListeRecherche::maj() {
  const int i = choix->GetSelection();
  // ChangeValue() sends no text event, so refreshing the field is not taken for typing.
  ChangeValue(i == wxNOT_FOUND ? wxString() : choix->GetString(static_cast<unsigned>(i)));
}

void ListeRecherche::_choisir(int i) {
  if (i == wxNOT_FOUND) return;
  choix->SetSelection(i);
  // SetSelection() sends no event, so one is built here. It carries no index; handlers read the
  // selection from the list.
  wxCommandEvent evt(wxEVT_CHOICE, choix->GetId());
  choix->ProcessWindowEvent(evt);
}

int ListeRecherche::trouver(const wxString& texte) const {
  const std::string t = db::minuscules(db::sans_espaces(utf8(texte)));
  // An empty string begins every label, so without this test a blank field would select an entry.
  if (t.empty()) return wxNOT_FOUND;
  std::vector<std::string> entrees;
  for (const wxString& l : choix->GetStrings()) entrees.push_back(db::minuscules(utf8(l)));
  const std::function<bool(const std::string&)> tests[] = {
      [&](const std::string& l) { return l == t; },
      [&](const std::string& l) { return code_de(l) == t; },
      [&](const std::string& l) { return commence_par(l, t); },
      [&](const std::string& l) { return commence_par(nom_de(l), t); },
      [&](const std::string& l) { return l.find(t) != std::string::npos; },
  };
  // The tests form the outer loop, so a stronger match further down beats a weaker one higher up.
  // With FIN - Finlande before FRA - France, "fra" is found as a code and "lande" only by the last
  // test.
  for (const auto& passe : tests)
    for (std::size_t i = 0; i < entrees.size(); ++i)
      if (passe(entrees[i])) return static_cast<int>(i);
  return wxNOT_FOUND;
}

void ListeRecherche::_fin_saisie(wxFocusEvent& evt) {
  // The native control still needs the focus event to finish its own handling.
  evt.Skip();
  const int i = trouver(GetValue());
  if (i != wxNOT_FOUND) _choisir(i);
  // After a match this shows the full label; otherwise it puts back the previous one in place of
  // the unmatched text.
  maj();
}

// GTK's own traversal, which the toolkit's navigation follows, gives the focus to the drop-down button,
// where typed text goes nowhere: the next (or previous) field of the form takes it instead.
void ListeRecherche::_tab(wxKeyEvent& evt) {
  if (evt.GetKeyCode() != WXK_TAB || evt.ControlDown() || evt.AltDown()) return evt.Skip();
  const bool avant = !evt.ShiftDown();
  wxWindow* w = this;
  // The hidden list is a sibling too, and the IsShown() test steps over it.
  do w = avant ? w->GetNextSibling() : w->GetPrevSibling();
  while (w && !(w->IsShown() && w->IsEnabled() && w->AcceptsFocusFromKeyboard()));
  // With no sibling left in that direction, the parent's navigation takes over.
  if (w)
    w->SetFocus();
  else
    Navigate(avant ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward);
}

}  // namespace qovi::forms::card_widgets
