// Whole tournament files from the main window: save-as and compaction.
#include <wx/msgdlg.h>

#include "choix_fichiers.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "fichier/stockage/remplacement.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "publication/envoi/copie_envoi.h"
#include "registre/evenements/evenement_fichier.h"
#include "services/boites/boites.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

namespace fs = std::filesystem;

namespace {

enum class ApresCopie { ouvrir_copie, garder_source, annuler };

// The event's companion keeps writing a tournament of the event under its old name: results entered on
// the phones would land in the source while the tab showed the copy. The arbiter chooses.
ApresCopie choix_evenement(wxWindow* parent, const fs::path& source, const fs::path& cible) {
  const std::optional<common3::Evenement> ev = db::registre::evenement_de(source);
  if (!ev) return ApresCopie::ouvrir_copie;
  const std::string ancien = source.filename().string();
  const std::string texte =
      "« " + source.stem().string() + " » est un tournoi de l'événement « " + ev->nom +
      " ».\n\nL'événement et son compagnon web (téléphones, écrans) continuent d'utiliser " + ancien +
      " : les résultats saisis aux téléphones iront dans " + ancien + ", pas dans la copie " +
      cible.filename().string() + ".\n\nAprès la copie, ouvrir la copie ou garder " + ancien + " ouvert ?";
  wxMessageDialog question(parent, common3::ui::wx(texte), titre_boite("Enregistrer Sous"),
                           wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
  question.SetYesNoCancelLabels(common3::ui::wx("Ouvrir la copie"),
                                common3::ui::wx("Garder " + ancien + " ouvert"), common3::ui::wx("Annuler"));
  switch (question.ShowModal()) {
    case wxID_YES:
      return ApresCopie::ouvrir_copie;
    case wxID_NO:
      return ApresCopie::garder_source;
    default:
      return ApresCopie::annuler;
  }
}

}  // namespace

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
  const ApresCopie apres = choix_evenement(this, source, *cible);
  if (apres == ApresCopie::annuler) return;
  fermer(page);
  fs::path a_ouvrir = apres == ApresCopie::ouvrir_copie ? *cible : source;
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
