// The "Tournoi" page of the player card: the rounds list, its keys, its context menu and the round
// actions, and going to a round on the tournament's tab of the main window.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "boucles_modales.h"
#include "essai/ecran.h"
#include "export/journal.h"
#include "essai/essai_ui.h"
#include "fichier/formats.h"
#include "mainframe/joueurs/pages.h"
#include "player_form/panneaux/essai_panneaux.h"
#include "player_form/panneaux/joueur_fiche_panel.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;

class Rondes : public essai::Panneaux {
 protected:
  JoueurFichePanel* creer_carte(wxWindow* parent = nullptr) {
    const auto noter = [this](db::Tournoi& t) { changes.push_back(&t); };
    if (parent) return carte = cree<JoueurFichePanel>(parent, noter);
    carte = cree<JoueurFichePanel>(page("Joueur"), noter);
    montrer(carte);
    return carte;
  }
  void choisir(int ligne) {
    if (ligne < 0)
      for (long i = 0; i < carte->rondes->GetItemCount(); ++i)
        carte->rondes->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    else
      carte->rondes->SetItemState(ligne, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  // The key as the list receives it; true when it was passed on.
  bool touche(int code, int modificateurs = wxMOD_NONE) {
    wxKeyEvent evt(wxEVT_KEY_DOWN);
    evt.m_keyCode = code;
    evt.SetControlDown(modificateurs & wxMOD_CONTROL);
    evt.SetShiftDown(modificateurs & wxMOD_SHIFT);
    evt.SetAltDown(modificateurs & wxMOD_ALT);
    evt.SetEventObject(carte->rondes);
    carte->rondes->GetEventHandler()->ProcessEvent(evt);
    return evt.GetSkipped();
  }
  std::vector<std::string> ligne(long i) const {
    std::vector<std::string> cellules;
    for (int c = 0; c < 4; ++c) cellules.push_back(utf8(carte->rondes->GetItemText(i, c)));
    return cellules;
  }
  // The entry at `position` of the menu of the selected round, chosen, then the event loop run.
  void choisir_entree(wxMenu& menu, std::size_t position) {
    wxCommandEvent evt(wxEVT_MENU, menu.FindItemByPosition(position)->GetId());
    menu.ProcessEvent(evt);
  }
  const db::Partie& partie(const db::Tournoi& t, int ref, int r) const {
    return t.joueur(ref)->parties.at(static_cast<std::size_t>(r));
  }

  JoueurFichePanel* carte = nullptr;
  std::vector<db::Tournoi*> changes;
};

TEST_F(Rondes, Colonnes) {
  creer_carte();
  auto* l = carte->rondes;
  EXPECT_EQ(l->GetParent(), carte->ctrl("ZoneTournoi"));
  EXPECT_TRUE(l->HasFlag(wxLC_REPORT));
  EXPECT_TRUE(l->HasFlag(wxLC_SINGLE_SEL));
  const std::vector<std::pair<std::string, int>> attendues = {
      {"Rd", 30}, {"Cl", 30}, {"Adversaire", 160}, {"Res", 45}};
  ASSERT_EQ(l->GetColumnCount(), 4);
  for (int c = 0; c < 4; ++c) {
    wxListItem col;
    col.SetMask(wxLIST_MASK_TEXT);
    l->GetColumn(c, col);
    EXPECT_EQ(utf8(col.GetText()), attendues[c].first);
    EXPECT_EQ(l->GetColumnWidth(c), attendues[c].second);
  }
  EXPECT_EQ(l->GetItemCount(), 0);
}

TEST_F(Rondes, UneLigneParRonde) {
  db::Tournoi& t = tournoi_rondes();
  creer_carte();
  carte->afficher(&t, refs[0]);
  const int bye = t.joueur(refs[0])->parties[2].res;
  const std::vector<std::vector<std::string>> attendues = {
      {"1", "B", t.joueur(refs[1])->nom_complet(), "0-0"},
      {"2", "B", "EXEMPT", db::res_display(bye)},
      {"3", "F", "Forfait", ""},
      {"4", "F", "Forfait", "1-F"},
      {"5", "R", "", ""},
  };
  ASSERT_EQ(carte->rondes->GetItemCount(), 5);
  for (long i = 0; i < 5; ++i) EXPECT_EQ(ligne(i), attendues[static_cast<std::size_t>(i)]);

  carte->afficher(&t, refs[2]);
  EXPECT_EQ(ligne(0), (std::vector<std::string>{"1", "B", t.joueur(refs[3])->nom_complet(), "F-F"}));
  EXPECT_EQ(carte->_ligne_choisie(), -1);

  // Stored oddities: an opponent who is no player, a bye noted on a forfeit round.
  t._set_partie(refs[5], 1, "B", 9999, 0);
  t._set_partie(refs[5], 2, "F", 9999, 0);
  t._set_partie(refs[5], 3, "F", db::EXEMPT_REF, 0);
  carte->afficher(&t, refs[5]);
  EXPECT_EQ(ligne(0)[2], "");
  EXPECT_EQ(ligne(1)[2], "Forfait");
  EXPECT_EQ(ligne(2)[2], "EXEMPT");

  db::Tournoi& sans_ronde = ouvrir_tournoi(tournoi("Sans ronde", 2, 1));
  sans_ronde.info["NbrRondes"] = "0";  // in memory: a file without rounds does not open
  carte->afficher(&sans_ronde, sans_ronde.liste_joueurs().front()->ref);
  EXPECT_EQ(carte->rondes->GetItemCount(), 0);
}

TEST_F(Rondes, Touches) {
  struct Cas {
    const char* nom;
    int ligne;  // -1: none selected
    int code;
    int modificateurs;
    bool passee;         // the key goes on to the list
    std::string cl;      // class of that round afterwards ("" when unchanged)
    int res;             // result code of that round afterwards
    std::size_t boites;  // the model's refusal
  };
  const std::vector<Cas> cas = {
      {"aucune ligne", -1, 'F', wxMOD_NONE, true, "", 0, 0},
      {"forfait", 4, 'F', wxMOD_NONE, false, "F", 0, 0},
      {"rappel", 2, 'R', wxMOD_NONE, false, "R", 0, 0},
      {"point joker", 4, '4', wxMOD_NONE, false, "F", 6, 0},
      {"demi-point joker", 4, '6', wxMOD_NONE, false, "F", 2, 0},
      {"joker annulé", 3, '0', wxMOD_NONE, false, "R", 0, 0},
      {"avec Maj", 4, 'F', wxMOD_SHIFT, true, "", 0, 0},
      {"avec Ctrl", 4, 'F', wxMOD_CONTROL, true, "", 0, 0},
      {"avec Alt", 4, 'F', wxMOD_ALT, true, "", 0, 0},
      {"pavé numérique", 4, WXK_NUMPAD4, wxMOD_NONE, true, "", 0, 0},
      {"autre lettre", 4, 'X', wxMOD_NONE, true, "", 0, 0},
      {"forfait sur une ronde appariée", 0, 'F', wxMOD_NONE, false, "B", 5, 1},
  };
  for (const Cas& c : cas) {
    if (cadre) cadre->Destroy();
    pomper();
    db::Tournoi& t = tournoi_rondes(std::string("Touches ") + c.nom);
    creer_carte();
    carte->afficher(&t, refs[0]);
    choisir(c.ligne);
    changes.clear();
    const db::Partie avant = partie(t, refs[0], c.ligne + 1 > 0 ? c.ligne + 1 : 5);
    Reponses reponses;
    for (std::size_t i = 0; i < c.boites; ++i) reponses.repondre(wxID_OK);
    EXPECT_EQ(touche(c.code, c.modificateurs), c.passee) << c.nom;
    EXPECT_EQ(reponses.vues.size(), c.boites) << c.nom;
    if (c.boites) {
      EXPECT_EQ(reponses.vues[0].message, "Le joueur est apparié dans cette ronde") << c.nom;
    }
    const db::Partie& apres = partie(t, refs[0], c.ligne + 1 > 0 ? c.ligne + 1 : 5);
    if (c.cl.empty()) {
      EXPECT_EQ(apres.cl, avant.cl) << c.nom;
      EXPECT_EQ(apres.res, avant.res) << c.nom;
      EXPECT_TRUE(changes.empty()) << c.nom;
      continue;
    }
    EXPECT_EQ(apres.cl, c.cl) << c.nom;
    EXPECT_EQ(apres.res, c.res) << c.nom;
    EXPECT_EQ(utf8(carte->rondes->GetItemText(c.ligne, 1)), c.cl) << c.nom << " : la liste suit";
    EXPECT_EQ(carte->_ligne_choisie(), c.ligne) << c.nom;
    EXPECT_EQ(changes, std::vector<db::Tournoi*>{&t}) << c.nom;
  }
}

TEST_F(Rondes, EntreesDuMenu) {
  db::Tournoi& t = tournoi_rondes();
  creer_carte();
  carte->afficher(&t, refs[0]);
  EXPECT_EQ(carte->_menu_rondes(), nullptr) << "sans ligne choisie, pas de menu";

  choisir(2);
  auto menu = carte->_menu_rondes();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> textes;
  for (const wxMenuItem* item : menu->GetMenuItems())
    textes.push_back(item->IsSeparator() ? "—" : utf8(item->GetItemLabel()));
  EXPECT_EQ(textes,
            (std::vector<std::string>{
                "Forfait pour la ronde 3 [F]", "Rappeler pour la ronde 3 [R]",
                "Forfait général à partir de la ronde 3", "Retour définitif à partir de la ronde 3", "—",
                "Point joker ronde 3 [4]", "Demi-point joker ronde 3 [6]", "Annuler le joker ronde 3 [0]",
                "—", "Aller à la ronde 3 du tournoi", "Afficher la fiche de l'adversaire"}));

  // Enabled entries, separators left out, for each round of the first player.
  const std::vector<std::string> actifs_par_ronde = {
      "001100011",  // 1: paired against a player: no forfeit nor recall, no joker, the opponent's card
      "001100010",  // 2: the bye: no opponent's card
      "011111010",  // 3: forfeit without joker: recall, set a joker
      "011111110",  // 4: a one-point joker: it can be cancelled
      "101111010",  // 5: available
  };
  for (int r = 1; r <= 5; ++r) {
    choisir(r - 1);
    menu = carte->_menu_rondes();
    std::string actifs;
    for (const wxMenuItem* item : menu->GetMenuItems())
      if (!item->IsSeparator()) actifs += item->IsEnabled() ? '1' : '0';
    EXPECT_EQ(actifs, actifs_par_ronde[static_cast<std::size_t>(r - 1)]) << "ronde " << r;
  }
}

TEST_F(Rondes, ActionsDuMenuApresSaFermeture) {
  db::Tournoi& t = tournoi_rondes();
  creer_carte();
  carte->afficher(&t, refs[0]);

  // Entry 3 on round 5: general forfeit from round 5; it runs once the menu's event is over.
  choisir(4);
  auto menu = carte->_menu_rondes();
  choisir_entree(*menu, 2);
  EXPECT_EQ(partie(t, refs[0], 5).cl, "R") << "pas pendant l'événement du menu";
  pomper();
  EXPECT_EQ(partie(t, refs[0], 5).cl, "F");
  EXPECT_EQ(carte->_ligne_choisie(), 4);
  EXPECT_EQ(changes, std::vector<db::Tournoi*>{&t});

  // Entry 4 brings the player back; entry 6 on round 5 then gives a half-point joker.
  choisir_entree(*carte->_menu_rondes(), 3);
  pomper();
  EXPECT_EQ(partie(t, refs[0], 5).cl, "R");
  choisir_entree(*carte->_menu_rondes(), 6);
  pomper();
  EXPECT_EQ(partie(t, refs[0], 5).res, 2);
  EXPECT_EQ(utf8(carte->rondes->GetItemText(4, 3)), "1/2");

  // A refused write: the model's message, the row selected again, the owner told all the same.
  choisir(1);
  changes.clear();
  {
    Reponses reponses;
    reponses.repondre(wxID_OK);
    carte->_action_rondes(2, "joker_1");
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Le joueur est apparié dans cette ronde");
  }
  EXPECT_EQ(carte->_ligne_choisie(), 1);
  EXPECT_EQ(changes.size(), 1u);

  // Entry 9 on round 1: the opponent's card.
  choisir(0);
  choisir_entree(*carte->_menu_rondes(), 10);
  pomper();
  EXPECT_EQ(carte->ref, refs[1]);
  EXPECT_EQ(utf8(carte->ctrl<wxTextCtrl>("TextNom")->GetValue()), "BERNARD");
}

// The real pop-up: none without a selected row; closed by Escape, it changes nothing.
TEST_F(Rondes, MenuSurgissant) {
  db::Tournoi& t = tournoi_rondes();
  creer_carte();
  carte->afficher(&t, refs[0]);
  carte->ctrl<wxNotebook>("TabJoueur")->SetSelection(3);
  pomper(std::chrono::milliseconds(50));
  const auto clic_droit = [this] {
    wxContextMenuEvent evt(wxEVT_CONTEXT_MENU, carte->rondes->GetId());
    evt.SetEventObject(carte->rondes);
    carte->rondes->GetEventHandler()->ProcessEvent(evt);
  };
  bool ouvert = false;
  bool modal = false;  // the tab's watch waits while the menu is open
  wxTimer minuterie;
  minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    ouvert = true;
    modal = common3::ui::boucle_modale_en_cours();
    const wxRect r = cadre->GetScreenRect();
    lire_ecran(r.Union(wxRect(wxGetMousePosition(), wxSize(340, 300))))
        .SaveFile(common3::ui::wx(capturer(cadre, "qovi", "fiche_menu_rondes").string()), wxBITMAP_TYPE_PNG);
    wxUIActionSimulator().Char(WXK_ESCAPE);
  });

  minuterie.StartOnce(300);
  clic_droit();
  EXPECT_FALSE(ouvert) << "pas de menu sans ligne choisie";
  minuterie.Stop();

  choisir(4);
  const wxRect l = carte->rondes->GetScreenRect();
  wxUIActionSimulator().MouseMove(l.x + 60, l.y + 120);
  pomper(std::chrono::milliseconds(100));
  minuterie.StartOnce(500);
  clic_droit();
  EXPECT_TRUE(ouvert);
  EXPECT_TRUE(modal);
  pomper(std::chrono::milliseconds(100));
  EXPECT_EQ(partie(t, refs[0], 5).cl, "R");
  EXPECT_TRUE(changes.empty());
}

// The card's round actions as the tab's: one journal line each, and another program's write met the way
// the tab meets it: read first, and refused when it changed what the arbiter was shown.
TEST_F(Rondes, EcrituresCommeDepuisLOnglet) {
  const std::string chemin = suisse("Ecritures", 6, 5, 2);
  construire();
  TournoiPanel& tab = onglet(chemin);
  const int moi = tab.t->liste_joueurs().front()->ref;
  const int voisin = tab.t->liste_joueurs()[1]->ref;
  creer_carte(frame.get());
  carte->afficher(tab.t.get(), moi);
  const auto lignes = [&] { return db::lire_journal(db::chemin_journal(*tab.t)); };
  const auto cl = [&](int ref, int r) { return partie(*tab.t, ref, r).cl; };

  // Entry 3 on round 4: withdrawn from round 4 on, journaled as the tab and the phones journal it.
  choisir(3);
  choisir_entree(*carte->_menu_rondes(), 2);
  pomper();
  EXPECT_EQ(cl(moi, 4) + cl(moi, 5), "FF");
  ASSERT_FALSE(lignes().empty());
  EXPECT_EQ(lignes().back().action, "absence");
  EXPECT_EQ(db::texte(lignes().back().apres), "abandon");
  EXPECT_EQ(lignes().back().blanc, moi);
  EXPECT_EQ(lignes().back().ronde, 4);

  // Another program writes about another player while the menu is open: the tab reads the file, then the
  // return is written.
  choisir(3);
  auto menu = carte->_menu_rondes();
  db::Tournoi* avant = tab.t.get();
  {
    db::Tournoi autre(chemin);
    autre.forfait(voisin, 5);
  }
  choisir_entree(*menu, 3);
  pomper();
  EXPECT_NE(tab.t.get(), avant);
  EXPECT_EQ(carte->_tournoi(), tab.t.get());
  EXPECT_EQ(cl(moi, 4) + cl(moi, 5), "RR");
  EXPECT_EQ(cl(voisin, 5), "F");
  EXPECT_EQ(db::texte(lignes().back().apres), "retour");
  EXPECT_EQ(carte->_ligne_choisie(), 3);

  // ... and the tab's watch ticks after the menu has closed, before the chosen entry runs: it waits for it.
  choisir(4);
  menu = carte->_menu_rondes();
  {
    db::Tournoi autre(chemin);
    autre.forfait(voisin, 4);
  }
  choisir_entree(*menu, 2);
  tab._verifier_fichier();
  pomper();
  EXPECT_EQ(cl(moi, 4) + cl(moi, 5), "RF");
  EXPECT_EQ(cl(voisin, 4), "F");
  EXPECT_EQ(db::texte(lignes().back().apres), "abandon");
  choisir(4);
  choisir_entree(*carte->_menu_rondes(), 3);
  pomper();
  ASSERT_EQ(cl(moi, 5), "R");

  // ... about this player: the card's forfeit would replace his joker; nothing is written.
  choisir(4);
  menu = carte->_menu_rondes();
  {
    db::Tournoi autre(chemin);
    autre.joker(moi, 5, 6);
  }
  const std::size_t n = lignes().size();
  choisir_entree(*menu, 0);
  pomper();
  EXPECT_EQ(partie(*tab.t, moi, 5).res, 6);
  EXPECT_EQ(lignes().size(), n);
  EXPECT_EQ(carte->_tournoi(), tab.t.get());
  EXPECT_EQ(utf8(carte->rondes->GetItemText(4, 3)), "1-F") << "la fiche montre le fichier";
}

TEST_F(Rondes, AllerALaRondeDuTournoi) {
  const std::string chemin = suisse("Suisse", 6, 5, 4);
  construire();
  TournoiPanel& tab = onglet(chemin);
  db::Tournoi* t = app::mainframe::joueurs::tournoi_de(&tab);
  ASSERT_NE(t, nullptr);
  t->set_ronde_active(1);
  creer_carte(frame.get());
  carte->afficher(t, t->liste_joueurs().front()->ref);
  carte->rondes->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  choisir_entree(*carte->_menu_rondes(), 9);
  pomper(std::chrono::milliseconds(50));
  EXPECT_EQ(t->ronde_active(), 4);

  // Outside the main window, or for a tournament no tab holds, nothing happens.
  db::Tournoi& seul = tournoi_rondes();
  carte->afficher(&seul, refs[0]);
  carte->_aller_ronde(3);
  EXPECT_EQ(t->ronde_active(), 4);
  creer_carte();
  carte->afficher(t, t->liste_joueurs().front()->ref);
  carte->_aller_ronde(2);
  EXPECT_EQ(t->ronde_active(), 4);
}

}  // namespace
}  // namespace qovi::forms
