// Outils > Anniversaires: the birthdays of the tournament shown or, when the arbiter asks, of all the open
// tournaments on one page.
#include <wx/msgdlg.h>

#include <map>
#include <string>
#include <vector>

#include "anniversaires/anniversaires.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "services/boites/boites.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

void MainFrame::anniversaires(Page& page) {
  const auto ouverts = tournois_ouverts().first;
  const auto ce_tournoi = [](db::Tournoi& t) { return db::anniversaires_html(t); };
  if (ouverts.size() < 2) return rapport(&page, ce_tournoi);
  std::string titre;
  for (const auto& [p, t] : ouverts)
    if (p == &page) titre = t;
  wxMessageDialog question(this, common3::ui::wx("Anniversaires de quels joueurs ?"),
                           titre_boite("Anniversaires"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
  question.SetYesNoCancelLabels(
      common3::ui::wx("Ce tournoi (" + titre + ")"),
      common3::ui::wx("Tous les tournois ouverts (" + std::to_string(ouverts.size()) + ")"),
      common3::ui::wx("Annuler"));
  const int choix = question.ShowModal();
  if (choix == wxID_YES) return rapport(&page, ce_tournoi);
  if (choix != wxID_NO) return;
  // Reading the file again may replace this tab's tournament: the list is taken once that is done.
  if (PageTournoi* p = joueurs::page_tournoi(&page); p && !p->relire_avant_ecriture()) return;
  db::Tournoi* courant = joueurs::tournoi_de(&page);
  if (!courant) return;
  std::vector<db::Tournoi*> tournois;
  std::map<std::string, std::string> noms;
  for (const auto& [p, t] : ouverts)
    if (db::Tournoi* x = joueurs::tournoi_de(p)) {
      tournois.push_back(x);
      noms[x->path().string()] = t;
    }
  rapport(*courant, [&](db::Tournoi& t) { return db::anniversaires_html(t, std::nullopt, tournois, noms); });
}

}  // namespace qovi::app::mainframe
