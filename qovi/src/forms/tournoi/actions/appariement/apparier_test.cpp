// Pairing and unpairing from the real tab in the real main window: the in-process engine's round 1 with
// its control, the refusal of a round already paired, a round robin paired whole, and the unpairings
// that must leave the file whole when they fail.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <sqlite3.h>

#include <memory>
#include <regex>

#include "coupe/coupe.h"
#include "coupe/eliminations.h"
#include "essai/essai_ui.h"
#include "texte_ui.h"
#include "fichier/stockage/acces.h"
#include "reference/complement.h"
#include "status_strip/main_status_strip.h"
#include "tournoi/actions/appariement/apparier.h"
#include "tournoi/actions/appariement/controle.h"
#include "tournoi/actions/appariement/desapparier.h"
#include "tournoi/actions/menus/suppression.h"
#include "tournoi/actions/saisie/absences.h"
#include "saisie/intention.h"
#include "saisie/saisies.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"
#include "fichier/acces_essai.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using app::mainframe::MethodePage;
using common3::ui::utf8;
namespace fs = std::filesystem;

// Fixture over the real window: SetUp writes a configuration where the internal engine both pairs
// and controls, then builds the frame. The helpers read what an action leaves behind, namely the
// status text, the journal, the backups and the games in the file. Tests check those traces as
// well as the tab, since a refused or failed action must leave none of them changed.
class Apparier : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    // Tests that need another engine rewrite this file after the window is built, and the pairing
    // then follows the new names. MoteurLentFenetreVivante does so and reads "temoin" in the
    // control's report. So the engine choice isn't fixed once construire() has run.
    ecrire(dossier / "programme" / "qovi.xni", "[general]\nengine = INTERNE\nengine_controle = INTERNE\n");
    construire();
  }

  fs::path tournois() const { return dossier / "tournois"; }
  std::string statut() const { return utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)); }
  std::string journal(const std::string& stem) const {
    // The journal sits in "out" under the tournaments' folder, named after the file's stem: "Open"
    // gives Open_resultats.log. Tests that look for the absence of a line rely on this path being
    // right, so a renamed journal would let them pass for the wrong reason.
    return lire(tournois() / "out" / (stem + "_resultats.log"));
  }
  // Backups of `stem` made for `motif`.
  int sauvegardes(const std::string& stem, const std::string& motif) const {
    const fs::path dossier_copies = tournois() / "auto_save";
    // No backup may have been made yet, and directory_iterator throws on a missing folder. A
    // missing folder therefore counts as zero copies.
    if (!fs::exists(dossier_copies)) return 0;
    // A backup's name is the stem, eight digits, a dash, six digits, then the reason. regex_match
    // takes the whole name, so "avant_R1" doesn't count a copy made for "avant_R10". The stem and
    // the reason go into the pattern unescaped and must stay free of characters that mean
    // something to a regex.
    const std::regex modele(stem + "_\\d{8}-\\d{6}_" + motif + "\\.dade");
    int n = 0;
    for (const auto& f : fs::directory_iterator(dossier_copies))
      n += std::regex_match(f.path().filename().string(), modele);
    return n;
  }
  static std::string etat(const std::string& chemin, int premiere, int derniere) {
    // A new model is built from the path, apart from the tab's, so the string tells what reached
    // the disk. Where a test must also check the tab's memory it calls etat_rondes on the tab's
    // own tournament.
    return etat_rondes(db::Tournoi(chemin, true), premiere, derniere);
  }
  static void sql(const std::string& chemin, const std::string& texte) {
    // This goes through a plain connection and not through db::Tournoi, because it serves to drop
    // triggers from files that db::Tournoi would not open while they hold one. It must run before
    // any second model reads such a file.
    db::connect_access(chemin, false).cursor().execute(texte);
  }
  // Whether a label of `w` or of its children reads `texte`.
  static bool texte_montre(wxWindow* w, const std::string& texte) {
    // The text may be any part of the label, and a hidden label counts too. A caller that needs
    // the text to be on screen must check that itself, as the slow engine's timer does with
    // IsShown.
    if (auto* etiquette = dynamic_cast<wxStaticText*>(w);
        etiquette && utf8(etiquette->GetLabel()).find(texte) != std::string::npos)
      return true;
    for (wxWindow* enfant : w->GetChildren())
      if (texte_montre(enfant, texte)) return true;
    return false;
  }
  // An answer that notes the message box's style before answering `id`.
  static Reponses::Action noter_style(long& style, int id) {
    // `style` is held by reference, so the caller's variable must outlive the box; `id` is copied.
    // The cast to a reference throws std::bad_cast when the dialog is not a wxMessageDialog, so
    // this answer suits plain message boxes and not the colour question or the report.
    return [&style, id](wxDialog& d) {
      style = dynamic_cast<wxMessageDialog&>(d).GetMessageDialogStyle();
      return id;
    };
  }
};

TEST_F(Apparier, PremiereRondeParLeMoteurInterneEtSonControle) {
  const std::string chemin = suisse("Open", 8, 5, 0);
  TournoiPanel& o = onglet(chemin);
  {
    Reponses reponses;
    essai::couleur_ronde_une(reponses, 0);  // White for no. 1
    EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::apparier_ronde));
    // The count is asserted before the first box is read: ASSERT leaves the test at once, where
    // EXPECT would go on and index an empty vector. The single box is the colour question, so
    // neither the pairing nor its control has opened another.
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Appariement de la ronde 1");
  }
  EXPECT_EQ(sauvegardes("Open", "avant_R1"), 1);
  db::Tournoi relu(chemin, true);
  EXPECT_EQ(relu.appariements(1).size(), 4u);
  // The choice made in the colour box is kept in the tournament's own information: choice 0 is
  // stored as "white1", while the cup test picks 2 and reads back "black1".
  EXPECT_EQ(relu.info_de("CouleurInitiale"), "white1");
  EXPECT_EQ(statut(), "Ronde 1 : contrôle conforme (INTERNE) ; cohérence : rien à signaler");
  const std::string lignes = journal("Open");
  EXPECT_NE(lignes.find("Appariement : 4 échiquiers"), std::string::npos) << lignes;
  EXPECT_NE(lignes.find("Contrôle : conforme, le moteur INTERNE fait le même appariement"),
            std::string::npos);
  EXPECT_EQ(o.page(), PAGE_RONDES);
  EXPECT_EQ(o.t->ronde_active(), 1);
  EXPECT_EQ(o.lp->GetItemCount(), 4);
  capturer(frame, "qovi", "apparier_ronde_1");

  // Paired already: the reason, in the report line, and nothing written.
  const std::string avant = etat(chemin, 1, 5);
  // No answer is queued for this call, because the refusal must come without a box. The backup
  // count below staying at 1 shows that the round is checked before a copy is made.
  EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::apparier_ronde));
  EXPECT_EQ(etat(chemin, 1, 5), avant);
  EXPECT_EQ(sauvegardes("Open", "avant_R1"), 1);
}

// Players are checked in at this event, two are not: the arbiter is asked before the engine pairs.
TEST_F(Apparier, JoueursNonPointesAvantLAppariement) {
  struct Cas {
    const char* quoi;
    int reponse;
    std::size_t tables;    // boards of round 1 afterwards
    std::size_t forfaits;  // players withdrawn
  };
  // Eight players, six checked in, two not. Cancel pairs nothing: 0 boards. No pairs all eight: 4
  // boards and nobody withdrawn. Yes withdraws the two, and the six left make 3 boards.
  for (const Cas& c : {Cas{"annuler", wxID_CANCEL, 0, 0}, Cas{"apparier quand même", wxID_NO, 4, 0},
                       Cas{"forfait général", wxID_YES, 3, 2}}) {
    SCOPED_TRACE(c.quoi);
    // The answer's identifier becomes part of the name, so the three cases, which share one
    // fixture folder, work on three separate files.
    const std::string chemin = suisse(std::string("Open") + std::to_string(c.reponse), 8, 5, 0);
    std::vector<int> refs;
    {
      // The block closes this model before the tab opens the file, so that the tab reads the
      // check-ins from the disk and no second model stays open beside it.
      db::Tournoi t(chemin);
      for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
      for (std::size_t i = 0; i < 6; ++i) t.modifier_joueur(refs[i], {{"Pointe", std::int64_t{1}}});
    }
    TournoiPanel& o = onglet(chemin);
    Reponses reponses;
    reponses.repondre(c.reponse);
    // After a cancel the colour question must not come. Queuing an answer for it would leave one
    // unused, and the en_attente() check below expects none to be left over.
    if (c.reponse != wxID_CANCEL) essai::couleur_ronde_une(reponses, 0);
    EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::apparier_ronde));
    ASSERT_GE(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Appariements");
    EXPECT_TRUE(reponses.vues[0].message.starts_with("2 joueurs non pointés à la ronde 1 :"))
        << reponses.vues[0].message;
    EXPECT_EQ(reponses.en_attente(), 0u);
    db::Tournoi relu(chemin, true);
    EXPECT_EQ(relu.appariements(1).size(), c.tables);
    std::size_t retires = 0;
    // The comparison adds 0 or 1 for a player, so the sum is the number of players whose round 1
    // is marked "F". at() throws if a player has no entry for that round, which fails the test
    // instead of miscounting.
    for (const db::Joueur* j : relu.liste_joueurs()) retires += j->parties.at(1).cl == "F";
    EXPECT_EQ(retires, c.forfaits);
  }
}

// Nobody is checked in: the event does not check in, and no question comes.
TEST_F(Apparier, SansPointageAucuneQuestion) {
  TournoiPanel& o = onglet(suisse("Open", 8, 5, 0));
  Reponses reponses;
  essai::couleur_ronde_une(reponses, 0);
  EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::apparier_ronde));
  // Exactly one box, and its title is the colour question's. A question about players not checked
  // in would have come first and made the count two.
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Appariement de la ronde 1");
}

// An odd field: the bye holds no board, in the journal's lines as on the tab.
TEST_F(Apparier, LExemptNEstPasCompteCommeUnEchiquier) {
  TournoiPanel& o = onglet(suisse("Impair", 7, 5, 0));
  Reponses reponses;
  essai::couleur_ronde_une(reponses, 0);
  ASSERT_TRUE(executer_apparier(o.actions(), MethodePage::apparier_ronde));
  const std::string lignes = journal("Impair");
  // Seven players make three games and leave one over. The journal words this in two lines, one in
  // "échiquiers" and one in "tables", and both must say 3 and name the bye apart; counting the bye
  // as a board would give 4.
  EXPECT_NE(lignes.find("Appariement : 3 échiquiers + exempt"), std::string::npos) << lignes;
  EXPECT_NE(lignes.find("Appariement de la ronde 1 : 3 tables + exempt"), std::string::npos) << lignes;
}

// Once one board is taken off, round 2 has two free players but still counts as paired. The
// ordinary command must refuse and point to the complementary pairing, since pairing the round
// afresh would touch the three boards left.
TEST_F(Apparier, UneTableDesapparieeNeRendPasLaRondeAApparier) {
  const std::string chemin = suisse("Deux", 8, 5, 1, true, 3);
  {
    db::Tournoi t(chemin);
    // Board 1 is given result 3, a White win, so that the board about to be unpaired surely holds
    // one. That brings the question about a lost result, and the journal line further down shows
    // the same value as "1-0".
    for (const auto& a : t.appariements(2))
      if (a.board == 1) t.set_resultat(2, a.blanc->ref, 3);
  }
  TournoiPanel& o = onglet(chemin);
  // desapparier_table is given a board and no round: it works on the active round. The test stops
  // here if that isn't round 2, as board 1 would then be another game.
  ASSERT_EQ(o.t->ronde_active(), 2);
  {
    Reponses reponses;
    reponses.repondre(wxID_YES);
    desapparier_table(o.actions(), 1);
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Le résultat de cette partie sera perdu. Désapparier ?");
  }
  EXPECT_EQ(sauvegardes("Deux", "avant_desapp_R2_T1"), 1);
  EXPECT_EQ(db::Tournoi(chemin, true).appariements(2).size(), 3u);
  EXPECT_NE(journal("Deux").find("(résultat 1-0 perdu)"), std::string::npos) << journal("Deux");
  EXPECT_EQ(o.lp->GetItemCount(), 3);

  const std::string avant = etat(chemin, 1, 5);
  executer_apparier(o.actions(), MethodePage::apparier_ronde);
  // The label is dereferenced in the next check, so a missing one must end the test here and not
  // crash the run.
  ASSERT_NE(common3::ui::etiquette_de(frame->status), nullptr);
  EXPECT_NE(
      utf8(common3::ui::etiquette_de(frame->status)->GetLabel())
          .find(
              "La ronde 2 est déjà appariée : rien à apparier (Appariements complémentaires pour les joueurs "
              "restants, ou Désapparier la ronde)."),
      std::string::npos);
  EXPECT_EQ(etat(chemin, 1, 5), avant);
}

TEST_F(Apparier, ToutesRondesDunCoup) {
  const std::string chemin = tournoi("Berger", 4, 3);
  std::vector<int> refs;
  {
    db::Tournoi t(chemin);
    t.set_info("Genre", "ToutesRondes");
    db::complement::Objet numeros = db::complement::Objet::object();
    int n = 0;
    // Numbers follow the order of the player list, and `refs` is filled in the same pass. The
    // player with number k is therefore refs[k - 1], which the comparison with the expected table
    // relies on.
    for (const db::Joueur* j : t.liste_joueurs()) {
      refs.push_back(j->ref);
      numeros[std::to_string(j->ref)] = ++n;
    }
    db::complement::ecrire(chemin, {{"berger", {{"numeros", numeros}}}});
  }
  TournoiPanel& o = onglet(chemin);
  {
    // Numbers not drawn yet: refused, then drawn and paired.
    const auto numeros = db::complement::lire(chemin)["berger"];
    // The numbers are removed while the tab is already open, and the command still notices. They
    // are read again when the command runs, so writing them back is enough for the next attempt to
    // succeed, with no reopening.
    db::complement::retirer(chemin, "berger");
    executer_apparier(o.actions(), MethodePage::apparier_ronde);
    EXPECT_TRUE(texte_montre(frame, "numéros Berger incomplets ou en double"));
    db::complement::ecrire(chemin, {{"berger", numeros}});
  }
  {
    Reponses reponses;
    EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::apparier_ronde));
    EXPECT_TRUE(reponses.vues.empty());  // never paired: no question
  }
  EXPECT_EQ(sauvegardes("Berger", "avant_berger"), 1);
  // Four players need three rounds of two boards, hence 6 in all. One backup covers the whole
  // operation, not one for each round.
  EXPECT_EQ(statut(), "Toutes rondes : 3 rondes appariées (6 échiquiers)");
  EXPECT_FALSE(texte_montre(frame, "numéros Berger"));  // the refusal below is gone
  EXPECT_NE(journal("Berger").find("Appariement toutes rondes : 3 rondes, 6 échiquiers"), std::string::npos);
  {
    // The FIDE table for four: 1-4 2-3, 4-3 1-2, 2-4 3-1.
    db::Tournoi relu(chemin, true);
    const std::vector<std::vector<std::pair<int, int>>> attendu = {
        {{1, 4}, {2, 3}}, {{4, 3}, {1, 2}}, {{2, 4}, {3, 1}}};
    for (int r = 1; r <= 3; ++r) {
      // Sets make the order of the boards irrelevant, while the pair itself stays ordered, White
      // first. In round 2, {4, 3} becomes {refs[3], refs[2]}: the same game with colours swapped
      // would fail.
      std::set<std::pair<int, int>> lues, voulues;
      for (const auto& a : relu.appariements(r)) lues.insert({a.blanc->ref, a.noir->ref});
      for (const auto& [b, n] : attendu[static_cast<std::size_t>(r - 1)])
        voulues.insert({refs[static_cast<std::size_t>(b - 1)], refs[static_cast<std::size_t>(n - 1)]});
      EXPECT_EQ(lues, voulues) << "ronde " << r;
    }
  }
  EXPECT_EQ(o.t->ronde_active(), 1);

  // The bytes of the file are kept, not just its games, because a declined question must not write
  // anything at all.
  const std::string avant = lire(chemin);
  {
    Reponses reponses;
    long style = 0;
    reponses.agir(noter_style(style, wxID_NO));
    executer_apparier(o.actions(), MethodePage::apparier_ronde);
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message,
              "Les rondes sont déjà appariées : elles seront toutes réappariées.\n\nContinuer ?");
    // The box must open with No as its default button, so that pressing Enter by habit doesn't
    // pair the rounds again over the existing ones.
    EXPECT_TRUE(style & wxNO_DEFAULT);
  }
  EXPECT_EQ(lire(chemin), avant);
  EXPECT_EQ(sauvegardes("Berger", "avant_berger"), 1);
}

// A board that cannot be written: the boards before it are written back, nothing is journaled.
TEST_F(Apparier, DesapparierLaRondeToutOuRien) {
  const std::string chemin = suisse("Trans", 8, 5, 1, true, 3);
  int bloque = 0;  // White of the third board
  {
    const db::Tournoi lu(chemin, true);  // the boards point into it
    const auto boards = lu.appariements(2);
    ASSERT_EQ(boards.size(), 4u);
    // The third board is chosen so that two boards have been dealt with when the write fails.
    // Blocking the first one would leave nothing to roll back and prove nothing about the
    // transaction.
    bloque = boards[2].blanc->ref;
  }
  TournoiPanel& o = onglet(chemin);
  const std::string avant = etat(chemin, 1, 5);
  // Made through the tab's own connection: a file that holds a trigger does not open.
  db::test::connexion(*o.t).cursor().execute(
      "CREATE TRIGGER panne BEFORE UPDATE ON JOUEUR WHEN NEW.[Ref] = " + std::to_string(bloque) +
      " AND NEW.Rd02Cl = 'R' BEGIN SELECT RAISE(ABORT, 'panne'); END");
  // The trigger has just changed the file, so the tab takes note of its new state before the
  // command runs. The actions refuse to write over a file changed elsewhere, and such a refusal
  // would come before the trigger is reached. The reference bytes are read after this for the same
  // reason: they must include the trigger.
  o.t->noter_fichier();
  const std::string octets = lire(chemin);
  {
    Reponses reponses;
    long style = 0;
    // Two boxes are expected: the confirmation, answered Yes while its style is noted, then the
    // error, closed with OK. The error must carry "panne", the text the trigger raises, which
    // shows that the failure is the intended one.
    reponses.agir(noter_style(style, wxID_YES)).repondre(wxID_OK);
    executer_apparier(o.actions(), MethodePage::desapparier_ronde);
    ASSERT_EQ(reponses.vues.size(), 2u);
    EXPECT_TRUE(style & wxNO_DEFAULT);  // results are entered
    EXPECT_NE(reponses.vues[1].message.find("panne"), std::string::npos) << reponses.vues[1].message;
  }
  EXPECT_EQ(lire(chemin), octets);  // rolled back, not written back
  // The file alone is not enough: the first two boards had also been changed in memory. The tab's
  // own tournament must be back to its earlier games too, or the next action would start from a
  // state the file doesn't hold.
  EXPECT_EQ(etat_rondes(*o.t, 1, 5), avant);
  EXPECT_EQ(journal("Trans").find("Désappariement de la ronde"), std::string::npos);
  EXPECT_EQ(o.lp->GetItemCount(), 4);

  // The trigger goes first, since the next line opens the file with a second model. The same
  // command is then run again to show that the failure left nothing in the way of a normal
  // unpairing.
  sql(chemin, "DROP TRIGGER panne");
  EXPECT_EQ(etat(chemin, 1, 5), avant);
  {
    Reponses reponses;
    reponses.repondre(wxID_YES);
    executer_apparier(o.actions(), MethodePage::desapparier_ronde);
  }
  EXPECT_TRUE(db::Tournoi(chemin, true).appariements(2).empty());
  EXPECT_NE(journal("Trans").find("Désappariement de la ronde : 4 échiquiers"), std::string::npos);
  // Round 1 is still paired and round 2 no longer is, so round 2 remains the active one, ready to
  // be paired again.
  EXPECT_EQ(o.t->ronde_active(), 2);
}

// Another program holding the file, or a file that fills up, while the boards are written: the round is one
// transaction, so the file keeps every game it had and the arbiter reads why.
TEST_F(Apparier, UneRondeEstUneTransaction) {
  // Two actions, unpairing a Swiss round and pairing a whole round robin, are crossed with two
  // failures, a lock held elsewhere and a full file. The four share the same checks and differ in
  // the boxes shown and in what can be compared afterwards.
  const struct {
    const char* nom;
    bool berger;
    bool plein;  // the file's size limit is reached after the first boards, instead of a lock
  } cas[] = {{"DesappVerrou", false, false},
             {"BergerVerrou", true, false},
             {"DesappPlein", false, true},
             {"BergerPlein", true, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    std::string chemin;
    if (!c.berger) {
      chemin = suisse(c.nom, 12, 5, 1, true, 4);
    } else {
      chemin = tournoi(c.nom, 10, 9);
      db::Tournoi t(chemin);
      t.set_info("Genre", "ToutesRondes");
      db::complement::Objet numeros = db::complement::Objet::object();
      int n = 0;
      for (const db::Joueur* j : t.liste_joueurs()) numeros[std::to_string(j->ref)] = ++n;
      db::complement::ecrire(chemin, {{"berger", {{"numeros", numeros}}}});
    }
    TournoiPanel& o = onglet(chemin);
    // Every player row written takes a new page, so a few pages more than the file has fill it part way.
    // Made through the tab's own connection: a file that holds a trigger does not open.
    if (c.plein) {
      // The trigger makes a player update grow the file: each one adds a 3000-byte blob to a table
      // of its own. Without it, rewriting rows in place might need no new page, and the size limit
      // set below would not be met.
      db::test::connexion(*o.t).cursor().execute("CREATE TABLE remplissage (x BLOB)");
      db::test::connexion(*o.t).cursor().execute(
          "CREATE TRIGGER remplir AFTER UPDATE ON JOUEUR BEGIN "
          "INSERT INTO remplissage VALUES (randomblob(3000)); END");
      o.t->noter_fichier();
    }
    // Both references are taken once the filling trigger is in place, and before the lock or the
    // limit. A difference found later can then come only from the action under test.
    const std::string avant = lire(chemin), etat_avant = etat_rondes(*o.t, 1, o.t->nbr_rondes());
    // The pointer closes the second connection on any way out, including an ASSERT that leaves the
    // test early. Left open, its read transaction would keep the file locked.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> autre(nullptr, sqlite3_close);
    if (c.plein) {
      const auto pages =
          db::entier(db::test::connexion(*o.t).cursor().execute("PRAGMA page_count").fetchone()->at(0));
      ASSERT_TRUE(pages);
      // The limit belongs to the connection and isn't stored in the file, so it must be set on the
      // one the tab writes with. With three spare pages the first player rows go through and a
      // later one fails with SQLite's "full" error, part way into the round.
      db::test::connexion(*o.t).cursor().execute("PRAGMA max_page_count = " + std::to_string(*pages + 3));
    } else {
      // A reader's open transaction: the writes go through, the commit cannot.
      sqlite3* brut = nullptr;
      ASSERT_EQ(sqlite3_open_v2(chemin.c_str(), &brut, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
      autre.reset(brut);
      // BEGIN alone takes no lock in SQLite; the SELECT that follows takes the shared one, and the
      // open transaction keeps it. Without that SELECT the commit would go through and the case
      // would test nothing.
      ASSERT_EQ(sqlite3_exec(brut, "BEGIN; SELECT count(*) FROM JOUEUR", nullptr, nullptr, nullptr),
                SQLITE_OK);
    }
    {
      Reponses reponses;
      // Unpairing asks for confirmation first, so it needs one more answer. The round robin was
      // never paired, so its first box is already the error.
      if (!c.berger) reponses.repondre(wxID_YES);
      // The other program lets go once the arbiter has read why nothing was written.
      reponses.agir([&](wxDialog&) {
        // Closing the connection inside the error box frees the file for whatever the action reads
        // or writes once the box is gone. In the full-file cases the pointer is empty and this
        // does nothing.
        autre.reset();
        return wxID_OK;
      });
      executer_apparier(o.actions(), c.berger ? MethodePage::apparier_ronde : MethodePage::desapparier_ronde);
      ASSERT_FALSE(reponses.vues.empty());
      EXPECT_NE(reponses.vues.back().message.find(c.plein ? "Disque plein" : "verrouillé"), std::string::npos)
          << reponses.vues.back().message;
    }
    // Round-robin pairing shows round 1 whatever happened: only its games are compared.
    if (!c.berger) {
      EXPECT_EQ(lire(chemin), avant);
    }
    if (c.plein) sql(chemin, "DROP TRIGGER remplir");  // read again below by a second model
    // The games are compared twice, read anew from the file and in the tab's memory, as a rollback
    // that restored one and not the other would leave the two apart.
    EXPECT_EQ(etat_rondes(db::Tournoi(chemin, true), 1, o.t->nbr_rondes()), etat_avant);
    EXPECT_EQ(etat_rondes(*o.t, 1, o.t->nbr_rondes()), etat_avant);
    EXPECT_EQ(journal(c.nom).find(c.berger ? "Appariement toutes rondes" : "Désappariement de la ronde"),
              std::string::npos);
    if (!c.berger) {
      EXPECT_EQ(o.t->ronde_active(), 2);
    }
  }
}

// Every question of the tab that precedes a write, held open while another program writes what the write
// aims at: the tab does not reload behind the box, and once it is answered the write is refused, the other
// program's entry kept.
TEST_F(Apparier, QuestionOuvertePendantUneEcritureAilleurs) {
  // A four-player round robin with its numbers written and round 1 already paired, 1-4 and 2-3.
  // Those two games are what makes the command ask before pairing again; an unpaired file would go
  // through without a question.
  const auto berger = [this](const std::string& nom) {
    const std::string chemin = tournoi(nom, 4, 3);
    db::Tournoi t(chemin);
    t.set_info("Genre", "ToutesRondes");
    db::complement::Objet numeros = db::complement::Objet::object();
    int n = 0;
    for (const db::Joueur* j : t.liste_joueurs()) numeros[std::to_string(j->ref)] = ++n;
    db::complement::ecrire(chemin, {{"berger", {{"numeros", numeros}}}});
    const auto refs = t.liste_joueurs();
    t.apparier(1, refs[0]->ref, refs[3]->ref);
    t.apparier(1, refs[1]->ref, refs[2]->ref);
    return chemin;
  };
  // The first board's White of round r.
  const auto blanc = [](const std::string& chemin, int r) {
    // The temporary tournament lives until the end of this expression, so the player it points to
    // is still there when the reference number is copied out. Returning the pointer itself would
    // leave it dangling.
    return db::Tournoi(chemin, true).appariements(r).front().blanc->ref;
  };
  // Builds the other program's write: it changes the result of the first board of round r to one
  // it doesn't have. A 3 becomes 1, and anything else becomes 3, so the file differs whatever the
  // board held before.
  const auto resultat = [blanc](int r) {
    return [blanc, r](const std::string& chemin) {
      const int b = blanc(chemin, r);
      db::Tournoi t(chemin);
      t.set_resultat(r, b, t.appariements(r).front().res == 3 ? 1 : 3);
    };
  };
  using Ecriture = std::function<void(const std::string&)>;
  using Operation = std::function<void(TournoiPanel&)>;
  // One row for each question: how to make the file, the action, a part of the question's text and
  // the write made meanwhile. The name also serves as the file's name, so it must be unique.
  // `boites` defaults to 1 and is 2 for the cup, where the usual confirmation comes before the
  // question aimed at.
  const struct {
    const char* nom;
    std::function<std::string(const std::string&)> fichier;
    Operation operation;
    const char* question;  // the box during which the other program writes
    Ecriture autre;
    int boites = 1;  // boxes answered, the last one being `question`
  } cas[] = {
      {"UneTable", [this](const std::string& n) { return suisse(n, 8, 5, 1, true, 3); },
       [](TournoiPanel& o) { desapparier_table(o.actions(), o.t->appariements(2).front().board); },
       "Le résultat de cette partie sera perdu", resultat(2)},
      {"UneRonde", [this](const std::string& n) { return suisse(n, 8, 5, 1, true, 3); },
       [](TournoiPanel& o) { executer_apparier(o.actions(), MethodePage::desapparier_ronde); },
       "Désapparier toute la ronde", resultat(2)},
      {"ToutesLesRondes", [this](const std::string& n) { return suisse(n, 8, 5, 1, true, 3); },
       [](TournoiPanel& o) { executer_apparier(o.actions(), MethodePage::tout_desapparier); },
       "Désapparier toutes les rondes", resultat(2)},
      {"Effacer", [this](const std::string& n) { return suisse(n, 8, 5, 1, true, 3); },
       [](TournoiPanel& o) { executer_apparier(o.actions(), MethodePage::effacer_resultats_ronde); },
       "Effacer les 3 résultats", resultat(2)},
      {"Berger", berger, [](TournoiPanel& o) { executer_apparier(o.actions(), MethodePage::apparier_ronde); },
       "Les rondes sont déjà appariées", resultat(1)},
      {"Suppression",
       [this](const std::string& n) {
         const std::string chemin = suisse(n, 8, 5, 1, true, 3);
         // This player joins after the rounds were paired and so has no game, which is what the
         // deletion is about to rely on. The other program then gives this same player a round-2
         // bye, making the confirmed deletion out of date.
         db::Tournoi(chemin).ajouter_joueur({{"Nom", std::string("TARDIF")}, {"Prenom", std::string("Léo")}});
         return chemin;
       },
       [](TournoiPanel& o) {
         supprimer_joueurs(o.actions(), std::vector<int>{o.t->liste_joueurs().back()->ref});
       },
       "Confirmez-vous la suppression",
       [](const std::string& chemin) {
         db::Tournoi t(chemin);
         t.apparier(2, t.liste_joueurs().back()->ref, db::EXEMPT_REF);
       }},
      {"NonPointes", [this](const std::string& n) { return suisse(n, 8, 5, 1); },
       [](TournoiPanel& o) { forfait_non_pointes(o.actions()); }, "Déclarer forfait général",
       [](const std::string& chemin) {
         // Only the check-in marks change here, no game does. The withdrawal was about to strike
         // players who have just been checked in elsewhere.
         db::Tournoi t(chemin);
         for (std::size_t i : {0u, 1u})
           t.modifier_joueur(t.liste_joueurs()[i]->ref, {{"Pointe", std::int64_t{1}}});
       }},
      // After every round is unpaired, the withdrawal left in the cup is moved a round later elsewhere.
      {"RemiseAZeroCoupe",
       [this](const std::string& n) {
         const std::string chemin = tournoi(n, 8, 3);
         db::coupe::definir(fs::path(chemin), true);
         db::Tournoi t(chemin);
         std::vector<int> refs;
         for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
         for (std::size_t i = 0; i < 4; ++i) {
           t.apparier(1, refs[i], refs[7 - i]);
           t.set_resultat(1, refs[i], 3);
         }
         // The first player won in round 1 and is withdrawn from round 2 without being recorded
         // among the cup's eliminated. The reset can't tell whether to lift that withdrawal, so it
         // asks, and this is the second box.
         t.forfait_general(refs[0], 2);
         return chemin;
       },
       [](TournoiPanel& o) { executer_apparier(o.actions(), MethodePage::tout_desapparier); },
       "garde un forfait général",
       [](const std::string& chemin) {
         db::Tournoi t(chemin);
         const int ref = t.liste_joueurs().front()->ref;
         t.retour_definitif(ref, 2);
         t.forfait_general(ref, 3);
       },
       2},
  };
  // Adds the check-in marks to the games, since a change to those marks alone would not show in
  // etat_rondes. A checked-in player 3 adds "3P;", the same player not checked in adds "3;".
  const auto etat_complet = [](const db::Tournoi& t) {
    std::string etat = etat_rondes(t, 1, t.nbr_rondes());
    for (const db::Joueur* j : t.liste_joueurs())
      etat += std::to_string(j->ref) + (db::vrai(db::champ(j->fiche, "Pointe")) ? "P;" : ";");
    return etat;
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = c.fichier(c.nom);
    TournoiPanel& o = onglet(chemin);
    // The frame is shared by all the cases, and the notice of one would still be on display in the
    // next. Cleared here, the message looked for at the end can come only from the current case.
    if (wxStaticText* avis = common3::ui::etiquette_de(frame->status)) avis->SetLabelText(wxString());
    std::string apres_autre;
    // Starts as true so that a handler that never reached the question fails the check, instead of
    // passing on a value nobody set.
    bool recharge_pendant = true;
    {
      Reponses reponses;
      const auto repondre = [&](wxDialog& d) {
        // The same handler serves all the boxes of a case, so it adapts its answer: Yes to a
        // question, OK to a plain message. Agreeing is the demanding case, since the write must be
        // refused even though the arbiter has confirmed it.
        const bool oui_non = dynamic_cast<wxMessageDialog&>(d).GetMessageDialogStyle() & wxYES_NO;
        if (utf8(dynamic_cast<wxMessageDialog&>(d).GetMessage()).find(c.question) != std::string::npos) {
          c.autre(chemin);
          apres_autre = etat_complet(db::Tournoi(chemin, true));
          // The address is compared before and after the tick: a reload would put another object
          // in its place. Reloading behind the box would leave the waiting action holding players
          // and boards that no longer exist.
          const db::Tournoi* vu = o.t.get();
          o._verifier_fichier();  // the watch's tick while the box is open
          recharge_pendant = o.t.get() != vu;
        }
        return oui_non ? wxID_YES : wxID_OK;
      };
      for (int i = 0; i < c.boites; ++i) reponses.agir(repondre);
      c.operation(o);
      // An empty string means that the question was never recognised and the other program wrote
      // nothing. The comparisons below would then be meaningless, so the test stops and prints the
      // active round and the first box seen.
      ASSERT_FALSE(apres_autre.empty())
          << "question jamais posée, ronde " << o.t->ronde_active() << ", " << reponses.vues.size()
          << " boîtes" << (reponses.vues.empty() ? "" : " : " + reponses.vues[0].message);
    }
    EXPECT_FALSE(recharge_pendant);
    EXPECT_EQ(etat_complet(db::Tournoi(chemin, true)), apres_autre);
    // The tab must have reloaded by now: its memory matches the other program's state as the file
    // does, so the arbiter can check and start again from what is really there.
    EXPECT_EQ(etat_complet(*o.t), apres_autre);
    EXPECT_TRUE(
        texte_montre(frame, "Tournoi rechargé (modifié par un autre programme) : vérifiez puis recommencez"));
  }
}

// The cup reset fails after every round was unpaired: the tab has followed before the error is shown.
TEST_F(Apparier, ToutDesapparierSuitLeFichierAvantLErreur) {
  const std::string chemin = tournoi("Coupe", 8, 3);
  db::coupe::definir(fs::path(chemin), true);
  int perdant = 0;
  {
    db::Tournoi t(chemin);
    std::vector<int> refs;
    for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
    // Pairs first with last: refs[0] meets refs[7], refs[1] meets refs[6], down to refs[3] against
    // refs[4]. White wins each game, so refs[7] is a loser.
    for (std::size_t i = 0; i < 4; ++i) {
      t.apparier(1, refs[i], refs[7 - i]);
      t.set_resultat(1, refs[i], 3);
    }
    perdant = refs[7];
    t.forfait_general(perdant, 2);
    // Records the loser as eliminated from round 2 in the cup's settings, matching the withdrawal
    // made just above. The reset may then lift it without asking, which is why this test meets the
    // error as its second box and not a question.
    db::coupe::_ecrire_reglage(fs::path(chemin), {{"elimines", {{std::to_string(perdant), 2}}}});
  }
  ASSERT_EQ(db::Tournoi(chemin, true).joueur(perdant)->parties[2].cl, "F");
  TournoiPanel& o = onglet(chemin);
  // Made through the tab's own connection: a file that holds a trigger does not open.
  db::test::connexion(*o.t).cursor().execute(
      "CREATE TRIGGER panne BEFORE UPDATE ON JOUEUR WHEN NEW.[Ref] = " + std::to_string(perdant) +
      " AND NEW.Rd02Cl <> 'F' BEGIN SELECT RAISE(ABORT, 'panne'); END");
  // The trigger fires when the loser's round 2 stops being "F". Unpairing round 1 leaves that mark
  // alone and goes through; lifting the withdrawal in the cup reset is what fails.
  o.t->noter_fichier();
  std::string statut_a_l_erreur;
  // -1 can't be a number of rows, so it tells a value that was never read from the 0 expected
  // below.
  int tables_a_l_erreur = -1;
  {
    Reponses reponses;
    long style = 0;
    // The second answer runs while the error box is open, and reads the status and the list at
    // that moment. Reading them after the action would not show whether the tab had been brought
    // up to date before or after the message.
    reponses.agir(noter_style(style, wxID_YES)).agir([&](wxDialog&) {
      statut_a_l_erreur = statut();
      tables_a_l_erreur = o.lp->GetItemCount();
      return wxID_OK;
    });
    executer_apparier(o.actions(), MethodePage::tout_desapparier);
    ASSERT_EQ(reponses.vues.size(), 2u);
    EXPECT_EQ(reponses.vues[0].message,
              "Désapparier toutes les rondes (1 rondes appariées) ? Les résultats saisis seront perdus.");
    EXPECT_TRUE(style & wxNO_DEFAULT);
    EXPECT_NE(reponses.vues[1].message.find("panne"), std::string::npos);
  }
  EXPECT_EQ(statut_a_l_erreur, "1 rondes désappariées (4 échiquiers)");
  EXPECT_EQ(tables_a_l_erreur, 0);
  EXPECT_EQ(o.t->ronde_active(), 1);
  EXPECT_EQ(sauvegardes("Coupe", "avant_tout_desapp"), 1);
  sql(chemin, "DROP TRIGGER panne");  // read again below by a second model
  // The unpairing and the cup reset are separate writes: the first stays done, with its backup and
  // its journal line, although the second failed.
  EXPECT_TRUE(db::Tournoi(chemin, true).appariements(1).empty());
  EXPECT_NE(journal("Coupe").find("Désappariement de toutes les rondes : 1 rondes, 4 échiquiers"),
            std::string::npos);
}

// The cup reset is one write: a failure on its last step (the round-1 bye taken back) leaves the player
// it put back eliminated, in the file and in the tab.
TEST_F(Apparier, RemiseAZeroDeLaCoupeToutOuRien) {
  const std::string chemin = tournoi("Coupe", 9, 3);
  db::coupe::definir(fs::path(chemin), true);
  int perdant = 0, exempt = 0;
  {
    db::Tournoi t(chemin);
    std::vector<int> refs;
    for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
    // Nine players: the loop uses refs[0] to refs[7], and refs[8] is left for the round-1 bye set
    // below with result 6. The trigger watches that value, so it lets the rest of the reset go
    // through and stops it when the bye is taken back.
    for (std::size_t i = 0; i < 4; ++i) {
      t.apparier(1, refs[i], refs[7 - i]);
      t.set_resultat(1, refs[i], 3);
    }
    exempt = refs[8];
    t.joker(exempt, 1, 6);
    perdant = refs[7];
    t.forfait_general(perdant, 2);
    db::coupe::_ecrire_reglage(fs::path(chemin), {{"elimines", {{std::to_string(perdant), 2}}}});
  }
  TournoiPanel& o = onglet(chemin);
  db::test::connexion(*o.t).cursor().execute(
      "CREATE TRIGGER panne BEFORE UPDATE ON JOUEUR WHEN NEW.[Ref] = " + std::to_string(exempt) +
      " AND NEW.Rd01Res <> 6 BEGIN SELECT RAISE(ABORT, 'panne'); END");
  o.t->noter_fichier();
  {
    Reponses reponses;
    reponses.repondre(wxID_YES).repondre(wxID_OK);
    executer_apparier(o.actions(), MethodePage::tout_desapparier);
    ASSERT_EQ(reponses.vues.size(), 2u);
    EXPECT_NE(reponses.vues[1].message.find("panne"), std::string::npos);
  }
  sql(chemin, "DROP TRIGGER panne");
  const db::Tournoi lu(chemin, true);
  EXPECT_TRUE(lu.appariements(1).empty());
  // Lifting the elimination comes before the step that fails, so a reset made of separate writes
  // would have lost this "F". It is checked in the file here and again in the tab's tournament
  // below.
  EXPECT_EQ(lu.joueur(perdant)->parties[2].cl, "F") << "rien de la remise à zéro";
  EXPECT_EQ(lu.joueur(exempt)->parties[1].res, 6);
  EXPECT_EQ(o.t->joueur(perdant)->parties[2].cl, "F");
}

TEST_F(Apparier, RapportDeCoherence) {
  TournoiPanel& o = onglet(suisse("Rapport", 8, 5, 2));
  pomper(50ms);  // the opening check runs after the opening
  std::string texte;
  {
    Reponses reponses;
    reponses.agir([&](wxDialog& d) {
      auto* zone =
          dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(common3::ui::wx("texte_rapport"), &d));
      // The text is copied while the dialog exists; the control goes away with it, and the content
      // is checked after the action has returned.
      texte = utf8(zone->GetValue());
      // Each line read whole, without scrolling sideways.
      for (long i = 0; i < zone->GetNumberOfLines(); ++i)
        EXPECT_GE(zone->GetClientSize().GetWidth(), zone->GetTextExtent(zone->GetLineText(i)).GetWidth())
            << i;
      capturer(&d, "qovi", "coherence_tournoi");
      return wxID_OK;
    });
    EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::controler_coherence));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Cohérence du tournoi");
  }
  EXPECT_EQ(statut(), "Cohérence : rien à signaler");
  // rfind with position 0 can match only at the start, so this checks how the report begins
  // without depending on the rest of its wording.
  EXPECT_EQ(texte.rfind("Rapport : rien à signaler.\n\nRondes 1 à 2 : chaque partie", 0), 0u) << texte;
}

TEST_F(Apparier, RienAApparier) {
  const std::string partiel = suisse("Partiel", 8, 3, 1, true);
  {
    db::Tournoi t(partiel);
    // One of the four boards of round 2 is removed: the round is still paired in the eyes of the
    // ordinary command, but two players are free for a complementary one.
    t.desapparier(2, t.appariements(2).front().blanc->ref);
  }
  const std::string complet = suisse("Complet", 8, 2, 1, true);
  const std::string deja =
      "La ronde 2 est déjà appariée : rien à apparier (Appariements complémentaires pour les "
      "joueurs restants, ou Désapparier la ronde).";
  // The function gives the reason for a refusal, or nothing when it sees none. "Partiel" has three
  // rounds, so round 4 lies past its end, and no reason comes from here for it either. In
  // "Complet", round 2 is the last and all are paired, so the message speaks of all the rounds and
  // not of round 2.
  const struct {
    std::string chemin;
    int r;
    bool complementaire;
    std::optional<std::string> attendu;
  } cas[] = {
      {partiel, 2, false, deja},
      {partiel, 3, false, std::nullopt},
      {partiel, 2, true, std::nullopt},  // two players are still available
      {partiel, 4, false, std::nullopt},
      {partiel, 4, true, std::nullopt},
      {complet, 2, false, "Toutes les rondes (2) sont appariées : rien à apparier."},
      {complet, 2, true, "Ronde 2 : tous les joueurs disponibles sont appariés, rien à ajouter."},
  };
  for (const auto& c : cas)
    EXPECT_EQ(_rien_a_apparier(db::Tournoi(c.chemin, true), c.r, c.complementaire), c.attendu)
        << c.chemin << " R" << c.r << (c.complementaire ? " compl." : "");
}

TEST_F(Apparier, EffacerLeSeulResultatDeLaRonde) {
  // The last argument asks for a single result in round 2, which brings out the singular wording
  // in the question, the status and the journal.
  const std::string chemin = suisse("Effacer", 8, 5, 1, true, 1);
  TournoiPanel& o = onglet(chemin);
  ASSERT_EQ(o.t->ronde_active(), 2);
  {
    Reponses reponses;
    long style = 0;
    reponses.agir(noter_style(style, wxID_YES));
    EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::effacer_resultats_ronde));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Effacer le résultat de la ronde 2 ?\nLes appariements sont gardés.");
    EXPECT_TRUE(style & wxNO_DEFAULT);
  }
  EXPECT_EQ(sauvegardes("Effacer", "avant_effacer_R2"), 1);
  EXPECT_EQ(statut(), "Ronde 2 : 1 résultat effacé");
  // The line break is part of the search: it rejects "1 parties", which would otherwise contain
  // the same words.
  EXPECT_NE(journal("Effacer").find("Effacement des résultats de la ronde : 1 partie\n"), std::string::npos)
      << journal("Effacer");
  {
    const db::Tournoi relu(chemin, true);
    for (const auto& a : relu.appariements(2)) EXPECT_EQ(a.res, 0);
  }

  // Nothing is left to erase, so the action must stop before its question and before its backup:
  // no box is seen and the count of copies stays at 1.
  Reponses aucune;
  executer_apparier(o.actions(), MethodePage::effacer_resultats_ronde);
  EXPECT_TRUE(aucune.vues.empty());
  EXPECT_EQ(statut(), "Ronde 2 : aucun résultat à effacer");
  EXPECT_EQ(sauvegardes("Effacer", "avant_effacer_R2"), 1);
}

// Without the control engine, and at the opening of a tournament never paired: nothing opens.
TEST_F(Apparier, ControleSansMoteur) {
  TournoiPanel& o = onglet(suisse("Sans", 8, 5, 1));
  controler_appariement(o.actions(), 1, false, false);
  EXPECT_EQ(statut(), "Ronde 1 : cohérence : rien à signaler");
  EXPECT_EQ(journal("Sans").find("Contrôle"), std::string::npos);

  TournoiPanel& vierge = onglet(suisse("Vierge", 8, 5, 0));
  // A known text is put in the status first. If the check at opening wrote anything, even a
  // favourable report, it would replace "avant".
  frame->status->set_info("avant");
  controler_coherence(vierge.actions(), "ouverture");
  EXPECT_EQ(statut(), "avant");
}

TEST_F(Apparier, CoupePremiereRonde) {
  const auto coupe = [this](const std::string& nom, int joueurs) {
    const std::string chemin = tournoi(nom, joueurs, 3);
    db::coupe::definir(fs::path(chemin), true);
    std::map<int, int> numeros;
    {
      const db::Tournoi relu(chemin, true);
      // Since C++17 the right side of an assignment is evaluated first, so size() is read before
      // the new key is inserted: the first player gets 1, the second 2. The numbers thus follow
      // the order of the list.
      for (const db::Joueur* j : relu.liste_joueurs()) numeros[j->ref] = static_cast<int>(numeros.size()) + 1;
    }
    db::coupe::ecrire_numeros(fs::path(chemin), numeros);
    return chemin;
  };
  const std::string seul = coupe("Seul", 1);
  TournoiPanel& s = onglet(seul);
  executer_apparier(s.actions(), MethodePage::apparier_ronde);
  EXPECT_NE(
      utf8(common3::ui::etiquette_de(frame->status)->GetLabel()).find("Coupe : Il faut au moins 2 joueurs"),
      std::string::npos);
  // The refusal for too few players comes before the backup, so a cup that can't start leaves no
  // copy behind.
  EXPECT_EQ(sauvegardes("Seul", "avant_R1"), 0);

  const std::string chemin = coupe("Huit", 8);
  TournoiPanel& o = onglet(chemin);
  {
    Reponses reponses;
    std::vector<std::string> textes;
    reponses.agir([&textes](wxDialog& d) {
      for (wxWindow* w : d.GetChildren())
        if (auto* s = dynamic_cast<wxStaticText*>(w)) textes.push_back(utf8(s->GetLabelText()));
      // The first run is closed from the colour box, after its labels have been noted. The second
      // run gets the answer queued next. The single backup checked below shows that the closed run
      // made none.
      return wxID_CANCEL;
    });
    essai::couleur_ronde_une(reponses, 2);                        // Black for the odd numbers
    executer_apparier(o.actions(), MethodePage::apparier_ronde);  // closed: nothing paired
    EXPECT_TRUE(o.t->appariements(1).empty());
    executer_apparier(o.actions(), MethodePage::apparier_ronde);
    ASSERT_EQ(reponses.vues.size(), 2u);
    EXPECT_NE(std::find(textes.begin(), textes.end(), "Couleur des joueurs aux numéros impairs (1er tour) :"),
              textes.end());
  }
  EXPECT_EQ(statut(), "Coupe : ronde 1 (tour 1) appariée, 4 tables");
  EXPECT_EQ(sauvegardes("Huit", "avant_R1"), 1);
  EXPECT_EQ(db::Tournoi(chemin, true).appariements(1).size(), 4u);
  EXPECT_EQ(db::Tournoi(chemin, true).info_de("CouleurInitiale"), "black1");
  EXPECT_EQ(o.page(), PAGE_RONDES);

  executer_apparier(o.actions(), MethodePage::apparier_ronde);
  EXPECT_NE(utf8(common3::ui::etiquette_de(frame->status)->GetLabel())
                .find("La ronde 1 est déjà appariée (Désapparier d'abord)."),
            std::string::npos);
  EXPECT_EQ(sauvegardes("Huit", "avant_R1"), 1);

  // Five players: one game and three byes in round 1, told apart; once the final has its winner,
  // nothing is left to pair, and unpairing is not what the arbiter is told.
  TournoiPanel& cinq = onglet(coupe("Cinq", 5));
  {
    Reponses reponses;
    essai::couleur_ronde_une(reponses, 0);
    executer_apparier(cinq.actions(), MethodePage::apparier_ronde);
  }
  // Five players go into a bracket of eight: three byes and one game. The four who go through make
  // two games in round 2, and their winners play the final in round 3.
  EXPECT_EQ(statut(), "Coupe : ronde 1 (tour 1) appariée, 1 table + 3 exempts");
  const auto gagner_blancs = [&cinq](int r) {
    // A bye has no Black, so its pointer is null and the board is skipped. Giving all games a
    // winner also avoids ties, which would need the tie-break window before the next round could
    // be paired.
    for (const auto& a : cinq.t->appariements(r))
      if (a.noir) cinq.t->set_resultat(r, a.blanc->ref, 3);
  };
  gagner_blancs(1);
  executer_apparier(cinq.actions(), MethodePage::apparier_ronde);
  EXPECT_EQ(statut(), "Coupe : ronde 2 (tour 2) appariée, 2 tables");
  gagner_blancs(2);
  executer_apparier(cinq.actions(), MethodePage::apparier_ronde);
  EXPECT_EQ(statut(), "Coupe : ronde 3 (tour 3) appariée, 1 table");
  // The same command on the same round gives two refusals: while the final has no result, the
  // round is said to be already paired; once it has a winner, the cup is said to be over.
  executer_apparier(cinq.actions(), MethodePage::apparier_ronde);  // the final not played yet
  EXPECT_NE(utf8(common3::ui::etiquette_de(frame->status)->GetLabel())
                .find("La ronde 3 est déjà appariée (Désapparier d'abord)."),
            std::string::npos);
  gagner_blancs(3);
  executer_apparier(cinq.actions(), MethodePage::apparier_ronde);
  EXPECT_NE(utf8(common3::ui::etiquette_de(frame->status)->GetLabel())
                .find("La coupe est terminée : rien à apparier."),
            std::string::npos);
  EXPECT_EQ(sauvegardes("Cinq", "avant_R4"), 0);
}

// A slow outside engine, for the pairing and for its control: while each runs the window keeps handling
// its events (a timer fires), under the busy cursor, with a notice naming that run, and takes no input.
TEST_F(Apparier, MoteurLentFenetreVivante) {
  const fs::path lent = dossier / "programme" / "lent.sh";
  // The script receives the path put in place of %1 and writes its answer to that path plus
  // ".out": the number of boards, then one pair a line. The second of sleep leaves time for the
  // timer to fire while the engine runs.
  ecrire(lent, "sleep 1\nprintf '4\\n1 5\\n6 2\\n3 7\\n8 4\\n' > \"$1.out\"\n");
  // Both engines run the same script and so give the same pairing, which is why the control must
  // find it "conforme". Their different names let the two notices be told apart.
  const std::string commande = "engine_cmd = /bin/sh " + lent.string() + " %1\n";
  ecrire(dossier / "programme" / "qovi.xni",
         "[general]\nengine = lent\nengine_controle = temoin\n[lent]\n" + commande + "[temoin]\n" + commande);
  const std::string chemin = suisse("Lent", 8, 5, 0);
  TournoiPanel& o = onglet(chemin);
  const std::vector<std::string> avis = {"Ronde 1 : appariement par lent en cours...",
                                         "Ronde 1 : contrôle par temoin en cours..."};
  std::map<std::string, int> vus;  // notice -> timer ticks it was up
  // Both flags start true and one bad tick turns them false for good. They would also stay true if
  // no tick came, so they mean something only together with the tick counts checked below.
  bool occupe = true, bloquee = true;
  // Declared after the variables its handler uses by reference, so it is destroyed before them,
  // and a tick can't reach them once they are gone.
  wxTimer minuterie;
  minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (const std::string& a : avis)
      for (wxWindow* w : wxTopLevelWindows)
        if (w->IsShown() && texte_montre(w, a)) {
          ++vus[a];
          occupe = occupe && wxIsBusy();
          bloquee = bloquee && !frame->IsEnabled();
        }
  });
  minuterie.Start(50);
  {
    Reponses reponses;
    essai::couleur_ronde_une(reponses, 0);
    EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::apparier_ronde));
  }
  minuterie.Stop();
  for (const std::string& a : avis) EXPECT_GT(vus[a], 0) << a;
  EXPECT_TRUE(occupe);
  EXPECT_TRUE(bloquee);
  // The window must take input again once both runs are over; a frame left disabled would lock the
  // arbiter out after a successful pairing.
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_EQ(db::Tournoi(chemin, true).appariements(1).size(), 4u);
  EXPECT_EQ(statut(), "Ronde 1 : contrôle conforme (temoin) ; cohérence : rien à signaler");
}

// The engine fails: its message in a box (the only one: the tab's opening check, run meanwhile, takes the
// run's note for no cut), the backup stays, nothing journaled, no control.
TEST_F(Apparier, MoteurEnPanne) {
  // /bin/false does nothing and exits with a failure code. The control engine is left working on
  // purpose: the absence of "Contrôle" in the journal then shows that the control wasn't started,
  // and not that it failed too.
  ecrire(dossier / "programme" / "qovi.xni",
         "[general]\nengine = casse\nengine_controle = INTERNE\n[casse]\nengine_cmd = /bin/false %1\n");
  const std::string chemin = suisse("Panne", 8, 5, 1);
  TournoiPanel& o = onglet(chemin);
  {
    Reponses reponses;
    reponses.repondre(wxID_OK);
    executer_apparier(o.actions(), MethodePage::apparier_ronde);
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Appariements");
  }
  // The backup is made before the engine is called, so it exists although round 2 was not paired.
  EXPECT_EQ(sauvegardes("Panne", "avant_R2"), 1);
  EXPECT_TRUE(db::Tournoi(chemin, true).appariements(2).empty());
  // The pairing's own note of its run goes with it, never told as a cut by this very run.
  EXPECT_FALSE(std::filesystem::exists(db::intention::chemin(chemin, db::intention::APPARIEMENT)));
  EXPECT_EQ(journal("Panne").find("Appariement"), std::string::npos);
  EXPECT_EQ(journal("Panne").find("Contrôle"), std::string::npos);
}

}  // namespace
}  // namespace qovi::forms
