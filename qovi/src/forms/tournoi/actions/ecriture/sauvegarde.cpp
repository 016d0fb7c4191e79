/*
 * Makes the backup copy and decides whether the caller may go on: a copy made returns true at
 * once, while a failure leaves the choice to the arbiter.
 */
#include "tournoi/actions/ecriture/sauvegarde.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "export/chemins.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournoi/actions/onglet_actions.h"

namespace qovi::forms {

// On Linux the folder is written with a slash.
bool sauvegarder(OngletActions& o, const std::string& motif, const std::string& avant) {
  std::string erreur;
  try {
    // Lives only as long as the try block, so the normal cursor is back before the question
    // appears.
    wxBusyCursor occupe;
    const std::filesystem::path copie = o.t().sauvegarder(db::dossier_auto_save(o.t()), motif);
    o.frame().informer_statut("Sauvegarde : auto_save/" + copie.filename().string());
    return true;
  } catch (const std::exception& e) {
    // Kept as text because the exception is gone once the handler ends, and the box below quotes
    // it.
    erreur = e.what();
  }
  wxMessageDialog boite(o.fenetre(),
                        common3::ui::wx("Sauvegarde avant " + avant + " impossible :\n" + erreur +
                                        "\n\nContinuer quand même ?"),
                        common3::ui::wx(std::string(app::TITRE) + " - Sauvegarde"),
                        wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
  return boite.ShowModal() == wxID_YES;
}

}  // namespace qovi::forms
