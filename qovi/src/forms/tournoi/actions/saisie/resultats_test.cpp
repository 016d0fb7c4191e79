// Results, manual pairing and colour swaps from zone 3 and zone 2 of a real tab in the real main window,
// with keys typed on the X server; and the key table of the zone without the toolkit.
#include <gtest/gtest.h>
#include <stdio.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "essai/clavier_essai.h"
#include "tournoi/listes_vue/selection_liste.h"
#include "essai/essai_ui.h"
#include "saisie/attente.h"
#include "saisie/saisies.h"
#include "services/reglages/config.h"
#include "status_strip/main_status_strip.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/saisie/resultats.h"
#include "tournoi/actions/saisie/tables.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"
#include "tournoi/pages/progression.h"
#include "tournoi/vues/barre_progression.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
namespace fs = std::filesystem;

// ---- without the toolkit

TEST(TouchesTables, ActionEtCodeDeChaqueTouche) {
  struct Cas {
    std::optional<std::string> touche;
    bool modificateur;
    std::optional<CommandeTable> attendu;
  };
  const std::vector<Cas> cas = {
      {"0", false, CommandeTable{"sans_resultat", 0}},
      {"1", false, CommandeTable{"gain", 3}},
      {"2", false, CommandeTable{"defaite", 1}},
      {"3", false, CommandeTable{"nulle", 2}},
      {"4", false, CommandeTable{"gain_forfait", 6}},
      {"5", false, CommandeTable{"perte_forfait", 4}},
      {"7", false, CommandeTable{"double_forfait", 5}},
      {"8", false, CommandeTable{"zero_zero", 7}},
      {"P", false, CommandeTable{"permuter", std::nullopt}},
      {"D", false, CommandeTable{"desapparier", std::nullopt}},
      {"M", false, CommandeTable{"modifier", std::nullopt}},
      {"E", false, CommandeTable{"departage", std::nullopt}},
      {"6", false, std::nullopt},
      {"9", false, std::nullopt},
      {std::nullopt, false, std::nullopt},
      {"1", true, std::nullopt},  // Shift+1 reaches the list
      {"P", true, std::nullopt},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(commande_table(app::DEFAUTS, c.touche, c.modificateur), c.attendu) << c.touche.value_or("-");

  // A key moved by the arbiter: G enters 1-0, 1 is free.
  auto touches = app::DEFAUTS;
  touches["gain"] = "G";
  EXPECT_EQ(commande_table(touches, "G", false), (CommandeTable{"gain", 3}));
  EXPECT_EQ(commande_table(touches, "1", false), std::nullopt);
}

TEST(TouchesTables, RemplacementEtCoteDuClic) {
  const std::vector<std::tuple<int, int, bool>> remplacements = {{0, 3, false}, {3, 0, false}, {3, 3, false},
                                                                 {3, 1, true},  {5, 7, true},  {7, 5, true}};
  for (const auto& [ancien, code, attendu] : remplacements)
    EXPECT_EQ(remplacement(ancien, code), attendu) << ancien << " -> " << code;

  const std::vector<std::pair<std::optional<int>, std::string>> cotes = {
      {0, "B"}, {1, "B"}, {2, "B"}, {3, "B"}, {4, "B"},
      {5, "N"}, {6, "N"}, {7, "N"}, {8, "B"}, {std::nullopt, "B"}};
  for (const auto& [logique, cote] : cotes) EXPECT_EQ(cote_colonne(logique), cote) << logique.value_or(-1);

  db::Joueur blanc, noir;
  blanc.ref = 10;
  noir.ref = 20;
  db::Appariement table, exempt;
  table.blanc = exempt.blanc = &blanc;
  table.noir = &noir;
  EXPECT_EQ(joueur_table(table, "B"), 10);
  EXPECT_EQ(joueur_table(table, "N"), 20);
  EXPECT_EQ(joueur_table(exempt, "N"), 10);
}

// ---- on the real tab

class Resultats : public essai::Onglet {
 protected:
  TournoiPanel& ouvrir(const std::string& chemin) {
    TournoiPanel& o = onglet(chemin);
    lier_tables(o.actions());
    o.montrer_page(PAGE_RONDES);
    pomper(50ms);
    return o;
  }
  static void choisir(wxListCtrl* lst, long i) {
    lst->SetItemState(i, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  // Selects only player `ref` in zone 2.
  static void choisir_joueur(TournoiPanel& o, int ref) {
    const auto& rows = o.listes_joueurs.at(false)->rows();
    for (long i = 0; i < o.l_dispo->GetItemCount(); ++i)
      o.l_dispo->SetItemState(i, rows[static_cast<std::size_t>(i)] == ref ? wxLIST_STATE_SELECTED : 0,
                              wxLIST_STATE_SELECTED);
  }
  static void taper(wxListCtrl* lst, std::initializer_list<int> touches) {
    ASSERT_TRUE(donner_focus(lst));
    wxUIActionSimulator clavier;
    for (int touche : touches) {
      clavier.Char(touche);
      pomper(30ms);
    }
    pomper(100ms);
  }
  static std::vector<int> blancs(const std::string& chemin, int ronde) {
    std::vector<int> refs;
    const db::Tournoi relu(chemin, true);
    for (const auto& a : relu.appariements(ronde)) refs.push_back(a.blanc->ref);
    return refs;
  }
  static std::vector<int> codes(const std::string& chemin, int ronde) {
    db::Tournoi t(chemin, true);
    std::vector<int> c;
    for (const auto& a : t.appariements(ronde))
      c.push_back(db::saisies::code_resultat(t, ronde, a.blanc->ref));
    return c;
  }
  static std::string journal(const std::string& chemin) {
    std::ifstream f(db::chemin_journal(chemin));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

// Keypad digits with NumLock, main-row digits, then the AZERTY symbols of 5 and 8: each writes its code
// and moves to the next board; the last board keeps the selection and the gauge is full and green.
TEST_F(Resultats, SaisieAuClavierJusquaLaJaugePleine) {
  construire();
  const std::string chemin = suisse("Saisie", 8, 5, 2, true, 0);
  TournoiPanel& o = ouvrir(chemin);
  ASSERT_EQ(o.t->ronde_active(), 3);
  ASSERT_EQ(o.lp->GetItemCount(), 4);
  choisir(o.lp, 0);
  {
    VerrNum verr_num;
    pomper(100ms);
    taper(o.lp, {WXK_NUMPAD1});
  }
  EXPECT_EQ(premier_selectionne(o.lp), 1);
  taper(o.lp, {'2'});
  EXPECT_EQ(premier_selectionne(o.lp), 2);
  EXPECT_EQ(o.sr_gauge->GetValue(), 50);
  EXPECT_FALSE(remplissage_vert(o.sr_gauge->GetValue()));
  capturer(frame, "qovi", "rondes_saisie_resultats");
  {
    DispositionFr azerty;
    pomper(200ms);
    taper(o.lp, {'(', '_'});
  }
  EXPECT_EQ(codes(chemin, 3), (std::vector<int>{3, 1, 4, 7}));
  EXPECT_TRUE(db::Tournoi(chemin, true).est_zero_zero(3, blancs(chemin, 3)[3]));
  EXPECT_EQ(premier_selectionne(o.lp), 3);
  EXPECT_EQ(o.sr_gauge->GetValue(), 100);
  EXPECT_TRUE(remplissage_vert(o.sr_gauge->GetValue()));
  EXPECT_EQ(common3::ui::utf8(o.sr_texte->GetLabel()), "SR : 0");
  const auto res = o.liste_tables->colonnes().plan().position(4);
  ASSERT_TRUE(res);
  EXPECT_EQ(common3::ui::utf8(o.lp->GetItemText(3, *res)), "0-0");
}

// A different result on an entered board asks; "Non" leaves file and journal as they were, "Oui"
// journals the old and the new result. The clearing key asks too; a first result never asks.
TEST_F(Resultats, RemplacementDUnResultat) {
  construire();
  const std::string chemin = suisse("Remplacer", 8, 5, 2, true, 0);
  db::Tournoi(chemin).set_resultat(3, blancs(chemin, 3)[0], 1);
  TournoiPanel& o = ouvrir(chemin);
  const auto table = o.t->appariements(3)[0];
  const std::string noms = table.blanc->nom_complet() + " - " + table.noir->nom_complet();
  choisir(o.lp, 0);
  const std::string avant = journal(chemin);
  {
    Reponses reponses;
    std::string question;
    reponses.agir([&question](wxDialog& d) {
      for (wxWindow* w : d.GetChildren())
        if (auto* s = dynamic_cast<wxStaticText*>(w)) question += common3::ui::utf8(s->GetLabelText()) + "\n";
      return wxID_NO;
    });
    taper(o.lp, {'3'});
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Résultat déjà saisi");
    EXPECT_NE(question.find("Table 1"), std::string::npos) << question;
    EXPECT_NE(question.find(noms), std::string::npos) << question;
    EXPECT_NE(question.find("0-1"), std::string::npos) << question;
    EXPECT_NE(question.find("1/2"), std::string::npos) << question;
    EXPECT_NE(question.find("Remplacer le résultat ?"), std::string::npos) << question;
  }
  EXPECT_EQ(codes(chemin, 3)[0], 1);
  EXPECT_EQ(journal(chemin), avant);
  EXPECT_EQ(premier_selectionne(o.lp), 0);
  {
    Reponses reponses;
    reponses.repondre(wxID_YES);
    taper(o.lp, {'3'});
    EXPECT_EQ(reponses.vues.size(), 1u);
  }
  EXPECT_EQ(codes(chemin, 3)[0], 2);
  const std::string ajout = journal(chemin).substr(avant.size());
  EXPECT_NE(ajout.find("0-1 -> 1/2"), std::string::npos) << ajout;
  EXPECT_EQ(premier_selectionne(o.lp), 1);
  {
    Reponses reponses;  // a result where there was none asks nothing
    taper(o.lp, {'3'});
    EXPECT_TRUE(reponses.vues.empty());
  }
  // The clearing key asks as a replacement does; the button and the menu clear at once.
  choisir(o.lp, 0);
  o.lp->SetItemState(1, 0, wxLIST_STATE_SELECTED);
  const std::string avant_effacement = journal(chemin);
  for (const int reponse : {wxID_NO, wxID_YES}) {
    Reponses reponses;
    std::string question;
    reponses.agir([&question, reponse](wxDialog& d) {
      for (wxWindow* w : d.GetChildren())
        if (auto* s = dynamic_cast<wxStaticText*>(w)) question += common3::ui::utf8(s->GetLabelText()) + "\n";
      return reponse;
    });
    taper(o.lp, {'0'});
    ASSERT_EQ(reponses.vues.size(), 1u) << reponse;
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Résultat déjà saisi");
    EXPECT_NE(question.find("Résultat déjà saisi : 1/2\nNouveau résultat : Sans résultat"), std::string::npos)
        << question;
    EXPECT_EQ(codes(chemin, 3)[0], reponse == wxID_YES ? 0 : 2) << reponse;
    if (reponse == wxID_NO) {
      EXPECT_EQ(journal(chemin), avant_effacement);
    }
  }
  EXPECT_NE(journal(chemin).substr(avant_effacement.size()).find("1/2 -> (vide)"), std::string::npos);
  {
    Reponses reponses;
    choisir(o.lp, 1);
    set_resultat(o.actions(), 0);
    EXPECT_TRUE(reponses.vues.empty());
  }
  EXPECT_EQ(codes(chemin, 3), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(o.sr_gauge->GetValue(), 0);
}

// Another program entered the board's result since the tab last read the file: the key writes nothing
// and the tab shows the other result.
TEST_F(Resultats, EcritureRefuseeQuandLaTableAChangeAilleurs) {
  construire();
  const std::string chemin = suisse("Concurrence", 8, 5, 2, true, 0);
  TournoiPanel& o = ouvrir(chemin);
  o.timer_fichier.Stop();
  choisir(o.lp, 0);
  const int blanc = blancs(chemin, 3)[0];
  pomper(20ms);
  db::Tournoi(chemin).set_resultat(3, blanc, 2);
  const std::string avant = journal(chemin);
  taper(o.lp, {'1'});
  EXPECT_EQ(codes(chemin, 3)[0], 2);
  EXPECT_EQ(journal(chemin), avant);
  EXPECT_EQ(o.t->joueur(blanc)->parties[3].res, 2);
  // Another board changed elsewhere does not stop the entry.
  db::Tournoi(chemin).set_resultat(3, blancs(chemin, 3)[3], 3);
  choisir(o.lp, 1);
  o.lp->SetItemState(0, 0, wxLIST_STATE_SELECTED);
  taper(o.lp, {'1'});
  EXPECT_EQ(codes(chemin, 3), (std::vector<int>{2, 3, 0, 3}));
}

// A program that writes no journal line holds the file's write lock with board 1 set to 0-1 while the key
// is pressed: the key's write waits for the lock, then finds the board changed; the 0-1 stays, no line.
TEST_F(Resultats, EcritureJugeeSousLeVerrou) {
  construire();
  const std::string chemin = suisse("Verrou", 8, 5, 2, true, 0);
  TournoiPanel& o = ouvrir(chemin);
  o.timer_fichier.Stop();
  choisir(o.lp, 0);
  const int blanc = blancs(chemin, 3)[0];
  const int noir = *o.t->joueur(blanc)->parties[3].adv;
  pomper(20ms);
  const std::string avant = journal(chemin);
  db::Connexion autre = db::connect_access(chemin, false);
  db::Transaction tenue(autre, true);
  autre.cursor().execute("UPDATE JOUEUR SET Rd03Res = 1 WHERE Ref = " + std::to_string(blanc));
  autre.cursor().execute("UPDATE JOUEUR SET Rd03Res = 3 WHERE Ref = " + std::to_string(noir));
  std::thread valider([&tenue] {
    std::this_thread::sleep_for(600ms);
    tenue.valider();
  });
  taper(o.lp, {'1'});
  valider.join();
  EXPECT_EQ(codes(chemin, 3)[0], 1);
  EXPECT_EQ(journal(chemin), avant);
  EXPECT_EQ(o.t->joueur(blanc)->parties[3].res, 1);
  bool dit = false;
  for (wxWindow* w : frame->status->GetChildren())
    if (auto* texte = dynamic_cast<wxStaticText*>(w))
      dit =
          dit || common3::ui::utf8(texte->GetLabel()).find("vérifiez puis recommencez") != std::string::npos;
  EXPECT_TRUE(dit);
}

// Another program leaves a result code no version writes: the tab cannot read the file again, says so in a
// box, and takes no entry until the file reads again.
TEST_F(Resultats, AucuneSaisieTantQueLeFichierEstIllisible) {
  construire();
  const std::string chemin = suisse("Illisible", 8, 5, 2, true, 0);
  TournoiPanel& o = ouvrir(chemin);
  o.timer_fichier.Stop();
  choisir(o.lp, 0);
  const int blanc = blancs(chemin, 3)[0];
  const int du_tour_2 = blancs(chemin, 2)[0];
  const auto ecrire = [&](const std::string& sql) {
    db::connect_access(chemin, false).cursor().execute(sql);
  };
  const int code_du_tour_2 = db::Tournoi(chemin, true).joueur(du_tour_2)->parties[2].res;
  pomper(20ms);
  ecrire("UPDATE JOUEUR SET Rd02Res = 7 WHERE Ref = " + std::to_string(du_tour_2));
  const std::string avant = journal(chemin);
  {
    Reponses reponses;
    o._verifier_fichier();
    o._verifier_fichier();  // told once
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Tournoi illisible");
    EXPECT_NE(reponses.vues[0].message.find("aucune saisie n'est enregistrée"), std::string::npos)
        << reponses.vues[0].message;
    taper(o.lp, {'1'});
    EXPECT_EQ(reponses.vues.size(), 2u);
    // INFO read again alone takes the file as seen, its damage unread: the tab still knows it could not
    // read it.
    o.t->load_info();
    taper(o.lp, {'1'});
    EXPECT_EQ(reponses.vues.size(), 3u);
    EXPECT_EQ(reponses.vues.back().titre, "Qovi - Tournoi illisible");
  }
  // Read as another program would: the model refuses the file.
  const std::string lecture = "SELECT Rd03Res FROM JOUEUR WHERE Ref = " + std::to_string(blanc);
  const auto stocke =
      db::entier(db::connect_access(chemin, true).cursor().execute(lecture).fetchone()->at(0));
  EXPECT_EQ(stocke, 0);
  EXPECT_EQ(journal(chemin), avant);
  // Mended by the other program: the next look reads it, and the key writes again.
  ecrire("UPDATE JOUEUR SET Rd02Res = " + std::to_string(code_du_tour_2) +
         " WHERE Ref = " + std::to_string(du_tour_2));
  o._verifier_fichier();
  choisir(o.lp, 0);
  taper(o.lp, {'1'});
  EXPECT_EQ(codes(chemin, 3)[0], 3);
  EXPECT_EQ(o.t->joueur(blanc)->parties[3].res, 3);
}

// out/ read-only (a read-only file system over it): the keypad result is written, a box names it, and its
// journal line is appended once, as soon as out/ can be written again: in the same run, or in the next one
// when the program ended first (the line kept beside the user's settings, as the program keeps it).
TEST_F(Resultats, JournalImpossibleDitPuisRattrape) {
  construire();
  db::saisies::dossier_attente = [] { return app::chemin_config().parent_path(); };
  struct Remettre {
    ~Remettre() {
      db::saisies::dossier_attente = [] { return fs::path(); };
    }
  } remettre;
  for (const bool relance : {false, true}) {
    SCOPED_TRACE(relance ? "next run" : "same run");
    const std::string chemin = suisse(relance ? "JournalRoRelance" : "JournalRo", 8, 5, 2, true, 0);
    const fs::path out = db::chemin_journal(chemin).parent_path();
    fs::create_directories(out);
    const std::string monter = "mount -t tmpfs -o ro,size=1m tmpfs '" + out.string() + "' 2>/dev/null";
    if (std::system(monter.c_str()) != 0) GTEST_SKIP() << "mount refused: no read-only out/ here";
    struct Demontage {
      fs::path out;
      bool fait = false;
      void operator()() {
        if (!fait) fait = std::system(("umount '" + out.string() + "'").c_str()) == 0;
      }
      ~Demontage() { (*this)(); }
    } demonter{out};
    TournoiPanel* o = &ouvrir(chemin);
    o->timer_fichier.Stop();
    const auto table = o->t->appariements(3)[0];
    const std::string partie =
        table.blanc->nom_complet() + " - " + table.noir->nom_complet() + " : (vide) -> 1-0";
    choisir(o->lp, 0);
    {
      Reponses reponses;
      reponses.repondre(wxID_OK);
      taper(o->lp, {'1'});
      ASSERT_TRUE(attendre_que([&] { return !reponses.vues.empty(); }));
      pomper(100ms);
      ASSERT_EQ(reponses.vues.size(), 1u);
      EXPECT_EQ(reponses.vues[0].titre, "Qovi - Journal des saisies");
      EXPECT_NE(
          reponses.vues[0].message.find("Journal des saisies de " + o->t->nom_fichier() + " impossible"),
          std::string::npos)
          << reponses.vues[0].message;
      EXPECT_NE(reponses.vues[0].message.find(partie), std::string::npos) << reponses.vues[0].message;
    }
    EXPECT_EQ(codes(chemin, 3)[0], 3);
    if (relance) {
      frame->fermer(*o);
      pomper(50ms);
      db::saisies::_oublier_attente();  // what a new run of the program knows
    }
    demonter();
    ASSERT_TRUE(demonter.fait);
    if (relance) {
      o = &ouvrir(chemin);
      o->timer_fichier.Stop();
    }
    o->_verifier_fichier();
    const std::string lignes = journal(chemin);
    const auto premiere = lignes.find(partie);
    EXPECT_NE(premiere, std::string::npos) << lignes;
    EXPECT_EQ(lignes.find(partie, premiere + 1), std::string::npos) << lignes;
    EXPECT_EQ(db::saisies::lignes_en_attente(*o->t), 0u);
    EXPECT_FALSE(fs::exists(*db::saisies::fichier_attente(chemin)));
  }
}

// out/ read-only and the user's folder unwritable too: the box says the line is kept in memory only, and
// quitting asks first, naming it; once out/ can be written the line goes to the journal and nothing is asked.
TEST_F(Resultats, LigneEnMemoireSeulementDiteEtQuitterDemande) {
  construire();
  const std::string chemin = suisse("JournalMemoire", 8, 5, 2, true, 0);
  const fs::path pas_un_dossier = fs::path(chemin).parent_path() / "pas_un_dossier";
  std::ofstream(pas_un_dossier) << "";
  db::saisies::dossier_attente = [pas_un_dossier] { return pas_un_dossier; };
  struct Remettre {
    ~Remettre() {
      db::saisies::dossier_attente = [] { return fs::path(); };
      db::saisies::_oublier_attente();
    }
  } remettre;
  const fs::path out = db::chemin_journal(chemin).parent_path();
  fs::create_directories(out);
  if (std::system(("mount -t tmpfs -o ro,size=1m tmpfs '" + out.string() + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "mount refused: no read-only out/ here";
  bool monte = true;
  const auto demonter = [&] {
    if (monte) monte = std::system(("umount '" + out.string() + "'").c_str()) != 0;
  };
  struct Demontage {
    std::function<void()> f;
    ~Demontage() { f(); }
  } demontage{demonter};
  TournoiPanel& o = ouvrir(chemin);
  o.timer_fichier.Stop();
  const auto table = o.t->appariements(3)[0];
  const std::string partie =
      table.blanc->nom_complet() + " - " + table.noir->nom_complet() + " : (vide) -> 1-0";
  choisir(o.lp, 0);
  {
    Reponses reponses;
    reponses.repondre(wxID_OK);
    taper(o.lp, {'1'});
    ASSERT_TRUE(attendre_que([&] { return !reponses.vues.empty(); }));
    EXPECT_NE(reponses.vues[0].message.find("gardée en mémoire seulement"), std::string::npos)
        << reponses.vues[0].message;
  }
  {
    Reponses reponses;
    reponses.repondre(wxID_NO);
    frame->Close();
    pomper(50ms);
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_NE(reponses.vues[0].message.find("ne sont gardées qu'en mémoire"), std::string::npos)
        << reponses.vues[0].message;
    EXPECT_NE(reponses.vues[0].message.find(partie), std::string::npos) << reponses.vues[0].message;
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->panels().size(), 1u);
  }
  demonter();
  ASSERT_FALSE(monte);
  o._verifier_fichier();
  EXPECT_NE(journal(chemin).find(partie), std::string::npos);
  EXPECT_TRUE(db::saisies::saisies_en_memoire_seulement().empty());
}

// B and N remember players (bold) and pair once both are chosen; X pairs with the bye at once and keeps
// the remembered White; the same player as both colours is refused and both choices are forgotten.
TEST_F(Resultats, AppariementManuel) {
  construire();
  const std::string chemin = suisse("Manuel", 8, 5, 2, false);
  TournoiPanel& o = ouvrir(chemin);
  ASSERT_EQ(o.t->ronde_active(), 3);
  ASSERT_EQ(o.l_dispo->GetItemCount(), 8);
  std::vector<int> refs;
  for (const db::Joueur* j : o.t->liste_joueurs()) refs.push_back(j->ref);
  auto& pending = o.actions().pending();
  auto gras = [&](int ref) {
    const auto& rows = o.listes_joueurs.at(false)->rows();
    const auto i = std::find(rows.begin(), rows.end(), ref) - rows.begin();
    const wxFont police = o.l_dispo->GetItemFont(i);
    return police.IsOk() && police.GetWeight() == wxFONTWEIGHT_BOLD;
  };

  choisir_joueur(o, refs[0]);
  apparier_manuel(o.actions(), "B");
  EXPECT_EQ(pending["B"], refs[0]);
  EXPECT_TRUE(gras(refs[0]));
  choisir_joueur(o, refs[1]);
  apparier_manuel(o.actions(), "B");
  EXPECT_EQ(pending["B"], refs[1]);
  EXPECT_FALSE(gras(refs[0]));
  EXPECT_TRUE(o.t->appariements(3).empty());

  choisir_joueur(o, refs[2]);
  apparier_manuel(o.actions(), "X");
  EXPECT_EQ(pending["B"], refs[1]);
  EXPECT_TRUE(gras(refs[1]));

  choisir_joueur(o, refs[3]);
  apparier_manuel(o.actions(), "N");
  EXPECT_EQ(pending["B"], std::nullopt);
  EXPECT_EQ(pending["N"], std::nullopt);
  {
    db::Tournoi t(chemin, true);
    EXPECT_EQ(t.joueur(refs[1])->parties[3].adv, refs[3]);
    EXPECT_EQ(t.joueur(refs[1])->parties[3].cl, "B");
    EXPECT_EQ(t.joueur(refs[2])->parties[3].adv, db::EXEMPT_REF);
  }
  const std::string lignes = journal(chemin);
  EXPECT_NE(lignes.find("Appariement manuel : " + o.t->joueur(refs[2])->nom_complet() + " exempt"),
            std::string::npos)
      << lignes;
  EXPECT_NE(lignes.find("Appariement manuel : " + o.t->joueur(refs[1])->nom_complet() + " - " +
                        o.t->joueur(refs[3])->nom_complet()),
            std::string::npos)
      << lignes;

  {
    Reponses reponses;
    choisir_joueur(o, refs[4]);
    apparier_manuel(o.actions(), "N");
    apparier_manuel(o.actions(), "B");
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_NE(reponses.vues[0].message.find("lui-même"), std::string::npos);
  }
  EXPECT_EQ(pending["B"], std::nullopt);
  EXPECT_EQ(pending["N"], std::nullopt);
  EXPECT_FALSE(db::Tournoi(chemin, true).joueur(refs[4])->parties[3].appariee);

  // The Joueurs page: nothing.
  o.montrer_page(PAGE_JOUEURS);
  o.l_ins->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  apparier_manuel(o.actions(), "X");
  EXPECT_EQ(pending["B"], std::nullopt);
  EXPECT_EQ(o.t->appariements(3).size(), 2u);
}

// P swaps the colours of the selected board, each player keeping his result; the table stays selected.
TEST_F(Resultats, PermutationGardeLesResultats) {
  construire();
  const std::string chemin = suisse("Permuter", 8, 5, 2, true, 0);
  db::Tournoi(chemin).set_resultat(3, blancs(chemin, 3)[0], 1);
  TournoiPanel& o = ouvrir(chemin);
  const int blanc = blancs(chemin, 3)[0];
  const int noir = *o.t->joueur(blanc)->parties[3].adv;
  ASSERT_EQ(codes(chemin, 3)[0], 1);
  choisir(o.lp, 0);
  taper(o.lp, {'P'});
  const auto apres = blancs(chemin, 3);
  EXPECT_EQ(apres[0], noir);
  EXPECT_EQ(db::Tournoi(chemin, true).joueur(noir)->parties[3].adv, blanc);
  EXPECT_EQ(codes(chemin, 3)[0], 3);  // the new White had won
  EXPECT_EQ(o.liste_tables->blanc_selectionne(), noir);
  EXPECT_NE(journal(chemin).find("Couleurs permutées"), std::string::npos);

  // Shift+P reaches the list and swaps nothing.
  ASSERT_TRUE(donner_focus(o.lp));
  wxUIActionSimulator clavier;
  clavier.Char('P', wxMOD_SHIFT);
  pomper(100ms);
  EXPECT_EQ(blancs(chemin, 3), apres);

  // The same operations by name, as the results pane's buttons reach them: swap back, then unpair.
  choisir(o.lp, 0);
  ASSERT_TRUE(o.executer(app::mainframe::MethodePage::permuter));
  EXPECT_EQ(blancs(chemin, 3)[0], blanc);
  choisir(o.lp, 0);
  Reponses reponses;
  reponses.repondre(wxID_YES);  // the result is lost
  ASSERT_TRUE(o.executer(app::mainframe::MethodePage::desapparier));
  EXPECT_FALSE(db::Tournoi(chemin, true).joueur(blanc)->parties[3].appariee);
}

}  // namespace
}  // namespace qovi::forms
