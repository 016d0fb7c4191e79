// The main window's commands built on the tournament dialog: a new tournament (or a duplicate of an open
// one) created, written with its side settings and opened; an open tournament's settings edited.
#pragma once

#include <wx/window.h>

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::tournament_create {

// `source`: the tab of the open tournament to duplicate, or none for a blank tournament.
void nouveau_tournoi(app::mainframe::MainFrame& frame, wxWindow* source);
void editer_tournoi(app::mainframe::MainFrame& frame, wxWindow& page);

}  // namespace qovi::forms::tournament_create
