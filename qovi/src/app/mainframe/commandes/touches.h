// The main window's own keys, seen before the focused control (the window's char hook, and the tournament
// container's key callback for the separate tournament windows and the free pane window); the toolbar's
// player filter as text; the reference base shown again in the search tabs.
#pragma once

#include <wx/utils.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/reglages/config.h"

class wxChoice;
class wxKeyEvent;
class wxWindow;

namespace qovi::app::mainframe {

enum class ActionTouche {
  neutre,
  defaire_saisie,
  focus_pointeur,
  volet_base,
  volet_manuel,
  volet_clubs,
  fenetre_suivante
};

struct RegleTouche {
  int touche;         // wx key code
  int modificateurs;  // exactly these (wxMOD_*), none being wxMOD_NONE
  ActionTouche action;
};

// First rule that applies wins; Ctrl+Z applies only in an editable text field.
// Ctrl+F6 is the window's own: the toolkit's tabs and tournament windows have no accelerator for it.
inline constexpr std::array<RegleTouche, 7> TOUCHES = {{
    {WXK_F4, wxMOD_ALT, ActionTouche::neutre},
    {'Z', wxMOD_CONTROL, ActionTouche::defaire_saisie},
    {WXK_F4, wxMOD_NONE, ActionTouche::focus_pointeur},
    {WXK_F3, wxMOD_NONE, ActionTouche::volet_base},
    {WXK_F5, wxMOD_NONE, ActionTouche::volet_manuel},
    {WXK_F6, wxMOD_NONE, ActionTouche::volet_clubs},
    {WXK_F6, wxMOD_CONTROL, ActionTouche::fenetre_suivante},
}};

// None: the key is passed on to its normal handling (menu accelerators included).
std::optional<ActionTouche> action_touche(int touche, int modificateurs, bool champ_editable);

// What the keys do of the window.
struct ActionsTouches {
  std::function<void()> focus_pointeur;
  std::function<void(int page)> montrer_volet;  // the left pane shown on that tab
  std::function<void()> effacer_recherche;      // the player search panel's `effacer`
  std::function<void()> fenetre_suivante;       // the next open tournament made the active one
};

// `_char_hook`: `fenetre` guards the deferred clearing of the search after F3.
void char_hook(wxKeyEvent& evt, wxWindow* fenetre, const ActionsTouches& actions);

// `focus_pointeur`: the search field gets the focus with its text selected, unless it is disabled.
void focus_pointeur(wxWindow* champ);

// `texte_filtre`: the value trimmed, in upper case.
std::string texte_filtre(const std::string& valeur);
std::string texte_filtre(const wxWindow* pointeur);

// `libelle_filtre`: entry `index` of the filter choice (index above 0), else "Tous les joueurs", then
// ", nom : " and the name when there is one.
std::string libelle_filtre(int index, const std::vector<std::string>& entrees, const std::string& nom);
std::string libelle_filtre(const wxChoice* filtre, const wxWindow* pointeur);

// The network flag of the reference base: the preference `ffe_provider` is "net".
bool reseau_ffe(const Config& config);

// `_database_update`: under the busy cursor, the reference base read once and handed to each search
// panel with the network flag read again for each.
template <class Base>
void database_update(const std::function<Base()>& base_ffe,
                     const std::vector<std::function<void(const Base&, bool reseau)>>& panneaux,
                     const std::function<bool()>& reseau) {
  wxBusyCursor occupe;
  const Base base = base_ffe();
  for (const auto& panneau : panneaux) panneau(base, reseau());
}

}  // namespace qovi::app::mainframe
