/*
 * Reconciles the waiting-list file with the event's tournaments and shows what changed, or has the
 * main window provide that file. Both paths refresh the view only after success.
 */
#include <wx/msgdlg.h>

#include <stdexcept>

#include "avis/user_notices.h"
#include "base/base.h"
#include "event_players/vue/vue.h"
#include "registre/rapprochement/rapprochement.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::event_players {

void VueJoueurs::rapprocher() {
  std::string texte;
  try {
    // Closed before the refresh reads the file again.
    const auto registre = frame->registre_ouvert(ev);
    // Thrown so that a missing file and a failed reconciliation end in the same error box and
    // return before the refresh.
    if (!registre) throw std::runtime_error("L'événement n'a pas de fichier d'attente.");
    texte = reg::rapprocher(*registre, ev, frame->tournois_par_chemin()).texte();
  } catch (const std::exception& e) {
    error(this, e);
    return;
  }
  rafraichir();
  if (texte.empty()) {
    common3::ui::informer(this, "Le fichier d'attente est déjà d'accord avec les tournois.", {},
                          common3::ui::Niveau::REUSSI);
    return;
  }
  wxMessageBox(common3::ui::wx(texte), common3::ui::wx(std::string(app::TITRE) + " - Inscriptions"),
               wxOK | wxICON_INFORMATION, this);
}

void VueJoueurs::creer_registre() {
  if (frame->assurer_registre(ev)) rafraichir();
}

}  // namespace qovi::forms::event_players
