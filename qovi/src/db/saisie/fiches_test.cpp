// Card saves on real tournament files, with another connection standing for another program.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "export/journal.h"
#include "reference/complement.h"
#include "saisie/essai_saisie.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"

namespace qovi::db {
namespace {

using test::carte;
using test::TournoiEssai;

class Fiches : public ::testing::Test {
 protected:
  TournoiEssai e{5, {carte("ROUX", 2187), carte("FOURNIER", 1900)}};
  Tournoi& t = *e.t;
  const Fiche chargee = e.joueur(0).fiche;  // the row the card was loaded from

  // What another program reading the file now sees of the first player.
  std::string lu(const char* colonne) const {
    const Tournoi autre(e.chemin(), true);
    return texte(champ(autre.joueur(e.ref(0))->fiche, colonne));
  }
  // Another program writes the first player's row.
  void ailleurs(const Fiche& champs) const {
    Tournoi autre(e.chemin());
    autre.modifier_joueur(e.ref(0), champs);
  }
  std::vector<std::string> actions() const {
    std::vector<std::string> r;
    for (const LigneJournal& l : lire_journal(chemin_journal(t)))
      r.push_back(l.action + " " + texte(l.apres));
    return r;
  }
};

// A phone checks the player in and comments while his card is being edited: saving the card's rating keeps
// both, and only the rating is journaled.
TEST_F(Fiches, SeulsLesChampsChangesSontEcrits) {
  ailleurs({{"Pointe", std::int64_t{1}}, {"Commentaire", std::string("arrivé, table 3")}});
  EXPECT_TRUE(saisies::modifier_fiche(t, e.ref(0), chargee, {{"Elo", std::int64_t{2222}}}).empty());
  EXPECT_EQ(lu("Elo"), "2222");
  EXPECT_EQ(lu("Pointe"), "1");
  EXPECT_EQ(lu("Commentaire"), "arrivé, table 3");
  EXPECT_EQ(actions(), std::vector<std::string>{"fiche Elo=2222"});
}

// A phone checks in the second player, then the first one's card or fixed board is saved: the save leaves
// the file marked as holding a write the model has not read, for the tab's check to load it.
TEST_F(Fiches, EcritureAilleursResteALire) {
  const Fiche cartes[] = {{{"Elo", std::int64_t{2222}}}, {{"Fixe", std::string("A150")}}};
  for (const Fiche& carte : cartes) {
    SCOPED_TRACE(carte.begin()->first);
    {
      Tournoi autre(e.chemin());
      autre.modifier_joueur(e.ref(1), {{"Pointe", std::int64_t{1}}});
    }
    EXPECT_TRUE(saisies::modifier_fiche(t, e.ref(0), e.joueur(0).fiche, carte).empty());
    EXPECT_TRUE(t.modifie_ailleurs());
    t.recharger();
    EXPECT_EQ(texte(champ(t.joueur(e.ref(1))->fiche, "Pointe")), "1");
    Tournoi(e.chemin()).modifier_joueur(e.ref(1), {{"Pointe", std::int64_t{0}}});
  }
}

TEST_F(Fiches, ChampChangeAilleursRefuse) {
  const struct {
    const char* nom;
    Fiche ailleurs;
    Fiche carte;
    std::vector<std::string> refuses;
    std::string elo;  // in the file afterwards
  } cas[] = {
      {"le même champ", {{"Elo", std::int64_t{2300}}}, {{"Elo", std::int64_t{2222}}}, {"Elo"}, "2300"},
      {"commentaire des deux côtés, nom sur la fiche",
       {{"Commentaire", std::string("téléphone")}},
       {{"Commentaire", std::string("fiche")}, {"Nom", std::string("ROUSSEAU")}},
       {"Commentaire"},
       "2187"},
      {"la même valeur des deux côtés",
       {{"Elo", std::int64_t{2222}}},
       {{"Elo", std::int64_t{2222}}},
       {},
       "2222"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TournoiEssai x{5, {carte("ROUX", 2187)}};
    const Fiche avant = x.joueur(0).fiche;
    {
      Tournoi autre(x.chemin());
      autre.modifier_joueur(x.ref(0), c.ailleurs);
    }
    EXPECT_EQ(saisies::modifier_fiche(*x.t, x.ref(0), avant, c.carte), c.refuses);
    const Tournoi relu(x.chemin(), true);
    const Fiche& fiche = relu.joueur(x.ref(0))->fiche;
    EXPECT_EQ(texte(champ(fiche, "Elo")), c.elo);
    if (!c.refuses.empty()) {
      EXPECT_EQ(texte(champ(fiche, "Nom")), "ROUX") << "rien d'écrit";
      EXPECT_FALSE(std::filesystem::exists(chemin_journal(*x.t)));
    }
  }
}

// Check-in and comment keep their own journal lines; the fixed board goes to the row and the side file.
TEST_F(Fiches, LignesDuJournalParChamp) {
  EXPECT_TRUE(saisies::modifier_fiche(t, e.ref(0), chargee,
                                      {{"Pointe", std::int64_t{1}},
                                       {"Commentaire", std::string("payé")},
                                       {"Nom", std::string("ROUSSEAU")},
                                       {"Fixe", std::string("A150")}})
                  .empty());
  EXPECT_EQ(actions(), (std::vector<std::string>{"commentaire payé", "fiche Fixe=A150", "fiche Nom=ROUSSEAU",
                                                 "pointage 1"}));
  EXPECT_EQ(numerotation::texte_fixe(t.path(), e.joueur(0)), "A150");
  // Another label on the same number is a change of its own.
  EXPECT_TRUE(
      saisies::modifier_fiche(t, e.ref(0), e.joueur(0).fiche, {{"Fixe", std::string("B150")}}).empty());
  EXPECT_EQ(actions().back(), "fiche Fixe=B150");
  // Nothing to write: nothing written, nothing journaled.
  EXPECT_TRUE(saisies::modifier_fiche(t, e.ref(0), e.joueur(0).fiche, {}).empty());
  EXPECT_EQ(actions().size(), 5u);
}

// A commit another program's open read keeps from landing: the side file keeps the label the row keeps.
TEST_F(Fiches, ValidationRefuseeLaisseLAnnexe) {
  ASSERT_TRUE(saisies::modifier_fiche(t, e.ref(0), chargee, {{"Fixe", std::string("A150")}}).empty());
  const std::string annexe = complement::lire(t.path()).dump();
  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(e.chemin().c_str(), &autre), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(autre, sqlite3_close);
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN; SELECT count(*) FROM INFO", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_ANY_THROW(saisies::modifier_fiche(t, e.ref(0), e.joueur(0).fiche, {{"Fixe", std::string("B150")}}));
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_EQ(complement::lire(t.path()).dump(), annexe);
  const Tournoi lu(e.chemin(), true);
  EXPECT_EQ(numerotation::texte_fixe(t.path(), *lu.joueur(e.ref(0))), "A150");
}

}  // namespace
}  // namespace qovi::db
