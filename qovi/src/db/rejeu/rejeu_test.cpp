// The replay on real tournament files, with journals written by the real entry module.
#include "rejeu/rejeu.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "departages/essai_tournoi.h"
#include "saisie/saisies.h"

namespace qovi::db::rejeu {
namespace {

using test::carte;
using test::TournoiEssai;

constexpr int GAIN_BLANC = 3, GAIN_NOIR = 1, NULLE = 2;

// Four players, round 1 paired: 0-1 and 2-3, no result yet.
struct Rejeu : ::testing::Test {
  Rejeu() : e(3, {carte("Alpha", 2000), carte("Bravo", 1900), carte("Charlie", 1800), carte("Delta", 1700)}) {
    e.t->apparier(1, e.ref(0), e.ref(1));
    e.t->apparier(1, e.ref(2), e.ref(3));
  }
  std::vector<LigneJournal> journal() { return lire_journal(chemin_journal(*e.t)); }
  std::vector<std::string> noms_etats(const std::vector<LigneJournal>& lignes) {
    std::vector<std::string> r;
    for (const Etat& s : etats(*e.t, lignes)) r.push_back(s.etat);
    return r;
  }
  TournoiEssai e;
};

TEST_F(Rejeu, ResultatCorrigeRejoueJusquALaValeurFinale) {
  saisies::saisir_resultat(*e.t, 1, e.ref(0), GAIN_BLANC);
  saisies::saisir_resultat(*e.t, 1, e.ref(0), GAIN_NOIR);
  const auto lignes = journal();
  ASSERT_EQ(lignes.size(), 2u);
  // Already in the file: both lines are done, the first one superseded by the second.
  EXPECT_EQ(etats(*e.t, lignes), (std::vector<Etat>{{std::string(FAIT), "remplacé par une saisie suivante"},
                                                    {std::string(FAIT), ""}}));

  e.t->set_resultat(1, e.ref(0), 0);  // as after restoring a copy taken before the entries
  EXPECT_EQ(noms_etats(lignes), (std::vector<std::string>{std::string(APPLIQUER), std::string(APPLIQUER)}));
  std::vector<std::string> erreurs;
  const Bilan b = rejouer(*e.t, lignes, [&](const std::string& s) { erreurs.push_back(s); });
  EXPECT_EQ(b.appliquees, 2);
  EXPECT_TRUE(b.conflits.empty());
  EXPECT_TRUE(erreurs.empty());
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(0)), GAIN_NOIR);
  // Written to the file, not only in memory.
  Tournoi relu(e.chemin());
  EXPECT_EQ(saisies::code_resultat(relu, 1, e.ref(0)), GAIN_NOIR);
  EXPECT_EQ(noms_etats(journal()).front(), FAIT);
}

TEST_F(Rejeu, ConflitCompteEtJamaisForce) {
  saisies::saisir_resultat(*e.t, 1, e.ref(2), GAIN_BLANC);
  const auto lignes = journal();
  e.t->set_resultat(1, e.ref(2), NULLE);  // changed since by other means
  EXPECT_EQ(etats(*e.t, lignes).front(), (Etat{std::string(CONFLIT), "le tournoi a 1/2 au lieu de (vide)"}));
  const Bilan b = rejouer(*e.t, lignes, [](const std::string&) {});
  ASSERT_EQ(b.conflits.size(), 1u);
  EXPECT_EQ(b.appliquees, 0);
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(2)), NULLE);
}

// An entry refused by a locked file leaves its line and a mark: the replay offers neither.
TEST_F(Rejeu, SaisieNonEnregistreeNonProposee) {
  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(e.chemin().c_str(), &autre), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(autre, sqlite3_close);
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_ANY_THROW(saisies::saisir_resultat(*e.t, 1, e.ref(0), GAIN_BLANC));
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  saisies::saisir_resultat(*e.t, 1, e.ref(2), NULLE);
  e.t->set_resultat(1, e.ref(2), 0);
  const auto lignes = journal();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(etats(*e.t, lignes),
            (std::vector<Etat>{{std::string(IGNOREE), "saisie non enregistrée"},
                               {std::string(IGNOREE), "marque d'une saisie non enregistrée"},
                               {std::string(APPLIQUER), ""}}));
  EXPECT_EQ(rejouer(*e.t, lignes, [](const std::string&) {}).appliquees, 1);
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(0)), 0);
}

TEST_F(Rejeu, JournalDUnAutreTournoi) {
  saisies::saisir_resultat(*e.t, 1, e.ref(0), GAIN_BLANC);
  const auto lignes = journal();
  // Same Refs and pairing, other players.
  TournoiEssai autre(3, {carte("Xavier", 2000), carte("Yann", 1900)});
  autre.t->apparier(1, autre.ref(0), autre.ref(1));
  ASSERT_EQ(autre.ref(0), e.ref(0));
  const auto s = etats(*autre.t, lignes);
  EXPECT_EQ(s.front().etat, CONFLIT);
  EXPECT_NE(s.front().raison.find("autre tournoi"), std::string::npos);
  EXPECT_TRUE(rejouer(*autre.t, lignes, [](const std::string&) {}).conflits.size() == 1);
  EXPECT_EQ(saisies::code_resultat(*autre.t, 1, autre.ref(0)), 0);
}

TEST_F(Rejeu, LignesDesJoueursEtLignesIgnorees) {
  saisies::pointer(*e.t, e.ref(1), true);
  saisies::changer_commentaire(*e.t, e.ref(1), "arrivé en retard");
  saisies::permuter(*e.t, 1, e.ref(2));
  journal_tournoi(*e.t, "Appariement de la ronde 2");
  auto lignes = journal();
  lignes.push_back(lignes.front());
  lignes.back().blanc.reset();  // incomplete
  ASSERT_EQ(lignes.size(), 5u);
  EXPECT_EQ(noms_etats(lignes),
            (std::vector<std::string>{std::string(FAIT), std::string(FAIT), std::string(FAIT),
                                      std::string(IGNOREE), std::string(IGNOREE)}));
  EXPECT_EQ(etats(*e.t, lignes).back().raison, "ligne incomplète");

  // Undone by other means: the three lines are to apply again, and apply.
  e.t->modifier_joueur(e.ref(1), {{"Pointe", std::int64_t{0}}, {"Commentaire", std::string()}});
  e.t->permuter(1, e.ref(3));
  EXPECT_EQ(noms_etats(lignes).front(), APPLIQUER);
  const Bilan b = rejouer(*e.t, lignes, [](const std::string&) {});
  EXPECT_EQ(b.appliquees, 3);
  EXPECT_EQ(b.ignorees, 2);
  EXPECT_TRUE(vrai(champ(e.t->joueur(e.ref(1))->fiche, "Pointe")));
  EXPECT_EQ(texte(champ(e.t->joueur(e.ref(1))->fiche, "Commentaire")), "arrivé en retard");
  EXPECT_EQ(e.t->joueur(e.ref(3))->parties[1].cl, "B");
}

TEST_F(Rejeu, UneLigneJugeeAvecLesPrecedentesAAppliquer) {
  // 0 -> 1-0 then 1-0 -> 1/2: on a file still at 0, the second line is judged after the first.
  saisies::saisir_resultat(*e.t, 1, e.ref(2), GAIN_BLANC);
  saisies::saisir_resultat(*e.t, 1, e.ref(2), NULLE);
  auto lignes = journal();
  e.t->set_resultat(1, e.ref(2), 0);
  // Only the second line is given: it no longer fits without the first.
  EXPECT_EQ(etats(*e.t, {lignes[1]}).front().etat, CONFLIT);
  std::vector<std::string> erreurs;
  const Bilan b = rejouer(*e.t, {lignes[1]}, [&](const std::string& s) { erreurs.push_back(s); });
  EXPECT_EQ(b.conflits.size(), 1u);
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(2)), 0);
}

}  // namespace
}  // namespace qovi::db::rejeu
