// The tab's round-navigation bar and its moves between rounds.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include "avis/apropos.h"
#include "application.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "possession.h"
#include "registre/evenements/evenement_fichier.h"
#include "texte_ui.h"
#include "tournoi/onglet/rondes_onglet.h"
#include "tournoi/onglet/actions_onglet.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "avis/onglets.h"
#include "tournoi/listes_vue/entetes.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/parcours/barre_parcours.h"
#include "tournoi/parcours/navigation.h"
#include "tournoi/parcours/simulation.h"
#include "simulation/simulation.h"

namespace qovi::forms {

using app::mainframe::Ecrivain;
using app::mainframe::MethodePage;
using app::mainframe::Module;
using common3::ui::wx;

// Builds the bar that moves a tournament tab between rounds, wires its buttons, and passes later
// moves and updates to free functions working on that bar. construire_parcours must run before the
// other methods here, since they use the shared barre or the Rondes object it creates. Page
// methods, reports and modules are reached through frame, while placing the bar also takes the
// notebook, the waiting label and onglets. The destructor stops the file timer, so it does not go
// on firing while the panel is torn down.
TournoiPanel::~TournoiPanel() { timer_fichier.Stop(); }

void TournoiPanel::construire_parcours() {
  rondes_ = std::make_unique<Rondes>(*this);
  barre = construire_barre_parcours(this);
  barre->Hide();
  // Only an event's waiting file gets the label and loses its view buttons. For other tournaments
  // etiquette is not set here, yet it is passed to the placing helpers all the same.
  if (db::registre::est_registre(t->path())) {
    etiquette = common3::ui::cree<wxStaticText>(this, wxID_ANY, wx("ATTENTE"));
    wxFont police = etiquette->GetFont().Bold();
    police.SetPointSize(police.GetPointSize() + 1);
    etiquette->SetFont(police);
    etiquette->SetForegroundColour(common3::ui::ORANGE_FONCE);
    etiquette->SetToolTip(
        wx("Fichier d'attente de l'événement : joueurs en attente d'un tournoi (Fichier > Joueurs de "
           "l'événement... pour les affecter). Pas d'appariement."));
    etiquette->Hide();
    for (const char* nom : VUES_BARRE) ctrl(nom)->Hide();
    static_cast<BarreParcours*>(barre)->vues_permises = false;
  }
  combo_ronde = ctrl<wxChoice>("ComboRonde");
  pages->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    // Skip hands the event on to the notebook's own size handling, which lays out its pages;
    // without it this handler would swallow the event.
    e.Skip();
    placer_barre_plus_tard(this, static_cast<BarreParcours*>(barre), pages, etiquette, onglets.get());
  });
  // A tab resized while another was shown measured its page tabs hidden: placed again once in view.
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    e.Skip();
    if (e.IsShown())
      placer_barre_plus_tard(this, static_cast<BarreParcours*>(barre), pages, etiquette, onglets.get());
  });
  auto& b = *static_cast<BarreParcours*>(barre);
  lier_parcours(b, *rondes_);
  // Makes a click handler for one page method. The value m is captured by copy because the handler
  // runs long after this call has returned.
  const auto methode = [this](MethodePage m) {
    return [this, m](wxCommandEvent&) { frame.methode(*this, m); };
  };
  const auto rapport = [this](Ecrivain e) { return [this, e](wxCommandEvent&) { frame.rapport(*this, e); }; };
  ctrl("BtRdApparier")->Bind(wxEVT_BUTTON, methode(MethodePage::apparier_ronde));
  ctrl("BtRdAlpha")->Bind(wxEVT_BUTTON, rapport(Ecrivain::appariements_alpha));
  ctrl("BtRdTable")->Bind(wxEVT_BUTTON, rapport(Ecrivain::appariements_table));
  ctrl("BtSimDesapparier")->Bind(wxEVT_BUTTON, methode(MethodePage::desapparier_ronde));
  ctrl("BtSimEffacer")->Bind(wxEVT_BUTTON, methode(MethodePage::effacer_resultats_ronde));
  ctrl("BtSimJouer")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { simulation::jouer_ronde(*this); });
  ctrl("BtSimFenetre")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { frame.module(Module::simuler, this); });
  lier_simulation(
      b, this, [this] { frame.informer_statut(info_moteur()); },
      [this] { frame.module(Module::compare_engines, this); });
  // With false the buttons are set without touching the status strip or placing the bar;
  // finaliser_affichage places it after its Layout.
  maj_boutons_simulation(false);
}

void TournoiPanel::maj_boutons_simulation(bool placer) {
  const bool visible = simulation::boutons_visibles(*t);
  forms::maj_boutons_simulation(*static_cast<BarreParcours*>(barre), visible,
                                simulation::lire_retenue(t->path()).nom);
  if (!placer) return;
  status->update(*t, simulation::nom_montre(*t));
  _placer_barre();
}

void TournoiPanel::maj_parcours() { forms::maj_parcours(*static_cast<BarreParcours*>(barre), *t); }

void TournoiPanel::_placer_barre() {
  forms::_placer_barre(static_cast<BarreParcours*>(barre), pages, etiquette, onglets.get());
}

void TournoiPanel::aller_ronde(int n) { forms::aller_ronde(*rondes_, n); }

// Layout comes first because the bar and the sash are placed from the sizes it gives. The sash is
// left alone while the splitter has no width to share out, and the focus is handed to differer
// rather than set during this call.
void TournoiPanel::finaliser_affichage() {
  Layout();
  _placer_barre();
  if (split_ext->GetClientSize().x > 0) _ajuster_sash();
  common3::ui::differer(this, [this] { focus_liste_joueurs(); });
}

}  // namespace qovi::forms
