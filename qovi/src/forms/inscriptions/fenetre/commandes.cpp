/*
 * Starts the import commands from the main window by wrapping it in the adapters that the
 * functions doing the work expect. The adapters are local to a command and vanish when it returns.
 */
#include "inscriptions/fenetre/commandes.h"

#include "inscriptions/dialogues/billetweb_dialog.h"
#include "inscriptions/fenetre/fenetre_programme.h"
#include "mainframe/cadre/main_frame.h"

namespace qovi::forms::registration_import {

namespace fs = std::filesystem;
using app::mainframe::MainFrame;

void importer(MainFrame& frame, std::optional<common3::Evenement> ev, std::optional<fs::path> fichier) {
  FenetreProgramme fenetre(frame);
  DialoguesProgramme dialogues(frame);
  importer(fenetre, dialogues, std::move(ev), std::move(fichier));
}

void importer_billetweb(MainFrame& frame) {
  std::optional<common3::Evenement> ev;
  {
    // The block ends this adapter before the download begins. The import that follows builds its
    // own and is given the downloaded list, so it asks for no file.
    FenetreProgramme fenetre(frame);
    ev = choisir_evenement(fenetre);
  }
  if (!ev) return;
  importer_billetweb(
      frame, *ev, [](MainFrame& f, common3::Evenement& e, const fs::path& liste) { importer(f, e, liste); });
}

std::optional<fs::path> assurer_registre(MainFrame& frame, common3::Evenement& ev) {
  FenetreProgramme fenetre(frame);
  return assurer_registre(fenetre, ev);
}

}  // namespace qovi::forms::registration_import
