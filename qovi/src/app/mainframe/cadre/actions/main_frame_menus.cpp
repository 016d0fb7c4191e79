// The context menus of a tournament (its tab, or its window's title bar) and of the event page. Commands
// that open a dialog or close the page run once the menu is gone; those that hand over to another program
// run at once.
#include <wx/menu.h>
#include <wx/weakref.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "application.h"
#include "possession.h"
#include "evenement/page/page_evenement.h"
#include "mainframe/cadre/main_frame.h"
#include "menu/main_menu.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::app::mainframe {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// Creating, opening and reopening an event do not act on the event shown.
constexpr std::array<std::string_view, 3> HORS_MENU_EVENEMENT = {
    "MenuEvenementNouveau", "MenuEvenementOuvrir", "MenuEvenementsRecents"};

wxMenuItem* entree(wxMenu& menu, const wxString& libelle, std::string_view nom_icone) {
  auto* item = cree<wxMenuItem>(&menu, wxID_ANY, libelle);
  item->SetBitmap(menu::icone(nom_icone));
  return menu.Append(item);
}

void lier(wxMenu& menu, wxMenuItem* item, std::function<void()> action) {
  menu.Bind(
      wxEVT_MENU, [action = std::move(action)](wxCommandEvent&) { action(); }, item->GetId());
}

bool finit_par_separateur(const wxMenu& menu) {
  const std::size_t n = menu.GetMenuItemCount();
  return n > 0 && menu.FindItemByPosition(n - 1)->IsSeparator();
}

}  // namespace

std::unique_ptr<wxMenu> MainFrame::menu_tournoi_construit(Page& page) {
  auto menu = std::make_unique<wxMenu>();
  wxWeakRef<Page> cible(&page);
  // The page may be gone by the time a deferred command runs.
  const auto plus_tard = [this, cible](std::function<void(Page&)> commande) {
    return [this, cible, commande = std::move(commande)] {
      common3::ui::differer(this, [cible, commande] {
        if (cible) commande(*cible.get());
      });
    };
  };
  const auto tout_de_suite = [cible](std::function<void(Page&)> commande) {
    return [cible, commande = std::move(commande)] {
      if (cible) commande(*cible.get());
    };
  };
  wxMenu& m = *menu;
  lier(m, entree(m, wx("&Modifier le tournoi..."), "MenuTournoiEditer"),
       plus_tard([this](Page& p) { editer_tournoi(p); }));
  lier(m, entree(m, wx("D&upliquer..."), "MenuTournoiDupliquer"),
       plus_tard([this](Page& p) { nouveau_tournoi(&p); }));
  lier(m, entree(m, wx("Ouvrir l'empla&cement"), "MenuTournoiEmplacement"),
       tout_de_suite([this](Page& p) { ouvrir_emplacement(p); }));
  lier(m, entree(m, wx("&Sauvegarde (auto_save)"), "MenuAppariementsSauvegarde"),
       plus_tard([this](Page& p) { sauvegarder({&p}); }));
  lier(m, entree(m, wx("Sauvegarde de &tous les tournois ouverts"), "MenuAppariementsSauvegardeTous"),
       plus_tard([this](Page&) { sauvegarder_tous(); }));
  m.AppendSeparator();
  lier(m, entree(m, wx("&Publier sur le site fédéral..."), "MenuTournoiPublier"),
       plus_tard([this](Page& p) { module(Module::publier, &p); }));
  lier(m, entree(m, wx("&Voir sur le site fédéral"), "MenuTournoiVoirSite"),
       tout_de_suite([this](Page& p) { voir_site(p); }));
  m.AppendSeparator();
  for (const conteneur::Entree& e : conteneur->entrees_fenetre(&page))
    lier(m, m.Append(wxID_ANY, wx(e.first)),
         [this, action = e.second] { common3::ui::differer(this, action); });
  lier(m, entree(m, wx("&Fermer"), "MenuTournoiFermer"), plus_tard([this](Page& p) { fermer(p); }));
  return menu;
}

std::unique_ptr<wxMenu> MainFrame::menu_evenement_construit() {
  auto menu = std::make_unique<wxMenu>();
  for (const menu::Entree& racine : menu::MENU()) {
    if (racine.id != "MenuEvenement" || !racine.enfants) continue;
    for (const menu::Entree& e : *racine.enfants) {
      if (e.est_sep()) {
        if (menu->GetMenuItemCount() > 0 && !finit_par_separateur(*menu)) menu->AppendSeparator();
        continue;
      }
      if (e.est_sous_menu() || std::find(HORS_MENU_EVENEMENT.begin(), HORS_MENU_EVENEMENT.end(), e.id) !=
                                   HORS_MENU_EVENEMENT.end())
        continue;
      lier(*menu, entree(*menu, _(e.label), e.id),
           [this, id = e.id] { common3::ui::differer(this, [this, id] { on_menu(id); }); });
    }
    break;
  }
  return menu;
}

// Annex pages are no tournaments: the event page has its own menu, the others none.
void MainFrame::menu_tournoi(Page* page, wxPoint pos) {
  if (!page) return;
  if (conteneur->est_annexe(page)) {
    if (dynamic_cast<common3::ui::EvenementPage*>(page)) menu_evenement(pos);
    return;
  }
  const std::unique_ptr<wxMenu> menu = menu_tournoi_construit(*page);
  PopupMenu(menu.get(), ScreenToClient(pos));
}

void MainFrame::menu_evenement(wxPoint pos) {
  const std::unique_ptr<wxMenu> menu = menu_evenement_construit();
  PopupMenu(menu.get(), ScreenToClient(pos));
}

// A right click on the event page's background; the page's own lists keep their menus.
void MainFrame::_menu_fond(wxContextMenuEvent& evt) {
  for (auto* w = dynamic_cast<wxWindow*>(evt.GetEventObject()); w && w != this; w = w->GetParent()) {
    if (dynamic_cast<common3::ui::EvenementPage*>(w) && conteneur->est_annexe(w)) {
      const wxPoint pos = evt.GetPosition();
      menu_evenement(pos == wxDefaultPosition ? wxGetMousePosition() : pos);
      return;
    }
  }
  evt.Skip();
}

}  // namespace qovi::app::mainframe
