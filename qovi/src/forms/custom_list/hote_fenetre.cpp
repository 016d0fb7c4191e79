/*
 * Adapts the main window to the two callbacks the list dialog asks for, then opens that dialog
 * either for one page or for an event's own set of pages.
 */
#include "custom_list/hote_fenetre.h"

#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"

namespace qovi::forms::custom_list {

using app::mainframe::MainFrame;
using app::mainframe::joueurs::tournoi_de;

Hote hote_de(MainFrame& frame) {
  Hote h;
  // Both lambdas hold the window by reference, so the Hote must not outlive it. Pages for which
  // tournoi_de gives null are left out.
  h.tournois_ouverts = [&frame] {
    std::vector<Page> r;
    for (const auto& [p, titre] : frame.tournois_ouverts().first)
      if (db::Tournoi* t = tournoi_de(p)) r.push_back(t);
    return r;
  };
  h.rapport = [&frame](db::Tournoi& courant, const Edition& edition) { frame.rapport(courant, edition); };
  return h;
}

void commande(MainFrame& frame, wxWindow* page) { custom_list(&frame, hote_de(frame), tournoi_de(page)); }

void depuis_evenement(wxWindow* fenetre, Page page, const std::vector<Page>& pages,
                      const std::string& libelle_tous) {
  auto* frame = dynamic_cast<MainFrame*>(fenetre);
  if (!frame) return;
  custom_list(frame, hote_de(*frame), page, pages, libelle_tous);
}

}  // namespace qovi::forms::custom_list
