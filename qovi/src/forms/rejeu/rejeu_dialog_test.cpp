// The replay dialog on a real tab of the real main window, with journals written by the entry module.
#include "rejeu/rejeu_dialog.h"
#include "rejeu/avis_manques.h"
#include "rejeu/relecture.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/stattext.h>
#include <wx/timectrl.h>

#include <algorithm>
#include <fstream>

#include "essai/essai_ui.h"
#include "export/chemins.h"
#include "export/journal.h"
#include "fichier/stockage/acces.h"
#include "mainframe/volet/panneau_gauche.h"
#include "restauration/copies.h"
#include "restauration/restauration.h"
#include "saisie/saisies.h"
#include "tournoi/actions/menus/suppression.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms::rejeu {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;

constexpr int GAIN_BLANC = 3, GAIN_NOIR = 1;

class Rejeu : public essai::Onglet {
 protected:
  // Runs the dialog on `o`; `action` works on it, then it is closed; `suite` answers the boxes it opens.
  std::vector<Boite> ouvrir(TournoiPanel& o, std::function<void(RejeuDialog&)> action,
                            std::vector<int> suite = {}) {
    Reponses r;
    r.agir([&](wxDialog& d) {
      action(dynamic_cast<RejeuDialog&>(d));
      return wxID_CANCEL;
    });
    for (int id : suite) r.repondre(id);
    rejouer_journal(frame, &o);
    EXPECT_EQ(r.en_attente(), 0u);
    return r.vues;
  }
  static std::string texte(wxStaticText* s) { return utf8(s->GetLabelText()); }
  // Rows of `col` whose text is wider than the column leaves it, `marge` taken by what the row draws
  // before the text.
  static std::vector<std::string> coupes(wxListCtrl* liste, int col, int marge = 0) {
    std::vector<std::string> r;
    for (long i = 0; i < liste->GetItemCount(); ++i)
      if (liste->GetTextExtent(liste->GetItemText(i, col)).x + marge > liste->GetColumnWidth(col))
        r.push_back(utf8(liste->GetItemText(i, col)));
    return r;
  }
  // White's Ref of board 1 of round 1.
  static int blanc(TournoiPanel& o) { return o.t->appariements(1).at(0).blanc->ref; }
};

TEST(Bilan, DixConflitsEtTroisErreursAuPlus) {
  db::rejeu::Bilan b{.appliquees = 3, .faites = 1, .ignorees = 2, .conflits = {}};
  for (int i = 0; i < 12; ++i) {
    db::LigneJournal l;
    l.texte = "ligne " + std::to_string(i);
    b.conflits.emplace_back(l, "raison");
  }
  const std::string texte = texte_bilan(b, {"e1", "e2", "e3", "e4", "e5"});
  EXPECT_TRUE(
      texte.starts_with("Lignes appliquées : 3\nDéjà faites : 1\nIgnorées : 2\nEn conflit : 12\n\n- ligne 0 "
                        "(raison)\n"))
      << texte;
  EXPECT_NE(texte.find("- ligne 9 (raison)\n\ne1\ne2\ne3"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("ligne 10"), std::string::npos);
  EXPECT_TRUE(texte.ends_with("e3" + std::string(NON_REJOUES)));
}

TEST_F(Rejeu, SansOngletRienNeSAffiche) {
  construire();
  rejouer_journal(frame, nullptr);  // a box would fail the test: nothing is scripted
}

TEST_F(Rejeu, ResultatCorrigeRejoueJusquALaValeurFinale) {
  construire();
  auto& o = onglet(suisse("Open", 4, 5, 0, true));
  const int b = blanc(o);
  const int autre = o.t->appariements(1).at(1).blanc->ref;
  db::saisies::saisir_resultat(*o.t, 1, b, GAIN_BLANC, 1);
  db::saisies::saisir_resultat(*o.t, 1, b, GAIN_NOIR, 1);
  db::saisies::pointer(*o.t, autre, true);
  o.t->set_resultat(1, b, 0);  // as after restoring a copy from before these entries
  const auto vues = ouvrir(
      o,
      [&](RejeuDialog& d) {
        EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Rejouer le journal des saisies");
        EXPECT_EQ(d.chemin, fs::path(o.t->path()).parent_path() / "out" / "Open_resultats.log");
        EXPECT_FALSE(d.avertissement->IsShown());
        EXPECT_EQ(colonne(d.liste, 6), (std::vector<std::string>{"à appliquer", "à appliquer", "déjà fait"}));
        EXPECT_EQ(colonne(d.liste, 3), (std::vector<std::string>{"1", "1", ""}));
        EXPECT_TRUE(d.liste->IsItemChecked(0) && d.liste->IsItemChecked(1) && !d.liste->IsItemChecked(2));
        EXPECT_EQ(texte(d.etat), "3 ligne(s) affichée(s) sur 3 : 2 à appliquer, 1 déjà fait  ·  2 cochée(s)");
        EXPECT_TRUE(d.bt_rejouer->IsEnabled());
        EXPECT_FALSE(d.bornes[0].first->IsEnabled());
        capturer(&d, "qovi", "rejeu_journal");
        // Newest first on screen; the run still goes in journal order.
        wxListEvent clic(wxEVT_LIST_COL_CLICK, d.liste->GetId());
        clic.m_col = 0;
        d._clic_entete(clic);
        EXPECT_EQ(d._cochees(), (std::vector<std::size_t>{0, 1}));
        d._rejouer();
        EXPECT_EQ(colonne(d.liste, 6),
                  (std::vector<std::string>{"ignorée", "déjà fait",
                                            "déjà fait : remplacé par une saisie suivante", "déjà fait",
                                            "déjà fait", "déjà fait : remplacé par une saisie suivante"}));
        EXPECT_FALSE(d.bt_rejouer->IsEnabled());
        // The date keeps its time beside the check box, and every state its reason.
        const int case_a_cocher = wxRendererNative::Get().GetCheckBoxSize(d.liste).x;
        EXPECT_EQ(coupes(d.liste, 0, case_a_cocher), std::vector<std::string>{});
        EXPECT_EQ(coupes(d.liste, 6), std::vector<std::string>{});
        capturer(&d, "qovi", "rejeu_apres");
      },
      {wxID_YES, wxID_OK});
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_TRUE(vues[1].message.starts_with("Rejouer 2 ligne(s) du journal sur le tournoi Open ?"))
      << vues[1].message;
  EXPECT_EQ(vues[2].message, "Lignes appliquées : 2\nDéjà faites : 0\nIgnorées : 0\nEn conflit : 0" +
                                 std::string(NON_REJOUES));
  EXPECT_EQ(db::saisies::code_resultat(*o.t, 1, b), GAIN_NOIR);
  EXPECT_EQ(db::saisies::code_resultat(db::Tournoi(o.t->path()), 1, b), GAIN_NOIR);
  // The backup before the run, and the run's own line in the journal.
  const auto copies = restauration::sauvegardes(*o.t);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].motif, "avant_rejeu");
  const auto journal = db::lire_journal(db::chemin_journal(*o.t));
  EXPECT_EQ(journal.back().texte, "Rejeu du journal des saisies : 2 ligne(s)");
}

// A conflict the list shows is left unticked; the summary still counts it, with its reason.
TEST_F(Rejeu, ConflitNonCocheCompteDansLeBilan) {
  construire();
  auto& o = onglet(suisse("Open", 4, 5, 0, true));
  const int b = blanc(o);
  const int autre = o.t->appariements(1).at(1).blanc->ref;
  db::saisies::saisir_resultat(*o.t, 1, b, GAIN_BLANC, 1);
  db::saisies::saisir_resultat(*o.t, 1, autre, GAIN_BLANC, 2);
  o.t->set_resultat(1, b, GAIN_NOIR);  // the file no longer holds what the line found
  o.t->set_resultat(1, autre, 0);
  const auto vues = ouvrir(o,
                           [&](RejeuDialog& d) {
                             EXPECT_EQ(d.coches.size(), 1u);
                             d._rejouer();
                           },
                           {wxID_YES, wxID_OK});
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_TRUE(vues[2].message.starts_with(
      "Lignes appliquées : 1\nDéjà faites : 0\nIgnorées : 0\nEn conflit : 1\n\n- "))
      << vues[2].message;
  EXPECT_NE(vues[2].message.find("(non cochée : "), std::string::npos) << vues[2].message;
  // The result the replay could not give back is named as still missing.
  EXPECT_NE(
      vues[2].message.find("\n\n1 saisie(s) enregistrée(s) au journal des saisies manque(nt) toujours au "
                           "tournoi :\n- ronde 1, "),
      std::string::npos)
      << vues[2].message;
  EXPECT_TRUE(vues[2].message.ends_with(
      " : 1-0 enregistré, le fichier : 0-1 (le tournoi a 0-1, la saisie partait de (vide))" +
      std::string(NON_REJOUES)))
      << vues[2].message;
}

// A loss the arbiter left for later is still told when the tournament is opened again, over its tab.
TEST_F(Rejeu, SaisiePerdueDiteALOuverture) {
  construire();
  const std::string chemin = suisse("Open", 4, 5, 0, true);
  {
    db::Tournoi t(chemin);
    const int b = t.appariements(1).at(0).blanc->ref;
    db::saisies::saisir_resultat(t, 1, b, GAIN_BLANC, 1);
    t.set_resultat(1, b, 0);  // a copy from before the entry saved over the file
  }
  auto& o = onglet(chemin);
  ASSERT_NE(o.manques, nullptr);
  EXPECT_TRUE(o.manques->IsShown());
  EXPECT_EQ(
      texte(o.manques->texte),
      "⚠ 1 saisie(s) enregistrée(s) au journal des saisies manque(nt) au fichier : le rejeu du journal les "
      "remet.");
}

// Another program changes a result the journal acknowledged, in place: the box and the line over the tab say
// it is a correction by another program, never to enter it again; beside it, a result the file lost keeps
// the loss's title and the replay's promise.
TEST_F(Rejeu, CorrectionParUnAutreProgrammeDiteCommeTelle) {
  construire();
  constexpr int INTACT = -1;
  const struct {
    const char* cas;
    int table1, table2;  // what the other program leaves in the file of the two games entered 1-0
    const char* titre;
    const char* ligne;
  } cas[] = {
      {"corrigé", GAIN_NOIR, INTACT, "Qovi - Correction par un autre programme",
       "⚠ Correction par un autre programme : 1 saisie(s) enregistrée(s) au journal des saisies diffère(nt) "
       "du "
       "fichier : le rejeu du journal les montre sans les cocher."},
      {"perdu", 0, INTACT, "Qovi - Saisies perdues",
       "⚠ 1 saisie(s) enregistrée(s) au journal des saisies manque(nt) au fichier : le rejeu du journal les "
       "remet."},
      {"perdu et corrigé", 0, GAIN_NOIR, "Qovi - Saisies perdues",
       "⚠ 2 saisie(s) enregistrée(s) au journal des saisies manque(nt) au fichier : le rejeu du journal les "
       "remet, sauf 1 que le fichier a autrement (correction par un autre programme ?)."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    auto& o = onglet(
        suisse("Open_" + std::to_string(c.table1) + "_" + std::to_string(c.table2 + 1), 4, 5, 0, true));
    const int b = blanc(o);
    const int b2 = o.t->appariements(1).at(1).blanc->ref;
    db::saisies::saisir_resultat(*o.t, 1, b, GAIN_BLANC, 1);
    db::saisies::saisir_resultat(*o.t, 1, b2, GAIN_BLANC, 2);
    common3::ui::essai::pomper(std::chrono::milliseconds(50));
    {
      db::Tournoi autre(o.t->path());
      autre.set_resultat(1, b, c.table1);
      if (c.table2 != INTACT) autre.set_resultat(1, b2, c.table2);
    }
    Reponses r;
    r.repondre(wxID_NO);  // "Plus tard"
    ASSERT_TRUE(common3::ui::essai::attendre_que([&] {
      o._verifier_fichier();
      return !r.vues.empty();
    }));
    EXPECT_EQ(r.vues[0].titre, c.titre);
    EXPECT_TRUE(o.manques->IsShown());
    EXPECT_EQ(texte(o.manques->texte).find("à saisir à nouveau"), std::string::npos);
    std::string ligne = texte(o.manques->texte);
    std::replace(ligne.begin(), ligne.end(), '\n', ' ');
    EXPECT_EQ(ligne, c.ligne);
  }
}

// The box of another program's correction left open while a phone enters another game; "Rejouer le journal"
// from it judges that entry on the file as it is then: done, left unticked, and the correction kept.
TEST_F(Rejeu, RejeuOuvertDepuisLaBoiteJugeLeFichierTelQuIlEst) {
  construire();
  auto& o = onglet(suisse("Open", 4, 5, 0, true));
  const int b = blanc(o);
  const int autre = o.t->appariements(1).at(1).blanc->ref;
  db::saisies::saisir_resultat(*o.t, 1, b, GAIN_BLANC, 1);
  common3::ui::essai::pomper(std::chrono::milliseconds(50));
  db::Tournoi(o.t->path()).set_resultat(1, b, GAIN_NOIR);
  std::vector<std::string> etats;
  std::size_t cochees = 99;
  Reponses r;
  r.agir([&](wxDialog&) {
    db::Tournoi telephone(o.t->path());
    db::saisies::saisir_resultat(telephone, 1, autre, GAIN_BLANC, 2);
    return wxID_YES;  // "Rejouer le journal"
  });
  r.agir([&](wxDialog& d) {
    auto& rejeu = dynamic_cast<RejeuDialog&>(d);
    etats = colonne(rejeu.liste, 6);
    cochees = rejeu._cochees().size();
    return wxID_CANCEL;
  });
  ASSERT_TRUE(common3::ui::essai::attendre_que([&] {
    o._verifier_fichier();
    return r.vues.size() >= 2;
  }));
  // The correction seen is journaled as the file's value: the phone's earlier entry is replaced by it.
  ASSERT_EQ(etats.size(), 3u);
  EXPECT_TRUE(etats[0].starts_with("déjà fait")) << etats[0];
  EXPECT_EQ(etats[1], "déjà fait");
  EXPECT_EQ(etats[2], "déjà fait");
  EXPECT_EQ(cochees, 0u);
  EXPECT_EQ(db::saisies::code_resultat(*o.t, 1, autre), GAIN_BLANC);
}

// Another tournament's file (its own identity) put in place while no program ran: the tab's opening says
// so in the line over it, the entry the file lacks named in its tip.
TEST_F(Rejeu, UnAutreTournoiPoseHorsDuProgrammeEstDitALOuverture) {
  construire();
  const std::string chemin = suisse("Open", 4, 5, 0, true);
  {
    db::Tournoi t(chemin);
    db::saisies::saisir_resultat(t, 1, t.appariements(1).at(0).blanc->ref, GAIN_BLANC, 1, {"qoviweb", {}});
  }
  {
    db::Tournoi blitz(chemin);  // the same players, another tournament: its own identity, no result
    blitz.set_resultat(1, blitz.appariements(1).at(0).blanc->ref, 0);
  }
  {
    db::Connexion c = db::connect_access(chemin, false);
    db::donner_identite(c, 0x51515151);
  }
  auto& o = onglet(chemin);
  ASSERT_TRUE(common3::ui::essai::attendre_que([&] { return o.manques->IsShown(); }));
  EXPECT_TRUE(texte(o.manques->texte).starts_with("⚠ Open est maintenant un autre tournoi"))
      << texte(o.manques->texte);
  EXPECT_NE(utf8(o.manques->GetToolTipText()).find(" : (vide) -> 1-0"), std::string::npos);
}

// A small laptop's screen with the card pane open: the line over the tab shows its text whole, on several
// lines if need be, each clear of the button, and the tab gives it the height they take.
TEST_F(Rejeu, LigneSurLOngletEntiereA1024x700FicheOuverte) {
  construire();
  const std::string chemin = suisse("Open", 4, 5, 0, true);
  {
    db::Tournoi t(chemin);
    const int b = t.appariements(1).at(0).blanc->ref;
    db::saisies::saisir_resultat(t, 1, b, GAIN_BLANC, 1);
    t.set_resultat(1, b, 0);
  }
  frame->montrer_panneau_gauche(app::mainframe::PAGE_FICHE);
  auto& o = onglet(chemin);
  // Once the tab has widened the window to its needs, as the arbiter narrows it.
  common3::ui::essai::pomper(std::chrono::milliseconds(300));
  frame->SetSize(1024, 700);
  ASSERT_TRUE(common3::ui::essai::attendre_que([&] { return frame->GetSize() == wxSize(1024, 700); }));
  ASSERT_TRUE(o.manques->IsShown());
  ASSERT_TRUE(frame->volet->volet_ouvert());
  wxStaticText* s = o.manques->texte;
  const std::string complet =
      "⚠ 1 saisie(s) enregistrée(s) au journal des saisies manque(nt) au fichier : le rejeu du journal les "
      "remet.";
  const wxWindow* bouton =
      wxWindow::FindWindowByLabel(common3::ui::wx("Rejouer le journal des saisies..."), o.manques);
  ASSERT_NE(bouton, nullptr);
  const auto etendue = [&] {
    wxClientDC dc(s);
    dc.SetFont(s->GetFont());
    return dc.GetMultiLineTextExtent(s->GetLabel());
  };
  const auto entiere = [&] {
    const wxRect r = s->GetScreenRect();
    const wxSize e = etendue();
    return o.manques->GetScreenRect().Contains(r) && r.width >= e.x && r.height >= e.y &&
           r.GetRight() < bouton->GetScreenRect().x;
  };
  EXPECT_TRUE(common3::ui::essai::attendre_que(entiere)) << utf8(s->GetLabel());
  // The tab is narrower than the text at this size: it is wrapped, never cut.
  EXPECT_NE(s->GetLabel().Find('\n'), wxNOT_FOUND);
  const auto rejoint = [&] {
    std::string t = utf8(s->GetLabel());
    std::replace(t.begin(), t.end(), '\n', ' ');
    return t;
  };
  EXPECT_EQ(rejoint(), complet);
  common3::ui::essai::capturer(frame, "qovi", "ligne_manques_1024x700_fiche");
  // The window widened and the pane shut, the text goes back on one line.
  frame->SetSize(1280, 700);
  frame->volet->cacher_panneau_gauche();
  EXPECT_TRUE(common3::ui::essai::attendre_que([&] {
    return utf8(s->GetLabel()).find('\n') == std::string::npos && entiere();
  })) << utf8(s->GetLabel());
  EXPECT_EQ(rejoint(), complet);
}

TEST_F(Rejeu, FiltresEtCochesParLigne) {
  construire();
  auto& o = onglet(suisse("Open", 4, 5, 0, true));
  const int b = blanc(o);
  db::saisies::saisir_resultat(*o.t, 1, b, GAIN_BLANC, 1);
  o.t->set_resultat(1, b, 0);
  db::journal_tournoi(*o.t, "Information");
  ouvrir(o, [&](RejeuDialog& d) {
    ASSERT_EQ(d.liste->GetItemCount(), 2);
    d.a_appliquer->SetValue(true);
    d._afficher();
    EXPECT_EQ(d.liste->GetItemCount(), 1);
    d._cocher(false);
    EXPECT_TRUE(d.coches.empty());
    EXPECT_FALSE(d.bt_rejouer->IsEnabled());
    d._cocher(true, true);  // no selected row: nothing changes
    EXPECT_TRUE(d.coches.empty());
    d._cocher(true);
    // A period that ends before it starts shows nothing; the mark stays on the hidden line.
    d.periode->SetValue(true);
    d.bornes[1].first->SetValue(wxDateTime(1, wxDateTime::Jan, 2000));
    d._afficher();
    EXPECT_EQ(d.liste->GetItemCount(), 0);
    EXPECT_EQ(d.coches, (std::set<std::size_t>{0}));
    EXPECT_TRUE(texte(d.etat).starts_with("0 ligne(s) affichée(s) sur 2 :   ·  0 cochée(s)"))
        << texte(d.etat);
    EXPECT_FALSE(d.bt_rejouer->IsEnabled());
  });
}

TEST_F(Rejeu, JournalDUnAutreTournoiSignale) {
  construire();
  auto& autre = onglet(suisse("Autre", 4, 5, 0, true));
  db::saisies::saisir_resultat(*autre.t, 1, blanc(autre), GAIN_BLANC, 1);
  auto& o = onglet(tournoi("Open", 4, 5));
  ChoixRemplace choix;
  choix->reponses.push_back({db::chemin_journal(*autre.t)});
  ouvrir(o, [&](RejeuDialog& d) {
    EXPECT_EQ(texte(d.etat), "Journal vide ou absent.");
    EXPECT_FALSE(d.bt_rejouer->IsEnabled());
    d._choisir();
    EXPECT_TRUE(d.avertissement->IsShown());
    ASSERT_EQ(d.liste->GetItemCount(), 1);
    EXPECT_TRUE(utf8(d.liste->GetItemText(0, 6)).starts_with("conflit : "))
        << utf8(d.liste->GetItemText(0, 6));
    EXPECT_TRUE(d.coches.empty());
    capturer(&d, "qovi", "rejeu_autre_tournoi");
  });
}

// What a restore can lose of the players: every column of every card, every game, by Ref.
std::string joueurs_et_parties(const db::Tournoi& t) {
  std::string r;
  for (const db::Joueur* j : t.liste_joueurs()) {
    r += std::to_string(j->ref);
    for (const auto& [colonne, v] : j->fiche) r += " " + colonne + "=" + db::texte(v);
    for (std::size_t k = 1; k < j->parties.size(); ++k)
      r += " " + j->parties[k].cl + "/" + std::to_string(j->parties[k].adv.value_or(0)) + "/" +
           std::to_string(j->parties[k].res);
    r += "\n";
  }
  return r;
}

// A Swiss day: the copy taken before round 3, then a player entered late (the card's "Inscrire", his two
// missed rounds at 0 point), one deleted, round 3 paired with the late one and played. The copy restored,
// the journal replayed gives every card and game back.
TEST_F(Rejeu, RetardataireEtSuppressionRendusParLeRejeu) {
  construire();
  const std::string chemin = suisse("Open", 4, 5, 2);
  int zulu = 0;
  {
    db::Tournoi t(chemin);
    zulu = t.ajouter_joueur({{"Nom", std::string("ZULU")}, {"Prenom", std::string("Zoé")}});
  }
  auto& o = onglet(chemin);
  o.t->sauvegarder(db::dossier_auto_save(*o.t), "avant_R3");

  db::Fiche tardif{{"Nom", std::string("TARDIF")},  {"Prenom", std::string("Théo")},
                   {"Elo", std::int64_t{1720}},     {"Fide", std::string("F")},
                   {"NeLe", db::Date{2004, 2, 29}}, {"Club", std::string("Échiquier ; « Club »")},
                   {"Sexe", std::string("M")},      {"Commentaire", std::string("arrivé à 14 h")},
                   {"InscriptionRegle", 15.5}};
  Reponses arrivee;
  arrivee.repondre(wxID_YES);  // "0 point (absent)" for rounds 1 and 2
  ASSERT_TRUE(frame->inscrire_manuel(tardif));
  ASSERT_EQ(arrivee.vues.size(), 1u);
  EXPECT_NE(arrivee.vues[0].message.find("arrive après les rondes 1 à 2"), std::string::npos)
      << arrivee.vues[0].message;
  const db::Joueur* nouveau = o.t->liste_joueurs().back();
  ASSERT_EQ(nouveau->nom_complet(), "TARDIF Théo");
  const int t3 = nouveau->ref;
  {
    Reponses confirmation;
    confirmation.repondre(wxID_OK);
    supprimer_joueurs(o.actions(), std::vector<int>{zulu});
  }
  ASSERT_FALSE(o.t->joueur(zulu));
  std::vector<int> refs;
  for (const db::Joueur* j : o.t->liste_joueurs())
    if (j->ref != t3) refs.push_back(j->ref);
  db::saisies::apparier_table(*o.t, 3, t3, refs[0]);
  db::saisies::apparier_table(*o.t, 3, refs[1], refs[2]);
  db::saisies::apparier_table(*o.t, 3, refs[3], db::EXEMPT_REF);
  db::saisies::saisir_resultat(*o.t, 3, t3, GAIN_BLANC, 1);
  db::saisies::saisir_resultat(*o.t, 3, refs[1], GAIN_NOIR, 2);
  const std::string saisi = joueurs_et_parties(*o.t);

  Reponses choix;
  choix.agir([](wxDialog& d) {
    auto& boite = dynamic_cast<restauration::RestaurationDialog&>(d);
    boite.liste->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    return wxID_OK;
  });
  choix.repondre(wxID_YES);
  ASSERT_TRUE(restauration::restaurer(frame, o));
  ASSERT_FALSE(o.t->joueur(t3));
  ASSERT_TRUE(o.t->joueur(zulu));

  const auto vues = ouvrir(
      o,
      [&](RejeuDialog& d) {
        for (long i = 0; i < d.liste->GetItemCount(); ++i)
          if (const std::string action = utf8(d.liste->GetItemText(i, 2));
              action != "info" && action != db::rejeu::ACTION_RESTAURATION) {
            EXPECT_EQ(utf8(d.liste->GetItemText(i, 6)), "à appliquer") << utf8(d.liste->GetItemText(i, 5));
          }
        EXPECT_EQ(colonne(d.liste, 2).front(), "inscription");
        EXPECT_EQ(colonne(d.liste, 5).front(), "TARDIF Théo : fiche créée (Ref " + std::to_string(t3) + ")");
        capturer(&d, "qovi", "rejeu_retardataire");
        d._rejouer();
      },
      {wxID_YES, wxID_OK});
  ASSERT_EQ(vues.size(), 3u);
  // The card, two absences, the deletion, three boards, two results.
  EXPECT_TRUE(
      vues[2].message.starts_with("Lignes appliquées : 9\nDéjà faites : 0\nIgnorées : 0\nEn conflit : 0"))
      << vues[2].message;
  EXPECT_EQ(joueurs_et_parties(*o.t), saisi);
  EXPECT_EQ(joueurs_et_parties(db::Tournoi(o.t->path(), true)), saisi);
}

// What the tab shows: the active round, the selector's row, the page and the tables zone's rows.
struct Vu {
  int ronde;
  int choix;
  std::string page;
  int tables;
  bool operator==(const Vu&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Vu& v) {
  return os << "ronde " << v.ronde << ", choix " << v.choix << ", " << v.page << ", " << v.tables
            << " tables";
}

// Copies of files whose round was never set (opening does not write it). After the restore the tab shows
// the copy as opening it would; after the replay, the last round it paired; the selector names the round
// and the tables zone holds its boards, without the arbiter moving.
TEST_F(Rejeu, RestaurationPuisRejeuMontrentLaRonde) {
  construire();
  const auto restaurer_copie = [this](TournoiPanel& o) {
    Reponses choix;
    choix.agir([](wxDialog& d) {
      dynamic_cast<restauration::RestaurationDialog&>(d).liste->SetItemState(0, wxLIST_STATE_SELECTED,
                                                                             wxLIST_STATE_SELECTED);
      return wxID_OK;
    });
    choix.repondre(wxID_YES);
    ASSERT_TRUE(restauration::restaurer(frame, o));
  };
  const auto vu = [](TournoiPanel& o) {
    return Vu{o.t->ronde_active(), o.combo_ronde->GetSelection(), o.page(), o.lp->GetItemCount()};
  };

  // Rounds 1 and 2 played in the copy; round 3 paired after it.
  auto& open = onglet(suisse("Open", 4, 5, 2));
  ASSERT_EQ(db::Tournoi(open.t->path(), true).info_de("RondeActive").value_or("0"), "0");
  open.t->sauvegarder(db::dossier_auto_save(*open.t), "avant_R3");
  open.aller_ronde(3);
  const auto refs = [](TournoiPanel& o) {
    std::vector<int> r;
    for (const db::Joueur* j : o.t->liste_joueurs()) r.push_back(j->ref);
    return r;
  };
  const auto r = refs(open);
  db::saisies::apparier_table(*open.t, 3, r[0], r[1]);
  db::saisies::apparier_table(*open.t, 3, r[2], r[3]);
  open.changement_ronde();
  ASSERT_EQ(vu(open), (Vu{3, 2, std::string(PAGE_RONDES), 2}));
  restaurer_copie(open);
  EXPECT_EQ(vu(open), (Vu{3, 2, std::string(PAGE_RONDES), 0}));

  // Nothing paired in the copy; round 1 paired and half played after it.
  auto& vide = onglet(suisse("Vide", 4, 5, 0));
  vide.t->sauvegarder(db::dossier_auto_save(*vide.t), "backup");
  const auto v = refs(vide);
  db::saisies::apparier_table(*vide.t, 1, v[0], v[1]);
  db::saisies::apparier_table(*vide.t, 1, v[2], v[3]);
  db::saisies::saisir_resultat(*vide.t, 1, v[0], GAIN_BLANC, 1);
  restaurer_copie(vide);
  EXPECT_EQ(vu(vide).ronde, 0);
  EXPECT_EQ(vu(vide).page, std::string(PAGE_JOUEURS));
  ouvrir(vide, [](RejeuDialog& d) { d._rejouer(); }, {wxID_YES, wxID_OK});
  EXPECT_EQ(vu(vide), (Vu{1, 0, std::string(PAGE_RONDES), 2}));
  EXPECT_EQ(db::saisies::code_resultat(*vide.t, 1, v[0]), GAIN_BLANC);
}

}  // namespace
}  // namespace qovi::forms::rejeu
