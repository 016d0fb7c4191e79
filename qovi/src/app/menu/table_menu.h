// The whole description of the main window's menu bar: the tree of menus, entries and separators, and which
// entries need a tournament, belong to a menu mode, or show which icon. Labels are French source texts,
// translated when shown. Ids are command names and never follow the labels.
#pragma once

#include <wx/bitmap.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qovi::app::menu {

// A separator (no id), a command (id, label), or a submenu (id, label, children), even with no children.
struct Entree {
  std::string id;
  std::string label;
  std::optional<std::vector<Entree>> enfants;

  bool est_sep() const { return id.empty(); }
  bool est_sous_menu() const { return enfants.has_value(); }
};

inline const Entree SEP{};

// The ten top menus, in order. Built at first use: `MenuEvenementVoir` names the event site of the settings.
const std::vector<Entree>& MENU();

inline constexpr std::array<std::string_view, 4> MENUS_TOURNOI = {"MenuAppariements", "MenuRapports",
                                                                  "MenuExport", "MenuDivers"};
inline constexpr std::array<std::string_view, 19> ITEMS_TOURNOI = {
    "MenuTournoiEditer",    "MenuTournoiDupliquer",  "MenuTournoiPublier",       "MenuTournoiVoirSite",
    "MenuTournoiFermer",    "MenuTournoiFermerTout", "MenuTournoiEmplacement",   "MenuTournoiEnregistrerSous",
    "MenuTournoiAnnuler",   "MenuAvanceReimporter",  "MenuAvanceCompareEngines", "MenuAvanceCompareTiebreaks",
    "MenuAvanceSimulation", "MenuAvanceRejeu",       "MenuOutilsAnniversaires",  "MenuOutilsPerfs",
    "MenuOutilsPerfsRonde", "MenuOutilsTirage",      "MenuOutilsCoherence"};

// The Événement entries that act on the event shown: greyed while no event is open. The two imports find
// their event themselves.
inline constexpr std::array<std::string_view, 13> ITEMS_EVENEMENT = {
    "MenuEvenementModifier",     "MenuEvenementJoueurs",    "MenuEvenementCreerInscriptions",
    "MenuEvenementVoirAttente",  "MenuEvenementRapprocher", "MenuEvenementListe",
    "MenuEvenementStatistiques", "MenuEvenementMajFFE",     "MenuEvenementOuvrirTournois",
    "MenuEvenementPublier",      "MenuEvenementVoir",       "MenuEvenementEmplacement",
    "MenuEvenementFermer"};

using Ids = std::set<std::string, std::less<>>;
inline const Ids CHECK_ITEMS = {};
inline const Ids MENUS_SUPRA = {"MenuRapportsJCH", "MenuRapportsJSONComplet"};
inline const Ids MENUS_ADMIN = {"MenuAvance"};

inline constexpr std::size_t NB_LAST_FILES = 8;

// How an entry's picture is made: "png" a packed tool-bar icon, "art" a stock picture of the toolkit,
// "dessin" a drawing of the tool bar.
struct Icone {
  std::string_view genre;
  std::string_view valeur;
  wxBitmap (*dessin)(int taille) = nullptr;
};

// By id, plus the run-time entries `Recent`, `RecentsVider`, `Dossier` and three commands without an entry.
const std::map<std::string, Icone, std::less<>>& ICONES();

}  // namespace qovi::app::menu
