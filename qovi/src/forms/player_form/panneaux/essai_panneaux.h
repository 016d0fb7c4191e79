// For the tests of the two card panels: a frame whose notebook page scrolls the panel, as the players pane
// does, and a tournament file whose first player has a round of each kind.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "essai/essai_ui.h"
#include "fichier/tournoi.h"
#include "player_search/volet/players_pane.h"
#include "possession.h"
#include "reference/referentiel.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::essai {

class Panneaux : public Onglet {
 protected:
  void TearDown() override {
    if (cadre) cadre->Destroy();
    common3::ui::essai::pomper();
    ouverts.clear();  // after the panels that point to them
    Onglet::TearDown();
  }

  // The scrolling page, titled `titre`, of a notebook in a new frame; the panel is made on it.
  wxWindow* page(const std::string& titre) {
    using common3::ui::cree;
    cadre = cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("Essai"), wxDefaultPosition, wxSize(400, 720));
    nb = cree<wxNotebook>(cadre, wxID_ANY);
    nb->AddPage(cree<wxPanel>(nb), common3::ui::wx("Base FFE"));
    zone = cree<players_pane::Defilant>(nb);
    nb->AddPage(zone, common3::ui::wx(titre), true);
    auto* boite = cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(nb, 1, wxEXPAND);
    cadre->SetSizer(boite);
    return zone;
  }
  // The panel made on the page, shown.
  void montrer(wxWindow* panneau) {
    zone->contenir(panneau);
    cadre->Show();
    cadre->Layout();
    common3::ui::essai::pomper(std::chrono::milliseconds(50));
  }

  // Six players over five rounds. The first (a) plays a 0-0 against the second (b) in round 1, has the
  // bye in round 2, is forfeit in round 3, has a one-point joker in round 4 and is available in round 5;
  // the third and the fourth lose round 1 by double forfeit.
  db::Tournoi& tournoi_rondes(const std::string& nom = "Rondes") {
    db::Tournoi& t = ouvrir_tournoi(tournoi(nom, 6, 5));
    refs.clear();
    for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
    t.apparier(1, refs[0], refs[1]);
    t.set_resultat(1, refs[0], db::RES_ZERO_ZERO);
    t.apparier(1, refs[2], refs[3]);
    t.set_resultat(1, refs[2], 5);
    t.apparier(2, refs[0], db::EXEMPT_REF);
    t.forfait(refs[0], 3);
    t.joker(refs[0], 4, 6);
    return t;
  }
  // Kept open until the end of the test.
  db::Tournoi& ouvrir_tournoi(const std::string& chemin, bool lecture_seule = false) {
    return *ouverts.emplace_back(std::make_unique<db::Tournoi>(chemin, lecture_seule));
  }

  static std::string texte(wxWindow* w) { return common3::ui::utf8(w->GetLabel()); }
  // The message line under the card, its wrapping undone.
  static std::string message(const wxWindow* ligne) {
    std::string m = common3::ui::utf8(ligne->GetLabel());
    std::replace(m.begin(), m.end(), '\n', ' ');
    return m;
  }

  wxFrame* cadre = nullptr;
  wxNotebook* nb = nullptr;
  players_pane::Defilant* zone = nullptr;
  std::vector<int> refs;
  std::vector<std::unique_ptr<db::Tournoi>> ouverts;
};

}  // namespace qovi::forms::essai
