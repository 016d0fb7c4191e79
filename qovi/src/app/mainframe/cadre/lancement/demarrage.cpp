#include "mainframe/cadre/lancement/demarrage.h"

#include "mainframe/cadre/main_frame.h"

namespace qovi::app::mainframe {

void demarrer(MainFrame& frame, bool fin_anormale, const std::string& trace,
              const std::vector<std::string>& fichiers) {
  if (fin_anormale) frame.controler_session(trace);
  if (fichiers.empty())
    frame.rouvrir_espace_travail();
  else
    frame.ouvrir_plusieurs(fichiers);
}

}  // namespace qovi::app::mainframe
