/*
 * Lends the main window to the code that gathers an event's statistics. An adapter answers what
 * that code asks by passing it on to the frame, to the Principale made from it, or to the HTML
 * edition. The entry point builds a new adapter for each call, so what it holds lives no longer
 * than the call.
 */
#include "event_players/editions/statistiques_qovi.h"

#include "event_players/editions/statistiques.h"
#include "event_players/lignes/tournois_evenement.h"
#include "ffe/ffe.h"
#include "mainframe/cadre/main_frame.h"
#include "statistiques/statistiques_html.h"

namespace qovi::forms::event_players {

namespace {

class CadreQovi : public CadreStatistiques {
 public:
  explicit CadreQovi(app::mainframe::MainFrame& frame) : frame_(frame), principale_(principale(frame)) {}

  void avec_tournois(const common3::Evenement& ev, const BlocTournois& bloc) override {
    TournoisEvenement tournois(*principale_, ev);
    const auto lus = tournois.entrer();
    if (!lus.empty()) bloc(lus);
    tournois.fermer();
  }
  reg::Ouverts tournois_par_chemin() override { return principale_->tournois_par_chemin(); }
  void rapport(db::Tournoi& premier, const Edition& edition) override { frame_.rapport(premier, edition); }
  db::BaseFFE* base_ffe() override {
    // Stored before the raw pointer is given out: with a temporary, nothing here would own the
    // base while the page is written.
    base_ = app::ffe::base_ffe();
    return base_.get();
  }
  std::filesystem::path statistiques_html(db::Tournoi& premier, db::BaseFFE* base,
                                          const Statistiques& s) override {
    return db::statistiques_html(premier, base, s.tournois, s.noms, s.titre, s.en_attente, s.chemin);
  }

 private:
  app::mainframe::MainFrame& frame_;
  std::unique_ptr<Principale> principale_;
  std::shared_ptr<db::BaseFFE> base_;  // kept while the page is written
};

}  // namespace

void statistiques_evenement(app::mainframe::MainFrame& frame, const common3::Evenement& ev) {
  CadreQovi cadre(frame);
  // The adapter is a CadreStatistiques, so this calls the other overload, not this function again.
  statistiques_evenement(cadre, ev);
}

}  // namespace qovi::forms::event_players
