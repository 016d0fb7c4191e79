// Placeholder bodies, replaced as the players' services land.
#include "mainframe/cadre/main_frame.h"

namespace qovi::app::mainframe {

db::registre::Ouverts MainFrame::tournois_par_chemin() const { return {}; }
// Null is also what callers must expect when an event has no waiting-list file.
std::unique_ptr<db::registre::Registre> MainFrame::registre_ouvert(const common3::Evenement&) { return nullptr; }
void MainFrame::registre_a_jour(const std::string&) {}
void MainFrame::_synchroniser_registres() {}
bool MainFrame::_controle_evenement(const db::Fiche&, db::Tournoi&, const std::vector<std::string>&,
                                    std::vector<std::string>*) {
  // Answers true for any card, without reading the tournament or writing to the list passed by
  // pointer.
  return true;
}
void MainFrame::_retirer_du_registre(db::Tournoi&, const db::Fiche&) {}
bool MainFrame::_ajouter(const db::Fiche&, Page*, std::vector<std::string>*, bool, const std::vector<std::string>&,
                         bool) {
  // Answers false, so a caller is told that nothing was added, and both lists stay as they were.
  return false;
}
void MainFrame::_noter_places_main(const std::string&, const std::vector<db::Fiche>&) {}
// Leaves both pages and their tournaments untouched.
void MainFrame::transferer_joueurs(Page*, const std::vector<int>&, Page*, bool, bool, const std::map<int, std::string>&,
                                   bool) {}

}  // namespace qovi::app::mainframe
