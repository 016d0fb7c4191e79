// The close of the main window and the hand-over from a second launch.
#include <wx/event.h>

#include "conteneur/fenetres/conteneur_fenetres.h"
#include "fenetre/window_geometry.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "mainframe/volet/panneau_gauche.h"
#include "services/reglages/config.h"
#include "systeme/instance.h"

namespace qovi::app::mainframe {

void MainFrame::on_close(wxCloseEvent& evt) {
  const std::optional<std::string> evenement = evenements().page_ouverte(*this);
  const bool evenement_ouvert = evenement && !evenement->empty();
  if (!evenements().fermer_evenement(*this, evt.CanVeto())) {
    evt.Veto();
    return;
  }
  // Players placed by hand must reach their event's registry before the tournaments close.
  if (_registre_minuterie.IsRunning()) _synchroniser_registres();
  if (auto* fenetres = dynamic_cast<conteneur::ConteneurFenetres*>(conteneur.get())) {
    volet->_memoriser_volet_libre();
    fenetres->fin = true;
  }
  Config& preferences = config();
  nlohmann::ordered_json ouverts = nlohmann::ordered_json::array();
  for (Page* page : panels())
    if (auto* p = dynamic_cast<PageTournoi*>(page)) ouverts.push_back(p->path());
  preferences.set("open_files", ouverts);
  preferences.set("evenement_ouvert", evenement_ouvert);
  if (!IsIconized()) {
    const wxRect r = rect_normal(*this);
    preferences.set("window", nlohmann::ordered_json::array({r.x, r.y, r.width, r.height, IsMaximized()}));
  }
  preferences.save();
  for (Page* page : panels()) _liberer(page);
  modules_.fermer_base();
  if (!redemarrage.relancer_si_demande([this] {
        if (instance) instance->liberer();
      }) &&
      instance)
    instance->fermer();
  evt.Skip();
}

void MainFrame::recevoir_instance(const std::vector<std::filesystem::path>& fichiers) {
  if (IsIconized()) Iconize(false);
  Show();
  Raise();
  if (fichiers.empty()) return;
  std::vector<std::string> chemins;
  for (const auto& f : fichiers) chemins.push_back(f.string());
  ouvrir_plusieurs(chemins);
}

// Reopens the tournaments open at the last close that still exist; the choice dialog comes with the
// start-up checks.
void MainFrame::rouvrir_espace_travail() {
  const nlohmann::ordered_json ouverts = config().get("open_files", nlohmann::ordered_json::array());
  std::vector<std::string> chemins;
  if (ouverts.is_array())
    for (const auto& c : ouverts) {
      std::error_code ec;
      if (c.is_string() && std::filesystem::is_regular_file(c.get<std::string>(), ec))
        chemins.push_back(c.get<std::string>());
    }
  ouvrir_plusieurs(chemins);
}

}  // namespace qovi::app::mainframe
