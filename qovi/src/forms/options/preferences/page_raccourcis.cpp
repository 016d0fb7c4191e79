/*
 * Captures new keys on a working copy, touches, which goes to the configuration when enregistrer()
 * is called. A click on an action's button calls _saisir(), the next key goes to _touche(), and
 * _fin_saisie() closes the capture on an accepted key, on Escape or when the button loses the
 * focus. en_saisie holds the action that is waiting, and _afficher() redraws the buttons from it
 * and from touches.
 */
#include "options/preferences/page_raccourcis.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::forms::options {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// An action that is not in the table is shown by its own code.
std::string libelle_action(const std::string& action) {
  for (const auto& a : app::ACTIONS_TABLES)
    if (a.action == action) return a.libelle;
  return action;
}

}  // namespace

PageRaccourcis::PageRaccourcis(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  touches = app::touches_tables(app::config());
  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Grille des appariements (zone des tables)"));
  wxWindow* cadre = boite->GetStaticBox();
  auto* grille = cree<wxFlexGridSizer>(2, 4, 10);
  for (const auto& a : app::ACTIONS_TABLES) {
    grille->Add(cree<wxStaticText>(cadre, wxID_ANY, wx(a.libelle + " :")), 0,
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* bouton = cree<wxButton>(cadre, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1));
    // The handlers take their own copy of the action, as they run long after the loop.
    const std::string action = a.action;
    bouton->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) { _saisir(action); });
    // The char hook comes before the toolkit's own use of the key, so Space, Enter, Tab and Escape
    // reach _touche() instead of pressing the button or moving the focus.
    bouton->Bind(wxEVT_CHAR_HOOK, [this, action](wxKeyEvent& e) { _touche(e, action); });
    // Leaving the button drops the capture. Skip() lets the toolkit finish its own focus handling.
    bouton->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      _fin_saisie();
      e.Skip();
    });
    boutons[action] = bouton;
    grille->Add(bouton);
  }
  boite->Add(grille, 0, wxALL, 8);
  auto* defauts = cree<wxButton>(this, wxID_ANY, wx("Touches de Dade"));
  defauts->SetToolTip(wx("Revenir aux touches par défaut (celles de Dade)"));
  defauts->Bind(wxEVT_BUTTON, &PageRaccourcis::_defauts, this);
  message =
      cree<wxStaticText>(this, wxID_ANY, wx("Cliquez sur une touche puis appuyez sur la nouvelle touche."));
  message->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));

  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(boite, 0, wxALL, 12);
  racine->Add(message, 0, wxLEFT | wxRIGHT, 12);
  racine->Add(defauts, 0, wxALL, 12);
  SetSizer(racine);
  _afficher();
}

void PageRaccourcis::_afficher() {
  // When nothing is being captured, en_saisie equals no action and the buttons all show their
  // keys, such as [4].
  for (auto& [action, bouton] : boutons)
    bouton->SetLabel(en_saisie == action ? wx("Appuyez sur une touche...") : wx("[" + touches[action] + "]"));
}

void PageRaccourcis::_info(const std::string& texte, bool erreur) {
  message->SetLabel(wx(texte));
  message->SetForegroundColour(erreur ? wxColour(200, 40, 40)
                                      : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  // The new text may be longer or shorter than the last one, so the page is laid out again.
  Layout();
}

void PageRaccourcis::_saisir(const std::string& action) {
  en_saisie = action;
  _afficher();
  _info("Appuyez sur la nouvelle touche (Échap pour annuler).");
}

void PageRaccourcis::_fin_saisie() {
  // The focus is also lost outside a capture, and there is nothing to redraw then. The message is
  // left alone: callers set their own.
  if (!en_saisie) return;
  en_saisie.reset();
  _afficher();
}

void PageRaccourcis::_touche(wxKeyEvent& evt, const std::string& action) {
  // A button that is not waiting passes its keys on, so keyboard navigation still works.
  if (en_saisie != action) {
    evt.Skip();
    return;
  }
  // Tested before the allowed keys, which would refuse it. The event is not skipped, so Escape
  // ends the capture without going on to the dialog.
  if (evt.GetKeyCode() == WXK_ESCAPE) {
    _fin_saisie();
    _info("Saisie annulée.");
    return;
  }
  const auto touche =
      evt.GetModifiers() == wxMOD_NONE ? app::touche_autorisee(evt.GetKeyCode()) : std::nullopt;
  // A refusal returns with en_saisie still set, here and for a duplicate below, so the user can
  // try another key at once.
  if (!touche) {
    _info("Touche non autorisée : lettres A à Z et chiffres 0 à 9 seulement.", true);
    return;
  }
  // A key serves one action. The action's own current key is accepted and simply set again.
  for (const auto& [autre, t] : touches)
    if (t == *touche && autre != action) {
      _info("La touche [" + *touche + "] est déjà utilisée par « " + libelle_action(autre) + " ».", true);
      return;
    }
  // Stored before _fin_saisie(), which redraws the labels from touches.
  touches[action] = *touche;
  _fin_saisie();
  _info("Nouvelle touche : [" + *touche + "].");
}

void PageRaccourcis::_defauts(wxCommandEvent&) {
  // Emptied first, so no key outside the defaults survives.
  touches.clear();
  for (const auto& [action, touche] : app::DEFAUTS) touches[action] = touche;
  en_saisie.reset();
  _afficher();
  _info("Touches de Dade rétablies (enregistrées avec « Enregistrer »).");
}

void PageRaccourcis::enregistrer() { app::enregistrer(app::config(), touches); }

}  // namespace qovi::forms::options
