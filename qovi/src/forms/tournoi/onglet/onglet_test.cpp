// The tournament tab inside the real main window: its pages, lists and sorts, round navigation, zone
// layout, and the reload after another program wrote the file.
#include <array>
#include <ctime>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/srchctrl.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "aides/clipboard_keys.h"
#include "aides/select_everything.h"
#include "coupe/coupe.h"
#include "export/trf26.h"
#include "essai/essai_ui.h"
#include "status_strip/main_status_strip.h"
#include "tournament_create/creation/creation.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournoi/listes/colonnes.h"
#include "services/barre_outils/main_toolbar.h"
#include "tournoi/listes_vue/entetes.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/listes_vue/selection_liste.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
namespace fs = std::filesystem;

class Onglet : public essai::Onglet {
 protected:
  // Clicks the header of logical column `col` of the Joueurs list.
  void clic_entete(TournoiPanel& o, int col) {
    const auto pos = o.listes_joueurs.at(true)->colonnes().plan().position(col);
    ASSERT_TRUE(pos);
    wxListEvent e(wxEVT_LIST_COL_CLICK, o.l_ins->GetId());
    e.SetEventObject(o.l_ins);
    e.m_col = *pos;
    o.l_ins->GetEventHandler()->ProcessEvent(e);
  }
  static std::string texte_info(TournoiPanel& o, std::string_view cle) {
    return utf8(o.infos.infos.at(cle)->GetLabel());
  }
  static std::string selection_ronde(TournoiPanel& o) { return utf8(o.combo_ronde->GetStringSelection()); }
};

TEST_F(Onglet, SuisseDeHuitJoueursSurLaPageJoueurs) {
  construire();
  const fs::path chemin = dossier / "tournois" / "Huit.dade";
  fs::create_directories(chemin.parent_path());
  db::creer_tournoi(chemin,
                    {{"Nom", "Open de Noël"}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}, {"RondeActive", "2"}});
  {
    db::Tournoi t(chemin);
    const std::vector<std::tuple<std::string, std::string, int>> cartes = {
        {"ÉTIENNE", "Émile", 1800}, {"DUPONT", "Zoé", 2100}, {"LÉGER", "Anaïs", 1800},
        {"ZOLA", "Paul", 1650},     {"ABEL", "Éric", 2100},  {"MARTIN", "Jean", 1500},
        {"ÖZIL", "Mesut", 1720},    {"NOUVEAU", "Sans", 0}};
    for (const auto& [nom, prenom, elo] : cartes) {
      db::Fiche f{{"Nom", nom}, {"Prenom", prenom}};
      if (elo) f["Elo"] = std::int64_t{elo};
      t.ajouter_joueur(f);
    }
  }
  TournoiPanel& o = onglet(chemin.string());
  EXPECT_EQ(o.page(), PAGE_JOUEURS);
  EXPECT_EQ(o.l_ins->GetItemCount(), 8);
  EXPECT_EQ(utf8(o.sb_ins->GetStatusText(0)), "8 joueurs");
  EXPECT_EQ(texte_info(o, "_rondes"), "5  (aucune ronde appariée)");
  o.pages->SetSelection(static_cast<size_t>(o._index_page(PAGE_INFOS)));
  pomper(100ms);
  for (const auto& [cle, etiquette] : o.infos.libelles_infos)  // bold labels shown whole
    if (etiquette->IsShown()) {
      EXPECT_GE(etiquette->GetSize().x, etiquette->GetTextExtent(etiquette->GetLabel()).x) << cle;
    }
  o.pages->SetSelection(static_cast<size_t>(o._index_page(PAGE_JOUEURS)));
  pomper(50ms);
  EXPECT_EQ(db::Tournoi(chemin, true).info_de("RondeActive"), "2");

  const int nom = *o.listes_joueurs.at(true)->colonnes().plan().position(C_NOM);
  clic_entete(o, C_ELO);
  // Names in the event list's order (É among the E's); equal ratings keep the ascending name order both
  // ways.
  EXPECT_EQ(colonne(o.l_ins, nom), (std::vector<std::string>{"ABEL", "DUPONT", "ÉTIENNE", "LÉGER", "ÖZIL",
                                                             "ZOLA", "MARTIN", "NOUVEAU"}));
  clic_entete(o, C_ELO);
  EXPECT_EQ(colonne(o.l_ins, nom), (std::vector<std::string>{"NOUVEAU", "MARTIN", "ZOLA", "ÖZIL", "ÉTIENNE",
                                                             "LÉGER", "ABEL", "DUPONT"}));
  clic_entete(o, C_NOM);
  EXPECT_EQ(colonne(o.l_ins, nom), (std::vector<std::string>{"ABEL", "DUPONT", "ÉTIENNE", "LÉGER", "MARTIN",
                                                             "NOUVEAU", "ÖZIL", "ZOLA"}));
  capturer(frame, "qovi", "onglet_joueurs_par_nom");
}

TEST_F(Onglet, TirageApresInfosPourUneCoupeOuToutesRondes) {
  construire();
  const std::string suisse = tournoi("Suisse");
  const std::string berger = tournoi("Berger");
  db::Tournoi(berger).set_info("Genre", "ToutesRondes");
  const std::string coupe = tournoi("Coupe", 8, 3);
  db::coupe::definir(fs::path(coupe), true);
  for (const auto& [chemin, tirage] : {std::pair{suisse, false}, {berger, true}, {coupe, true}}) {
    TournoiPanel& o = onglet(chemin);
    EXPECT_EQ(o._index_page(PAGE_TIRAGE), tirage ? 1 : -1) << chemin;
    EXPECT_EQ(o._index_page(PAGE_JOUEURS), tirage ? 2 : 1) << chemin;
    if (tirage) capturer(frame, "qovi", "onglet_tirage_" + fs::path(chemin).stem().string());
  }
}

// Every path that changes the active round brings the selector and the buttons with it.
TEST_F(Onglet, NavigationEntreLesRondes) {
  construire();
  TournoiPanel& o = onglet(suisse("Nav", 8, 5, 2, true, 1));
  EXPECT_EQ(o.page(), PAGE_RONDES);
  EXPECT_EQ(o.t->ronde_active(), 3);
  EXPECT_EQ(selection_ronde(o), "Ronde 3");
  o.aller_ronde(1);
  EXPECT_EQ(o.t->ronde_active(), 1);
  EXPECT_EQ(selection_ronde(o), "Ronde 1");
  EXPECT_FALSE(o.ctrl("CmdPreviousRound")->IsEnabled());
  EXPECT_TRUE(o.ctrl("CmdNextRound")->IsEnabled());
  {
    Reponses reponses;
    reponses.repondre(wxID_NO);
    o.aller_ronde(4);  // round 3 is not finished: asked, refused
    EXPECT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(o.t->ronde_active(), 1);
  }
  {
    wxCommandEvent e(wxEVT_BUTTON, o.ctrl("CmdLastRound")->GetId());
    e.SetEventObject(o.ctrl("CmdLastRound"));
    o.ctrl("CmdLastRound")->GetEventHandler()->ProcessEvent(e);
  }
  EXPECT_EQ(o.t->ronde_active(), 3);
  EXPECT_EQ(selection_ronde(o), "Ronde 3");
  EXPECT_EQ(o.lp->GetItemCount(), 4);
  EXPECT_EQ(utf8(o.sr_texte->GetLabel()), "SR : 3");
}

// Ctrl+A in the tables list selects the whole round, which Ctrl+C then copies; a table's commands act on
// the first selected.
TEST_F(Onglet, ToutesLesTablesSelectionneesEtCopiees) {
  construire();
  TournoiPanel& o = onglet(suisse("Copie", 8, 5, 2, true, 1));
  ASSERT_EQ(o.lp->GetItemCount(), 4);
  o.lp->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ASSERT_TRUE(common3::ui::select_everything::_selectionner(o.lp));
  capturer(frame, "qovi", "onglet_tables_toutes_selectionnees");
  EXPECT_EQ(lignes_selectionnees(o.lp), (std::vector<long>{0, 1, 2, 3}));
  const std::string texte = common3::ui::clipboard_keys::texte_selection(o.lp);
  EXPECT_EQ(std::count(texte.begin(), texte.end(), '\n'), 3) << texte;
  EXPECT_EQ(texte.substr(0, texte.find('\t')), utf8(o.lp->GetItemText(0)));
  std::optional<int> premier;
  for (const auto& a : o.t->appariements(3))
    if (a.board == o.liste_tables->rows().front()) premier = a.blanc->ref;
  EXPECT_EQ(o.liste_tables->blanc_selectionne(), premier);
}

// Another program writes a result: the tab shows it within the watch's period, keeps the selected table
// and says it was reloaded; with the file gone it stays on screen and says why in a box, once.
TEST_F(Onglet, RechargementApresUneEcritureAilleurs) {
  construire();
  const std::string chemin = suisse("Veille", 8, 5, 2, true, 0);
  TournoiPanel& o = onglet(chemin);
  ASSERT_EQ(o.lp->GetItemCount(), 4);
  o.lp->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  const auto blanc = o.liste_tables->blanc_selectionne();
  ASSERT_TRUE(blanc);
  pomper(100ms);
  {
    db::Tournoi autre(chemin);
    const auto tables = autre.appariements(3);
    autre.set_resultat(3, tables[0].blanc->ref, 3);
  }
  const db::Tournoi* ancien = o.t.get();
  ASSERT_TRUE(attendre_que([&] { return o.t.get() != ancien; }, 2500ms));
  EXPECT_EQ(utf8(o.sr_texte->GetLabel()), "SR : 3");
  EXPECT_EQ(o.liste_tables->blanc_selectionne(), blanc);
  EXPECT_EQ(utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)),
            "Veille rechargé (modifié par un autre programme)");

  fs::rename(chemin, chemin + ".parti");
  {
    Reponses reponses;
    ASSERT_TRUE(attendre_que(
        [&] {
          return utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO))
                     .find("ne peut plus être lu") != std::string::npos;
        },
        2500ms));
    pomper(2500ms);
    ASSERT_EQ(reponses.vues.size(), 1u);  // in a box, once
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Tournoi illisible");
  }
  EXPECT_EQ(o.t->nom_fichier(), "Veille");
  EXPECT_NO_THROW(o.t->lecture());  // still the last model, open: not a closed one
  o.rafraichir();
  EXPECT_EQ(o.lp->GetItemCount(), 4);
  fs::rename(chemin + ".parti", chemin);
  ASSERT_TRUE(attendre_que(
      [&] {
        return utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)).find(" rechargé (") !=
               std::string::npos;
      },
      2500ms));
}

// A write prepared on the stale tab within the watch's period: refused, the phone's result stays.
TEST_F(Onglet, EcritureDepuisUnOngletPerime) {
  construire();
  const std::string chemin = suisse("Perime", 8, 5, 2, true, 0);
  TournoiPanel& o = onglet(chemin);
  const auto tables = o.t->appariements(3);
  const int blanc = tables[0].blanc->ref;
  const int autre_blanc = tables[1].blanc->ref;
  const int troisieme = tables[2].blanc->ref;  // the records point into the model a reload replaces
  EXPECT_TRUE(o.ecriture_a_jour([&](const db::Tournoi& t) { return etat_partie(t, 3, blanc); }));
  db::Tournoi(chemin).set_resultat(3, blanc, 3);
  // Another board than the one changed: read again, and the write may go on.
  db::Tournoi(chemin).set_resultat(3, autre_blanc, 2);
  EXPECT_TRUE(o.ecriture_a_jour([&](const db::Tournoi& t) { return etat_partie(t, 3, troisieme); }));
  db::Tournoi(chemin).set_resultat(3, blanc, 1);
  EXPECT_FALSE(o.ecriture_a_jour([&](const db::Tournoi& t) { return etat_partie(t, 3, blanc); }));
  EXPECT_EQ(db::Tournoi(chemin, true).appariements(3)[0].res, 1);
  EXPECT_EQ(o.t->appariements(3)[0].res, 1);
  // Told over the status bar's information field, no box.
  bool dit = false;
  for (wxWindow* w : frame->status->GetChildren())
    if (auto* texte = dynamic_cast<wxStaticText*>(w))
      dit = dit || utf8(texte->GetLabel()).find("vérifiez puis recommencez") != std::string::npos;
  EXPECT_TRUE(dit);
}

// A phone's result lands while the tournament's settings dialog is open: its OK leaves nothing of that
// write unread, and the tab shows it.
TEST_F(Onglet, ReglagesDuTournoiPendantUneEcritureAilleurs) {
  construire();
  const std::string chemin = suisse("Reglages", 8, 5, 2, true, 0);
  TournoiPanel& o = onglet(chemin);
  o.timer_fichier.Stop();
  const int blanc = o.t->appariements(3)[0].blanc->ref;
  {
    Reponses reponses;
    reponses.agir([&](wxDialog&) {
      db::Tournoi(chemin).set_resultat(3, blanc, 3);
      return wxID_OK;
    });
    tournament_create::editer_tournoi(*frame, o);
    ASSERT_EQ(reponses.vues.size(), 1u);
  }
  o._verifier_fichier();
  EXPECT_EQ(o.t->appariements(3)[0].res, 3);
  EXPECT_FALSE(o.t->modifie_ailleurs());
}

// Another program's result lands while the settings dialog is open: the arbiter's change is saved at once,
// beside that result, and the tab reads the file once the dialog is closed.
TEST_F(Onglet, ReglagesEnregistresSurLeFichierTelQuIlEst) {
  construire();
  const std::string chemin = suisse("Refus", 8, 5, 2, true, 0);
  db::Tournoi(chemin).set_infos(
      {{"Lieu", "Quimper"}, {"DateDebut", "12/05/2025"}, {"DateFin", "14/05/2025"}});
  TournoiPanel& o = onglet(chemin);
  o.timer_fichier.Stop();
  const int blanc = o.t->appariements(3)[0].blanc->ref;
  std::vector<std::string> boites;
  {
    Reponses reponses;
    reponses.agir([&](wxDialog& d) {
      auto& dialogue = dynamic_cast<tournament_create::TournamentCreateDialog&>(d);
      dialogue.ctrl<wxTextCtrl>("TextLieu")->ChangeValue(common3::ui::wx("Brest"));
      db::Tournoi(chemin).set_resultat(3, blanc, 3);
      wxCommandEvent clic(wxEVT_BUTTON);
      {
        Reponses boite;
        dialogue.on_save(clic);
        for (const Boite& b : boite.vues) boites.push_back(b.message);
      }
      return dialogue.GetReturnCode();
    });
    tournament_create::editer_tournoi(*frame, o);
    ASSERT_EQ(reponses.vues.size(), 1u);
  }
  EXPECT_TRUE(boites.empty()) << boites.front();
  const db::Tournoi lu(chemin, true);
  EXPECT_EQ(lu.info.at("Lieu"), "Brest");
  EXPECT_EQ(lu.appariements(3)[0].res, 3);
  EXPECT_EQ(o.t->info.at("Lieu"), "Brest");
  EXPECT_EQ(o.t->appariements(3)[0].res, 3) << "le tab a relu le fichier";
  const int res = *o.liste_tables->colonnes().plan().position(4);
  EXPECT_EQ(utf8(o.lp->GetItemText(0, res)), "1-0") << "et le montre";
  EXPECT_FALSE(o.t->modifie_ailleurs());
}

// Saved settings that no list shows leave the lists as they were written, the Infos page following; a
// setting a list shows, or another program's write read with the save, refills them.
TEST_F(Onglet, ReglagesQueLesListesNeMontrentPas) {
  construire();
  const std::string chemin = suisse("Listes", 8, 5, 2, true, 0);
  db::Tournoi(chemin).set_infos({{"DateDebut", "12/05/2025"}, {"DateFin", "14/05/2025"}});
  TournoiPanel& o = onglet(chemin);
  o.timer_fichier.Stop();
  const int blanc = o.t->appariements(3)[0].blanc->ref;
  using tournament_create::TournamentCreateDialog;
  const auto texte = [](const char* champ, const char* valeur) {
    return
        [=](TournamentCreateDialog& d) { d.ctrl<wxTextCtrl>(champ)->ChangeValue(common3::ui::wx(valeur)); };
  };
  const struct {
    const char* nom;
    std::function<void(TournamentCreateDialog&)> changer;
    bool ailleurs;
    bool rempli;
  } cas[] = {
      {"lieu", texte("TextLieu", "Brest"), false, false},
      {"nom et arbitre",
       [&](TournamentCreateDialog& d) {
         texte("TextNom", "Open de Brest")(d);
         texte("TextArbitre", "A. Arbitre")(d);
       },
       false, false},
      {"classement rapide",
       [](TournamentCreateDialog& d) { d.ctrl<wxChoice>("ComboEloType")->SetSelection(1); }, false, true},
      {"lieu et un résultat d'ailleurs", texte("TextLieu", "Morlaix"), true, true},
  };
  for (const auto& c : cas) {
    for (wxListCtrl* lst : {o.l_ins, o.lp}) lst->SetItemText(0, common3::ui::wx("marque"));
    Reponses reponses;
    reponses.agir([&](wxDialog& d) {
      auto& dialogue = dynamic_cast<TournamentCreateDialog&>(d);
      c.changer(dialogue);
      if (c.ailleurs) db::Tournoi(chemin).set_resultat(3, blanc, 3);
      wxCommandEvent clic(wxEVT_BUTTON);
      dialogue.on_save(clic);
      return dialogue.GetReturnCode();
    });
    tournament_create::editer_tournoi(*frame, o);
    ASSERT_EQ(reponses.vues.size(), 1u) << c.nom;
    for (wxListCtrl* lst : {o.l_ins, o.lp})
      EXPECT_EQ(utf8(lst->GetItemText(0)) != "marque", c.rempli) << c.nom;
    EXPECT_FALSE(o.t->modifie_ailleurs()) << c.nom;
    EXPECT_EQ(texte_info(o, "Lieu"), o.t->info.at("Lieu")) << c.nom;
  }
  EXPECT_EQ(o.t->info.at("Lieu"), "Morlaix");
  EXPECT_EQ(o.t->appariements(3)[0].res, 3);
}

// A phone's last result of the round lands just before an edition, the tab's check not yet run: the
// standings and the FIDE report print it.
TEST_F(Onglet, UneEditionImprimeCeQueLeFichierTient) {
  construire();
  const std::string chemin = suisse("Editions", 8, 5, 2, true, 3);
  TournoiPanel& o = onglet(chemin);
  o.timer_fichier.Stop();
  int blanc = 0;
  for (const db::Appariement& a : o.t->appariements(3))
    if (a.noir && a.res == 0) blanc = a.blanc->ref;
  ASSERT_NE(blanc, 0);
  ASSERT_EQ(o.t->etat_ronde(3), "EnCours");
  db::Tournoi(chemin).set_resultat(3, blanc, 3);
  BureauRemplace bureau;
  for (const char* commande : {"MenuRapportsClassement", "MenuRapportsTRF26"}) frame->on_menu(commande);
  ASSERT_EQ(bureau->demandes.size(), 2u);
  const auto lire = [](const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string classement = lire(bureau->demandes[0].arguments.at(0));
  EXPECT_EQ(classement.find("non comptée"), std::string::npos);
  EXPECT_NE(classement.find("après la ronde 3"), std::string::npos);
  // Past the first line, which gives the time it was made.
  const auto sans_entete = [](const std::string& trf) { return trf.substr(trf.find('\n')); };
  EXPECT_EQ(sans_entete(lire(bureau->demandes[1].arguments.at(0))),
            sans_entete(db::latin1(db::texte_trf26(db::Tournoi(chemin, true)))));
  EXPECT_EQ(o.t->etat_ronde(3), "Termine");
}

// Birthdays of all the open tournaments just after another program wrote this tab's file: the page is
// written from the tournament read again, not from the one that reading replaced.
TEST_F(Onglet, AnniversairesDeTousLesTournoisSurLeFichierRelu) {
  construire();
  const std::string chemin = suisse("Open", 4, 5, 1);
  TournoiPanel& o = onglet(chemin);
  TournoiPanel& blitz = onglet(suisse("Blitz", 4, 5, 1));
  for (TournoiPanel* p : {&o, &blitz}) p->timer_fichier.Stop();
  const std::time_t maintenant = std::time(nullptr);
  std::tm tm{};
  localtime_r(&maintenant, &tm);
  std::string fete;
  {
    db::Tournoi t(chemin);
    const db::Joueur* j = t.liste_joueurs().front();
    fete = j->nom_complet();
    t.modifier_joueur(
        j->ref,
        {{"NeLe", db::Date{2000, tm.tm_mon + 1, tm.tm_mday == 29 && tm.tm_mon == 1 ? 28 : tm.tm_mday}}});
  }
  BureauRemplace bureau;
  Reponses r;
  r.repondre(wxID_NO);  // all the open tournaments
  frame->anniversaires(o);
  EXPECT_EQ(r.vues.size(), 1u);
  ASSERT_EQ(bureau->demandes.size(), 1u);
  std::ifstream in(bureau->demandes[0].arguments.at(0), std::ios::binary);
  const std::string page(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(page.find(" - 2 tournois"), std::string::npos);
  EXPECT_NE(page.find(fete), std::string::npos) << fete;
}

// The tool bar's name search and filter thin every list of the tab shown, and mark their headers.
TEST_F(Onglet, FiltresDeLaBarreDOutils) {
  construire();
  TournoiPanel& o = onglet(suisse("Filtre", 20, 5, 2, true, 3));
  ASSERT_EQ(o.l_ins->GetItemCount(), 20);
  frame->toolbar->pointeur->SetValue(common3::ui::wx("martin"));
  pomper(50ms);
  EXPECT_EQ(o.l_ins->GetItemCount(), 2);  // MARTIN and MARTIN 2
  EXPECT_EQ(o.lp->GetItemCount(), 2);
  EXPECT_TRUE(o.entetes_joueurs.at(true)->actif());
  frame->toolbar->pointeur->SetValue(wxString());
  pomper(50ms);
  EXPECT_EQ(o.l_ins->GetItemCount(), 20);
  EXPECT_FALSE(o.entetes_joueurs.at(true)->actif());
}

// Zone 3 keeps all its columns while the window allows it; narrower, zones 1 and 2 give way first.
TEST_F(Onglet, ZonesATroisLargeurs) {
  construire();
  TournoiPanel& o = onglet(suisse("Largeurs", 20, 5, 2, true, 3));
  // The zones move in several passes after a resize, slower on a loaded machine: the checks wait until
  // the frame has its width and nothing moved over a pass.
  auto disposition = [&] {
    return std::array{frame->GetSize().x, o.split_ext->GetClientSize().x, o.pz3->GetSize().x,
                      o.pz12->GetSize().x, o.pz1->GetSize().x};
  };
  for (int largeur : {1260, 980, 760}) {
    frame->SetSize(largeur, 760);
    auto avant = disposition();
    EXPECT_TRUE(attendre_que(
        [&] {
          pomper(200ms);
          const auto apres = disposition();
          const bool stable = apres == avant && apres[0] == largeur;
          avant = apres;
          return stable;
        },
        60s))
        << largeur;
    const int tables = TournoiPanel::_largeur_liste(o.lp);
    const int zone = o.split_ext->GetClientSize().x;
    if (zone - tables - o.split_ext->GetSashSize() >= 2 * 80) {
      EXPECT_GE(o.pz3->GetSize().x + 2, tables) << largeur;
    }
    EXPECT_GE(o.pz12->GetSize().x, 80) << largeur;
    EXPECT_GE(o.pz1->GetSize().x, 80) << largeur;
    capturer(frame, "qovi", "onglet_largeur_" + std::to_string(largeur));
  }
}

TEST_F(Onglet, ZonesCoteACoteEtSuperposees) {
  for (bool superposees : {false, true}) {
    app::config().set("zones_superposees", superposees);
    construire();
    TournoiPanel& o = onglet(suisse(superposees ? "Empilees" : "Cote", 20, 5, 2, true, 3));
    pomper(300ms);
    EXPECT_EQ(o.split_int->GetSplitMode() == wxSPLIT_HORIZONTAL, superposees);
    EXPECT_EQ(o.sb12->IsShown(), superposees);
    EXPECT_EQ(o.sb1->IsShown(), !superposees);
    // Zone 3 shows all its columns when there is room.
    EXPECT_GE(o.pz3->GetClientSize().x + 2, TournoiPanel::_largeur_liste(o.lp)) << superposees;
    capturer(frame, "qovi", superposees ? "onglet_zones_superposees" : "onglet_zones_cote_a_cote");
    ASSERT_TRUE(fermer_fenetre());
  }
}

TEST_F(Onglet, PagesDUnOpenDeSoixanteJoueursEnRondeQuatre) {
  app::config().set("window", nlohmann::ordered_json::array({0, 0, 1260, 900, false}));
  construire();
  TournoiPanel& o = onglet(suisse("Open 60", 60, 9, 3, true, 18));
  for (std::string_view p : {PAGE_INFOS, PAGE_JOUEURS, PAGE_RONDES, PAGE_STATS}) {
    o.pages->SetSelection(static_cast<size_t>(o._index_page(p)));
    pomper(200ms);
    capturer(frame, "qovi", "onglet_60_" + std::string(p));
  }
  EXPECT_EQ(o.lp->GetItemCount(), 30);
  EXPECT_EQ(utf8(o.sr_texte->GetLabel()), "SR : 12");
}

}  // namespace
}  // namespace qovi::forms
