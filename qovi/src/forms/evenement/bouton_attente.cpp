/*
 * Turns a click into the callback given at construction, and greys the button while the event has
 * no path.
 */
#include "evenement/bouton_attente.h"

#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::wx;

BoutonAttente::BoutonAttente(wxWindow* parent, std::function<void()> voir)
    : wxButton(parent, wxID_ANY, wx("Fichier d'attente..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
      voir_(std::move(voir)) {
  SetToolTip(
      wx("Ouvrir le fichier d'attente de l'événement : les inscrits qui restent à placer dans un tournoi"));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { voir_(); });
}

// A new event has an empty path until its first save, so there is no file to look beside yet.
void BoutonAttente::changer_evenement(const common3::Evenement& ev) { Enable(!ev.chemin.empty()); }

}  // namespace qovi::forms
