// Two programs entering results into one tournament file at the same time: the test starts its
// own executable twice, each child entering half of the games.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "export/journal.h"
#include "fichier/odbc/odbc.h"
#include "fichier/test_outils.h"
#include "processus.h"
#include "reference/referentiel.h"
#include "saisie/saisies.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

constexpr int RONDES = 10;
constexpr int TABLES = 40;  // per round: 400 games, 200 for each child

// The result of board `table` of round `ronde`, from White's side: every code of a game.
int code_de(int ronde, int table) { return 1 + (ronde * TABLES + table) % 6; }

// Player i of the file; boards pair 2k (White) with 2k + 1 in every round.
std::vector<int> preparer(const fs::path& chemin) {
  creer_tournoi(chemin, {{"Nom", "Concurrence"}, {"NbrRondes", std::to_string(RONDES)}});
  Tournoi t(chemin);
  std::vector<int> refs;
  for (int i = 0; i < 2 * TABLES; ++i)
    refs.push_back(t.ajouter_joueur({{"Nom", fmt::format("J{}", i)}, {"Elo", std::int64_t{2000 - i}}}));
  Transaction tx(t.conn());
  auto cur = t.conn().cursor();
  for (int r = 1; r <= RONDES; ++r)
    for (int k = 0; k < TABLES; ++k) {
      std::string p = rd(r);
      for (auto [moi, lui, cl] : {std::tuple(2 * k, 2 * k + 1, "B"), std::tuple(2 * k + 1, 2 * k, "N")})
        cur.execute("UPDATE JOUEUR SET [" + p + "Cl]=?, [" + p + "Adv]=?, [" + p + "Res]=0 WHERE [Ref]=?",
                    {std::string(cl), std::int64_t{refs[lui]}, std::int64_t{refs[moi]}});
    }
  tx.valider();
  return refs;
}

TEST(SaisiesConcurrentes, UnProcessusEnfant) {
  const char* chemin = std::getenv("QOVI_SAISIES_FICHIER");
  const char* moitie = std::getenv("QOVI_SAISIES_MOITIE");
  if (!chemin || !moitie) GTEST_SKIP() << "lancé par DeuxProcessusSurUnFichier";
  Tournoi t(chemin);
  std::vector<Joueur*> joueurs = t.liste_joueurs();
  for (int r = 1; r <= RONDES; ++r)
    for (int k = std::atoi(moitie); k < TABLES; k += 2) {
      for (;;) {
        try {
          saisies::saisir_resultat(t, r, joueurs.at(static_cast<std::size_t>(2 * k))->ref, code_de(r, k),
                                   k + 1, {fmt::format("qoviweb enfant {}", moitie), {}});
          break;
        } catch (const ErreurOdbc& e) {
          ASSERT_TRUE(e.verrouille()) << e.what();
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      }
    }
}

TEST(SaisiesConcurrentes, DeuxProcessusSurUnFichier) {
  test::DossierTemporaire dossier;
  const fs::path chemin = dossier / "Concurrence.dade";
  const std::vector<int> refs = preparer(chemin);

  common3::ResultatProcessus resultats[2];
  std::vector<std::thread> enfants;
  for (int i = 0; i < 2; ++i)
    enfants.emplace_back([&, i] {
      common3::Commande c;
      c.argv = {common3::executable_courant().string(),
                "--gtest_filter=SaisiesConcurrentes.UnProcessusEnfant"};
      c.environnement = {{"QOVI_SAISIES_FICHIER", chemin.string()},
                         {"QOVI_SAISIES_MOITIE", std::to_string(i)}};
      c.delai = std::chrono::seconds(120);
      resultats[i] = common3::lancer(c);
    });
  for (auto& e : enfants) e.join();
  for (const auto& r : resultats)
    ASSERT_TRUE(r.reussi()) << common3::description_fin(r) << "\n" << r.sortie << r.erreurs;

  Tournoi t(chemin, true);
  int entrees = 0;
  for (int r = 1; r <= RONDES; ++r)
    for (int k = 0; k < TABLES; ++k) {
      const Partie& blanc = t.joueur(refs[2 * k])->parties[r];
      const Partie& noir = t.joueur(refs[2 * k + 1])->parties[r];
      EXPECT_EQ(blanc.res, code_de(r, k)) << "ronde " << r << " table " << k + 1;
      EXPECT_EQ(noir.res, RES_INVERSE[code_de(r, k)]) << "ronde " << r << " table " << k + 1;
      EXPECT_EQ(blanc.cl, "B");
      EXPECT_EQ(noir.cl, "N");
      entrees += blanc.res != 0;
    }
  EXPECT_EQ(entrees, RONDES * TABLES);

  // Each entry journaled exactly once, whole, by the child that made it.
  std::map<std::pair<std::int64_t, std::int64_t>, int> vus;
  for (const LigneJournal& l : lire_journal(chemin_journal(t))) {
    ASSERT_EQ(l.action, "resultat");
    ASSERT_TRUE(l.ronde && l.table);
    EXPECT_EQ(l.source, fmt::format("qoviweb enfant {}", (*l.table - 1) % 2));
    EXPECT_EQ(l.apres,
              Valeur{std::int64_t{code_de(static_cast<int>(*l.ronde), static_cast<int>(*l.table - 1))}});
    ++vus[{*l.ronde, *l.table}];
  }
  EXPECT_EQ(vus.size(), static_cast<std::size_t>(RONDES * TABLES));
  for (const auto& [jeu, n] : vus) EXPECT_EQ(n, 1) << "ronde " << jeu.first << " table " << jeu.second;
}

}  // namespace
}  // namespace qovi::db
