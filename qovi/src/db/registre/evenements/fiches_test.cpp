// The tournaments of an event and their players' cards, from open tournaments or files.
#include "registre/evenements/fiches.h"

#include <thread>

#include <gtest/gtest.h>

#include "fichier/stockage/acces.h"
#include "fichier/test_outils.h"

namespace qovi::db::registre {
namespace {

namespace fs = std::filesystem;

class FichesTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "a.dade";

  void SetUp() override {
    creer_tournoi(chemin, {{"Nom", "A"}});
    Tournoi t(chemin);
    t.ajouter_joueur({{"Nom", std::string("DUPONT")}});
    t.ajouter_joueur({{"Nom", std::string("Exempt")}});
    t.ajouter_joueur({{"Nom", nul()}});
  }
};

TEST_F(FichesTest, LireFiches) {
  auto lues = lire_fiches(chemin);
  ASSERT_EQ(lues->size(), 2u);  // neither the bye nor a row named exempt
  EXPECT_EQ(texte(champ(lues->at(0).second, "Nom")), "DUPONT");
  EXPECT_EQ(lues->at(0).second.size(), CHAMPS_JOUEUR.size());
  EXPECT_NE(lues->at(0).first, EXEMPT_REF);
  EXPECT_EQ(lire_fiches(chemin), lues);  // unchanged file: the same list

  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Tournoi(chemin).ajouter_joueur({{"Nom", std::string("MARTIN")}});
  EXPECT_EQ(lire_fiches(chemin)->size(), 3u);

  const fs::path ici = fs::current_path();
  fs::current_path(dossier.chemin());
  EXPECT_EQ(lire_fiches("a.dade")->size(), 3u);  // relative paths are made absolute
  fs::current_path(ici);
  EXPECT_THROW(lire_fiches(dossier / "absent.dade"), std::system_error);
}

TEST_F(FichesTest, OuvertOuFerme) {
  Tournoi ouvert(chemin);
  ouvert.ajouter_joueur({{"Nom", std::string("MARTIN")}});
  const Ouverts ouverts{{chemin_normalise(dossier / "." / "a.dade"), &ouvert}};
  EXPECT_EQ(fiches_de(chemin, ouverts).size(), 4u);  // from memory: no bye filtering
  EXPECT_EQ(fiches_de(chemin, {}).size(), 3u);
}

// The cards of an open tournament are the file's once another program wrote it, the tab's own until then.
TEST_F(FichesTest, OuvertEtEcritParUnAutreProgramme) {
  Tournoi ouvert(chemin);
  const Ouverts ouverts{{chemin_normalise(chemin), &ouvert}};
  const auto licence = [&] {
    for (const auto& [ref, fiche] : fiches_de(chemin, ouverts))
      if (texte(champ(fiche, "Nom")) == "DUPONT") return texte(champ(fiche, "NrFFE"));
    return std::string("?");
  };
  EXPECT_EQ(licence(), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  connect_access(chemin).cursor().execute("UPDATE JOUEUR SET NrFFE = 'A12345' WHERE Nom = 'DUPONT'");
  EXPECT_EQ(licence(), "A12345");
  ouvert.recharger();
  EXPECT_EQ(licence(), "A12345");
  EXPECT_EQ(fiches_de(chemin, ouverts).size(), 3u);  // read again: from memory, the bye row kept
}

TEST_F(FichesTest, TournoisDeLEvenement) {
  common3::Evenement ev = common3::nouveau();
  EXPECT_TRUE(fichiers_tournois(ev).empty());
  ev.tournois = {{"A", "a.dade"}, {"A bis", "a.dade"}, {"B", "sous/../b.dade"}};
  ev.enregistrer((dossier / "event.xni").string());
  auto f = fichiers_tournois(ev);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[2], std::make_pair(std::string("B"), dossier / "b.dade"));
  EXPECT_EQ(nom_court(ev, dossier / "sous" / ".." / "a.dade"), "A");  // the first that names the file
  EXPECT_EQ(nom_court(ev, dossier / "c.dade"), "");
}

}  // namespace
}  // namespace qovi::db::registre
