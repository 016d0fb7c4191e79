// The main window's tournament-menu commands on real tabs: compaction under the web companion, backups
// with their status line, restore through the menu, and the rows that need a current tournament.
#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <wx/listctrl.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "export/chemins.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "outils/options_enfant.h"
#include "services/barre_outils/main_toolbar.h"
#include "xni/fichier.h"
#include "restauration/copies.h"
#include "restauration/restauration.h"
#include "sauvegarde/rapport_dialog.h"
#include "status_strip/main_status_strip.h"
#include "tournoi/onglet/essai_compagnon.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;

// Gives each test a main window on top of the Onglet fixture. The base set-up runs first, then
// construire; the tests reach the window through frame.
class MenusTournoi : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
  }
  std::string statut() { return utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)); }
};

// Compacts a tournament that a companion server and a second connection are both using, then
// checks that each can still write to it and that the tab sees the companion's result. A holder
// left on a replaced file would go on writing where nobody reads, which is what the later checks
// would catch.
TEST_F(MenusTournoi, CompactageSousLeCompagnonQuiEcritEncore) {
  const std::string chemin = suisse("A", 8, 5, 0, true, 0);
  const fs::path evenement = fs::path(chemin).parent_path() / "event.xni";
  // The event file sits in the tournament's own folder and names A.dade without a path. The
  // companion is started on this file.
  std::ofstream(evenement) << "[event]\nname = Open de test\ntournois = [\n    - A;A.dade;;_;1\n]\n";
  TournoiPanel* o = &onglet(chemin);
  // The refs, not the players: the tab's tournament goes with the compaction.
  std::vector<std::pair<int, int>> tables;
  for (const auto& a : o->t->appariements(1)) tables.emplace_back(a.blanc->ref, a.noir->ref);
  // Two tables are needed: the first gets its result before the compaction, the second after it.
  ASSERT_GE(tables.size(), 2u);
  essai::Compagnon compagnon(evenement, dossier / "web", dossier / "qoviweb.log");
  const auto port = compagnon.port();
  ASSERT_TRUE(port);
  // As a phone posts a result; the server's answer goes with a failure.
  std::string reponse;
  // The index counts from 0 and the posted table number from 1: poster(1, "0-1") sends table 2
  // with the refs in tables[1].
  const auto poster = [&](std::size_t i, const char* res) {
    return essai::poster(*port, "/api/resultat",
                         "{\"tag\": \"A\", \"ronde\": 1, \"table\": " + std::to_string(i + 1) +
                             ", \"blanc\": " + std::to_string(tables[i].first) + ", \"noir\": " +
                             std::to_string(tables[i].second) + ", \"res\": \"" + res + "\"}",
                         &reponse);
  };
  ASSERT_EQ(poster(0, "1-0"), 200) << reponse;
  // Taken after the first post, so that the change of signature checked below cannot come from
  // that result.
  const auto avant = db::signature_fichier(chemin);
  // A connection held open across the compaction, as a program that keeps the file open has.
  db::Tournoi tenu(chemin);

  // Records the boxes shown during the compaction; an empty vues means that it raised no message.
  Reponses r;
  frame->compacter(*o);
  EXPECT_TRUE(r.vues.empty()) << r.vues.front().message;
  // The panel known before the compaction may be gone, so the tab is looked up again by its file,
  // and o must point to the new one before it is used.
  o = dynamic_cast<TournoiPanel*>(frame->page_de_fichier(chemin));
  ASSERT_NE(o, nullptr);
  EXPECT_NE(db::signature_fichier(chemin), avant);  // rewritten by the compacted copy
  EXPECT_FALSE(fs::exists(chemin + ".compact.mdb"));

  // The companion still writes to the file the tab reads.
  ASSERT_EQ(poster(1, "0-1"), 200) << reponse;
  // A fresh connection reads the file itself, independent of the tab and of tenu. Both results
  // must be there: the first came through the compaction, the second was written after it.
  db::Tournoi lu(chemin, true);
  const auto apres = lu.appariements(1);
  EXPECT_NE(apres.at(0).res, 0);
  EXPECT_NE(apres.at(1).res, 0);
  // Nothing here asks the tab to reload. It has to notice the companion's write by itself, hence
  // the wait of up to three seconds.
  EXPECT_TRUE(attendre_que([&] { return o->t->appariements(1).at(1).res != 0; }, 3s));
  {
    // It writes on the file read again under its write lock, as the companion does.
    db::EcritureTournoi tx(tenu, db::EcritureTournoi::SiModifie::recharger);
    // tenu was opened before the compaction, so this write starts from a connection that knew the
    // earlier content.
    tenu.set_info("Lieu", "Ecrit après le compactage");
    tx.valider();
  }
  // Read through another new connection, to prove that the text reached the file at this path and
  // not just the memory of tenu.
  EXPECT_EQ(db::Tournoi(chemin, true).info_de("Lieu"), "Ecrit après le compactage");
}

// Makes the compaction fail and checks that the tournament comes back unchanged in a single tab.
// The obstacle is a folder at the path of the compacted copy; since it holds a subfolder, a plain
// file removal cannot clear it either.
TEST_F(MenusTournoi, CompactageImpossibleLeTournoiRouvertIntact) {
  auto& o = onglet(tournoi("Open", 4));
  // Copied before the compaction, because o is not used again afterwards: the tab is found by this
  // path.
  const std::string chemin = o.t->path().string();
  // Something in the way of the compacted copy.
  fs::create_directories(chemin + ".compact.mdb/occupe");
  // The reference for "unchanged": the same signature after the failure shows that the file was
  // not rewritten.
  const auto avant = db::signature_fichier(chemin);
  Reponses r;
  frame->compacter(o);
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Erreur");
  EXPECT_EQ(db::signature_fichier(chemin), avant);
  auto* rouvert = dynamic_cast<TournoiPanel*>(frame->page_de_fichier(chemin));
  ASSERT_NE(rouvert, nullptr);
  EXPECT_EQ(rouvert->t->nom(), "Open");
  // One panel, not two: the tournament is reopened in place of the closed tab and not beside it.
  EXPECT_EQ(frame->panels().size(), 1u);
}

// Follows the counts in the status line and the report as one tournament of two refuses its
// backup: 1 of 2 for all, 0 of 1 for the blocked current tab, then 2 of 2 once the obstacle is
// lifted.
TEST_F(MenusTournoi, SauvegardesEtLigneDEtat) {
  auto& a = onglet(tournoi("Alpha", 4, 5, "club"));
  // Each tournament has its own folder, so that blocking Beta's leaves Alpha's writable.
  auto& b = onglet(tournoi("Beta", 4, 5, "verrou"));
  // As root the mode alone would not refuse the write: a file named auto_save does in any case.
  const fs::path verrou = b.t->path().parent_path();
  std::ofstream(verrou / "auto_save") << "";
  ::chmod(verrou.c_str(), 0555);
  BureauRemplace bureau;
  std::string rapport;
  // Runs while the report is open and copies its text out, since the dialog need not outlive the
  // command. Another kind of dialog would make the reference cast throw.
  const auto lire_rapport = [&](wxDialog& d) {
    rapport = utf8(dynamic_cast<sauvegarde::RapportSauvegardeDialog&>(d).rapport->GetValue());
    return wxID_OK;
  };
  {
    // Each command gets its own Reponses in its own block, prepared for the one report it opens.
    Reponses r;
    r.agir(lire_rapport);
    frame->on_menu("MenuAppariementsSauvegardeTous");
  }
  EXPECT_EQ(statut(), "Sauvegarde : 1 tournoi sur 2");
  EXPECT_NE(rapport.find("1 tournoi sauvegardé sur 2"), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("OK     Alpha"), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("ECHEC  Beta"), std::string::npos) << rapport;
  // Alpha's copy must exist on disk even though Beta's failed in the same run: one failure does
  // not stop or undo the other backup.
  EXPECT_EQ(restauration::sauvegardes(*a.t).size(), 1u);
  {
    Reponses r;
    r.agir(lire_rapport);
    frame->on_menu("BtBackup");  // Beta is the current tab
  }
  EXPECT_EQ(statut(), "Sauvegarde : 0 tournoi sur 1");
  ::chmod(verrou.c_str(), 0755);
  // Removing a file needs write permission on its folder, so the mode is restored first.
  fs::remove(verrou / "auto_save");
  {
    Reponses r;
    r.agir(lire_rapport);
    frame->on_menu("BtBackupTous");
  }
  EXPECT_EQ(statut(), "Sauvegarde : 2 tournois sur 2");
  // Alpha was saved by the first and third commands; the second concerned Beta alone. Beta has one
  // copy, from the third command, so its two failures left nothing that counts as a backup.
  EXPECT_EQ(restauration::sauvegardes(*a.t).size(), 2u);
  EXPECT_EQ(restauration::sauvegardes(*b.t).size(), 1u);
  for (const auto& copie : restauration::sauvegardes(*b.t)) EXPECT_EQ(copie.motif, "backup");
}

// Tries to restore three copies through the menu: two unusable ones, which must leave the
// tournament as it is, then a good one, which must replace it.
TEST_F(MenusTournoi, RestaurationParLeMenu) {
  auto& o = onglet(tournoi("Open", 4));
  const fs::path dossier_copies = db::dossier_auto_save(*o.t);
  // Taken while the tournament is still named Open. The name is changed to Actuel further down, so
  // a real restore shows as the name going back.
  const fs::path copie = o.t->sauvegarder(dossier_copies, "backup");
  std::ofstream(dossier_copies / "Open_20240301-140709_backup.dade") << "SQLite format 3 abîmé";
  fs::copy_file(fs::path(REPO_ROOT) / "qovi/testdata/access/DateTestDatabase.mdb",
                dossier_copies / "Open_20240302-140709_access.dade");
  o.t->set_info("Nom", "Actuel");
  // Plays one whole restore: selects the given row in the list, accepts the dialog, says yes to
  // the question that follows, and returns the boxes seen. They are returned by value because r
  // ends with the call.
  const auto restaurer = [&](long ligne) {
    Reponses r;
    r.agir([ligne](wxDialog& d) {
      dynamic_cast<restauration::RestaurationDialog&>(d).liste->SetItemState(ligne, wxLIST_STATE_SELECTED,
                                                                             wxLIST_STATE_SELECTED);
      return wxID_OK;
    });
    // Answers the second box, the confirmation; the action above deals with the first, the list.
    r.repondre(wxID_YES);
    frame->on_menu("MenuExportRestaurer");
    return r.vues;
  };
  // Newest first: the copy just made, the Access copy, the damaged one; the last two are refused.
  const auto avant = db::signature_fichier(o.t->path());
  // The bad rows come first, while the file is still untouched, so one signature taken before the
  // loop serves for both.
  for (long ligne : {1L, 2L}) {
    const auto vues = restaurer(ligne);
    // Three boxes mean a refusal: the list, the confirmation, then the error message. A successful
    // restore stops at two, as checked after the loop.
    ASSERT_EQ(vues.size(), 3u) << ligne;
    EXPECT_TRUE(vues[2].message.starts_with("Restauration impossible : la sauvegarde")) << vues[2].message;
    EXPECT_EQ(statut(), "") << ligne;
    EXPECT_EQ(db::signature_fichier(o.t->path()), avant) << ligne;
  }
  // Row 0 is the copy made by this test: its time stamp is newer than the 2024 dates in the names
  // of the other two.
  EXPECT_EQ(restaurer(0).size(), 2u);
  EXPECT_EQ(statut(), "Open restauré : " + copie.filename().string());
  // The tab's own tournament object must show the restored name, without the test opening the file
  // again.
  EXPECT_EQ(o.t->nom(), "Open");
  EXPECT_EQ(db::format_fichier(o.t->path()), db::FormatFichier::Sqlite);
}

// The tournament, edition and tool-bar rows that act on the current tournament, and those that find
// nothing to do without one.
const char* const SUR_LE_TOURNOI[] = {"MenuAppariementsApparier",
                                      "MenuAppariementsComplementaires",
                                      "MenuAppariementsDesapparier",
                                      "MenuAppariementsToutDesapparier",
                                      "MenuAppariementsEffacerResultats",
                                      "MenuTournoiForfaitNonPointes",
                                      "MenuTournoiEditer",
                                      "MenuTournoiDupliquer",
                                      "MenuTournoiEmplacement",
                                      "MenuAppariementsSauvegarde",
                                      "MenuAppariementsSauvegardeTous",
                                      "MenuTournoiPublier",
                                      "MenuTournoiVoirSite",
                                      "MenuExportMaJ",
                                      "MenuExportMaJFide",
                                      "MenuExportRestaurer",
                                      "MenuAvanceReimporter",
                                      "MenuAvanceCompareEngines",
                                      "MenuAvanceCompareTiebreaks",
                                      "MenuAvanceSimulation",
                                      "MenuAvanceRejeu",
                                      "MenuOutilsCoherence",
                                      "MenuOutilsPerfs",
                                      "MenuOutilsTirage",
                                      "MenuOutilsAnniversaires",
                                      "MenuRapportsListeJoueurs",
                                      "MenuRapportsListeFiltree",
                                      "MenuRapportsListeElo",
                                      "MenuRapportsCustomList",
                                      "MenuRapportsAppariementsTable",
                                      "MenuRapportsAppariementsAlpha",
                                      "MenuRapportsClassement",
                                      "MenuRapportsClassementCSV",
                                      "MenuRapportsClubStandings",
                                      "MenuRapportsGrille",
                                      "MenuRapportsToutesRondes",
                                      "MenuRapportsGrilleBerger",
                                      "MenuRapportsCoupe",
                                      "MenuRapportsForfaitsRecap",
                                      "MenuRapportsForfaitsDetails",
                                      "MenuRapportsStatistiques",
                                      "MenuRapportsTRF26",
                                      "MenuRapportsJCH",
                                      "MenuRapportsJSONComplet",
                                      "MenuDiversPrix",
                                      "MenuDiversListePrix",
                                      "MenuDiversCalculPrix",
                                      "MenuDiversEmargementPrix",
                                      "MenuDiversEmargementOrdre",
                                      "BtPublier",
                                      "BtVoirSite",
                                      "BtBackupTous",
                                      "BtBackup",
                                      "BtListe",
                                      "BtListeElo",
                                      "BtPairingsTable",
                                      "BtPairingsAlpha",
                                      "BtClassement",
                                      "BtGrille",
                                      "BtStats",
                                      "PointeurNom",
                                      "FiltreJoueur",
                                      "BtRecharger",
                                      "BtPlayerForm",
                                      "BtApparier",
                                      "BtDesapparier",
                                      "BtExplications"};

// Sends each command of the list with no tournament open and expects no exception, no box, no
// request to the desktop, no choice asked for and no status text.
TEST_F(MenusTournoi, SansTournoiCourantLesLignesNeFontRien) {
  BureauRemplace bureau;
  ChoixRemplace choix;
  Reponses r;  // any box would be recorded
  for (const char* id : SUR_LE_TOURNOI) {
    EXPECT_NO_THROW(frame->on_menu(id)) << id;
    EXPECT_TRUE(r.vues.empty()) << id;
    // EXPECT lets the loop go on after a failure, so the list is emptied to keep one row's box
    // from being blamed on the next.
    r.vues.clear();
  }
  // These two recorders are not emptied in the loop, so a single check here covers the whole list
  // of commands.
  EXPECT_TRUE(bureau->demandes.empty());
  EXPECT_TRUE(choix->demandes.empty());
  EXPECT_EQ(statut(), "");
  // The commands must not create the tournaments folder as a side effect either.
  EXPECT_FALSE(fs::exists(dossier / "tournois"));
  EXPECT_TRUE(frame->panels().empty());
}

// Prints the filtered list twice with different names in the tool bar's field, to show that the
// filter is read when the command runs and not kept from an earlier edition.
TEST_F(MenusTournoi, ListeFiltreeLueAuMomentDeLEdition) {
  onglet(tournoi("Open", 4));
  BureauRemplace bureau;
  std::vector<std::string> pages;
  for (const char* nom : {"martin", "bernard"}) {
    // ChangeValue sends no text event, so no handler learns of the new name: the command has to
    // read the field itself.
    frame->toolbar->pointeur->ChangeValue(common3::ui::wx(nom));
    Reponses r;
    frame->on_menu("MenuRapportsListeFiltree");
    EXPECT_TRUE(r.vues.empty()) << r.vues.front().message;
    // One more request per pass: 1 after "martin", 2 after "bernard". It stops the test before
    // back() is called on an empty list.
    ASSERT_EQ(bureau->demandes.size(), pages.size() + 1);
    // The page is read into memory at once, since the next edition may write to the same file.
    pages.push_back(common3::xni::lire_octets(bureau->demandes.back().arguments.at(0)));
  }
  // Each page must hold its own player and not the other one. The names are looked for in capitals
  // although the filter was typed in lower case, so the match must ignore case.
  EXPECT_NE(pages[0].find("MARTIN"), std::string::npos);
  EXPECT_EQ(pages[0].find("BERNARD"), std::string::npos);
  EXPECT_NE(pages[1].find("BERNARD"), std::string::npos);
  EXPECT_EQ(pages[1].find("MARTIN"), std::string::npos);
  EXPECT_NE(pages[1].find("nom : BERNARD"), std::string::npos);
}

// The editions of the menus and tool bar each write their own page in out/ and open it, or have nothing to
// print in a tournament without absences, prizes, birthdays or a current round's results; the list dialog
// opens.
TEST_F(MenusTournoi, EditionsDesMenusEcriventLeurPage) {
  onglet(suisse("Open", 8, 5, 2));
  BureauRemplace bureau;
  // The flag tells whether the command must write a page and open it. With false, it must open
  // nothing and show no box.
  const std::pair<const char*, bool> cas[] = {{"MenuRapportsClassement", true},
                                              {"MenuRapportsClassementCSV", true},
                                              {"MenuRapportsGrille", true},
                                              {"BtClassement", true},
                                              {"BtStats", true},
                                              {"MenuRapportsStatistiques", true},
                                              {"MenuOutilsPerfs", true},
                                              {"MenuOutilsAnniversaires", false},
                                              {"MenuOutilsPerfsRonde", false},
                                              {"MenuRapportsForfaitsRecap", false},
                                              {"MenuRapportsForfaitsDetails", false},
                                              {"MenuDiversListePrix", false}};
  std::set<fs::path> fichiers;
  for (const auto& [id, ecrit] : cas) {
    Reponses r;
    // The requests add up over the loop, so each command is judged by the difference: one more if
    // it writes, the same count if not.
    const std::size_t avant = bureau->demandes.size();
    frame->on_menu(id);
    EXPECT_TRUE(r.vues.empty()) << id << " : " << (r.vues.empty() ? "" : r.vues[0].message);
    ASSERT_EQ(bureau->demandes.size(), avant + (ecrit ? 1 : 0)) << id;
    if (!ecrit) continue;
    // The path of the page is the first argument of the request to open it.
    const fs::path fichier = bureau->demandes.back().arguments.at(0);
    EXPECT_TRUE(fs::is_regular_file(fichier)) << id;
    EXPECT_EQ(fichier.parent_path().filename(), "out") << id;
    fichiers.insert(fichier);
  }
  // Seven commands write a page, but BtClassement shares its file with MenuRapportsClassement, and
  // BtStats with MenuRapportsStatistiques, which leaves five paths in the set.
  EXPECT_EQ(fichiers.size(), 5u);  // the tool bar's two buttons write the menu's pages

  Reponses r;  // the list dialog, closed unanswered
  frame->on_menu("MenuRapportsCustomList");
  // The dialog counts as one box in vues, and ASSERT guards the access to its title on the next
  // line.
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_NE(r.vues[0].titre.find("Liste"), std::string::npos) << r.vues[0].titre;
}

}  // namespace
}  // namespace qovi::forms

// This program stands for the desktop manager when the compaction starts a child of it.
int main(int argc, char** argv) {
  // Comes before GoogleTest so that a child process does its task and leaves with that exit code,
  // without running the tests again. A normal start gets no code and goes on to the tests.
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
