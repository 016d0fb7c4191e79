/*
 * Asks whether to restart, sets a flag, closes the window and, at the end of that close,
 * relaunches the program. The flag goes up before Close() because the close may read it while it
 * runs. Only an accepted close leaves it set.
 */
#include "mainframe/cycle/redemarrage.h"

#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "services/paquet.h"
#include "systeme/relancer.h"
#include "traduction.h"

namespace qovi::app::mainframe {

using common3::ui::utf8;
using common3::ui::wx;

void Redemarrage::proposer_redemarrage_langue() {
  wxString raison = _("La nouvelle langue sera utilisée au prochain lancement de {titre}.");
  // Filled in after the lookup, so the translated text keeps the placeholder whatever the title.
  raison.Replace(wx("{titre}"), wx(TITRE));
  proposer_redemarrage(utf8(raison), utf8(_("Langue")));
}

void Redemarrage::proposer_redemarrage(const std::string& raison, const std::string& titre) {
  const wxString message =
      wx(raison) + wx("\n\n") + _("Redémarrer maintenant ? (les tournois ouverts seront rouverts)");
  const wxString legende = wx(std::string(TITRE) + " - " + titre);
  wxMessageDialog boite(fenetre_, message, legende, wxYES_NO | wxICON_QUESTION);
  if (boite.ShowModal() != wxID_YES) return;
  redemarrer();
}

void Redemarrage::redemarrer() {
  restart_ = true;
  // A close that the window's own questions refuse leaves no restart pending for a later close.
  if (!fenetre_->Close()) restart_ = false;
}

bool Redemarrage::relancer_si_demande(const std::function<void()>& liberer) const {
  if (!restart_) return false;
  // An empty function is skipped.
  if (liberer) liberer();
  common3::ui::relancer();
  return true;
}

}  // namespace qovi::app::mainframe
