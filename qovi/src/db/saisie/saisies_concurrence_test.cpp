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
#include <tuple>

#include <sqlite3.h>

#include "export/journal.h"
#include "fichier/identite/identite.h"
#include "fichier/odbc/odbc.h"
#include "fichier/test_outils.h"
#include "processus.h"
#include "reference/complement.h"
#include "saisie/attente.h"
#include "saisie/essai_saisie.h"
#include "xni/fichier.h"
#include "reference/referentiel.h"
#include "registre/attente/fichier_attente.h"
#include "saisie/saisies.h"
#include "fichier/acces_essai.h"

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
  Transaction tx(db::test::connexion(t));
  auto cur = db::test::connexion(t).cursor();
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

// The file's user version, as the step's mark reads it.
std::int64_t marque_de(const fs::path& chemin) {
  Connexion c = connect_access(chemin, true);
  return entier(c.cursor().execute("PRAGMA user_version").fetchone()->at(0)).value_or(0);
}

// The writers that once wrote on the model's connection beside the step: each write now ends with the
// step's end mark in the file (a negative user version, another one each write), its note gone. The view a
// caller reads through refuses a write.
TEST_F(EcritureTournoiTest, LesEcrituresHorsDuModeleMarquentLeurFin) {
  std::optional<registre::Registre> reg;
  registre::Inscription ins;
  const struct {
    const char* nom;
    std::function<void()> ecrire;
  } cas[] = {
      {"tables de la liste d'attente", [&] { reg.emplace(chemin, t.get()); }},
      {"inscription ajoutée", [&] { reg->enregistrer(ins); }},
      {"inscription modifiée",
       [&] {
         ins.Remarque = "vu";
         reg->enregistrer(ins);
       }},
      {"réglage de la liste", [&] { reg->regler("classement", "Elo"); }},
      {"résultat saisi", [&] { saisies::saisir_resultat(*t, 1, refs[0], 1); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::int64_t avant = marque_de(chemin);
    c.ecrire();
    const std::int64_t apres = marque_de(chemin);
    EXPECT_LT(apres, 0) << "la fin de l'écriture marquée dans le fichier";
    EXPECT_NE(apres, avant);
    EXPECT_FALSE(fs::exists(note_de(chemin)));
  }
  EXPECT_EQ(res_fichier(refs[0]), 1);
  EXPECT_THROW(t->lecture().lire("UPDATE INFO SET [Value] = 'x' WHERE Variable = 'Nom'"), std::logic_error);
  EXPECT_THROW(t->lecture().lire("SELECT 1; DELETE FROM JOUEUR"), std::logic_error);
  EXPECT_EQ(t->lecture().lire_une("SELECT [Value] FROM INFO WHERE Variable = 'Nom'")->at(0),
            Valeur(std::string("Open")));
}

// What a program killed during a step leaves noted: landed once, by the next write or opening, when the
// file bears the note's mark (its commit held) or, the mark rewritten by another program (a dump and reload),
// holds what the note's lines say the step wrote; dropped otherwise, whatever another program wrote since and
// in either journal mode; its fate told once.
TEST_F(EcritureTournoiTest, UneNoteLaisseeParUnArretEstReglee) {
  saisies::journal = saisies::_journaliser;
  const auto ligne = [&](const std::string& date, int avant, int apres) {
    saisies::EntreeJournal e = saisies::_entree_resultat(*t, 1, refs[2], refs[3], 2, avant, apres);
    e.date = date;
    return saisies::ligne_en_json({e, "qovi"});
  };
  const auto journal = [&] {
    const auto chemin_j = chemin_journal(*t);
    return fs::exists(chemin_j) ? lire_journal(chemin_j) : std::vector<LigneJournal>{};
  };
  enum class Deja { rien, la_ligne, une_autre_de_la_seconde, la_meme_plus_tot };
  struct Cas {
    const char* nom;
    bool tenue;  // the file bears the note's mark: the step's commit held
    bool autre_ecriture;
    Deja deja;  // what the killed step had appended to the journal
    bool par_l_ouverture;
    bool wal;  // another program put the file in WAL mode before the next start
    // The step's write in the file, its mark not: another program dumped and reloaded it after the commit.
    bool recharge = false;
  } cas[] = {
      {"tué dans le commit", false, false, Deja::rien, false, false},
      {"tué dans le commit, un autre programme écrit ensuite", false, true, Deja::rien, false, false},
      {"tué après le commit", true, false, Deja::rien, false, false},
      {"tué après le commit, un autre programme écrit ensuite", true, true, Deja::rien, false, false},
      {"tué après sa ligne", true, false, Deja::la_ligne, false, false},
      {"0-1 puis 1-0 dans la seconde, tué avant la ligne du 1-0", true, false, Deja::une_autre_de_la_seconde,
       false, false},
      {"1-0 puis 0-1 puis 1-0 dans la seconde, tué avant la ligne du dernier", true, false,
       Deja::la_meme_plus_tot, false, false},
      {"réglé à l'ouverture", true, false, Deja::rien, true, false},
      {"tué dans le commit, le fichier passé en WAL", false, true, Deja::rien, true, true},
      {"tué après le commit, le fichier passé en WAL", true, true, Deja::rien, true, true},
      // Last: the file keeps the step's result.
      {"tué après le commit, vidé et rechargé par un autre programme", false, false, Deja::rien, true, false,
       true},
  };
  int n = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    complement::retirer(chemin, "points_exempt");
    const std::string date = "2026-12-31 10:00:0" + std::to_string(n++);
    const auto avant = journal().size();
    const auto ecrite = [&](const nlohmann::ordered_json& j) {
      saisies::_journaliser(*t, saisies::ligne_lue(j)->entree, "qovi");
    };
    if (c.deja == Deja::une_autre_de_la_seconde) ecrite(ligne(date, 0, 3));
    if (c.deja == Deja::la_meme_plus_tot) {
      ecrite(ligne(date, 3, 1));
      ecrite(ligne(date, 1, 3));
    }
    // The note holds the journal's size before the step, as a step writes it.
    auto l = ligne(date, 3, 1);
    std::error_code ec;
    const std::uintmax_t taille = fs::file_size(chemin_journal(*t), ec);
    l["journal_depuis"] = ec ? 0 : taille;
    if (c.deja == Deja::la_ligne) ecrite(l);
    const std::int64_t marque = marque_de(chemin) + 1;
    if (c.tenue) ailleurs("PRAGMA user_version = " + std::to_string(marque));
    const complement::Objet cotes = {{"ecrire", {{"points_exempt", 0.5}}},
                                     {"retirer", complement::Objet::array()}};
    const Identite identite = identite_du_fichier(chemin);
    complement::noter_en_cours(chemin, {{"marque", marque},
                                        {"identite", texte_identite(identite)},
                                        {"date", "31/12/2026 à 10:00:00"},
                                        {"annexes", {{"cotes", cotes}}},
                                        {"lignes", complement::Objet::array({l})}});
    if (c.autre_ecriture)
      ailleurs("UPDATE JOUEUR SET Commentaire = '" + date + "' WHERE Ref = " + std::to_string(refs[0]));
    if (c.recharge)
      ailleurs("UPDATE JOUEUR SET Rd01Res = 1 WHERE Ref = " + std::to_string(refs[2]) +
               ";UPDATE JOUEUR SET Rd01Res = 3 WHERE Ref = " + std::to_string(refs[3]) +
               ";PRAGMA user_version = 0;PRAGMA application_id = 0");
    const bool tenue = c.tenue || c.recharge;
    if (c.wal) {
      sqlite3* base = nullptr;
      ASSERT_EQ(sqlite3_open(chemin.c_str(), &base), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(base, "PRAGMA journal_mode=WAL; UPDATE JOUEUR SET Commentaire = 'wal'", nullptr,
                             nullptr, nullptr),
                SQLITE_OK);
      sqlite3_close(base);
    }
    std::vector<std::string> avis;
    if (c.par_l_ouverture) {
      Tournoi ouvert(chemin);
      avis = ouvert.prendre_ecritures_reglees();
    } else {
      t->recharger();
      t->set_info("Arbitre", date);
      avis = t->prendre_ecritures_reglees();
    }
    EXPECT_FALSE(fs::exists(note_de(chemin)));
    EXPECT_EQ(annexe_sur_disque(chemin).contains("points_exempt"), tenue);
    const auto lignes = journal();
    const std::size_t deja = c.deja == Deja::rien ? 0 : c.deja == Deja::la_meme_plus_tot ? 2 : 1;
    EXPECT_EQ(lignes.size(), avant + deja + (tenue && c.deja != Deja::la_ligne ? 1u : 0u));
    if (tenue) {
      EXPECT_EQ(texte(lignes.back().apres), "1") << "the journal ends on what the file holds";
    }
    // The reload dropped the identity too: the line landed still names the tournament it was written on.
    if (tenue) {
      EXPECT_EQ(lignes.back().identite.value_or(SANS_IDENTITE), identite);
    }
    ASSERT_EQ(avis.size(), 1u);
    EXPECT_TRUE(avis[0].starts_with(tenue
                                        ? "Vos saisies du 31/12/2026 à 10:00:00 ont été enregistrées"
                                        : "Vos saisies du 31/12/2026 à 10:00:00 n'ont pas été enregistrées"))
        << avis[0];
    t->recharger();
  }
}

// A card written, a joker or a forfeit set, a card deleted, a check-in, a colour swap, a comment, a variable,
// a withdrawal and its return: each is one step whose lines are appended while its note lies beside the file,
// so that a kill after its commit leaves them to the next start.
TEST_F(EcritureTournoiTest, CartesEtJokersEnUneEtape) {
  test::JournalEspion journal;
  std::vector<bool> notees;
  journal.echouer([&] { notees.push_back(complement::en_cours_present(chemin)); });
  int echo = 0;
  const std::vector<std::pair<const char*, std::function<void()>>> ecritures = {
      {"inscription",
       [&] {
         echo = saisies::inscrire(*t, {{"Nom", std::string("ECHO")}});
       }},
      {"joker", [&] { saisies::changer_absence(*t, refs[0], 2, "joker_1"); }},
      {"forfait", [&] { saisies::changer_absence(*t, refs[1], 2, "absent"); }},
      {"suppression", [&] { saisies::supprimer(*t, echo, {}, false); }},
      {"pointage", [&] { saisies::pointer(*t, refs[2], true); }},
      {"permutation", [&] { saisies::permuter(*t, 1, refs[0]); }},
      {"commentaire", [&] { saisies::changer_commentaire(*t, refs[3], "arrivé en retard"); }},
      {"variable", [&] { saisies::changer_info(*t, "CouleurInitiale", "black1"); }},
      {"forfait général", [&] { saisies::changer_absence(*t, refs[2], 2, "abandon"); }},
      {"retour définitif", [&] { saisies::changer_absence(*t, refs[2], 2, "retour"); }},
  };
  for (const auto& [nom, ecrire] : ecritures) {
    SCOPED_TRACE(nom);
    notees.clear();
    ecrire();
    ASSERT_FALSE(notees.empty());
    EXPECT_EQ(std::count(notees.begin(), notees.end(), true), static_cast<long>(notees.size()));
    EXPECT_FALSE(fs::exists(note_de(chemin)));
  }
}

// The same judged on a file not opened (its journal just set aside): another tournament's note is set aside
// and named; this tournament's is left for the opening to settle.
TEST_F(EcritureTournoiTest, UneNoteDUnAutreTournoiMiseDeCoteSansOuvrir) {
  const Identite ici = identite_du_fichier(chemin);
  ASSERT_NE(ici, SANS_IDENTITE);
  for (const bool autre : {true, false}) {
    SCOPED_TRACE(autre ? "autre tournoi" : "ce tournoi");
    complement::noter_en_cours(chemin, {{"marque", marque_de(chemin) + 1},
                                        {"date", "31/12/2026 à 10:00:00"},
                                        {"identite", texte_identite(autre ? ici + 1 : ici)},
                                        {"lignes", complement::Objet::array()}});
    const auto avis = mettre_a_part_note_etrangere(chemin);
    EXPECT_EQ(avis.has_value(), autre);
    if (avis) {
      EXPECT_TRUE(avis->starts_with("Écriture d'un autre tournoi : une écriture interrompue")) << *avis;
    }
    EXPECT_EQ(fs::exists(note_de(chemin)), !autre);
  }
}

// A write with no journal line (the prize window's) cut before its commit: the start names the settings it
// lost by their window's name; a side-file key the arbiter never sees by a name is left out.
TEST_F(EcritureTournoiTest, UneNoteSansLigneNommeSesReglages) {
  const std::vector<std::tuple<const char*, complement::Objet, std::string>> cas = {
      {"prix", {{"prix", {{"lignes", complement::Objet::array()}}}}, " : Prix du tournoi."},
      {"clé sans nom", {{"ordre_tables", complement::Objet::object()}}, "refaites-les au besoin."},
  };
  for (const auto& [nom, ecrire, fin] : cas) {
    SCOPED_TRACE(nom);
    complement::noter_en_cours(
        chemin, {{"marque", marque_de(chemin) + 1},
                 {"date", "31/12/2026 à 10:00:00"},
                 {"identite", texte_identite(identite_du_fichier(chemin))},
                 {"annexes", {{"cotes", {{"ecrire", ecrire}, {"retirer", complement::Objet::array()}}}}},
                 {"lignes", complement::Objet::array()}});
    Tournoi ouvert(chemin);
    const auto avis = ouvert.prendre_ecritures_reglees();
    ASSERT_EQ(avis.size(), 1u);
    EXPECT_TRUE(avis[0].starts_with("Vos réglages du 31/12/2026 à 10:00:00 n'ont pas été enregistrés"))
        << avis[0];
    EXPECT_TRUE(avis[0].ends_with(fin)) << avis[0];
  }
}

// A note left by a cut write on another tournament, since replaced by this one under its name: never settled
// here, whatever the marks say, but set aside and named.
TEST_F(EcritureTournoiTest, UneNoteDUnAutreTournoiEstMiseDeCote) {
  const std::int64_t marque = marque_de(chemin) + 1;
  ailleurs("PRAGMA user_version = " + std::to_string(marque));
  const Identite ici = identite_du_fichier(chemin);
  ASSERT_NE(ici, SANS_IDENTITE);
  auto l = saisies::ligne_en_json({saisies::_entree_resultat(*t, 1, refs[2], refs[3], 2, 3, 1), "qovi"});
  const complement::Objet cotes = {{"ecrire", {{"points_exempt", 0.5}}},
                                   {"retirer", complement::Objet::array()}};
  complement::noter_en_cours(chemin, {{"marque", marque},
                                      {"date", "31/12/2026 à 10:00:00"},
                                      {"identite", texte_identite(ici + 1)},
                                      {"annexes", {{"cotes", cotes}}},
                                      {"lignes", complement::Objet::array({l})}});
  const auto taille_journal = [&] {
    std::error_code ec;
    return fs::file_size(chemin_journal(*t), ec);
  };
  const auto avant = taille_journal();
  Tournoi ouvert(chemin);
  const auto avis = ouvert.prendre_ecritures_reglees();
  ASSERT_EQ(avis.size(), 1u);
  EXPECT_TRUE(
      avis[0].starts_with("Écriture d'un autre tournoi : une écriture interrompue du 31/12/2026 à "
                          "10:00:00 d'un autre tournoi du même nom a laissé .Open.qovi.ecriture"))
      << avis[0];
  EXPECT_NE(avis[0].find("gardée à part sous le nom .Open.qovi.ecriture.ecarte-"), std::string::npos)
      << avis[0];
  EXPECT_FALSE(fs::exists(note_de(chemin)));
  EXPECT_FALSE(annexe_sur_disque(chemin).contains("points_exempt"));
  EXPECT_EQ(taille_journal(), avant);
  int gardees = 0;
  for (const auto& e : fs::directory_iterator(chemin.parent_path()))
    gardees += e.path().filename().string().starts_with(".Open.qovi.ecriture.ecarte-");
  EXPECT_EQ(gardees, 1);
}

// A note that cannot be read (another account's) is kept and named: the next write writes nothing, and
// an opening says why.
TEST_F(EcritureTournoiTest, UneNoteIllisibleEstGardee) {
  fs::create_directory(note_de(chemin));  // unreadable as a file, whoever runs the test
  EXPECT_THROW(t->set_info("Arbitre", "X"), complement::EnCoursIllisible);
  EXPECT_EQ(Tournoi(chemin, true).info_de("Arbitre").value_or(""), "");
  EXPECT_TRUE(fs::exists(note_de(chemin)));
  Tournoi ouvert(chemin);
  const auto avis = ouvert.prendre_ecritures_reglees();
  ASSERT_EQ(avis.size(), 1u);
  EXPECT_NE(avis[0].find("Écriture interrompue illisible : « " + note_de(chemin).string() + " »"),
            std::string::npos)
      << avis[0];
  EXPECT_TRUE(fs::exists(note_de(chemin)));
}

// A note whose step still lands (its lock held past the bound) leaves the next write refused as on a
// locked file, before it writes anything.
TEST_F(EcritureTournoiTest, UneNoteEnCoursDeFinVerrouilleLeFichier) {
  complement::noter_en_cours(chemin, {{"marque", 1}, {"lignes", complement::Objet::array()}});
  const auto tenu = complement::verrouiller_en_cours(chemin);
  std::thread autre([&] {
    try {
      t->set_info("Arbitre", "X");
      ADD_FAILURE() << "écrit malgré le verrou";
    } catch (const ErreurOdbc& e) {
      EXPECT_TRUE(e.verrouille()) << e.what();
    }
  });
  autre.join();
  EXPECT_EQ(Tournoi(chemin, true).info_de("Arbitre").value_or(""), "");
  EXPECT_TRUE(fs::exists(note_de(chemin)));
}

// Each writer of board orders, fixed boards and 0-0 marks hands them to the step: a step given up leaves
// the side file as it was.
TEST_F(EcritureTournoiTest, LesClesDesAppariementsVontALEtape) {
  struct Cas {
    const char* nom;
    std::function<void()> ecrire;
  };
  const std::vector<Cas> cas = {
      {"0-0", [&] { t->set_resultat(1, refs[0], 7); }},
      {"fiche (table fixe)",
       [&] {
         saisies::modifier_fiche(*t, refs[0], t->joueur(refs[0])->fiche, {{"Fixe", std::string("A7")}});
       }},
      {"appariement",
       [&] {
         t->apparier_ronde(2, {{refs[0], refs[2]}, {refs[1], refs[3]}});
       }},
      {"appariement remplacé",
       [&] {
         t->remplacer_appariements({{1, {{refs[1], refs[0]}, {refs[3], refs[2]}}}});
       }},
      {"désappariement", [&] { t->tout_desapparier(); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const complement::Objet avant = annexe_sur_disque(chemin);
    EXPECT_THROW(saisies::en_une_ecriture(*t, {"qovi", {}}, EcritureTournoi::SiModifie::refuser,
                                          [&](const saisies::Origine&) {
                                            c.ecrire();
                                            throw std::runtime_error("coupure");
                                          }),
                 std::runtime_error);
    EXPECT_EQ(annexe_sur_disque(chemin), avant);
    EXPECT_FALSE(fs::exists(note_de(chemin)));
    c.ecrire();  // the same write carried through: its keys land
    EXPECT_NE(annexe_sur_disque(chemin), avant);
    t->recharger();
  }
}

}  // namespace
}  // namespace qovi::db
