// The federation-base updates in the real main window over real files: the options, the names
// confirmation, the backup, the columns written, the report; a failed copy or write; the whole event.
#include "tournament_update/maj_donnees.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/textctrl.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "ffe/ffe.h"
#include "mainframe/cadre/main_frame.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournament_update/confirmation_noms.h"
#include "tournament_update/essai_maj.h"
#include "tournament_update/maj_evenement.h"
#include "tournament_update/rapport.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::tournament_update {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
namespace maj_essai = app::tournament_update::essai;
using common3::ui::utf8;
using db::Fiche;
using std::int64_t;

// A player card as the base's defaults would give it, so that only what a test changes differs.
Fiche carte(std::optional<int64_t> ref, const std::string& nr, const std::string& nom,
            const std::string& prenom, int64_t elo) {
  // Without ref the card has no RefFFE at all, so the player can only be matched by other fields
  // such as NrFFE.
  Fiche f{{"NrFFE", nr},  {"Nom", nom},          {"Prenom", prenom}, {"Elo", elo},    {"Sexe", "M"},
          {"Cat", "Sen"}, {"Federation", "FRA"}, {"Fide", "N"},      {"AffType", "A"}};
  if (ref) f["RefFFE"] = *ref;
  return f;
}

// A row of the reference base. Its key is Ref, which a player's card holds under RefFFE.
Fiche base(int64_t ref, const std::string& nr, const std::string& nom, const std::string& prenom,
           int64_t elo) {
  return {{"Ref", ref}, {"NrFFE", nr}, {"Nom", nom}, {"Prenom", prenom}, {"Elo", elo}};
}

// Gives each test its own small reference base of four players, so that expected counts and
// ratings can be worked out from the cards passed to open().
class MajDonnees : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    maj_essai::creer_base_maj(
        dossier / "Data.sqlite",
        {base(101, "A10101", "DUPONT", "Jean", 1712), base(102, "B10202", "MARTINEZ", "Ana", 1400),
         base(103, "C10303", "PETIT", "Luc", 1500), base(104, "D10404", "ROUX", "Max", 1620)});
    // The path is set before changer_base() is called, so that the base in use is the one just
    // created.
    app::config().set("ffe_path", (dossier / "Data.sqlite").string());
    app::ffe::changer_base();
  }
  void TearDown() override {
    // The reference base lies under dossier, so it is closed before the parent fixture tears down.
    app::ffe::fermer();
    Onglet::TearDown();
  }

  // Returns the full path of the new file. The sub-folder matters because the copies go to an
  // auto_save folder beside the tournament, so files in separate folders have separate copies.
  std::string open(const fs::path& sous_dossier, const std::vector<Fiche>& joueurs,
                   const std::string& nom = "open") {
    return maj_essai::creer_tournoi_maj(dossier / "tournois" / sous_dossier / (nom + ".dade"), joueurs)
        .string();
  }
  // Players of the file as it stands on disk: "NOM Prenom Elo".
  static std::vector<std::string> dans_fichier(const std::string& chemin) {
    // Opens the file anew instead of asking the page, so the checks see what was really written
    // and not what the tab holds in memory.
    db::Tournoi t(chemin, true);
    std::vector<std::string> r;
    for (const db::Joueur* j : t.liste_joueurs())
      r.push_back(j->nom_complet() + " " + db::texte(db::champ(j->fiche, "Elo")));
    return r;
  }
  static std::vector<fs::path> copies(const std::string& chemin) {
    std::vector<fs::path> r;
    // With the error code, a missing auto_save folder gives an empty list instead of an exception,
    // which is how the tests see that no copy was made. The directory order is unspecified, so
    // callers index the result only after checking its size.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(chemin).parent_path() / "auto_save", ec))
      r.push_back(e.path());
    return r;
  }
  // The report's text, read from its window, which is photographed.
  ui_essai::Reponses& rapport(ui_essai::Reponses& r, std::string& texte, const std::string& capture = "") {
    // The action runs later, when the report window opens, so texte is held by reference and must
    // outlive that moment, while capture is held by value. The reference cast throws if the window
    // that opens is not the report.
    return r.agir([&texte, capture](wxDialog& d) {
      texte = utf8(dynamic_cast<RapportDialog&>(d).zone->GetValue());
      if (!capture.empty()) ui_essai::capturer(&d, "qovi", capture);
      return wxID_OK;
    });
  }
  // Looks for a piece of text in every cell, so the checks depend neither on the sort order nor on
  // the position of a column.
  static bool liste_montre(wxListCtrl* lst, const std::string& texte) {
    for (long i = 0; i < lst->GetItemCount(); ++i)
      for (int c = 0; c < lst->GetColumnCount(); ++c)
        if (utf8(lst->GetItemText(i, c)).find(texte) != std::string::npos) return true;
    return false;
  }
};

// One player for each outcome: DUPONT is found by reference with a new rating, MARTIN is found by
// number B10202 under another name, and INCONNU has a number the base lacks.
TEST_F(MajDonnees, DepuisLeMenuAvecConfirmationEtSauvegarde) {
  const auto chemin =
      open("", {carte(101, "A10101", "DUPONT", "Jean", 1690), carte({}, "B10202", "MARTIN", "Paul", 1400),
                carte({}, "Z99999", "INCONNU", "Jo", 1300)});
  auto& frame = construire();
  TournoiPanel& page = onglet(chemin);
  std::string texte;
  ui_essai::Reponses r;
  // Answers are queued in the order the windows will open: options, names confirmation, report.
  r.repondre(wxID_OK);  // options
  r.agir([](wxDialog& d) {
    // Only MARTIN differs by name. DUPONT changes too, but a rating alone needs no confirmation.
    EXPECT_EQ(dynamic_cast<ConfirmationNomsDialog&>(d).changements.size(), 1u);
    return wxID_OK;
  });
  rapport(r, texte, "maj_rapport_ffe");
  frame.module(app::mainframe::Module::maj_donnees, &page);
  // An assertion rather than an expectation, since the next lines index vues and a missing window
  // would read past its end.
  ASSERT_EQ(r.vues.size(), 3u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Mise à jour depuis la base FFE");
  EXPECT_EQ(r.vues[2].titre, "Qovi - Mise à jour depuis la base FFE");

  // The accepted name is replaced in full, and the unknown player stays as he was.
  EXPECT_EQ(dans_fichier(chemin),
            (std::vector<std::string>{"DUPONT Jean 1712", "MARTINEZ Ana 1400", "INCONNU Jo 1300"}));
  const auto c = copies(chemin);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NE(c[0].filename().string().find("_maj.dade"), std::string::npos) << c[0];
  // The copy still has the old name, which proves that it was made before the write.
  EXPECT_EQ(dans_fichier(c[0].string())[1], "MARTIN Paul 1400");
  EXPECT_TRUE(liste_montre(page.lj(), "MARTINEZ"));  // the tab shows what was written

  EXPECT_NE(texte.find("\nSource : "), std::string::npos);
  // The unknown player counts neither as updated nor as up to date, hence 2 and 0 for three
  // players.
  EXPECT_NE(texte.find("\n2 joueurs mis à jour, 0 déjà à jour\n"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Sauvegarde avant mise à jour : " + c[0].string()), std::string::npos);
  // 1712 - 1690 gives the +22 shown after the new rating.
  EXPECT_NE(texte.find("DUPONT Jean\n    Elo                             1690  ->  1712  +22\n"),
            std::string::npos)
      << texte;
  EXPECT_NE(texte.find("MARTIN Paul  (base : MARTINEZ Ana)\n    Nom"), std::string::npos);
  EXPECT_NE(texte.find("Introuvables :\n    INCONNU Jo (Z99999)\n"), std::string::npos);
}

TEST_F(MajDonnees, NomsRefusesEtRienAChanger) {
  const auto chemin =
      open("", {carte(101, "A10101", "DUPONT", "Jean", 1712), carte({}, "B10202", "MARTIN", "Paul", 1400)});
  construire();
  TournoiPanel& page = onglet(chemin);
  {
    // The only change refused: nothing written, no copy, the refusal reported.
    std::string texte;
    ui_essai::Reponses r;
    // Cancelling the names window refuses the name but lets the update go on to its report.
    r.repondre(wxID_OK).repondre(wxID_CANCEL);
    rapport(r, texte);
    maj_donnees(frame, page);
    EXPECT_EQ(r.vues.size(), 3u);
    EXPECT_TRUE(copies(chemin).empty());
    EXPECT_EQ(dans_fichier(chemin)[1], "MARTIN Paul 1400");
    // DUPONT already has the base's 1712 and is the one up to date. The refused MARTIN is in
    // neither count.
    EXPECT_NE(texte.find("0 joueur mis à jour, 1 déjà à jour\n"), std::string::npos) << texte;
    EXPECT_NE(
        texte.find(
            "Mise à jour refusée (nom différent dans la base) :\n    MARTIN Paul  (base : MARTINEZ Ana)"),
        std::string::npos);
    EXPECT_EQ(texte.find("Sauvegarde avant"), std::string::npos);
  }
  {
    // Nothing to change at all: no names window.
    page.t->modifier_joueur(page.t->liste_joueurs()[1]->ref,
                            {{"Nom", "MARTINEZ"}, {"Prenom", "Ana"}, {"RefFFE", int64_t{102}}});
    std::string texte;
    ui_essai::Reponses r;
    r.repondre(wxID_OK);
    rapport(r, texte);
    maj_donnees(frame, page);
    // Options and report only. MARTIN now has the base's name, and its reference 102 too, since a
    // missing reference would itself be a change to write.
    EXPECT_EQ(r.vues.size(), 2u);
    EXPECT_TRUE(copies(chemin).empty());
    EXPECT_NE(texte.find("0 joueur mis à jour, 2 déjà à jour\n"), std::string::npos) << texte;
  }
}

TEST_F(MajDonnees, ChangementCacheEcritSansCompter) {
  // Only the base's reference is new: written, after a copy, yet nobody counts as updated.
  const auto chemin = open("", {carte({}, "D10404", "ROUX", "Max", 1620)});
  construire();
  std::string texte;
  ui_essai::Reponses r;
  r.repondre(wxID_OK);
  rapport(r, texte);
  maj_donnees(frame, onglet(chemin));
  EXPECT_EQ(copies(chemin).size(), 1u);
  EXPECT_EQ(db::Tournoi(chemin, true).liste_joueurs()[0]->fiche.at("RefFFE"), db::Valeur{int64_t{104}});
  // Both counts are 0 for a file of one player: a hidden change keeps him out of the up-to-date
  // figure without adding him to the updated one.
  EXPECT_NE(texte.find("0 joueur mis à jour, 0 déjà à jour\n\nSauvegarde avant mise à jour : "),
            std::string::npos)
      << texte;
  // The player is not named anywhere in the report, although his card was written.
  EXPECT_EQ(texte.find("ROUX"), std::string::npos);
}

TEST_F(MajDonnees, AnnulationEtBaseIndisponible) {
  const auto chemin = open("", {carte(101, "A10101", "DUPONT", "Jean", 1690)});
  construire();
  TournoiPanel& page = onglet(chemin);
  {
    ui_essai::Reponses r;
    // Cancelling the options ends the update at once, so one window is seen and no report follows.
    r.repondre(wxID_CANCEL);
    maj_donnees(frame, page);
    EXPECT_EQ(r.vues.size(), 1u);
  }
  // Points the settings at a file that does not exist, then has the base changed so that the next
  // update meets the new path.
  app::config().set("ffe_path", (dossier / "absente.sqlite").string());
  app::ffe::changer_base();
  ui_essai::Reponses r;
  // The base is fetched after the options are accepted, so the options window still opens before
  // the error box.
  r.repondre(wxID_OK).repondre(wxID_OK);
  maj_donnees(frame, page);
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[1].titre, "Qovi - Mise à jour depuis la base FFE");
  // rfind with position 0 succeeds only at the very start, so this checks a prefix. The rest of
  // the message is the reason, which varies.
  EXPECT_EQ(r.vues[1].message.rfind("Base de référence FFE indisponible :\n", 0), 0u) << r.vues[1].message;
  EXPECT_EQ(dans_fichier(chemin)[0], "DUPONT Jean 1690");
  EXPECT_TRUE(copies(chemin).empty());
}

TEST_F(MajDonnees, SauvegardeImpossibleRienNEstEcrit) {
  const auto chemin = open("bloque", {carte(101, "A10101", "DUPONT", "Jean", 1690)});
  // A plain file named auto_save takes the place of the folder the copies need, so the copy fails
  // while the tournament itself stays writable.
  std::ofstream(fs::path(chemin).parent_path() / "auto_save") << "un fichier à la place du dossier";
  construire();
  ui_essai::Reponses r;
  // Options, then the error box. The name agrees with the base, so no confirmation comes between
  // them.
  r.repondre(wxID_OK).repondre(wxID_OK);
  maj_donnees(frame, onglet(chemin));
  ASSERT_EQ(r.vues.size(), 2u);  // no report
  EXPECT_EQ(r.vues[1].message.rfind("Sauvegarde impossible avant la mise à jour : ", 0), 0u)
      << r.vues[1].message;
  EXPECT_NE(r.vues[1].message.find("\n\nAucune modification faite."), std::string::npos);
  // The rating is unchanged although the file could have been written: without a copy there must
  // be no write.
  EXPECT_EQ(dans_fichier(chemin)[0], "DUPONT Jean 1690");
}

TEST_F(MajDonnees, EcritureEchoueeRienNEstMisAJour) {
  // Two changes are pending, a name and a rating, so a partial write would show in the final
  // check.
  const auto chemin =
      open("", {carte({}, "B10202", "MARTIN", "Paul", 1400), carte(101, "A10101", "DUPONT", "Jean", 1690)});
  construire();
  TournoiPanel& page = onglet(chemin);
  // Another program holds the file for writing: the update's write fails once the busy time-out runs out.
  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(chemin.c_str(), &autre), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once but still lets others read, so the changes
  // can be computed and the copy made before the write is blocked.
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::string texte;
  ui_essai::Reponses r;
  // Options, names and the write's error box. The report is queued after them as the fourth
  // window.
  r.repondre(wxID_OK).repondre(wxID_OK).repondre(wxID_OK);
  rapport(r, texte);
  maj_donnees(frame, page);
  // Releases the lock and closes the second connection before the files are checked.
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(autre);

  // A failed write still ends with a report, unlike a failed copy, which stops at its error box.
  ASSERT_EQ(r.vues.size(), 4u);
  const auto c = copies(chemin);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NE(r.vues[2].message.find("\n\nCopie du tournoi avant mise à jour :\n" + c[0].string()),
            std::string::npos)
      << r.vues[2].message;
  // Both players had changes, so none was up to date, and the failure brings the updated count
  // down to 0.
  EXPECT_NE(
      texte.find("\n0 joueur mis à jour, 0 déjà à jour\n\nÉcriture impossible, aucune modification faite : "),
      std::string::npos)
      << texte;
  EXPECT_NE(texte.find("Changements calculés, non écrits :\nMARTIN Paul"), std::string::npos);
  // Neither change reached the file, in line with the all-or-nothing write.
  EXPECT_EQ(dans_fichier(chemin), (std::vector<std::string>{"MARTIN Paul 1400", "DUPONT Jean 1690"}));
  // The open tournament must also keep the old name in memory, or the tab would show a change that
  // was not saved.
  EXPECT_EQ(page.t->liste_joueurs()[0]->nom_complet(), "MARTIN Paul");
}

// Adds an event of three files to the four-player base. The files call for different treatment, so
// one run shows that they are handled separately.
class MajEvenement : public MajDonnees {
 protected:
  // Tournaments A (a/) and B (b/) and the waiting list beside the event file.
  std::string evenement() {
    // In A one rating changes from 1690 to 1712 and one name needs confirming.
    a = open("a", {carte(101, "A10101", "DUPONT", "Jean", 1690), carte({}, "B10202", "MARTIN", "Paul", 1400)},
             "A");
    // PETIT matches the base exactly, so B has nothing to write and should get no copy.
    b = open("b", {carte(103, "C10303", "PETIT", "Luc", 1500)}, "B");
    common3::Evenement ev = common3::nouveau((dossier / "tournois" / "festival.xni").string());
    ev.nom = "Festival";
    // The tournament paths are relative to the event file, which lies in the parent folder of a
    // and b.
    ev.tournois = {common3::TournoiEvenement("A", "a/A.dade"), common3::TournoiEvenement("B", "b/B.dade")};
    ev.enregistrer();
    // The waiting list takes its path from the event, because the update looks for it there and
    // includes it only if the file exists. ROUX is at 1600 against 1620 in the base.
    attente = ev.chemin_registre();
    maj_essai::creer_tournoi_maj(attente, {carte(104, "D10404", "ROUX", "Max", 1600)});
    return ev.chemin;
  }
  std::string a, b, attente;
};

TEST_F(MajEvenement, TousLesFichiersDepuisLeMenu) {
  const auto chemin = evenement();
  auto& frame = construire();
  frame.ouvrir_evenement(chemin);
  std::string texte;
  ui_essai::Reponses r;
  // One confirmation covers the whole event, so a single cancel refuses the only differing name.
  r.repondre(wxID_OK).repondre(wxID_CANCEL);  // MARTIN refused
  rapport(r, texte, "maj_rapport_evenement");
  frame.action_evenement("MenuEvenementMajFFE");
  ASSERT_EQ(r.vues.size(), 3u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Mise à jour depuis la base FFE (événement)");

  EXPECT_EQ(dans_fichier(a), (std::vector<std::string>{"DUPONT Jean 1712", "MARTIN Paul 1400"}));
  // The waiting list is updated like a tournament, in the same run.
  EXPECT_EQ(dans_fichier(attente), std::vector<std::string>{"ROUX Max 1620"});
  EXPECT_EQ(copies(a).size(), 1u);
  EXPECT_TRUE(copies(b).empty());  // nothing accepted there: not copied
  // DUPONT and ROUX make 2 players. The 3 files include B, which was examined but not changed.
  EXPECT_EQ(
      texte.rfind(
          "Mise à jour depuis la base FFE (événement) : 2 joueurs mis à jour dans 3 fichiers\n\n=== A\n", 0),
      0u)
      << texte;
  EXPECT_NE(texte.find("\n=== B\nMise à jour depuis la base FFE (événement) - "), std::string::npos);
  EXPECT_NE(texte.find("\n=== Joueurs en attente\n"), std::string::npos);
  // Cuts the text at B's heading, so that the refusal must be found in A's own section.
  const auto section_a = texte.substr(0, texte.find("=== B"));
  EXPECT_NE(section_a.find(
                "Mise à jour refusée (nom différent dans la base) :\n    MARTIN Paul  (base : MARTINEZ Ana)"),
            std::string::npos)
      << texte;
  // The refusal must not be repeated under B or the waiting list, even though the names were
  // confirmed together.
  EXPECT_EQ(texte.find("MARTIN", texte.find("=== B")), std::string::npos);
}

TEST_F(MajEvenement, CopieImpossibleDUnFichier) {
  const auto chemin = evenement();
  // Blocks the copy for A alone, since B and the waiting list lie in other folders.
  std::ofstream(fs::path(a).parent_path() / "auto_save") << "bloque";
  auto& frame = construire();
  const common3::Evenement ev = common3::lire(chemin);
  std::string texte;
  ui_essai::Reponses r;
  // This time the name is accepted, so A has two changes to lose when its copy fails.
  r.repondre(wxID_OK).repondre(wxID_OK);
  rapport(r, texte);
  maj_donnees_evenement(frame, ev);
  EXPECT_EQ(dans_fichier(a)[0], "DUPONT Jean 1690");
  // ROUX is updated all the same: a failed copy stops its own file, not the event.
  EXPECT_EQ(dans_fichier(attente), std::vector<std::string>{"ROUX Max 1620"});
  // A gets a single line instead of a report section, and B's heading follows directly.
  EXPECT_NE(texte.find("=== A : sauvegarde impossible, aucune modification faite\n=== B\n"),
            std::string::npos)
      << texte;
  // Only ROUX counts, yet the number of files stays at 3 with A's failure among them.
  EXPECT_EQ(
      texte.rfind("Mise à jour depuis la base FFE (événement) : 1 joueur mis à jour dans 3 fichiers\n\n", 0),
      0u);
}

TEST_F(MajEvenement, EcritureEchoueeDUnFichier) {
  const auto chemin = evenement();
  auto& frame = construire();
  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(a.c_str(), &autre), SQLITE_OK);
  // Locks A against writing but not reading, so its changes are computed and its copy made before
  // the write fails.
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::string texte;
  ui_essai::Reponses r;
  r.repondre(wxID_OK).repondre(wxID_OK);
  rapport(r, texte);
  maj_donnees_evenement(frame, common3::lire(chemin));
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(autre);
  // Exactly one copy exists, and its path is needed for the expected line below.
  ASSERT_EQ(copies(a).size(), 1u);
  EXPECT_NE(texte.find("=== A : erreur "), std::string::npos) << texte;
  EXPECT_NE(texte.find(" (copie avant mise à jour : " + copies(a)[0].string() + ")\n=== B\n"),
            std::string::npos)
      << texte;
  // Both of A's accepted changes are absent, while the waiting list after it was still processed.
  EXPECT_EQ(dans_fichier(a), (std::vector<std::string>{"DUPONT Jean 1690", "MARTIN Paul 1400"}));
  EXPECT_EQ(dans_fichier(attente), std::vector<std::string>{"ROUX Max 1620"});
  EXPECT_EQ(
      texte.rfind("Mise à jour depuis la base FFE (événement) : 1 joueur mis à jour dans 3 fichiers\n\n", 0),
      0u);
}

// With no tournament the update stops before the options, so the message is the one window seen.
// The event is passed in memory and not saved.
TEST_F(MajEvenement, EvenementSansTournoi) {
  auto& frame = construire();
  common3::Evenement ev = common3::nouveau((dossier / "vide.xni").string());
  ui_essai::Reponses r;
  r.repondre(wxID_OK);
  maj_donnees_evenement(frame, ev);
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].message, "L'événement n'a pas de tournoi.");
}

}  // namespace
}  // namespace qovi::forms::tournament_update
