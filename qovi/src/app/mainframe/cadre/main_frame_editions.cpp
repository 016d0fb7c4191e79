// Editions from the main window: the file written into the tournament's `out` folder, then opened.
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "avis/user_notices.h"
#include "bureau.h"
#include "export/editions/rapports.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "services/boites/boites.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

// Looks the writer up with edition_de and hands over to the overload below; a writer without an
// edition ends in not_available() and nothing is written.
void MainFrame::rapport(Page& page, Ecrivain ecrivain) {
  const auto fonction = edition_de(ecrivain);
  if (!fonction) return not_available();
  rapport(&page, *fonction);
}

void MainFrame::rapport(Page* page, const Edition& fonction) {
  db::Tournoi* t = joueurs::tournoi_de(page);
  // A page without a tournament ends the command silently, before any file is made.
  if (!t) return;
  std::filesystem::path fichier;
  try {
    // Scoped to the try block: unwinding destroys it before a handler runs, so the messages below
    // appear with the normal cursor.
    wxBusyCursor occupe;
    fichier = fonction(*t);
  } catch (const db::RienAEditer& e) {
    common3::ui::informer(this, e.what(), {}, common3::ui::Niveau::ATTENTION);
    return;
  } catch (const std::exception& e) {
    error(this, e, "Edition");
    return;
  }
  status->set_info("Créé : " + fichier.filename().string());
  // The file is already written here, so a failed opening is reported as information, with the
  // full path where the status strip shows the name only.
  if (common3::ui::bureau().ouvrir_fichier(fichier)) return;
  // The desktop gives no reason of its own.
  wxMessageDialog(this,
                  common3::ui::wx("Fichier créé :\n" + fichier.string() +
                                  "\n\nOuverture impossible : aucun programme n'a pu ouvrir ce fichier"),
                  common3::ui::wx("Edition"), wxOK | wxICON_INFORMATION)
      .ShowModal();
}

}  // namespace qovi::app::mainframe
