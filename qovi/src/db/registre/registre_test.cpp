// Which event names a tournament or registry file, and what it says of it.
#include "registre/registre.h"

#include <fstream>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"

namespace qovi::db::registre {
namespace {

namespace fs = std::filesystem;
using common3::TournoiEvenement;

class RegistreTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;

  // Writes an event file into the test's folder, where evenement_de will look for it beside the
  // tournament.
  void evenement(const std::string& fichier, const std::string& nom,
                 const std::vector<TournoiEvenement>& tournois) {
    common3::Evenement ev = common3::nouveau();
    ev.nom = nom;
    ev.tournois = tournois;
    ev.enregistrer((dossier / fichier).string());
  }
};

// Two events name a.dade, and "autre.xni" sorts before "event.xni", so the first case passes only
// because the main event file is put in front. An empty expected event means none may be found.
TEST_F(RegistreTest, EvenementQuiNommeLeFichier) {
  evenement("autre.xni", "Autre", {{"A", "a.dade"}, {"B", "b.dade"}});
  evenement("event.xni", "Principal", {{"A", "a.dade"}});
  evenement("zeta.xni", "Zeta", {{"C", "c.dade"}});
  struct Cas {
    std::string fichier, evenement, court;
  } cas[] = {
      {"a.dade", "Principal", "A"},  // event.xni first
      {"b.dade", "Autre", "B"},
      {"c.dade", "Zeta", "C"},
      {"event_inscriptions.dade", "Principal", ""},  // the registry of event.xni
      {"zeta_inscriptions.dade", "Zeta", ""},
      {"d.dade", "", ""},
  };
  for (const auto& c : cas) {
    auto e = evenement_de(dossier / c.fichier);
    ASSERT_EQ(e.has_value(), !c.evenement.empty()) << c.fichier;
    if (!e) continue;
    EXPECT_EQ(e->nom, c.evenement) << c.fichier;
    EXPECT_EQ(nom_court(*e, dossier / c.fichier), c.court) << c.fichier;
  }
}

TEST_F(RegistreTest, RegistreSansEvenementQuiLeNomme) {
  evenement("open.xni", "Open", {});
  // An empty event file comes first in the search and must not stop it from going on to open.xni.
  // For the last check there is no autre.xni, so the name leads nowhere either.
  std::ofstream(dossier / "event.xni") << "";  // names nothing
  auto e = evenement_de(dossier / "open_inscriptions.dade");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->nom, "Open");
  EXPECT_FALSE(evenement_de(dossier / "autre_inscriptions.dade"));
}

TEST_F(RegistreTest, FichiersEtFichesDesTournois) {
  evenement("event.xni", "Principal", {{"A", "a.dade"}, {"B", "sous/b.dade"}});
  auto e = evenement_de(dossier / "a.dade");
  ASSERT_TRUE(e);
  // Only paths are built here: neither file exists yet, and the relative "sous/b.dade" is resolved
  // from the event's folder.
  auto f = fichiers_tournois(*e);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].first, "B");
  EXPECT_EQ(f[1].second, dossier / "sous" / "b.dade");

  creer_tournoi(dossier / "a.dade", {{"Nom", "A"}});
  {
    Tournoi t(dossier / "a.dade");
    t.ajouter_joueur({{"Nom", std::string("DUPONT")}});
  }
  // With an empty map of open tournaments the cards come from the file, which the block above has
  // finished writing.
  auto lues = fiches_de(dossier / "a.dade", {});
  ASSERT_EQ(lues.size(), 1u);
  EXPECT_EQ(texte(champ(lues[0].second, "Nom")), "DUPONT");
  // An open tournament is read from memory, not from its file.
  Tournoi ouvert(dossier / "a.dade");
  ouvert.ajouter_joueur({{"Nom", std::string("MARTIN")}});
  // The key has to be normalised, as fiches_de looks the path up in that form. The two cards are
  // DUPONT, loaded from the file, and MARTIN, added in memory.
  EXPECT_EQ(fiches_de(dossier / "a.dade", {{chemin_normalise(dossier / "a.dade"), &ouvert}}).size(), 2u);
}

}  // namespace
}  // namespace qovi::db::registre
