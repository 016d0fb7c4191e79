// The list dialog's host in the desktop manager: the main window's open tournaments and its report
// runner, and the two commands that open the dialog (editions menu, event players view).
#pragma once

#include <string>
#include <vector>

#include "custom_list/liste_dialog.h"

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::custom_list {

Hote hote_de(app::mainframe::MainFrame& frame);
// The editions command, for the tournament of the main window's page `page`.
void commande(app::mainframe::MainFrame& frame, wxWindow* page);
// The event players view's entry: the event's tournaments, the first one current.
void depuis_evenement(wxWindow* fenetre, Page page, const std::vector<Page>& pages,
                      const std::string& libelle_tous);

}  // namespace qovi::forms::custom_list
