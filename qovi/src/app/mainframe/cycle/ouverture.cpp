/*
 * Runs the dialog that opens tournaments and supplies the recent lists of the main window. A
 * starting folder becomes a request, the file chooser answers it with paths, and these go to the
 * caller's callback in one batch. `RecentsMontres` keeps the lists it last gave to the menus, so
 * an entry number is resolved against what was shown.
 */
#include "mainframe/cycle/ouverture.h"

#include <filesystem>

#include "services/barre_outils/main_toolbar.h"
#include "menu/main_menu.h"
#include "services/reglages/config.h"

namespace qovi::app::mainframe {

common3::ui::DemandeFichier demande_ouvrir(const Config& preferences,
                                           const std::optional<std::string>& dossier) {
  common3::ui::DemandeFichier demande;
  demande.titre = TITRE_OUVRIR;
  demande.motifs = WILDCARD_OUVRIR;
  if (dossier && !dossier->empty()) {
    demande.dossier = *dossier;
  } else if (const auto recents = preferences.dossiers_recents(); !recents.empty()) {
    demande.dossier = recents.front();
  }
  return demande;
}

void dialogue_ouvrir(wxWindow* parent, const Config& preferences, const OuvrirPlusieurs& ouvrir_plusieurs,
                     const std::optional<std::string>& dossier) {
  const auto choisis =
      common3::ui::choix_fichiers().ouvrir_plusieurs(parent, demande_ouvrir(preferences, dossier));
  if (choisis.empty()) return;
  std::vector<std::string> chemins;
  for (const auto& c : choisis) chemins.push_back(c.string());
  ouvrir_plusieurs(chemins);
}

void ouvrir_dossier_recent(wxWindow* parent, const Config& preferences,
                           const OuvrirPlusieurs& ouvrir_plusieurs, int n) {
  const auto dossiers = preferences.dossiers_recents();
  // Testing `n < 1` first keeps a negative number from becoming a huge unsigned one. With two
  // folders, 1 and 2 pass while 0 and 3 are ignored.
  if (n < 1 || static_cast<std::size_t>(n) > dossiers.size()) return;
  dialogue_ouvrir(parent, preferences, ouvrir_plusieurs, dossiers[static_cast<std::size_t>(n) - 1]);
}

ListesRecentes listes_recentes(Config& preferences) {
  preferences.purger_recents();
  ListesRecentes listes{preferences.last_files(), preferences.dossiers_recents(), {}};
  for (const auto& chemin : preferences.evenements_recents()) {
    std::error_code erreur;
    // The error_code form does not throw: a path that cannot be examined is left out like a
    // missing one.
    if (std::filesystem::is_regular_file(chemin, erreur)) listes.evenements.push_back(chemin);
  }
  return listes;
}

void RecentsMontres::maj_recents(Config& preferences, MainMenu& menu, MainToolBar* barre) {
  listes_ = listes_recentes(preferences);
  menu.set_last_files(listes_.fichiers);
  menu.set_last_dirs(listes_.dossiers);
  menu.set_evenements(listes_.evenements);
  // The tool bar is optional, the menu is not.
  if (barre) barre->set_fichiers(listes_.fichiers);
}

std::optional<std::string> RecentsMontres::evenement(int n) const {
  const auto& montres = listes_.evenements;
  if (n < 1 || static_cast<std::size_t>(n) > montres.size()) return std::nullopt;
  return montres[static_cast<std::size_t>(n) - 1];
}

}  // namespace qovi::app::mainframe
