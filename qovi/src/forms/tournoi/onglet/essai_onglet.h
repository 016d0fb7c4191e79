// For the tournament tab's tests: the real main window with the real tabs, and tournaments made from the
// blank model with players and rounds.
#pragma once

#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "essai/ecran.h"
#include "fichier/tournoi.h"
#include "tournoi/onglet/essai_fenetre.h"
#include "texte_ui.h"
#include "tournoi/onglet/modules_onglet.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::essai {

class Onglet : public FenetreQovi {
 protected:
  // A Swiss of `joueurs` players; rounds 1 to `completes` with every result, round `completes` + 1 paired
  // with `resultats` results when `apparie`.
  std::string suisse(const std::string& nom, int joueurs, int rondes, int completes, bool apparie = false,
                     int resultats = 0) {
    const std::string chemin = tournoi(nom, joueurs, rondes);
    db::Tournoi t(chemin);
    std::vector<int> refs;
    for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
    const int moitie = joueurs / 2;
    const int jouees = completes + (apparie ? 1 : 0);
    for (int r = 1; r <= jouees; ++r)
      for (int i = 0; i < moitie; ++i) {
        const int blanc = refs[static_cast<std::size_t>(i)];
        const int noir = refs[static_cast<std::size_t>(moitie + (i + r - 1) % moitie)];
        t.apparier(r, r % 2 ? blanc : noir, r % 2 ? noir : blanc);
        if (r <= completes || i < resultats) t.set_resultat(r, r % 2 ? blanc : noir, 1 + (i + r) % 3);
      }
    t.close();
    return chemin;
  }

  TournoiPanel& onglet(const std::string& chemin) {
    auto* page = frame->ouvrir(chemin, true);
    EXPECT_NE(page, nullptr);
    return *dynamic_cast<TournoiPanel*>(page);
  }

  // The context menu of `lst` opened by its event at `point` (list coordinates), photographed with the
  // window, closed by Escape.
  void capturer_menu(wxListCtrl* lst, const std::string& nom, wxPoint point = {80, 60}) {
    using namespace std::chrono_literals;
    const std::filesystem::path fichier = common3::ui::essai::capturer(frame, "qovi", nom);
    const wxRect r = lst->GetScreenRect();
    wxUIActionSimulator().MouseMove(r.x + point.x, r.y + point.y);
    common3::ui::essai::pomper(100ms);
    bool pris = false;
    wxTimer minuterie;
    minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      const wxRect zone = frame->GetScreenRect().Union(wxRect(wxGetMousePosition(), wxSize(380, 480)));
      pris =
          common3::ui::essai::lire_ecran(zone).SaveFile(common3::ui::wx(fichier.string()), wxBITMAP_TYPE_PNG);
      wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    minuterie.StartOnce(500);
    wxContextMenuEvent e(wxEVT_CONTEXT_MENU, lst->GetId());
    e.SetEventObject(lst);
    lst->GetEventHandler()->ProcessEvent(e);
    EXPECT_TRUE(pris) << nom;
    common3::ui::essai::pomper(100ms);
  }

  static std::vector<std::string> colonne(wxListCtrl* lst, int col) {
    std::vector<std::string> textes;
    for (long i = 0; i < lst->GetItemCount(); ++i)
      textes.push_back(common3::ui::utf8(lst->GetItemText(i, col)));
    return textes;
  }
};

}  // namespace qovi::forms::essai
