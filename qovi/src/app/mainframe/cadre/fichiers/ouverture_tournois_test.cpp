// Opening tournaments one by one and in groups, the checks before, the errors as the user reads them,
// closing one or all, and the undo records of a closed tournament.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/aui/auibook.h>

#include <fstream>

#include "conteneur/onglets/conteneur_onglets.h"
#include "essai/essai_ui.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "menu/main_menu.h"
#include "saisie/intention.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
namespace fs = std::filesystem;

// Each test starts with a built main window: the base class's SetUp runs first, then construire(),
// and only after that may a test use `frame`.
class Ouvrir : public essai::Principale {
 protected:
  void SetUp() override {
    Principale::SetUp();
    construire();
  }
  // The cast is unchecked: it holds as long as the frame's container is a ConteneurOnglets. The
  // tests use the notebook to read tab labels and tooltips as the user sees them.
  wxAuiNotebook* nb() const { return static_cast<conteneur::ConteneurOnglets&>(*frame->conteneur).nb; }
  std::string titre(int i) const { return utf8(nb()->GetPageText(i)); }
  // `page` must be a PageTournoi, since the result of the dynamic_cast is dereferenced directly;
  // an annex page or a null pointer has no place here.
  static db::Tournoi& t(Page* page) { return *dynamic_cast<PageTournoi*>(page)->tournoi(); }
};

TEST_F(Ouvrir, TroisTournoisPuisFermerLeDeuxieme) {
  const std::string a = tournoi("A"), b = tournoi("B"), c = tournoi("C");
  // Tabs follow the opening order, so A, B and C are at positions 0, 1 and 2 both in the notebook
  // and in panels().
  for (const auto& chemin : {a, b, c}) ASSERT_NE(frame->ouvrir(chemin, true), nullptr);
  ASSERT_EQ(nb()->GetPageCount(), 3u);
  EXPECT_EQ(titre(0), "A");
  EXPECT_EQ(titre(2), "C");
  // The tooltip is the tab's name, a line break, then the full path.
  EXPECT_EQ(utf8(nb()->GetPageToolTip(1)), "B\n" + b);
  EXPECT_EQ(frame->courant(), frame->panels()[2]);
  // The same file, however it is written, is the page already open.
  EXPECT_EQ(frame->ouvrir("  \"" + a + "\"  ", true), frame->panels()[0]);
  // Asking again for an open file also brings its tab forward: C was current, A is now, and the
  // count stays at three.
  EXPECT_EQ(frame->courant(), frame->panels()[0]);
  EXPECT_EQ(nb()->GetPageCount(), 3u);

  Page* page_b = frame->panels()[1];
  // Checked before the closing too, otherwise the same check afterwards would prove nothing.
  ASSERT_TRUE(fichier_tenu(b));
  frame->fermer(*page_b);
  EXPECT_FALSE(fichier_tenu(b));
  EXPECT_EQ(frame->panels().size(), 2u);
  // Another process writes to it.
  db::Tournoi autre(b);
  autre.set_info("Nom", "Open B bis");
  // Puts a line in the status bar so that fermer_tout() has something to clear; without it the
  // check on the empty field could pass by itself.
  frame->informer_statut("Ronde 2 : cohérence : rien à signaler");
  frame->fermer_tout();
  EXPECT_TRUE(frame->panels().empty());
  EXPECT_EQ(frame->status->GetStatusText(MainStatusStrip::INFO).Strip(wxString::both), wxString())
      << "the line of a closed tournament";
  EXPECT_FALSE(fichier_tenu(a));
}

// A restored copy of a file open beside it, from another folder: its tab names that folder.
TEST_F(Ouvrir, MemeNomDAutreDossier) {
  const std::string a = tournoi("A");
  const fs::path copie = fs::path(a).parent_path() / "sauvegardes" / "A.dade";
  // copy_file does not create folders, so the copy's folder has to exist first.
  fs::create_directories(copie.parent_path());
  fs::copy_file(a, copie);
  ASSERT_NE(frame->ouvrir(a, true), nullptr);
  ASSERT_NE(frame->ouvrir(copie.string(), true), nullptr);
  ASSERT_EQ(nb()->GetPageCount(), 2u);
  // The tab opened first keeps its plain name; only the later one takes its folder in brackets.
  EXPECT_EQ(titre(0), "A");
  EXPECT_EQ(titre(1), "A (sauvegardes)");
  EXPECT_NE(utf8(nb()->GetPageToolTip(1)).find(copie.string()), std::string::npos);
}

TEST_F(Ouvrir, PageAnnexeQuiRefuse) {
  frame->ouvrir(tournoi("A"), true);
  auto* annexe = common3::ui::cree<wxPanel>(frame->conteneur->creer_parent_annexe("Evénement"));
  bool demande = false;
  // The callback is the annex's answer to a request to close: false refuses it. `demande` shows
  // that it was really consulted.
  frame->conteneur->ajouter_annexe(annexe, "Evénement", [&] {
    demande = true;
    return false;
  });
  ASSERT_EQ(nb()->GetPageCount(), 2u);
  // The user's close box on the annex's tab: refused, the annex stays and is no tournament.
  wxAuiNotebookEvent fermeture(wxEVT_AUINOTEBOOK_PAGE_CLOSE, nb()->GetId());
  fermeture.SetSelection(1);
  fermeture.SetEventObject(nb());
  // ProcessEvent runs the handlers before it returns, so the callback's effect and the veto can be
  // read at once.
  nb()->GetEventHandler()->ProcessEvent(fermeture);
  EXPECT_TRUE(demande);
  EXPECT_FALSE(fermeture.IsAllowed());
  EXPECT_EQ(frame->panels().size(), 1u);
  nb()->SetSelection(1);
  pomper();
  // With the annex in front there is no current tournament, although A is still open: the list has
  // one entry and the active page is null.
  EXPECT_EQ(frame->courant(), nullptr);
  const auto [liste, actif] = frame->tournois_ouverts();
  EXPECT_EQ(liste.size(), 1u);
  EXPECT_EQ(actif, nullptr);
}

TEST_F(Ouvrir, ErreursAvantOuverture) {
  const std::string present = tournoi("Present");
  // A recent entry whose file was never created. Jamais.dade below is missing as well, but was
  // never in the list.
  config().add_last_file(dossier / "tournois" / "Parti.dade");
  config().add_last_file(present);
  const fs::path autre = dossier / "tournois" / "notes.txt";
  // The file exists, so the error expected for it comes from its format and not from its absence.
  std::ofstream(autre) << "x";
  // A valid tournament under an upper-case extension: it must open like any other.
  fs::copy_file(present, dossier / "tournois" / "MAJUSCULES.DADE");
  struct Cas {
    std::string chemin;
    std::optional<std::string> message;  // none: opens
  };
  const Cas cas[] = {
      {(dossier / "tournois" / "Parti.dade").string(), "Fichier introuvable"},
      {(dossier / "tournois" / "Jamais.dade").string(), "Fichier introuvable"},
      {autre.string(), "Format de Fichier inconnu"},
      {(dossier / "tournois" / "MAJUSCULES.DADE").string(), std::nullopt},
  };
  for (const Cas& c : cas) {
    // A fresh recorder for each case, so `vues` holds only the boxes of this opening.
    Reponses reponses;
    Page* page = frame->ouvrir(c.chemin, true);
    // A page is returned exactly when no message is expected.
    EXPECT_EQ(page == nullptr, c.message.has_value()) << c.chemin;
    if (!c.message) {
      EXPECT_TRUE(reponses.vues.empty());
      continue;
    }
    ASSERT_EQ(reponses.vues.size(), 1u) << c.chemin;
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Erreur");
    EXPECT_EQ(reponses.vues[0].message, c.chemin + "\n\n" + *c.message);
  }
  // The missing recent file left the list and the menu.
  EXPECT_EQ(config().last_files().size(), 2u);
  EXPECT_EQ(frame->menu->submenus.at("MenuTournoiRecents")->GetMenuItemCount() > 0, true);
}

// As root every file is writable: the checks run in a child that is not.
TEST_F(Ouvrir, ProtectionEnEcritureDuFichierEtDuDossier) {
  const fs::path lecture = dossier / "lecture";
  const fs::path dossier_ferme = dossier / "ferme";
  fs::create_directories(lecture);
  fs::create_directories(dossier_ferme);
  std::ofstream(lecture / "seul.dade") << "x";
  std::ofstream(dossier_ferme / "dedans.dade") << "x";
  // First case: a read-only file in a folder open to all.
  fs::permissions(lecture / "seul.dade",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dossier_ferme / "dedans.dade", fs::perms::all);
  // Second case, the reverse: the file is writable but its folder is not, for group and others.
  // They keep read and execute, so the file inside can still be reached.
  fs::permissions(dossier_ferme, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  // The child that changes user must be able to pass through the test's own folder to reach either
  // file.
  fs::permissions(dossier, fs::perms::all);
  fs::permissions(lecture, fs::perms::all);
  // Runs the check in a forked child and brings its text back through a pipe: the exception's
  // message, or "ouvrable" when nothing is thrown. A failed set-up gives "pipe" or "setuid", which
  // match neither expected message.
  const auto message_de = [](const fs::path& chemin) -> std::string {
    int tube[2];
    if (::pipe(tube) != 0) return "pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(tube[0]);
      std::string texte = "ouvrable";
      // The group goes first: once the user is no longer root, setgid would be refused.
      if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        texte = "setuid";
      else
        try {
          controler_ouvrable(chemin);
        } catch (const std::exception& e) {
          texte = e.what();
        }
      [[maybe_unused]] auto n = ::write(tube[1], texte.data(), texte.size());
      ::_exit(0);
    }
    ::close(tube[1]);
    std::string lu;
    char tampon[256];
    // Reads until the pipe ends, which happens only because the parent has closed its own writing
    // end; left open, read would wait for ever.
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) lu.append(tampon, n);
    ::close(tube[0]);
    ::waitpid(pid, nullptr, 0);
    return lu;
  };
  EXPECT_EQ(message_de(lecture / "seul.dade"), "Le fichier Dade est protégé en écriture...");
  EXPECT_EQ(message_de(dossier_ferme / "dedans.dade"),
            "Le dossier du fichier Dade est protégé en écriture...");
}

TEST_F(Ouvrir, GroupeAvecUnEchec) {
  const std::string a = tournoi("A"), c = tournoi("C");
  const std::string manquant = (dossier / "tournois" / "B.dade").string();
  Reponses reponses;
  const std::vector<Page*> pages = frame->ouvrir_plusieurs({a, "", manquant, c});
  // The empty path is dropped, but the missing file keeps its place as a null page: four paths
  // give A, null, C.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[0] && !pages[1] && pages[2]);
  EXPECT_EQ(frame->courant(), pages[2]);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Ouverture des tournois");
  EXPECT_EQ(reponses.vues[0].message, manquant + "\nFichier introuvable");
  // An empty group changes nothing; a group of one is a single opening.
  EXPECT_TRUE(frame->ouvrir_plusieurs({"", ""}).empty());
  // A is put in front first, so that finding C current afterwards is the work of the group of one.
  frame->conteneur->selectionner(pages[0]);
  EXPECT_EQ(frame->ouvrir_plusieurs({c}), std::vector<Page*>{pages[2]});
  EXPECT_EQ(frame->courant(), pages[2]);
}

// A round's erase cut before its write, then a phone's result on one of its games: the next opening names
// only the games whose result the erase would still clear, never the phone's.
TEST_F(Ouvrir, EffacementCoupeNeNommeQueCeQuIlEffacerait) {
  const struct {
    const char* cas;
    int telephone;  // the second game's result after the cut; 0: unchanged
    std::vector<std::string> nommees;
  } cas[] = {
      {"rien depuis",
       0,
       {"MARTIN Paul - DUBOIS Lucas : 1-0 -> (vide)", "BERNARD Claire - THOMAS Emma : 0-1 -> (vide)"}},
      {"un téléphone depuis", 2, {"MARTIN Paul - DUBOIS Lucas : 1-0 -> (vide)"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // The case's number goes into the name, giving Efface_0 and Efface_2: each case has its own
    // tournament and note.
    const std::string a = tournoi(std::string("Efface_") + std::to_string(c.telephone));
    std::vector<int> refs;
    {
      // The block closes this tournament before the note is written and the window opens the file.
      db::Tournoi t(a);
      for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
      t.apparier(1, refs[0], refs[2]);
      t.apparier(1, refs[1], refs[3]);
      t.set_resultat(1, refs[0], 3);
      t.set_resultat(1, refs[1], 1);
    }
    nlohmann::json parties = nlohmann::json::array();
    // Each game is noted with the result it had: 3 reads 1-0 and 1 reads 0-1. In the second case
    // the phone turns the 1 into 2, so that game no longer matches its note and is not named.
    for (const auto& [blanc, res, texte] :
         {std::tuple{refs[0], 3, "MARTIN Paul - DUBOIS Lucas : 1-0 -> (vide)"},
          std::tuple{refs[1], 1, "BERNARD Claire - THOMAS Emma : 0-1 -> (vide)"}})
      parties.push_back({{"blanc", blanc}, {"res", res}, {"texte", texte}});
    const auto note = db::intention::chemin(a, db::intention::EFFACEMENT);
    fs::create_directories(note.parent_path());
    std::ofstream(note) << nlohmann::json{
        {"date", "02/01/2027 à 10:00:00"}, {"ronde", 1}, {"parties", parties}};
    if (c.telephone) db::Tournoi(a).set_resultat(1, refs[1], c.telephone);
    Reponses reponses;
    // The answer is prepared before the opening, because the box appears in the course of it or
    // soon after.
    reponses.repondre(wxID_OK);
    ASSERT_NE(frame->ouvrir(a, true), nullptr);
    ASSERT_TRUE(attendre_que([&] { return !reponses.vues.empty(); }));
    std::string attendu;
    for (const std::string& n : c.nommees) attendu += (attendu.empty() ? "" : " ; ") + n;
    EXPECT_TRUE(reponses.vues[0].message.ends_with("refaites-les au besoin : " + attendu + "."))
        << reponses.vues[0].message;
    // The note is gone once announced, so a later opening does not repeat it.
    EXPECT_FALSE(fs::exists(note));
  }
}

TEST_F(Ouvrir, AnnulationsDuTournoiFerme) {
  Page* a = frame->ouvrir(tournoi("A"), true);
  Page* b = frame->ouvrir(tournoi("B"), true);
  db::Tournoi& ta = t(a);
  db::Tournoi& tb = t(b);
  // A player moved from A to B, a group holding such a move, and B's own addition.
  const int ref = tb.ajouter_joueur({{"Nom", std::string("ARRIVE")}});
  ta.noter_transfert(tb, 1, ref);
  // Marks where the group begins: regrouper_ajouts() gathers the records added from this position
  // on.
  const std::size_t avant = tb.annulations.size();
  for (int source : {2, 3})
    ta.noter_transfert(tb, source, tb.ajouter_joueur({{"Nom", std::string("GROUPE")}}));
  tb.regrouper_ajouts(avant);
  ASSERT_EQ(tb.annulations.back()->genre, "groupe");
  tb.ajouter_joueur({{"Nom", std::string("SEUL")}});
  // Counted before A closes: the records that are neither transfers nor groups are those that must
  // survive.
  const std::size_t propres = std::count_if(tb.annulations.begin(), tb.annulations.end(), [&](const auto& x) {
    return x->genre != "transfert" && x->genre != "groupe";
  });
  frame->fermer(*a);
  ASSERT_EQ(tb.annulations.size(), propres);
  // `ta` serves only as an address here; its page is closed, so it must not be read any more.
  for (const auto& x : tb.annulations) EXPECT_NE(x->source, &ta);
  EXPECT_EQ(tb.libelle_annulation().rfind("Annuler", 0), 0u);
}

TEST_F(Ouvrir, FichiersRecentsDuMenu) {
  std::vector<std::string> chemins;
  for (int i = 0; i < 10; ++i) chemins.push_back(tournoi("R" + std::to_string(i), 2));
  // The latest file added comes first in the list, so adding from R9 down to R0 leaves R0 at the
  // top.
  for (auto it = chemins.rbegin(); it != chemins.rend(); ++it) config().add_last_file(*it);
  frame->maj_recents();
  wxMenu* recents = frame->menu->submenus.at("MenuTournoiRecents");
  std::vector<std::string> libelles;
  for (const wxMenuItem* item : recents->GetMenuItems())
    if (!item->IsSeparator()) libelles.push_back(utf8(item->GetItemLabel()));
  ASSERT_EQ(libelles.size(), 9u);  // 8 files and the emptying entry
  EXPECT_EQ(libelles.front().rfind("&1 R0", 0), 0u);
  EXPECT_EQ(libelles.back(), "&Effacer la liste");
  // The entries count from 1: LastFile1 is the first path, R0.
  frame->on_menu("MenuTournoiLastFile1");
  ASSERT_EQ(frame->panels().size(), 1u);
  EXPECT_EQ(dynamic_cast<PageTournoi*>(frame->courant())->path(), chemins[0]);
}

}  // namespace
}  // namespace qovi::app::mainframe
