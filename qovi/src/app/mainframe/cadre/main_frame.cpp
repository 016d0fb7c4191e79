/*
 * Builds the main window and answers the simple questions about its open pages. The constructor
 * creates the bars, then the tournament container, then the side panes, lays them out, binds the
 * events and restores the stored place. There are two layouts, tabs in a panel or separate
 * windows, and `gauche`, `body` and `cadre_volet`, set by `construire_conteneur`, tell the later
 * steps which one is in force. That is why the container comes before the panes, and `disposer`
 * after both. Start-up work that can wait goes to one-shot timers and deferred calls.
 */
#include "mainframe/cadre/main_frame.h"

#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/toolbar.h>

#include "application.h"
#include "conteneur/fenetres/cadre.h"
#include "conteneur/fenetres/conteneur_fenetres.h"
#include "conteneur/onglets/conteneur_onglets.h"
#include "fenetre/resources.h"
#include "fenetre/window_geometry.h"
#include "appariement/configuration/choix_moteur.h"
#include "ffe/ffe.h"
#include "mainframe/commandes/touches.h"
#include "mainframe/volet/panneau_gauche.h"
#include "mainframe/volet/volet_joueurs.h"
#include "mainframe/volet/volet_resultats.h"
#include "mainframe/joueurs/depot.h"
#include "menu/main_menu.h"
#include "possession.h"
#include "services/barre_outils/main_toolbar.h"
#include "services/journal/journal_app.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "status_strip/main_status_strip.h"
#include "systeme/touches_serveur.h"
#include "texte_ui.h"
#include "web/versions/versions.h"

namespace qovi::app::mainframe {

using common3::ui::cree;
using common3::ui::wx;

std::string titre_fenetre(const std::string& numero) {
  return common3::web::versions::est_beta(numero) ? std::string(TITRE) + " - " + numero : std::string(TITRE);
}

// Takes the array that `on_close` stores. [40, 30, 1100, 740, true] gives a rectangle at (40, 30)
// of 1100 by 740, maximised; a last element of 1 does the same and 0 means not maximised. A wrong
// length or type gives none, so `placer` falls back to the default.
std::optional<Placement> placement_memorise(const nlohmann::ordered_json& valeur) {
  if (!valeur.is_array() || valeur.size() != 5) return std::nullopt;
  for (std::size_t i = 0; i < 4; ++i)
    if (!valeur[i].is_number()) return std::nullopt;
  if (!valeur[4].is_boolean() && !valeur[4].is_number()) return std::nullopt;
  // Read through double so that integers and reals both pass; a fraction is dropped, 40.7 giving
  // 40.
  const auto entier = [&](std::size_t i) { return static_cast<int>(valeur[i].get<double>()); };
  const bool maximise = valeur[4].is_boolean() ? valeur[4].get<bool>() : valeur[4].get<double>() != 0;
  return Placement{wxRect(entier(0), entier(1), entier(2), entier(3)), maximise};
}

// `volet_libre_` reads `mode_fenetres_`, so it must stay declared after it in the class: members
// are initialised in declaration order. The free pane exists only in windows mode, whatever the
// preference says.
MainFrame::MainFrame()
    : wxFrame(nullptr, wxID_ANY, wx(titre_fenetre(NUMERO)), wxDefaultPosition, TAILLE_DEFAUT),
      modules_(modules()),
      mode_fenetres_(conteneur::mode_fenetres()),
      volet_libre_(mode_fenetres_ && config().vrai("volet_joueurs_libre")) {
  SetIcons(resources::ressources().app_icons());
  menu = std::make_unique<MainMenu>(this, [this](const std::string& nom) { on_menu(nom); });
  toolbar = cree<MainToolBar>(
      this, [this](const std::string& nom) { on_menu(nom); }, menu->supra);
  status = cree<MainStatusStrip>(this);
  maj_moteur();
  // The engine label may have changed while another window was active, so it is read again at each
  // activation, after the event is over. Skip leaves the frame its own activation handling.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& evt) {
    evt.Skip();
    if (evt.GetActive()) common3::ui::differer(this, [this] { maj_moteur(); });
  });

  construire_conteneur({[this] { _on_page_changed(); }, [this](Page* page) { _fermeture_utilisateur(page); },
                        [this](Page* page, wxPoint pos) { menu_tournoi(page, pos); },
                        [this](Page* page) {
                          if (page) editer_tournoi(*page);
                        },
                        [this](wxKeyEvent& evt) { _char_hook(evt); }});
  // The pane's parent follows the layout: its own frame when free, the left strip in windows mode,
  // the body with tabs.
  wxWindow* parent_volet = cadre_volet ? static_cast<wxWindow*>(cadre_volet) : gauche ? gauche : body;
  left = modules_.volet(parent_volet, *this);
  volet = std::make_unique<PanneauGauche>(
      PanneauGauche::Places{this, body, gauche, dynamic_cast<conteneur::ConteneurFenetres*>(conteneur.get()),
                            cadre_volet, conteneur->fenetre, *toolbar, [this] { return panels(); }},
      *left);
  if (modules_.resultats) right = modules_.resultats(body, *this);
  disposer();
  // A docked pane starts hidden and takes no room in the sizer; a free one is left as its frame
  // shows it.
  if (!cadre_volet) left->Hide();
  // The right pane follows the zone that has the focus, once the focus event is over.
  const auto suivre = [this](wxChildFocusEvent& evt) {
    evt.Skip();
    common3::ui::differer(this, [this] { suivre_focus(); });
  };
  Bind(wxEVT_CHILD_FOCUS, suivre);
  if (cadre_volet) cadre_volet->Bind(wxEVT_CHILD_FOCUS, suivre);

  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::on_close, this);
  common3::ui::suivre_les_touches();  // for the close request of Alt+F4
  Bind(wxEVT_CHAR_HOOK, &MainFrame::_char_hook, this);
  Bind(wxEVT_MENU_OPEN, &MainFrame::_menu_ouvert, this);
  Bind(wxEVT_CONTEXT_MENU, &MainFrame::_menu_fond, this);
  menu_fenetres = std::make_unique<MenuFenetres>(menu->menus.at("MenuFenetres"), *conteneur);
  dimensionneur = std::make_unique<Dimensionneur>(this, body, *conteneur);
  _registre_minuterie.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { _synchroniser_registres(); });
  installer_depot(*this);

  maj_recents();
  placer();
  maj_etat();
  lancer_differes();
}

// Only a request to show an empty text is dropped. The call that ends the help has `montrer` false
// and must go through, or the help text would stay in the bar.
void MainFrame::DoGiveHelp(const wxString& aide, bool montrer) {
  if (montrer && aide.empty()) return;
  wxFrame::DoGiveHelp(aide, montrer);
}

// The timers' handlers use this window's members, so they are stopped before any member is
// destroyed.
MainFrame::~MainFrame() {
  _registre_minuterie.Stop();
  base_.Stop();
  nettoyage_.Stop();
}

// The callback of the free pane reads `volet` when it runs, not here, since the constructor
// creates `volet` only afterwards. With tabs, `gauche` and `cadre_volet` stay null, which
// `disposer` tests.
void MainFrame::construire_conteneur(conteneur::Rappels rappels) {
  if (mode_fenetres_) {
    gauche = cree<wxPanel>(this);
    auto fenetres = std::make_unique<conteneur::ConteneurFenetres>(this, std::move(rappels));
    if (volet_libre_)
      cadre_volet =
          fenetres->creer_volet("Joueurs", [this](wxCloseEvent& evt) { volet->_fermeture_volet_libre(evt); });
    conteneur = std::move(fenetres);
    body = this;
  } else {
    body = cree<wxPanel>(this);
    conteneur = std::make_unique<conteneur::ConteneurOnglets>(body, std::move(rappels));
  }
}

void MainFrame::disposer() {
  auto* rangee = cree<wxBoxSizer>(wxHORIZONTAL);
  if (gauche) {
    auto* colonne = cree<wxBoxSizer>(wxHORIZONTAL);
    colonne->Add(volet->_mini_barre(gauche), 0, wxEXPAND);
    if (!cadre_volet) colonne->Add(left, 0, wxEXPAND);
    gauche->SetSizer(colonne);
    rangee->Add(gauche, 0, wxEXPAND);
  } else {
    rangee->Add(volet->_mini_barre(body), 0, wxEXPAND);
    rangee->Add(left, 0, wxEXPAND);
  }
  // The container has the only non-zero proportion of the row, so it takes all the width the bars
  // and panes leave.
  rangee->Add(conteneur->fenetre, 1, wxEXPAND);
  if (right) rangee->Add(right, 0, wxEXPAND);
  if (cadre_volet) {
    auto* seul = cree<wxBoxSizer>(wxVERTICAL);
    seul->Add(left, 1, wxEXPAND);
    cadre_volet->SetSizer(seul);
  }
  body->SetSizer(rangee);
}

// A stored place that is not five numbers is ignored: the window is then centred at its default size.
void MainFrame::placer() {
  const std::optional<Placement> place = placement_memorise(config().get("window"));
  if (!place) {
    // Within the work area of a smaller screen.
    wxSize taille = TAILLE_DEFAUT;
    const int ecran = wxDisplay::GetFromWindow(this);
    const wxDisplay affichage(ecran == wxNOT_FOUND ? 0u : static_cast<unsigned>(ecran));
    // Each dimension is cut separately: a work area of 1024 by 700 gives 1024 by 700, one of 1920
    // by 1040 leaves 1100 by 740.
    taille.DecTo(affichage.GetClientArea().GetSize());
    SetSize(taille);
    Centre();
    suivre_placement(*this);
    return;
  }
  SetSize(rect_sur_ecran(place->rect.x, place->rect.y, place->rect.width, place->rect.height));
  // Followed from here: a window maximised at once keeps the stored rectangle as its normal one.
  suivre_placement(*this);
  Maximize(place->maximise);
}

void MainFrame::lancer_differes() {
  // Created first because the clean-up timer, the remembered update and the check's answer all use
  // it later.
  avis_maj = std::make_unique<AvisMaj>(this, *status, modules_.services_maj);
  const ProgrammeMaj& maj = modules_.programme_maj;
  if (maj.suivre_canal_installe())
    journal().info("Version beta installée (" + NUMERO +
                   ") : canal de mise à jour passé en beta (Options > Mises à jour pour revenir au canal "
                   "standard)");
  nettoyage_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    modules_.programme_maj.nettoyer();
    avis_maj->nettoyer_logs();
  });
  nettoyage_.StartOnce(DELAI_NETTOYAGE_MS);
  base_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { _database_update(); });
  base_.StartOnce(DELAI_BASE_MS);
  if (std::optional<InfoVersion> memorisee = maj.maj_memorisee())
    common3::ui::differer(this, [this, info = *memorisee] { avis_maj->signaler_maj(info); });
  if (maj.verification_due() && maj.verifier)
    verification_maj = std::make_unique<VerificationMaj>(
        this, maj.verifier,
        [this](const std::optional<InfoVersion>& info, const std::optional<std::string>& erreur) {
          avis_maj->maj_trouvee(info, erreur);
        });
}

void MainFrame::_database_update() {
  mainframe::database_update<std::shared_ptr<db::BaseFFE>>(
      [] { return ffe::base_ffe(); }, left->panneaux_base(), [this] { return reseau_ffe(config()); });
}

std::vector<Page*> MainFrame::panels() const { return conteneur->pages(); }

Page* MainFrame::courant() { return conteneur->courant(); }

std::pair<std::vector<std::pair<Page*, std::string>>, Page*> MainFrame::tournois_ouverts() const {
  std::vector<std::pair<Page*, std::string>> liste;
  for (Page* page : panels()) liste.emplace_back(page, conteneur->titre(page));
  return {liste, conteneur->courant()};
}

// Climbs from the innermost window under the screen point towards the frame, and stops at the
// first one that is a page or that the container ties to a page. The container is asked about the
// point itself only when the climb finds nothing.
Page* MainFrame::tournoi_au_point(wxPoint pos) const {
  const std::vector<Page*> pages = panels();
  for (wxWindow* w = wxFindWindowAtPoint(pos); w && w != this; w = w->GetParent()) {
    if (std::find(pages.begin(), pages.end(), w) != pages.end()) return w;
    if (Page* page = conteneur->page_de(w)) return page;
  }
  return conteneur->page_au_point(pos);
}

void MainFrame::maj_moteur() {
  // Deferred calls may arrive once the window is closed.
  if (common3::ui::fenetre_fermee(this)) return;
  status->set_moteur(appariement::libelle_moteurs());
}

void MainFrame::_char_hook(wxKeyEvent& evt) {
  char_hook(evt, this,
            {[this] { focus_pointeur(); }, [this](int page) { montrer_panneau_gauche(page); }, [] {},
             [this] { fenetre_suivante(); }});
}

void MainFrame::fenetre_suivante() {
  const std::vector<Page*> pages = panels();
  if (pages.size() < 2) return;
  const auto i = std::find(pages.begin(), pages.end(), courant());
  // With A, B and C open, B leads to C and C back to A. When the current page is not among the
  // tournaments, the first is selected; that test comes before `i + 1`, which would be invalid at
  // the end.
  conteneur->selectionner(i == pages.end() || i + 1 == pages.end() ? pages.front() : *(i + 1));
}

// The qualified name reaches the free function; without it the call would find this member, which
// takes no argument.
void MainFrame::focus_pointeur() { mainframe::focus_pointeur(toolbar->pointeur); }

void MainFrame::_menu_ouvert(wxMenuEvent& evt) { menu_fenetres->_menu_ouvert(evt); }

}  // namespace qovi::app::mainframe
