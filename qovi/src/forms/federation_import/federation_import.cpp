/*
 * Brings a tournament of the federation site into the program, either as a new file or over the
 * one open in a tab. Both paths ask for a confirmation or a number, download the bytes, convert
 * them into a temporary file beside the target and touch the target only once that conversion has
 * succeeded. `importer` then puts the file in place by a rename and opens it, while `reimporter`
 * hands it to `remplacer_par_import`, which checks it, backs up the current tournament and copies
 * over it. Each failure is shown in a box where it occurs and comes back as an empty result, so a
 * caller has nothing more to report.
 */
#include "federation_import/federation_import.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "base/dialogues/boites.h"
#include "choix_fichiers.h"
#include "federation/federation_import.h"
#include "federation_import/import_dialog.h"
#include "federation_import/numero.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "fichier/stockage/remplacement.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "restauration/copies.h"
#include "restauration/remplacement.h"
#include "sauvegarde/sauvegarde.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "xni/unicode.h"

namespace qovi::forms::federation_import {

namespace fs = std::filesystem;
using common3::ui::wx;

namespace {

// The converted download beside its target, removed with the object.
class Converti {
 public:
  // For 60002_Open.dade the file is .60002_Open.dade.federation in the same folder, so the final
  // rename stays on one volume. A leftover of the same name is removed first, so that the
  // conversion starts from nothing.
  explicit Converti(const fs::path& cible)
      : chemin(cible.parent_path() / ("." + cible.filename().string() + ".federation")) {
    std::error_code ec;
    fs::remove(chemin, ec);
  }
  // After a successful rename there is nothing left to remove, and the error code keeps that or a
  // failure from throwing.
  ~Converti() {
    std::error_code ec;
    fs::remove(chemin, ec);
  }
  // A copy would delete the file while the other object still relies on it.
  Converti(const Converti&) = delete;
  Converti& operator=(const Converti&) = delete;
  const fs::path chemin;
};

std::optional<std::pair<std::string, std::string>> demander(wxWindow* parent) {
  ImportDialog dialogue(parent);
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  return dialogue.valeurs();
}

std::optional<std::string> telecharger(wxWindow* parent, const std::string& trn, const char* titre) {
  try {
    // Destroyed when the exception leaves the block, so the normal cursor is back before the error
    // box opens.
    wxBusyCursor occupe;
    return db::federation::telecharger_tournoi(trn);
  } catch (const std::exception& e) {
    error(parent, e, titre);
    return std::nullopt;
  }
}

// "No" is the default button, so that pressing Enter by reflex does not replace the tournament.
bool confirmer(wxWindow* parent, const db::Tournoi& t, const std::string& trn) {
  wxMessageDialog boite(parent,
                        wx("Remplacer « " + t.nom() + " » par le tournoi n° " + trn + " du site fédéral ?\n" +
                           db::federation::url_tournoi(trn) +
                           "\n\nToutes les modifications faites depuis la publication seront perdues (le "
                           "tournoi actuel est d'abord sauvegardé dans auto_save)."),
                        app::titre_boite(TITRE_REIMPORT), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
  return boite.ShowModal() == wxID_YES;
}

}  // namespace

fs::path dossier_propose(app::mainframe::MainFrame& frame) {
  if (const db::Tournoi* t = app::mainframe::joueurs::tournoi_de(frame.courant()))
    return t->path().parent_path();
  for (const std::string& dossier : app::config().dossiers_recents()) {
    // With an error code, a folder that cannot be reached is passed over instead of throwing.
    std::error_code ec;
    if (fs::is_directory(dossier, ec)) return dossier;
  }
  return {};
}

void enregistrer(const std::string& octets, const fs::path& chemin) {
  const Converti converti(chemin);
  db::federation::enregistrer_tournoi(octets, converti.chemin);
  // The rename is handed over as a function because it must come after the old tournament at
  // `chemin` has been dealt with.
  db::creer_a_la_place(chemin, [&] { fs::rename(converti.chemin, chemin); });
}

std::optional<fs::path> importer(app::mainframe::MainFrame& frame) {
  const auto valeurs = demander(&frame);
  if (!valeurs) return std::nullopt;
  const auto& [trn, nom] = *valeurs;
  // Downloaded before the save dialog, so that a wrong number is reported before a place is asked
  // for.
  const auto octets = telecharger(&frame, trn, TITRE_IMPORT);
  if (!octets) return std::nullopt;
  const auto chemin = common3::ui::choix_fichiers().enregistrer(
      &frame, {"Enregistrer le tournoi", dossier_propose(frame), db::federation::nom_fichier(trn, nom),
               "Base de tournoi (*.dade)|*.dade"});
  if (!chemin) return std::nullopt;
  // The save dialog may designate an existing file, even one shown in a tab; renaming over it
  // would pull the file from under that tab.
  if (frame.page_de_fichier(chemin->string())) {
    error(&frame, "Ce tournoi est ouvert : fermez-le avant de l'écraser.", TITRE_IMPORT);
    return std::nullopt;
  }
  try {
    wxBusyCursor occupe;
    enregistrer(*octets, *chemin);
  } catch (const std::exception& e) {
    error(&frame, e, TITRE_IMPORT);
    return std::nullopt;
  }
  // Remembered only once the file is written: a cancelled or failed import leaves no trace in the
  // history. The path is returned even if the opening that follows is refused.
  db::federation::memoriser(app::config().preferences(), trn, nom);
  frame.ouvrir(chemin->string(), true);
  return *chemin;
}

std::optional<fs::path> reimporter(app::mainframe::MainFrame& frame, TournoiPanel& page) {
  const db::Tournoi& t = *page.t;
  // Decimal digits of any script become ASCII and outer spaces are dropped: " 60500 " gives 60500,
  // while an empty text or "60000a" gives no number.
  const auto trn = numero_ascii(common3::xni::trim(t.info_de("Homologation").value_or("")));
  if (!trn) {
    error(&frame, "Ce tournoi n'a pas de numéro d'homologation : le saisir d'abord (Tournoi > Editer).",
          TITRE_REIMPORT);
    return std::nullopt;
  }
  if (!confirmer(&frame, t, *trn)) return std::nullopt;
  const auto octets = telecharger(&frame, *trn, TITRE_REIMPORT);
  if (!octets) return std::nullopt;
  // Converted beside the tournament before anything changes: the live file only ever receives a
  // complete tournament.
  const Converti converti(t.path());
  try {
    wxBusyCursor occupe;
    db::federation::enregistrer_tournoi(*octets, converti.chemin);
  } catch (const std::exception& e) {
    error(&frame, "Import impossible : " + std::string(e.what()) + "\n\nLe tournoi n'a pas été modifié.",
          TITRE_REIMPORT);
    return std::nullopt;
  }
  // `converti` is destroyed only after this call has returned, so the file exists for the whole
  // replacement.
  return remplacer_par_import(&frame, page, converti.chemin);
}

std::optional<fs::path> remplacer_par_import(wxWindow* parent, TournoiPanel& page, const fs::path& converti) {
  db::Tournoi& t = *page.t;
  // Kept as a copy, since the tournament is closed before the path is used for the last time.
  const fs::path cible = t.path();
  try {
    // Checked before the backup, so that an unreadable file leaves neither a change nor a useless
    // copy in auto_save.
    restauration::verifier_tournoi(converti, cible.filename().string());
  } catch (const std::exception&) {
    error(parent,
          "Import impossible : le fichier reçu n'est pas un tournoi lisible.\n\nLe tournoi n'a pas été "
          "modifié.",
          TITRE_REIMPORT);
    return std::nullopt;
  }
  const auto copie = sauvegarde::sauvegarder({&page}, restauration::MOTIF_REIMPORT).at(0);
  // Without a copy the import stops here, while the tournament is still open and unchanged.
  if (!copie.fait()) {
    error(parent,
          "Sauvegarde du tournoi actuel impossible : " + copie.erreur.value_or("") + "\n\nImport annulé.",
          TITRE_REIMPORT);
    return std::nullopt;
  }
  try {
    wxBusyCursor occupe;
    // The tab's own connection must be closed before the content of its file is replaced.
    t.close();
    // In place: the web companion, which may hold the file open, goes on writing to the same file.
    db::copier_base(converti, cible);
  } catch (const std::exception& e) {
    error(parent,
          "Import impossible : " + std::string(e.what()) + "\n\nCopie du tournoi avant l'import :\n" +
              copie.chemin->string(),
          TITRE_REIMPORT);
    // The tournament may already be closed at this point, so the tab reads its file again even
    // after a failure.
    page.recharger();
    return std::nullopt;
  }
  page.recharger();
  return *copie.chemin;
}

}  // namespace qovi::forms::federation_import
