/*
 * Keeps one check entry per container page at the end of a menu and selects the page when its
 * entry is clicked. Opening the menu and suivre() both lead to _liste_tournois, which compares the
 * wanted entries with those last built, then moves the tick or builds the block again. The
 * identifiers it records serve to remove the block later and to find the page behind a click. The
 * zone layout is saved first, then applied to the open tournaments.
 */
#include "mainframe/disposition/menu_fenetres.h"

#include <wx/menu.h>

#include <algorithm>

#include "mainframe/disposition/page_tournoi.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

std::string libelle_fenetre(int n, const std::string& nom_fichier) {
  if (n < 10) return "&" + std::to_string(n) + " " + nom_fichier;
  return nom_fichier;
}

MenuFenetres::MenuFenetres(wxMenu* fenetres, conteneur::Conteneur& conteneur)
    : fenetres_(fenetres), conteneur_(conteneur) {
  fenetres_->Bind(wxEVT_MENU, &MenuFenetres::_clic, this);
}

MenuFenetres::~MenuFenetres() { fenetres_->Unbind(wxEVT_MENU, &MenuFenetres::_clic, this); }

void MenuFenetres::_clic(wxCommandEvent& evt) {
  const auto cible = cibles_.find(evt.GetId());
  // Other entries of the menu go on to their own handlers.
  if (cible == cibles_.end()) {
    evt.Skip();
    return;
  }
  // A tournament closed since the menu was built is no longer held.
  const auto ouvertes = conteneur_.pages();
  // The stored pointer is compared, not followed: its page may be deleted.
  if (std::find(ouvertes.begin(), ouvertes.end(), cible->second) != ouvertes.end())
    conteneur_.selectionner(cible->second);
}

void MenuFenetres::_menu_ouvert(wxMenuEvent& evt) {
  evt.Skip();
  if (!evt.GetMenu() || evt.GetMenu() != fenetres_) return;
  _liste_tournois(evt.GetMenu());
}

void MenuFenetres::suivre() { _liste_tournois(fenetres_); }

void MenuFenetres::_liste_tournois(wxMenu* menu) {
  std::vector<Entree> voulues;
  int n = 0;
  for (conteneur::Page* page : conteneur_.pages()) {
    const auto* tournoi = dynamic_cast<const PageTournoi*>(page);
    // A page that is no tournament gets the container's title and an empty help text.
    const std::string nom = tournoi ? tournoi->nom_fichier() : conteneur_.titre(page);
    voulues.push_back({page, libelle_fenetre(++n, nom), tournoi ? tournoi->path() : std::string()});
  }
  const conteneur::Page* courant = conteneur_.courant();
  // The same entries only move the tick: an open menu that gained or lost entries keeps its first height
  // on GTK and hides the rest.
  if (voulues == entrees_ && menu == fenetres_ && _ids_tournois.size() == entrees_.size() + 1) {
    // Index 0 is the separator, so entry i has its identifier at i + 1. With no entries, 0 == 0 +
    // 1 fails and the code below runs instead.
    for (std::size_t i = 0; i < entrees_.size(); ++i)
      if (wxMenuItem* item = menu->FindItem(_ids_tournois[i + 1]))
        if (item->IsChecked() != (entrees_[i].page == courant)) item->Check(entrees_[i].page == courant);
    return;
  }
  for (const int id : _ids_tournois)
    if (menu->FindItem(id)) menu->Destroy(id);
  _ids_tournois.clear();
  cibles_.clear();
  entrees_.clear();
  if (voulues.empty()) return;
  _ids_tournois.push_back(menu->AppendSeparator()->GetId());
  for (const Entree& e : voulues) {
    wxMenuItem* item = menu->AppendCheckItem(wxID_ANY, common3::ui::wx(e.libelle), common3::ui::wx(e.aide));
    item->Check(e.page == courant);
    cibles_[item->GetId()] = e.page;
    _ids_tournois.push_back(item->GetId());
  }
  // For another menu `entrees_` stays empty, so the next call builds again.
  if (menu == fenetres_) entrees_ = std::move(voulues);
}

void diviser(conteneur::Conteneur& conteneur, wxDirection direction) { conteneur.mosaique(direction); }

void disposer_zones(Config& preferences, conteneur::Conteneur& conteneur, bool superposees) {
  preferences.set("zones_superposees", superposees);
  preferences.save();
  for (conteneur::Page* page : conteneur.pages())
    if (auto* tournoi = dynamic_cast<PageTournoi*>(page)) tournoi->disposer_zones();
}

}  // namespace qovi::app::mainframe
