// The tournament pages of an event in the desktop manager's main window.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "conteneur/conteneur.h"
#include "evenement.h"
#include "inscriptions/import/pages_evenement.h"

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::registration_import {

using PagesFenetre = PagesEvenement<conteneur::Page>;

// Each page is a tournament page of `frame` (`app::mainframe::PageTournoi`, its `tournoi()` the open file).
std::optional<PagesFenetre> pages_evenement(app::mainframe::MainFrame& frame, const common3::Evenement& ev,
                                            const std::set<std::string>& noms, bool avec_registre = true);

}  // namespace qovi::forms::registration_import
