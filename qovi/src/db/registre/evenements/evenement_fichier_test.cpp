// Which event names a tournament or waiting-list file, and the note of it in side files.
#include "registre/evenements/evenement_fichier.h"

#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"
#include "reference/complement.h"
#include "registre/evenements/fiches.h"

namespace qovi::db::registre {
namespace {

namespace fs = std::filesystem;
using common3::TournoiEvenement;

class EvenementFichier : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no .xni or .dade file written by one test is
  // there when the next one looks for its event.
  test::DossierTemporaire dossier;

  // Writes the event and returns what is read back from disk, so the tests work on an event that
  // has its path and went through the file format. The parent folders are created on the way, so a
  // test may name a subfolder that does not exist yet.
  common3::Evenement evenement(const fs::path& xni, const std::string& nom,
                               const std::vector<TournoiEvenement>& tournois,
                               const std::string& attente = "") {
    fs::create_directories(xni.parent_path());
    common3::Evenement ev = common3::nouveau();
    ev.nom = nom;
    ev.tournois = tournois;
    ev.fichier_attente = attente;
    ev.enregistrer(xni.string());
    return common3::lire(xni.string());
  }
  // Turns "no event" into the text "(aucun)", so one string comparison covers both outcomes and a
  // failure prints which event was found instead.
  std::string de(const fs::path& chemin) {
    auto e = evenement_de(chemin);
    return e ? e->nom : "(aucun)";
  }
};

// No tournament file is created here: the answers rest on the .xni files and the paths they cite.
TEST_F(EvenementFichier, OrdreDesCandidats) {
  evenement(dossier / "event.xni", "Principal", {{"A", "a.dade"}, {"", "vide.dade"}});
  evenement(dossier / "b.xni", "B minuscule", {{"B", "b.dade"}});
  // 'B' is code 66 and 'b' is 98, so B.xni is tried before b.xni although it is written after it.
  evenement(dossier / "B.xni", "B majuscule", {{"B", "b.dade"}});
  // Also cites a.dade, which event.xni has already claimed; only c.dade gets as far as this event.
  evenement(dossier / "zeta.xni", "Zeta", {{"C", "c.dade"}, {"A", "a.dade"}});
  // The lookup has to step over this file without throwing, or b.dade and c.dade would never reach
  // their events.
  std::ofstream(dossier / "AAA.xni") << "[event\nnom = \"";  // unreadable, first in order
  struct Cas {
    std::string fichier, evenement;
  } cas[] = {
      {"a.dade", "Principal"},    // event.xni comes before the others
      {"b.dade", "B majuscule"},  // character-code order
      {"c.dade", "Zeta"},
      {"vide.dade", "(aucun)"},  // an empty short name cites nothing
      {"d.dade", "(aucun)"},
      {"event_inscriptions.dade", "Principal"},  // the old name: accepted without citation
      {"Zeta_Inscriptions.DADE", "(aucun)"},     // cut at the same letters: "Zeta.xni" is not there
  };
  for (const auto& c : cas) EXPECT_EQ(de(dossier / c.fichier), c.evenement) << c.fichier;
  // The second citation of zeta.xni is A, so the answer C shows that the path picks the entry, not
  // the position.
  EXPECT_EQ(nom_court(*evenement_de(dossier / "c.dade"), dossier / "c.dade"), "C");
}

TEST_F(EvenementFichier, NoteDuFichierAnnexe) {
  const fs::path ailleurs = dossier / "ailleurs" / "ev.xni";
  // The citation is an absolute path because the event lies in another folder than its tournament.
  evenement(ailleurs, "Lointain", {{"A", (dossier / "t" / "a.dade").string()}});
  // The event beside the file cites it too, so the answer "Lointain" below can only come from the
  // note.
  evenement(dossier / "t" / "event.xni", "Local", {{"A", "a.dade"}});
  fs::create_directories(dossier / "t");
  creer_tournoi(dossier / "t" / "a.dade", {{"Nom", "A"}});
  complement::ecrire(dossier / "t" / "a.dade", {{"evenement", ailleurs.string()}});
  EXPECT_EQ(de(dossier / "t" / "a.dade"), "Lointain");
  EXPECT_EQ(evenement_note(dossier / "t" / "a.dade"), ailleurs.string());

  // A copy keeps the side file, but the noted event does not cite it: its own folder decides.
  fs::create_directories(dossier / "copie");
  // The distant event cites t/a.dade and not copie/a.dade, so the copied note leads to an event
  // that does not confirm it. The folder has no .xni yet, hence no event at first, then "Copie"
  // once one is written.
  fs::copy_file(dossier / "t" / "a.dade", dossier / "copie" / "a.dade");
  fs::copy_file(dossier / "t" / "a.qovi", dossier / "copie" / "a.qovi");
  EXPECT_EQ(de(dossier / "copie" / "a.dade"), "(aucun)");
  evenement(dossier / "copie" / "event.xni", "Copie", {{"A", "a.dade"}});
  EXPECT_EQ(de(dossier / "copie" / "a.dade"), "Copie");
}

TEST_F(EvenementFichier, FichierDAttente) {
  // event.xni comes first in the order and lists the file as a tournament, which makes it the
  // strongest rival to open.xni.
  evenement(dossier / "event.xni", "Autre", {{"A", "liste.dade"}});
  evenement(dossier / "open.xni", "Open", {}, "liste.dade");
  // Named by fichier_attente: that event wins over every other rule.
  EXPECT_EQ(de(dossier / "liste.dade"), "Open");
  EXPECT_TRUE(est_registre(dossier / "liste.dade"));
  EXPECT_EQ(chemin_registre(*evenement_de(dossier / "liste.dade")), (dossier / "liste.dade").string());

  // The old name built on the .xni's own name still leads to the event, even though
  // fichier_attente names another file.
  EXPECT_EQ(de(dossier / "open_inscriptions.dade"), "Open");
  EXPECT_EQ(de(dossier / "fermé_inscriptions.dade"), "(aucun)");
  // The folder "vide" was never created: the ending of the name is enough, in either case of
  // letters.
  EXPECT_TRUE(est_registre(dossier / "vide" / "X_INSCRIPTIONS.dade"));
  EXPECT_FALSE(est_registre(dossier / "a.dade"));
}

// A waiting-list name that leaves the event's folder, goes into a subfolder or is ".." counts as
// no name, and the path falls back to the one built from open.xni.
TEST_F(EvenementFichier, NomDAttenteHorsDuDossier) {
  for (std::string nom : {"../autre.dade", "/tmp/x.dade", "sous/x.dade", ".."}) {
    auto ev = evenement(dossier / "open.xni", "Open", {}, nom);
    EXPECT_EQ(nom_attente(ev), "") << nom;
    EXPECT_EQ(chemin_registre(ev), (dossier / "open_inscriptions.dade").string()) << nom;
    // With "/tmp/x.dade" the operator / drops the left side, so the path asked about is the
    // absolute one itself.
    EXPECT_FALSE(_evenement_attente(dossier / nom)) << nom;
  }
}

TEST_F(EvenementFichier, CacheDesEvenements) {
  const fs::path xni = dossier / "event.xni";
  evenement(xni, "Un", {});
  auto premier = _lire_evenement(xni);
  // Compares the pointers, not the contents: equal means that the file was not parsed a second
  // time.
  EXPECT_EQ(_lire_evenement(xni), premier);  // the very same object
  // Without the pause both writes could bear the same modification time on a coarse clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  evenement(xni, "Deux", {});
  EXPECT_EQ(relire_evenement(xni)->nom, "Deux");
  // A missing file gives null here, while _lire_evenement throws.
  EXPECT_EQ(relire_evenement(dossier / "absent.xni"), nullptr);
  EXPECT_THROW(_lire_evenement(dossier / "absent.xni"), std::system_error);
}

TEST_F(EvenementFichier, NoterEvenement) {
  const fs::path xni = dossier / "event.xni";
  // One tournament for each outcome: A gets a note, B has one already, C is not a tournament file
  // and D does not exist.
  auto ev = evenement(xni, "Open", {{"A", "a.dade"}, {"B", "b.dade"}, {"C", "c.dade"}, {"D", "d.dade"}});
  creer_tournoi(dossier / "a.dade", {{"Nom", "A"}});
  creer_tournoi(dossier / "b.dade", {{"Nom", "B"}});
  std::ofstream(dossier / "c.dade") << "pas un tournoi";
  complement::ecrire(dossier / "b.dade", {{"evenement", xni.string()}, {"prix", 1}});
  // Taken before the call, so that any rewrite of the side file, even with the same content, would
  // show as a later time.
  const auto note_b = fs::last_write_time(dossier / "b.qovi");

  noter_evenement(common3::nouveau());  // no path: nothing
  noter_evenement(ev);
  EXPECT_EQ(evenement_note(dossier / "a.dade"), xni.string());
  EXPECT_EQ(fs::last_write_time(dossier / "b.qovi"), note_b);  // already noted: untouched
  EXPECT_FALSE(fs::exists(dossier / "c.qovi"));                // not a tournament file
  EXPECT_FALSE(fs::exists(dossier / "d.qovi"));                // missing
}

}  // namespace
}  // namespace qovi::db::registre
