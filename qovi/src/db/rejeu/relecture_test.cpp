// A file saved over the tournament's while it is open, on real files through the real driver: what it lost
// of the journal's results is named, what it brought enters the journal, and a later restore and replay
// keeps both.
#include "rejeu/relecture.h"

#include <gtest/gtest.h>

#include "departages/essai_tournoi.h"
#include "rejeu/rejeu.h"
#include "saisie/saisies.h"

namespace qovi::db::rejeu {
namespace {

namespace fs = std::filesystem;
using test::carte;
using test::TournoiEssai;

constexpr int BLANC_GAGNE = 3, NOIR_GAGNE = 1, PARTIE_NULLE = 2;

TEST(Relecture, FichierEnregistreParDessusNommeEtJournalise) {
  TournoiEssai e(3, {carte("Alpha", 2000), carte("Bravo", 1900), carte("Charlie", 1800), carte("Delta", 1700),
                     carte("Echo", 1600), carte("Foxtrot", 1500)});
  Tournoi& t = *e.t;
  t.apparier_ronde(1, {{e.ref(0), e.ref(1)}, {e.ref(2), e.ref(3)}, {e.ref(4), e.ref(5)}});
  // A colleague's copy taken after the pairing, with a result of its own typed into it.
  const fs::path collegue = e.chemin().parent_path() / "collegue.dade";
  fs::copy_file(e.chemin(), collegue);
  {
    Tournoi copie(collegue);
    copie.set_resultat(1, e.ref(4), PARTIE_NULLE);
    copie.set_resultat(1, e.ref(2), NOIR_GAGNE);
  }
  const fs::path avant_saisies = e.chemin().parent_path() / "avant.dade";
  fs::copy_file(e.chemin(), avant_saisies);
  // Entered and acknowledged, one game of them also typed otherwise into the copy.
  saisies::saisir_resultat(t, 1, e.ref(0), BLANC_GAGNE);
  saisies::saisir_resultat(t, 1, e.ref(2), BLANC_GAGNE);
  const std::size_t lignes_saisies = lire_journal(chemin_journal(t)).size();

  const Resultats avant = resultats(t);
  fs::copy_file(collegue, e.chemin(), fs::copy_options::overwrite_existing);
  t.relire();
  const auto perdus = constater_relecture(t, avant, "qoviweb");
  ASSERT_EQ(perdus.size(), 2u);
  EXPECT_EQ(texte_resultats_perdus(t, perdus),
            t.nom_fichier() +
                " a été remplacé par un autre fichier, qui a perdu ou changé 2 résultat(s) enregistré(s) au "
                "journal des saisies :\n- ronde 1, Alpha P - Bravo P : 1-0 enregistré, le fichier : "
                "(vide)\n- ronde 1, Charlie P - Delta P : 1-0 enregistré, le fichier : 0-1\n"
                "Rejouer le journal des saisies les remet.");
  const auto lignes = lire_journal(chemin_journal(t));
  ASSERT_EQ(lignes.size(), lignes_saisies + 2);
  for (std::size_t i = lignes_saisies; i < lignes.size(); ++i) {
    EXPECT_EQ(lignes[i].action, ACTION_RESULTAT_RECU);
    EXPECT_EQ(lignes[i].source, "qoviweb");
  }
  // The other program, which held the file as it was, names the same games and adds no line.
  EXPECT_EQ(constater_relecture(t, avant, "qovi").size(), 2u);
  EXPECT_EQ(lire_journal(chemin_journal(t)).size(), lignes.size());
  // Told once: the same program reading the same file again names nothing.
  EXPECT_TRUE(constater_relecture(t, resultats(t), "qovi").empty());

  // A later restore of a copy taken before any of it, and the replay: every result of both files.
  fs::copy_file(avant_saisies, e.chemin(), fs::copy_options::overwrite_existing);
  t.relire();
  const Bilan b = rejouer(
      t, lire_journal(chemin_journal(t)), [](const std::string& m) { ADD_FAILURE() << m; },
      Provenance::propre);
  EXPECT_EQ(b.appliquees, 4);
  EXPECT_EQ(saisies::code_resultat(t, 1, e.ref(0)), BLANC_GAGNE);
  EXPECT_EQ(saisies::code_resultat(t, 1, e.ref(2)), NOIR_GAGNE);  // the copy's, received after the entry
  EXPECT_EQ(saisies::code_resultat(t, 1, e.ref(4)), PARTIE_NULLE);
}

// What the programs themselves wrote, a pairing undone included, is never taken for a loss.
TEST(Relecture, EcrituresDesProgrammesSansPerte) {
  TournoiEssai e(3, {carte("Alpha", 2000), carte("Bravo", 1900)});
  Tournoi& t = *e.t;
  t.apparier_ronde(1, {{e.ref(0), e.ref(1)}});
  saisies::saisir_resultat(t, 1, e.ref(0), BLANC_GAGNE);
  Tournoi autre(e.chemin());
  const Resultats avant = resultats(t);
  saisies::desapparier_tables(autre, 1, {e.ref(0)}, {"qovi", {}});
  t.relire();
  EXPECT_TRUE(constater_relecture(t, avant, "qoviweb").empty());
}

}  // namespace
}  // namespace qovi::db::rejeu
