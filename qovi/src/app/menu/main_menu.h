// The main window's menu bar built from the menu table: entries reserved to a menu mode that qovi.xni does
// not switch on are left out, shown ones carry the mode's star; every click reaches one handler by its id;
// the three recent lists are filled on demand. User-interface thread only.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menu/table_menu.h"

namespace qovi::app::menu {

// "supra", "admin", or none.
std::optional<std::string> mode_reserve(std::string_view name);
// The mode words of `[extra] menu` in qovi.xni and in the user's settings file, read anew at each call; a
// file missing or unreadable gives none.
std::set<std::string> menus_actives();
bool menu_admin();
bool menu_supra();
// An entry's picture at the icon size; an empty bundle for an id without one.
wxBitmapBundle icone(std::string_view name);
// (label, path) of the first NB_LAST_FILES folders: "Club   (D:\Echecs)".
std::vector<std::pair<std::string, std::string>> libelles_dossiers(const std::vector<std::string>& dossiers);
bool kind_normal(const wxMenuItem& item);

// The label of a recent file: "&1 open2024   (Open A)".
std::string libelle_recent(int n, const std::string& chemin);

}  // namespace qovi::app::menu

namespace qovi::app {

class MainMenu {
 public:
  using Handler = std::function<void(const std::string& nom)>;

  MainMenu(wxFrame* frame, Handler handler);
  // Unbinds its entries from the frame, which may outlive it.
  ~MainMenu();
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;

  bool _masque(std::string_view name) const;
  wxMenu* _build(const std::vector<menu::Entree>& children,
                 const std::optional<std::string>& mode = std::nullopt);
  void _bind(wxMenuItem* item, const std::string& name);

  // Calls the toolkit only when the state changes (every change redraws the bar).
  void enable(const std::string& name, bool on = true);
  void check(const std::string& name, bool on = true);
  void set_last_files(const std::vector<std::string>& paths);
  void set_evenements(const std::vector<std::string>& chemins);
  void set_last_dirs(const std::vector<std::string>& dossiers);

  wxFrame* frame;
  Handler handler;
  wxMenuBar* menubar;
  std::map<std::string, wxMenuItem*, std::less<>> items;
  std::map<std::string, int, std::less<>> top;
  std::map<std::string, wxMenu*, std::less<>> menus;
  std::map<std::string, wxMenu*, std::less<>> submenus;
  wxMenu* menu_tournoi = nullptr;
  bool supra = false;
  bool admin = false;

 private:
  using Liste = std::optional<std::vector<std::string>>;
  struct Recents {
    const char* sous_menu;
    const char* commande;
    const char* vider;
    const char* icone;
  };
  void remplir(const Recents& r, Liste& montree, const std::vector<std::string>& chemins);
  void vider(wxMenu* sous_menu);
  void relais(wxCommandEvent& evt);

  Liste _recents;
  Liste _evenements;
  Liste _dossiers;
  std::map<int, std::string> noms_;  // toolkit identifier -> id of the bound entry
};

}  // namespace qovi::app
