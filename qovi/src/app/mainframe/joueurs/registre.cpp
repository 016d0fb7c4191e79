// The event's waiting-list file kept in step with the open tournaments: changes noted per event, one
// reconciliation per event a moment after the first change.
#include <algorithm>
#include <filesystem>

#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/rapprochement/places_main.h"
#include "registre/rapprochement/rapprochement.h"
#include "services/journal/journal_app.h"

namespace qovi::app::mainframe {

namespace fs = std::filesystem;
namespace reg = db::registre;

namespace {

bool fichier_present(const std::string& chemin) {
  std::error_code ec;
  // The error_code overload turns a path that cannot be examined into false instead of an
  // exception.
  return !chemin.empty() && fs::is_regular_file(chemin, ec);
}

}  // namespace

// The map borrows the pages' tournaments, so it is built afresh for each reconciliation and must
// not outlive the tabs.
reg::Ouverts MainFrame::tournois_par_chemin() const {
  reg::Ouverts ouverts;
  for (Page* page : panels())
    if (const db::Tournoi* t = joueurs::tournoi_de(page))
      ouverts.emplace(reg::chemin_normalise(t->path()), t);
  return ouverts;
}

std::unique_ptr<reg::Registre> MainFrame::registre_ouvert(const common3::Evenement& ev) {
  const std::string chemin = reg::chemin_registre(ev);
  if (!fichier_present(chemin)) return nullptr;
  // When a tab holds this file, the registry works through that tab's tournament.
  return std::make_unique<reg::Registre>(chemin, joueurs::tournoi_de(page_de_fichier(chemin)));
}

void MainFrame::registre_a_jour(const std::string& chemin) {
  std::optional<common3::Evenement> ev = reg::evenement_de(chemin);
  if (!ev) return;
  if (fichier_present(reg::chemin_registre(*ev))) {
    // Copied before ev is moved from below.
    std::string cle = ev->chemin;
    // One entry per event, in order of first change: notes for C, A, then B, with A and B in one
    // event, leave two entries, C's first.
    const auto deja = std::find_if(_registre_attente.begin(), _registre_attente.end(),
                                   [&](const auto& entree) { return entree.first == cle; });
    if (deja != _registre_attente.end())
      deja->second = std::move(*ev);
    else
      _registre_attente.emplace_back(std::move(cle), std::move(*ev));
  }
  // A running timer is not restarted, so steady changes cannot postpone the pass. It starts even
  // without a waiting-list file, since the pass also refreshes the view.
  if (!_registre_minuterie.IsRunning()) _registre_minuterie.StartOnce(DELAI_REGISTRE_MS);
}

void MainFrame::_synchroniser_registres() {
  // A change made during the pass starts a new timer and waits for a later pass.
  _registre_minuterie.Stop();
  // Emptied before the loop, so a change noted meanwhile goes into a new list and does not disturb
  // the iteration.
  const auto attente = std::exchange(_registre_attente, {});
  for (const auto& [chemin_ev, ev] : attente) {
    // Caught per event, so that one failure does not stop the next.
    try {
      reg::Rapport rapport;
      {
        std::unique_ptr<reg::Registre> registre = registre_ouvert(ev);
        if (!registre) continue;
        rapport = reg::rapprocher(*registre, ev, tournois_par_chemin());
        // Taken out only after the reconciliation: if that throws, or no registry opened, the
        // placements remain for a later pass.
        if (auto places = _places_main.extract(chemin_ev); places && !places.mapped().empty())
          reg::noter_places_main(*registre, places.mapped());
      }
      // The registry is already destroyed here; only the report outlives the inner block.
      const std::string fichier = fs::path(reg::chemin_registre(ev)).filename().string();
      for (const std::string& anomalie : rapport.anomalies)
        journal().info("Inscriptions " + fichier + " : " + anomalie);
    } catch (const std::exception& e) {
      journal().erreur("Inscriptions de l'événement " + chemin_ev + " : " + e.what());
    }
  }
  // Once per pass, whatever the events gave.
  modules_.rafraichir_vue(*this);
}

}  // namespace qovi::app::mainframe
