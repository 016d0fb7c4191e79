/*
 * Decides what the main window does with a key before the focused control sees it, and turns the
 * tool bar's player filter into text. `char_hook` finds out whether the focus is in an editable
 * field, `action_touche` looks the key up in `TOUCHES`, and the matching callback runs; a key
 * without a rule is passed on. The filter helpers come in pairs, one on plain values and one that
 * reads the widgets and calls the first.
 */
#include "mainframe/commandes/touches.h"

#include <wx/choice.h>
#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include "application.h"
#include "mainframe/commandes/fenetre.h"
#include "reference/referentiel_texte.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

using common3::ui::utf8;
using common3::ui::wx;

namespace {

// Text fields and search fields alike; a search field's focus sits in its inner text field.
wxTextEntryBase* champ_texte(wxWindow* fenetre) { return dynamic_cast<wxTextEntryBase*>(fenetre); }

const wxTextEntryBase* champ_texte(const wxWindow* fenetre) {
  return dynamic_cast<const wxTextEntryBase*>(fenetre);
}

}  // namespace

// Modifiers must match exactly, so F4 and Alt+F4 reach different rules. Ctrl+Z outside an editable
// field skips its rule, finds no other and gives none, which leaves the key to the menu's Undo
// accelerator.
std::optional<ActionTouche> action_touche(int touche, int modificateurs, bool champ_editable) {
  for (const RegleTouche& regle : TOUCHES) {
    if (regle.touche != touche || regle.modificateurs != modificateurs) continue;
    if (regle.action == ActionTouche::defaire_saisie && !champ_editable) continue;
    return regle.action;
  }
  return std::nullopt;
}

void char_hook(wxKeyEvent& evt, wxWindow* fenetre, const ActionsTouches& actions) {
  wxTextEntryBase* champ = champ_texte(wxWindow::FindFocus());
  const bool editable = champ != nullptr && champ->IsEditable();
  const auto action = action_touche(evt.GetKeyCode(), evt.GetModifiers(), editable);
  if (!action) {
    // Without `Skip()` the event stops here, so this is the only path on which the key goes
    // further; `neutre` relies on that to swallow Alt+F4.
    evt.Skip();
    return;
  }
  switch (*action) {
    case ActionTouche::neutre:
      break;
    case ActionTouche::defaire_saisie:
      // `champ` can't be null here, as this action requires an editable field. With nothing left
      // to undo the key is still consumed, so it doesn't fall through to the tournament's Undo.
      if (champ->CanUndo()) champ->Undo();
      break;
    case ActionTouche::focus_pointeur:
      actions.focus_pointeur();
      break;
    case ActionTouche::volet_base:
      actions.montrer_volet(PAGE_BASE);
      // The pane is shown at once, but the search is cleared later, through `differer`.
      common3::ui::differer(fenetre, actions.effacer_recherche);
      break;
    case ActionTouche::volet_manuel:
      actions.montrer_volet(PAGE_MANUEL);
      break;
    case ActionTouche::volet_clubs:
      actions.montrer_volet(PAGE_CLUBS);
      break;
    case ActionTouche::fenetre_suivante:
      actions.fenetre_suivante();
      break;
  }
}

void focus_pointeur(wxWindow* champ) {
  if (champ == nullptr || !champ->IsEnabled()) return;
  champ->SetFocus();
  // Selecting the text lets the next typed name replace the old one.
  if (wxTextEntryBase* texte = champ_texte(champ)) texte->SelectAll();
}

std::string texte_filtre(const std::string& valeur) { return db::majuscules(db::sans_espaces(valeur)); }

// Gives an empty string for a null window or one that is not a text entry.
std::string texte_filtre(const wxWindow* pointeur) {
  const wxTextEntryBase* champ = champ_texte(pointeur);
  return champ == nullptr ? "" : texte_filtre(utf8(champ->GetValue()));
}

std::string libelle_filtre(int index, const std::vector<std::string>& entrees, const std::string& nom) {
  std::string libelle =
      index > 0 && static_cast<std::size_t>(index) < entrees.size() ? entrees[index] : "Tous les joueurs";
  if (!nom.empty()) libelle += ", nom : " + nom;
  return libelle;
}

std::string libelle_filtre(const wxChoice* filtre, const wxWindow* pointeur) {
  std::vector<std::string> entrees;
  for (unsigned i = 0; i < filtre->GetCount(); ++i) entrees.push_back(utf8(filtre->GetString(i)));
  return libelle_filtre(filtre->GetSelection(), entrees, texte_filtre(pointeur));
}

bool reseau_ffe(const Config& config) {
  const auto fournisseur = config.get("ffe_provider");
  // The type is tested first, so a value that isn't a string gives false and never reaches the
  // conversion.
  return fournisseur.is_string() && fournisseur.get<std::string>() == "net";
}

}  // namespace qovi::app::mainframe
