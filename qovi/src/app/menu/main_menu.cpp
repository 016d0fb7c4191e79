/*
 * Turns the menu table into a menu bar and lists of paths into numbered submenu entries.
 * Construction reads the menu modes once, then _build walks the table recursively, skips masked
 * entries and records items and submenus by id. Clickable entries are bound to one relay, which
 * finds the id in noms_ from the toolkit identifier and passes it to the handler. The three set_
 * methods share remplir, which rebuilds a submenu only when its list differs from the one last
 * shown.
 */
#include "menu/main_menu.h"

#include <wx/artprov.h>

#include <algorithm>
#include <filesystem>

#include "aides/mode_badge.h"
#include "fenetre/resources.h"
#include "possession.h"
#include "reference/modes_menu.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::app::menu {
namespace {

using common3::ui::utf8;
using common3::ui::wx;

bool separateur(char c) { return c == '\\' || c == '/'; }

// Windows path rules, so that paths written on Windows read the same: "\" and "/" separate, "C:" may lead.
std::pair<std::string, std::string> decouper(const std::string& chemin) {
  const std::size_t lecteur = chemin.size() >= 2 && chemin[1] == ':' ? 2 : 0;
  // Cuts after the last separator: for "C:\Tournois\Open A" i stops at 12, so the tail is "Open A"
  // and the head, once trimmed, "C:\Tournois".
  std::size_t i = chemin.size();
  while (i > lecteur && !separateur(chemin[i - 1])) --i;
  std::string tete = chemin.substr(0, i);
  const std::string queue = chemin.substr(i);
  std::size_t fin = tete.size();
  while (fin > lecteur && separateur(tete[fin - 1])) --fin;
  if (fin > lecteur) tete.resize(fin);  // a root keeps its separators
  return {tete, queue};
}
std::string dirname(const std::string& chemin) { return decouper(chemin).first; }
std::string basename(const std::string& chemin) { return decouper(chemin).second; }

std::string sans_extension(const std::string& nom) {
  const std::size_t point = nom.rfind('.');
  // Only the last extension goes: "rapide.v2.dade" gives "rapide.v2". A name whose dots all lead
  // it, such as ".dade", is kept whole.
  if (point == std::string::npos || nom.find_first_not_of('.') >= point) return nom;
  return nom.substr(0, point);
}

std::vector<std::string> premiers(const std::vector<std::string>& chemins) {
  return {chemins.begin(),
          chemins.begin() + static_cast<std::ptrdiff_t>(std::min(chemins.size(), NB_LAST_FILES))};
}

}  // namespace

std::optional<std::string> mode_reserve(std::string_view name) {
  if (MENUS_SUPRA.contains(name)) return "supra";
  if (MENUS_ADMIN.contains(name)) return "admin";
  return std::nullopt;
}

std::set<std::string> menus_actives() { return db::modes_menu(app_xni(), chemin_config()); }

bool menu_admin() { return menus_actives().contains("admin"); }
bool menu_supra() { return menus_actives().contains("supra"); }

wxBitmapBundle icone(std::string_view name) {
  const auto trouvee = ICONES().find(name);
  if (trouvee == ICONES().end()) return {};
  const int t = taille_icones();
  const Icone& i = trouvee->second;
  if (i.genre == "png") return wxBitmapBundle::FromBitmap(resources::icone(i.valeur, t));
  if (i.genre == "dessin") return wxBitmapBundle::FromBitmap(i.dessin(t));
  // Any genre other than the two above ends here, with valeur read as an art identifier.
  return wxArtProvider::GetBitmapBundle(wx(i.valeur), wxASCII_STR(wxART_MENU), wxSize(t, t));
}

std::vector<std::pair<std::string, std::string>> libelles_dossiers(const std::vector<std::string>& dossiers) {
  std::vector<std::pair<std::string, std::string>> libelles;
  for (const std::string& chemin : premiers(dossiers)) {
    // Without this trim a folder written with a final separator would have an empty last
    // component.
    std::string reste = chemin;
    while (!reste.empty() && separateur(reste.back())) reste.pop_back();
    std::string nom = basename(reste);
    // A root has no last component: "/" is trimmed to nothing and "C:\" to "C:", so the path
    // itself serves as the name.
    if (nom.empty()) nom = chemin;
    const std::string parent = dirname(reste);
    // The parent is left out when it would only repeat the path: the head of "C:" is "C:" again.
    // The second member keeps the path exactly as given, final separators included.
    libelles.emplace_back(!parent.empty() && parent != chemin ? nom + "   (" + parent + ")" : nom, chemin);
  }
  return libelles;
}

bool kind_normal(const wxMenuItem& item) { return item.GetKind() == wxITEM_NORMAL; }

// The digit after "&" is the entry's keyboard mnemonic. A file directly under a root has no folder
// name, and its brackets stay empty.
std::string libelle_recent(int n, const std::string& chemin) {
  return "&" + std::to_string(n) + " " + sans_extension(basename(chemin)) + "   (" +
         basename(dirname(chemin)) + ")";
}

}  // namespace qovi::app::menu

namespace qovi::app {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using namespace menu;

MainMenu::MainMenu(wxFrame* frame, Handler handler)
    : frame(frame), handler(std::move(handler)), menubar(cree<wxMenuBar>()) {
  // Both flags must be set before the loop, since _masque reads them. They are not read again, so
  // a change in the settings shows only in a newly built menu.
  supra = menu_supra();
  admin = menu_admin();
  for (const Entree& e : MENU()) {
    if (_masque(e.id)) continue;
    wxMenu* m = _build(*e.enfants, mode_reserve(e.id));
    menubar->Append(m, _(e.label));
    // The position counts only the menus really appended: a masked menu moves those after it one
    // place to the left.
    top[e.id] = static_cast<int>(menubar->GetMenuCount()) - 1;
    menus[e.id] = m;
    if (e.id == "MenuTournoi") menu_tournoi = m;
  }
  frame->SetMenuBar(menubar);
}

MainMenu::~MainMenu() {
  // The bindings hold a plain pointer to this object, which the toolkit cannot clear by itself;
  // one left behind would call a destroyed menu. The frame must therefore still exist here.
  for (const auto& [id, nom] : noms_) frame->Unbind(wxEVT_MENU, &MainMenu::relais, this, id);
}

// An id in neither set is never masked.
bool MainMenu::_masque(std::string_view name) const {
  return (MENUS_SUPRA.contains(name) && !supra) || (MENUS_ADMIN.contains(name) && !admin);
}

wxMenu* MainMenu::_build(const std::vector<Entree>& children, const std::optional<std::string>& mode) {
  auto* m = cree<wxMenu>();
  for (const Entree& e : children) {
    if (e.est_sep()) {
      m->AppendSeparator();
      continue;
    }
    const wxString label = _(e.label);
    if (_masque(e.id)) continue;
    // A mode passes down the tree, so the entries under a reserved menu are marked even when their
    // own ids are not reserved.
    const std::optional<std::string> mode_entree = mode ? mode : mode_reserve(e.id);
    wxMenuItem* item;
    if (e.est_sous_menu()) {
      // The submenu is built first because the item takes it at construction. Such an item gets no
      // binding: only leaves send an id.
      wxMenu* sous = _build(*e.enfants, mode_entree);
      submenus[e.id] = sous;
      item = cree<wxMenuItem>(m, wxID_ANY, label, wxString(), wxITEM_NORMAL, sous);
    } else {
      item = cree<wxMenuItem>(m, wxID_ANY, label, wxString(),
                              CHECK_ITEMS.contains(e.id) ? wxITEM_CHECK : wxITEM_NORMAL);
      _bind(item, e.id);
    }
    // Check items get no picture, star or help text here.
    if (kind_normal(*item)) {
      wxBitmapBundle bundle = icone(e.id);
      if (mode_entree) {
        const int t = taille_icones();
        const wxBitmap bmp = bundle.IsOk() ? bundle.GetBitmap(wxSize(t, t)) : wxBitmap();
        bundle = wxBitmapBundle::FromBitmap(common3::ui::mode_badge::marquer(bmp, *mode_entree, t));
        wxString aide = label;
        aide.Replace(wx("&"), wxString());
        item->SetHelp(aide + wx(common3::ui::mode_badge::aide(*mode_entree)));
      }
      item->SetBitmap(bundle);
    }
    m->Append(item);
    items[e.id] = item;
  }
  return m;
}

void MainMenu::_bind(wxMenuItem* item, const std::string& name) {
  noms_[item->GetId()] = name;
  frame->Bind(wxEVT_MENU, &MainMenu::relais, this, item->GetId());
}

// One relay per identifier: an identifier freed by a refill and handed out again names its new entry.
void MainMenu::relais(wxCommandEvent& evt) {
  const auto nom = noms_.find(evt.GetId());
  if (nom == noms_.end()) return;
  // A copy, because the handler may refill a recent list, which erases entries of noms_ while the
  // id is still in use.
  const std::string id = nom->second;
  handler(id);
}

void MainMenu::enable(const std::string& name, bool on) {
  // Top menus are enabled by position, other entries through their item. An id found in neither
  // map, such as a masked one, is ignored.
  if (const auto t = top.find(name); t != top.end()) {
    if (menubar->IsEnabledTop(static_cast<size_t>(t->second)) != on)
      menubar->EnableTop(static_cast<size_t>(t->second), on);
  } else if (const auto i = items.find(name); i != items.end()) {
    if (i->second->IsEnabled() != on) i->second->Enable(on);
  }
}

// Unlike enable, at() throws for an id that is not in the bar.
void MainMenu::check(const std::string& name, bool on) { items.at(name)->Check(on); }

void MainMenu::vider(wxMenu* sous_menu) {
  // A copy of the list, since Destroy takes each item out of the menu's own list during the loop.
  const wxMenuItemList anciens = sous_menu->GetMenuItems();
  for (wxMenuItem* item : anciens) {
    // Separators were never bound, so erase returns 0 for them. The identifier has to be read
    // before the item is destroyed.
    if (noms_.erase(item->GetId()) > 0) frame->Unbind(wxEVT_MENU, &MainMenu::relais, this, item->GetId());
    sous_menu->Destroy(item);
  }
}

void MainMenu::remplir(const Recents& r, Liste& montree, const std::vector<std::string>& chemins) {
  const std::vector<std::string> liste = premiers(chemins);
  // The lists are compared after the cut, so a change beyond the limit rebuilds nothing. Before
  // the first call montree holds no list, which differs even from an empty one, so an empty first
  // list still greys the submenu.
  if (montree == liste) return;
  montree = liste;
  wxMenu* sous = submenus.at(r.sous_menu);
  vider(sous);
  // A null clear command marks the folder list: its labels come from libelles_dossiers and it gets
  // no closing separator or clear entry.
  const bool dossiers = r.vider == nullptr;
  std::vector<std::pair<std::string, std::string>> entrees;
  if (dossiers) {
    entrees = libelles_dossiers(liste);
  } else {
    for (const std::string& chemin : liste) entrees.emplace_back("", chemin);
  }
  for (std::size_t k = 0; k < entrees.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    const auto& [libelle, chemin] = entrees[k];
    const std::string texte = dossiers ? "&" + std::to_string(n) + " " + libelle : libelle_recent(n, chemin);
    auto* item = cree<wxMenuItem>(sous, wxID_ANY, wx(texte), wx(chemin));
    item->SetBitmap(icone(r.icone));
    sous->Append(item);
    // The id sent is the prefix and the rank from 1: the second file sends "MenuTournoiLastFile2".
    // The handler must read that rank against the same order of paths.
    _bind(item, r.commande + std::to_string(n));
  }
  if (!dossiers && !liste.empty()) {
    sous->AppendSeparator();
    auto* item = cree<wxMenuItem>(sous, wxID_ANY, _("&Effacer la liste"));
    item->SetBitmap(icone("RecentsVider"));
    sous->Append(item);
    _bind(item, r.vider);
  }
  items.at(r.sous_menu)->Enable(!liste.empty());
}

void MainMenu::set_last_files(const std::vector<std::string>& paths) {
  remplir({"MenuTournoiRecents", "MenuTournoiLastFile", "MenuTournoiRecentsVider", "Recent"}, _recents,
          paths);
}

void MainMenu::set_evenements(const std::vector<std::string>& chemins) {
  remplir(
      {"MenuEvenementsRecents", "MenuEvenementRecent", "MenuEvenementsRecentsVider", "MenuEvenementOuvrir"},
      _evenements, chemins);
}

void MainMenu::set_last_dirs(const std::vector<std::string>& dossiers) {
  remplir({"MenuTournoiDossiers", "MenuTournoiDossier", nullptr, "Dossier"}, _dossiers, dossiers);
}

}  // namespace qovi::app
