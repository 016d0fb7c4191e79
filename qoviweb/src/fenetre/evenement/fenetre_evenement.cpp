/*
 * Opens, reuses and closes the event window. fenetre_evenement() makes an EventWindow when the
 * main window's event_window holds none, and otherwise raises the one there. The window builds its
 * host, then the page, which works on its own reading of the served file. Closing goes through
 * on_close(), which lets the page refuse, and Destroy() clears event_window so that the next
 * request makes a new window.
 */
#include "evenement/fenetre_evenement.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <filesystem>
#include <optional>

#include "aire_de_travail.h"
#include "constantes.h"
#include "evenement/hote_qoviweb.h"
#include "evenement/page/page_evenement.h"
#include "fenetre.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre::evenement_ui {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// The served event as its file holds it: a copy of its own for the page.
common3::Evenement evenement_a_montrer(EventWindow& w, bool nouveau) {
  const auto servi = w.principale.acces.evenement();
  std::error_code erreur;
  if (!nouveau && servi && !servi->chemin.empty() && std::filesystem::is_regular_file(servi->chemin, erreur))
    if (auto lu = common3::ui::lire_ou_signaler(*w.hote, &w.principale, servi->chemin)) return std::move(*lu);
  // Reached for a new event, but also when nothing is served, its file is gone or the reading
  // fails.
  return common3::nouveau();
}

}  // namespace

EventWindow::EventWindow(Fenetre& principale_, bool nouveau)
    : wxFrame(&principale_, wxID_ANY, wx(std::string(TITRE) + " - Événement"), wxDefaultPosition,
              wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      principale(principale_),
      cree(nouveau) {
  if (!principale.icones.IsEmpty()) SetIcons(principale.icones);
  // The host comes before the page: evenement_a_montrer() already uses it, and the page keeps a
  // reference to it.
  hote = std::make_unique<HoteQoviweb>(*this);
  page = common3::ui::cree<common3::ui::EvenementPage>(this, *hote, evenement_a_montrer(*this, nouveau));
  // The page's own "Fermer" goes back to viewing; this one closes the window, as Escape does (both ask
  // about changes not saved, as the title bar's cross does).
  bouton_fermer = common3::ui::cree<wxButton>(this, wxID_CLOSE, wx("Fermer la fenêtre"));
  bouton_fermer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE && e.GetModifiers() == wxMOD_NONE)
      Close();
    else
      e.Skip();
  });
  auto* boite = common3::ui::cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(page, 1, wxEXPAND);
  boite->Add(bouton_fermer, 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizerAndFit(boite);
  // Taken after the fit, so the user cannot shrink the window below what its content needs.
  SetMinSize(GetSize());
  SetTitle(wx(std::string(TITRE) + " - " + page->titre()));
  CentreOnParent();
  dans_l_aire_de_travail(*this);
  Bind(wxEVT_CLOSE_WINDOW, &EventWindow::on_close, this);
}

// The page goes first: it holds the host.
EventWindow::~EventWindow() { DestroyChildren(); }

void EventWindow::on_close(wxCloseEvent& evt) {
  // A forced close, Close(true), cannot be vetoed and so skips the page's question.
  if (evt.CanVeto() && !page->peut_fermer()) {
    evt.Veto();
    return;
  }
  Destroy();
}

bool EventWindow::Destroy() {
  // A frame is deleted later, from the event loop. Clearing the pointer now keeps a request made
  // in between from raising a dying window.
  if (principale.event_window.get() == this) principale.event_window = nullptr;
  return wxFrame::Destroy();
}

void fenetre_evenement(Fenetre& principale, const std::string& chemin, bool modifier) {
  // The path only tells a new event from the served one: empty without `modifier`, it still means
  // the served event.
  const bool nouveau = chemin.empty() && modifier;
  auto* ouverte = dynamic_cast<EventWindow*>(principale.event_window.get());
  if (!ouverte) {
    ouverte = cree<EventWindow>(principale, nouveau);
    principale.event_window = ouverte;
    ouverte->Show();
  } else {
    ouverte->Raise();
    if (nouveau) {
      // The mark of a new event is set only if the page accepted the replacement.
      if (ouverte->page->charger_evenement(common3::nouveau())) ouverte->cree = true;
      return;
    }
  }
  if (modifier && !nouveau && !ouverte->page->mode_edition) ouverte->page->passer_edition();
}

}  // namespace qw::fenetre::evenement_ui
