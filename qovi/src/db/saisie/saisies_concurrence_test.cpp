// Two programs entering results into one tournament file at the same time: the test starts its
// own executable twice, each child entering half of the games.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

#include "export/journal.h"
#include "fichier/odbc/odbc.h"
#include "fichier/test_outils.h"
#include "processus.h"
#include "reference/complement.h"
#include "saisie/attente.h"
#include "saisie/essai_saisie.h"
#include "xni/fichier.h"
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
  std::vector<int> refs;
  for (const Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
  for (int r = 1; r <= RONDES; ++r)
    for (int k = std::atoi(moitie); k < TABLES; k += 2) {
      for (;;) {
        try {
          // As the companion writes: the file read again under its write lock.
          saisies::en_une_ecriture(t, {fmt::format("qoviweb enfant {}", moitie), {}},
                                   EcritureTournoi::SiModifie::recharger, [&](const saisies::Origine& o) {
                                     saisies::saisir_resultat(t, r, refs.at(static_cast<std::size_t>(2 * k)),
                                                              code_de(r, k), k + 1, o);
                                   });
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

// ---- A model's writes judged on the file as the write lock finds it

class EcritureTournoiTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "Open.dade";
  std::unique_ptr<Tournoi> t;
  std::vector<int> refs;

  // Four players, round 1 paired: boards refs[0]-refs[1] and refs[2]-refs[3], no result.
  void SetUp() override {
    creer_tournoi(chemin, {{"Nom", "Open"}, {"NbrRondes", "5"}, {"RondeActive", "1"}});
    t = std::make_unique<Tournoi>(chemin);
    for (const char* nom : {"ALPHA", "BRAVO", "CHARLIE", "DELTA"})
      refs.push_back(t->ajouter_joueur({{"Nom", std::string(nom)}, {"Elo", std::int64_t{2000}}}));
    t->apparier_ronde(1, {{refs[0], refs[1]}, {refs[2], refs[3]}});
  }
  // Another program's write, committed: statements separated by ";".
  void ailleurs(const std::string& sql) {
    Connexion c = connect_access(chemin, false);
    Transaction tx(c);
    std::size_t debut = 0;
    while (debut < sql.size()) {
      const std::size_t fin = std::min(sql.find(';', debut), sql.size());
      c.cursor().execute(sql.substr(debut, fin - debut));
      debut = fin + 1;
    }
    tx.valider();
  }
  std::string resultat_ailleurs(int code) {
    return "UPDATE JOUEUR SET Rd01Res = " + std::to_string(code) + " WHERE Ref = " + std::to_string(refs[0]) +
           ";UPDATE JOUEUR SET Rd01Res = " + std::to_string(RES_INVERSE[code]) +
           " WHERE Ref = " + std::to_string(refs[1]);
  }
  int res_fichier(int ref) { return Tournoi(chemin, true).joueur(ref)->parties[1].res; }
};

// Another program gives board 1 a 0-1 after the model was read: each kind of write refuses, writes
// nothing, and goes through once the model has read the file again.
TEST_F(EcritureTournoiTest, EcritureRefuseeApresUneEcritureAilleurs) {
  struct Cas {
    const char* nom;
    std::function<void(Tournoi&)> ecrire;
  };
  const std::vector<Cas> cas = {
      {"résultat", [&](Tournoi& m) { m.set_resultat(1, refs[0], 3); }},
      {"ronde active", [&](Tournoi& m) { m.set_ronde_active(2); }},
      {"variables",
       [&](Tournoi& m) {
         m.set_infos({{"Arbitre", "X"}});
       }},
      {"fiche",
       [&](Tournoi& m) {
         m.modifier_joueur(refs[1], {{"Club", std::string("Échecs")}});
       }},
      {"absence", [&](Tournoi& m) { m.forfait(refs[0], 2); }},
      {"appariement",
       [&](Tournoi& m) {
         m.apparier_ronde(2, {{refs[0], refs[2]}});
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    ailleurs(resultat_ailleurs(1));
    const auto nb = t->joueurs().size();
    const auto info = t->info;
    EXPECT_THROW(c.ecrire(*t), FichierModifie);
    EXPECT_EQ(res_fichier(refs[0]), 1);
    Tournoi relu(chemin, true);
    EXPECT_EQ(relu.joueurs().size(), nb);
    EXPECT_EQ(relu.info_de("RondeActive"), "1");
    EXPECT_EQ(relu.joueur(refs[0])->parties[2].cl, "R");
    const Fiche& fiche = relu.joueur(refs[1])->fiche;
    EXPECT_EQ(fiche.count("Club") ? texte(fiche.at("Club")) : "", "");
    EXPECT_EQ(t->joueur(refs[0])->parties[1].res, 0);  // the model as it was
    EXPECT_EQ(t->info, info);
    EXPECT_TRUE(t->modifie_ailleurs());
    t->recharger();
    EXPECT_EQ(t->joueur(refs[0])->parties[1].res, 1);
    c.ecrire(*t);
    EXPECT_FALSE(t->modifie_ailleurs());
    // Back to the starting point for the next case.
    ailleurs(resultat_ailleurs(0) +
             ";UPDATE JOUEUR SET Rd02Cl = 'R', Rd02Adv = 0, Rd02Res = 0, Club = NULL"
             ";DELETE FROM JOUEUR WHERE Nom = 'ECHO'"
             ";UPDATE INFO SET [Value] = '1' WHERE Variable = 'RondeActive'");
    t->recharger();
  }
}

// The companion reads the file again under the lock; the pairing judges for itself and, when the file had
// changed, leaves that change to be read.
TEST_F(EcritureTournoiTest, RechargerOuLaisser) {
  ailleurs(resultat_ailleurs(1));
  {
    EcritureTournoi tx(*t, EcritureTournoi::SiModifie::recharger);
    EXPECT_FALSE(tx.modifie());
    EXPECT_EQ(t->joueur(refs[0])->parties[1].res, 1);
    t->set_resultat(1, refs[2], 2);
    tx.valider();
  }
  EXPECT_FALSE(t->modifie_ailleurs());
  ailleurs(resultat_ailleurs(3));
  {
    EcritureTournoi tx(*t, EcritureTournoi::SiModifie::laisser);
    EXPECT_TRUE(tx.modifie());
    t->set_info("RondeActive", "2");
    tx.valider();
  }
  EXPECT_TRUE(t->modifie_ailleurs());  // the outside write is still to be read
  EXPECT_EQ(Tournoi(chemin, true).info_de("RondeActive"), "2");

  // A new card overwrites nothing: written beside the other program's write, which stays to be read.
  t->recharger();
  ailleurs(resultat_ailleurs(1));
  const int ref = t->ajouter_joueur({{"Nom", std::string("ECHO")}});
  EXPECT_TRUE(t->modifie_ailleurs());
  const Tournoi relu(chemin, true);
  EXPECT_EQ(relu.joueur(refs[0])->parties[1].res, 1);
  EXPECT_NE(relu.joueur(ref), nullptr);
  EXPECT_EQ(t->joueur(refs[0])->parties[1].res, 3);  // read at the next look
}

// Another program holds the write lock with board 1 set to 0-1 while the desk enters 1-0: the entry waits
// for the lock, then is refused before its journal line is written.
TEST_F(EcritureTournoiTest, SaisieApresUnVerrouTenuAilleurs) {
  Connexion autre = connect_access(chemin, false);
  Transaction tenue(autre, true);
  autre.cursor().execute("UPDATE JOUEUR SET Rd01Res = 1 WHERE Ref = " + std::to_string(refs[0]));
  autre.cursor().execute("UPDATE JOUEUR SET Rd01Res = 3 WHERE Ref = " + std::to_string(refs[1]));
  std::thread valider([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    tenue.valider();
  });
  EXPECT_THROW(saisies::en_une_ecriture(
                   *t, {"qovi", {}}, EcritureTournoi::SiModifie::refuser,
                   [&](const saisies::Origine& o) { saisies::saisir_resultat(*t, 1, refs[0], 3, 1, o); }),
               FichierModifie);
  valider.join();
  EXPECT_EQ(res_fichier(refs[0]), 1);
  EXPECT_FALSE(fs::exists(chemin_journal(chemin)) && !lire_journal(chemin_journal(chemin)).empty());
}

// The side file as it is on disk, without the keys of a step open on this thread.
complement::Objet annexe_sur_disque(const fs::path& tournoi) {
  const fs::path p = fs::path(tournoi).replace_extension(".qovi");
  if (!fs::exists(p)) return complement::Objet::object();
  return complement::Objet::parse(common3::xni::lire_octets(p.string()));
}

fs::path note_de(const fs::path& tournoi) { return tournoi.parent_path() / ".Open.qovi.ecriture"; }

// A step's side-file keys and journal lines are its own until its commit: seen by the step, on disk after
// the commit only, and never for a step given up.
TEST_F(EcritureTournoiTest, LesClesEtLesLignesArriventAvecLeCommit) {
  test::JournalEspion journal;
  for (const bool abandon : {true, false}) {
    SCOPED_TRACE(abandon ? "abandonnée" : "validée");
    journal.lignes.clear();
    const auto ecrire = [&] {
      saisies::en_une_ecriture(*t, {"qovi", {}}, EcritureTournoi::SiModifie::refuser,
                               [&](const saisies::Origine& o) {
                                 complement::ecrire(chemin, {{"points_exempt", 0.5}});
                                 saisies::saisir_resultat(*t, 1, refs[0], abandon ? 1 : 3, 1, o);
                                 EXPECT_EQ(complement::lire(chemin).value("points_exempt", 1.0), 0.5);
                                 EXPECT_FALSE(annexe_sur_disque(chemin).contains("points_exempt"));
                                 EXPECT_TRUE(journal.lignes.empty());
                                 if (abandon) throw std::runtime_error("coupure");
                               });
    };
    if (abandon)
      EXPECT_THROW(ecrire(), std::runtime_error);
    else
      ecrire();
    EXPECT_EQ(annexe_sur_disque(chemin).contains("points_exempt"), !abandon);
    EXPECT_EQ(res_fichier(refs[0]), abandon ? 0 : 3);
    EXPECT_EQ(journal.lignes.size(), abandon ? 0u : 1u);
    EXPECT_FALSE(fs::exists(note_de(chemin)));
  }
}

// What a program killed during a step leaves noted: dropped when its commit did not hold (the change
// counter is the one the note took under the lock), landed once when it did, by the next write or opening.
TEST_F(EcritureTournoiTest, UneNoteLaisseeParUnArretEstReglee) {
  saisies::journal = saisies::_journaliser;
  const auto ligne = [&](const std::string& date) {
    saisies::EntreeJournal e = saisies::_entree_resultat(*t, 1, refs[2], refs[3], 2, 0, 3);
    e.date = date;
    return saisies::ligne_en_json({e, "qovi"});
  };
  const auto lignes = [&] {
    const auto chemin_j = chemin_journal(*t);
    return fs::exists(chemin_j) ? lire_journal(chemin_j).size() : 0u;
  };
  struct Cas {
    const char* nom;
    int ecart;               // the file's change counter now, less the note's
    bool ligne_deja_ecrite;  // the killed step had appended its line
    bool par_l_ouverture;
    bool posee;
  } cas[] = {
      {"tué dans le commit", 0, false, false, false},
      {"tué après le commit", 1, false, false, true},
      {"tué après sa ligne", 1, true, false, true},
      {"réglé à l'ouverture", 1, false, true, true},
  };
  int n = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    complement::retirer(chemin, "points_exempt");
    const std::string date = "2026-12-31 10:00:0" + std::to_string(n++);
    const auto lignes_avant = lignes();
    const auto l = ligne(date);
    if (c.ligne_deja_ecrite) saisies::_journaliser(*t, saisies::ligne_lue(l)->entree, "qovi");
    const auto compteur = signature_fichier(chemin).compteur - static_cast<std::uint32_t>(c.ecart);
    const complement::Objet cotes = {{"ecrire", {{"points_exempt", 0.5}}},
                                     {"retirer", complement::Objet::array()}};
    complement::noter_en_cours(
        chemin,
        {{"compteur", compteur}, {"annexes", {{"cotes", cotes}}}, {"lignes", complement::Objet::array({l})}});
    if (c.par_l_ouverture)
      Tournoi ouvert(chemin);
    else
      t->set_info("Arbitre", date);
    EXPECT_FALSE(fs::exists(note_de(chemin)));
    EXPECT_EQ(annexe_sur_disque(chemin).contains("points_exempt"), c.posee);
    EXPECT_EQ(lignes(), lignes_avant + (c.posee || c.ligne_deja_ecrite ? 1u : 0u));
    t->recharger();
  }
}

}  // namespace
}  // namespace qovi::db
