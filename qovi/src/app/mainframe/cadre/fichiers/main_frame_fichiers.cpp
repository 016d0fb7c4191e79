// Whole tournament files from the main window: save-as and compaction.
#include "choix_fichiers.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "fichier/stockage/remplacement.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "publication/envoi/copie_envoi.h"
#include "services/boites/boites.h"

namespace qovi::app::mainframe {

namespace fs = std::filesystem;

void MainFrame::enregistrer_sous(Page& page) {
  db::Tournoi* t = joueurs::tournoi_de(&page);
  if (!t) return;
  const fs::path source = t->path();
  auto cible = common3::ui::choix_fichiers().enregistrer(
      this, {"Enregistrer le Tournoi sous", source.parent_path(), "", "Base de tournoi (*.dade)|*.dade"});
  if (!cible) return;
  if (cible->extension().empty()) *cible += ".dade";
  if (page_de_fichier(cible->string())) {
    error(this, "Ce tournoi est ouvert : fermez-le avant de l'écraser.");
    return;
  }
  fermer(page);
  fs::path a_ouvrir = *cible;
  try {
    db::copier_tournoi(source, *cible);
  } catch (const std::exception& e) {
    error(this, e);
    a_ouvrir = source;
  }
  ouvrir(a_ouvrir.string(), true);
}

void MainFrame::compacter(Page& page) {
  db::Tournoi* t = joueurs::tournoi_de(&page);
  if (!t) return;
  const fs::path chemin = t->path();
  fs::path compacte = chemin;
  compacte += ".compact.mdb";
  fermer(page);
  try {
    const db::Signature avant = db::signature_fichier(chemin);
    db::publication::_compacter(chemin, compacte);
    // In place: a program that holds the file open (the web companion) keeps writing to the file the
    // tournament reopens from.
    db::remplacer_si_inchange(compacte, chemin, avant);
  } catch (const std::exception& e) {
    error(this, e);
  }
  ouvrir(chemin.string(), true);
}

}  // namespace qovi::app::mainframe
