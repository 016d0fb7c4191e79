// The demo tournament as built, read back through the driver: the same tournament as the engine's demo file,
// header and cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace {

using namespace qovi::db;

// Reads the built file itself through lire_info. Dates are expected day first, as the demo builder
// reorders them: a TRF "2026/12/18" must come back as "18/12/2026".
TEST(TournoiDemo, EnteteDuFichierDeDemonstration) {
  const auto info = lire_info(QOVI_DEMO_TOURNOI);
  const std::pair<const char*, const char*> attendu[] = {
      {"Nom", "Open de Qovi 2026"}, {"Lieu", "Lyon"},
      {"DateDebut", "12/12/2026"},  {"DateFin", "18/12/2026"},
      {"Arbitre", "Martin, Paul"},  {"Cadence", "90'+30\""},
      {"DateRd1", "12/12/2026"},    {"DateRd2", "13/12/2026"},
  };
  for (const auto& [cle, valeur] : attendu) {
    // Stops at a missing key, since at() on the next line would throw instead of naming it.
    ASSERT_TRUE(info.contains(cle)) << cle;
    EXPECT_EQ(info.at(cle), valeur) << cle;
  }
}

TEST(TournoiDemo, FederationsTitresEtCodesFide) {
  test::DossierTemporaire dossier;
  const auto copie = dossier / "demo.dade";
  // The driver opens a copy in a temporary folder, so nothing it does on opening can touch the
  // built file that the other test reads.
  std::filesystem::copy_file(QOVI_DEMO_TOURNOI, copie);
  const Tournoi t(copie);
  // Titles are expected as card codes rather than TRF ones, so "GM" reads "g". An empty one stands
  // for a player whose card carries no title code.
  const struct {
    const char* nom;
    const char* federation;
    const char* titre;
    const char* fide;
  } cas[] = {
      {"Lefebvre", "FRA", "g", "651001"}, {"Moreau", "FRA", "m", "651002"}, {"Garcia", "ESP", "f", "2201003"},
      {"Bernard", "FRA", "", "651004"},   {"Petit", "FRA", "ff", "651005"}, {"Fournier", "BEL", "", "201007"},
      {"Dupont", "SUI", "", "1301010"},
  };
  ASSERT_EQ(t.liste_joueurs().size(), 14u);
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const Joueur* trouve = nullptr;
    for (const Joueur* j : t.liste_joueurs())
      if (texte(champ(j->fiche, "Nom")) == c.nom) trouve = j;
    // Must be an ASSERT: the checks below dereference the pointer.
    ASSERT_NE(trouve, nullptr);
    EXPECT_EQ(texte(champ(trouve->fiche, "Federation")), c.federation);
    EXPECT_EQ(texte(champ(trouve->fiche, "FideTitre")), c.titre);
    EXPECT_EQ(texte(champ(trouve->fiche, "FideCode")), c.fide);
  }
}

}  // namespace
