// Board numbers of a paired round stay as they were paired: corrections, ratings, colour swaps,
// complementary pairings, a second program reading the file, and files without a fixed order.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "reference/complement.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

class TablesFixees : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "Open.dade";
  std::unique_ptr<Tournoi> t;
  std::vector<int> refs;

  // Eight players, pairing numbers 1 to 8 in the order of `refs`; rounds 1 and 2 played:
  // after them 0 and 1 have 2 points, 2, 3, 4 and 5 one point, 6 and 7 none.
  void SetUp() override {
    creer_tournoi(chemin, {{"Nom", "Open"}, {"NbrRondes", "5"}, {"ClassElo", "Elo"}});
    t = std::make_unique<Tournoi>(chemin);
    for (int i = 0; i < 8; ++i)
      refs.push_back(t->ajouter_joueur({{"Nom", "JOUEUR" + std::to_string(i)},
                                        {"Prenom", std::string("P")},
                                        {"Elo", std::int64_t{2000 - 100 * i}}}));
    jouer(1, {{0, 4}, {5, 1}, {2, 6}, {7, 3}}, {3, 1, 3, 1});
    jouer(2, {{0, 2}, {1, 3}, {4, 6}, {5, 7}}, {3, 3, 3, 3});
  }
  void jouer(int ronde, const std::vector<std::pair<int, int>>& paires, const std::vector<int>& codes) {
    t->apparier_ronde(ronde, en_refs(paires));
    for (std::size_t i = 0; i < paires.size(); ++i) t->set_resultat(ronde, ref(paires[i].first), codes[i]);
  }
  int ref(int i) const { return i < 0 ? EXEMPT_REF : refs.at(static_cast<std::size_t>(i)); }
  std::vector<std::pair<int, int>> en_refs(const std::vector<std::pair<int, int>>& paires) const {
    std::vector<std::pair<int, int>> r;
    for (const auto& [b, n] : paires) r.emplace_back(ref(b), ref(n));
    return r;
  }
  // Board -> the two players' indexes (White first; -1 for the bye).
  static std::map<int, std::pair<int, int>> tables(const std::vector<Appariement>& jeux,
                                                   const std::vector<int>& refs) {
    auto indice = [&](const Joueur* j) {
      if (!j) return -1;
      return static_cast<int>(std::find(refs.begin(), refs.end(), j->ref) - refs.begin());
    };
    std::map<int, std::pair<int, int>> m;
    for (const auto& a : jeux) m[a.board] = {indice(a.blanc), indice(a.noir)};
    return m;
  }
  std::map<int, std::pair<int, int>> tables(int ronde) const { return tables(t->appariements(ronde), refs); }
  std::map<int, std::pair<int, int>> calculees(int ronde) const {
    return tables(t->appariements_calcules(ronde), refs);
  }
  std::map<int, std::pair<int, int>> relues(int ronde) const {
    Tournoi autre(chemin, true);
    return tables(autre.appariements(ronde), refs);
  }
};

// Round 3 as FIDE orders it after rounds 1 and 2: the leaders, then the pair holding number 3, then
// the one holding number 4.
const std::map<int, std::pair<int, int>> RONDE3 = {{1, {0, 1}}, {2, {4, 2}}, {3, {3, 5}}, {4, {6, 7}}};

TEST_F(TablesFixees, UneCorrectionOuUneCoteNeDeplacentAucuneTable) {
  t->apparier_ronde(3, en_refs({{6, 7}, {3, 5}, {0, 1}, {4, 2}}));
  ASSERT_EQ(tables(3), RONDE3);
  struct Cas {
    const char* quoi;
    std::function<void()> changer, defaire;
    std::map<int, std::pair<int, int>> attendu;
  };
  auto permutee = RONDE3;
  permutee[2] = {2, 4};
  const Cas cas[] = {
      // 1-0 becomes a draw: 3 then leads the pairs on one point.
      {"correction de la ronde 2", [&] { t->set_resultat(2, ref(1), 2); },
       [&] { t->set_resultat(2, ref(1), 3); }, RONDE3},
      // 5 becomes pairing number 1.
      {"Elo changé",
       [&] {
         t->modifier_joueur(ref(5), {{"Elo", std::int64_t{2500}}});
       },
       [&] {
         t->modifier_joueur(ref(5), {{"Elo", std::int64_t{1500}}});
       },
       RONDE3},
      {"couleurs permutées", [&] { t->permuter(3, ref(4)); }, [&] { t->permuter(3, ref(2)); }, permutee},
  };
  for (const Cas& c : cas) {
    c.changer();
    EXPECT_EQ(tables(3), c.attendu) << c.quoi;
    EXPECT_EQ(relues(3), c.attendu) << c.quoi << " : another program reading the file";
    if (c.attendu == RONDE3) {
      EXPECT_NE(calculees(3), RONDE3) << c.quoi << " : recomputed, a board moves";
    }
    c.defaire();
  }
}

// A pass that keeps the boards it built (the tab's refresh) sees each change made meanwhile as a fresh
// read of the file does: board, players, result and label.
TEST_F(TablesFixees, LesTablesRetenuesSuiventChaqueChangement) {
  t->apparier_ronde(3, en_refs({{6, 7}, {3, 5}, {0, 1}, {4, 2}}));
  const auto lignes = [this](const Tournoi& de) {
    std::vector<std::string> l;
    for (const auto& a : de.appariements(3))
      l.push_back(
          fmt::format("{} {} {} {} {}", a.board, a.no_table, a.blanc->ref, a.noir ? a.noir->ref : 0, a.res));
    return l;
  };
  const Tournoi::AppariementsRetenus retenus(*t);
  ASSERT_EQ(tables(3), RONDE3);
  const std::pair<const char*, std::function<void()>> cas[] = {
      {"résultat saisi", [&] { t->set_resultat(3, ref(0), 1); }},
      {"correction d'une ronde passée", [&] { t->set_resultat(2, ref(1), 2); }},
      {"Elo changé",
       [&] {
         t->modifier_joueur(ref(5), {{"Elo", std::int64_t{2500}}});
       }},
      {"couleurs permutées", [&] { t->permuter(3, ref(4)); }},
      {"table désappariée", [&] { t->desapparier(3, ref(6)); }},
      {"table appariée à la main", [&] { t->apparier(3, ref(7), ref(6)); }},
      {"tables renumérotées", [&] { t->renumeroter({3}); }},
      {"changé par un autre programme, relu",
       [&] {
         Tournoi(chemin).set_resultat(3, ref(3), 3);
         t->relire();
       }},
  };
  for (const auto& [quoi, changer] : cas) {
    changer();
    EXPECT_EQ(lignes(*t), lignes(Tournoi(chemin, true))) << quoi;
  }
}

TEST_F(TablesFixees, AppariementsComplementairesApresLesTablesExistantes) {
  t->apparier_ronde(3, en_refs({{6, 7}, {5, -1}}));
  EXPECT_EQ(tables(3), (std::map<int, std::pair<int, int>>{{1, {6, 7}}, {2, {5, -1}}}));
  t->apparier_ronde(3, en_refs({{4, 2}, {0, 1}}));
  const std::map<int, std::pair<int, int>> attendu = {{1, {6, 7}}, {2, {0, 1}}, {3, {4, 2}}, {4, {5, -1}}};
  EXPECT_EQ(tables(3), attendu);
  t->set_resultat(2, ref(1), 2);
  EXPECT_EQ(relues(3), attendu);
}

// A fixed board given once rounds are paired applies from the next pairing: the paired rounds, played
// or not, keep the boards their sheets show, here, after a reload and for another program.
TEST_F(TablesFixees, UneTableFixeDonneeApresLAppariementVautALaRondeSuivante) {
  t->apparier_ronde(3, en_refs({{6, 7}, {3, 5}, {0, 1}, {4, 2}}));
  const auto ronde2 = tables(2);
  t->modifier_joueur(ref(7), {{"Fixe", std::int64_t{12}}});
  t->modifier_joueur(ref(3), {{"Fixe", std::int64_t{9}}});
  for (int r : {2, 3}) {
    const auto& attendu = r == 2 ? ronde2 : RONDE3;
    EXPECT_EQ(tables(r), attendu) << r;
    EXPECT_EQ(relues(r), attendu) << r;
  }
  t->load_joueurs();
  EXPECT_EQ(tables(3), RONDE3);
  const auto ronde3 = t->appariements(3);
  EXPECT_TRUE(std::none_of(ronde3.begin(), ronde3.end(), [](const Appariement& a) { return a.deplacee; }));

  t->apparier_ronde(4, en_refs({{0, 3}, {7, 1}, {2, 5}, {4, 6}}));
  const auto ronde4 = tables(4);
  EXPECT_EQ(ronde4.at(12), std::make_pair(7, 1));
  EXPECT_EQ(ronde4.at(9), std::make_pair(0, 3));
  t->modifier_joueur(ref(7), {{"Fixe", std::int64_t{0}}});
  EXPECT_EQ(tables(4), ronde4);
}

// A board paired by hand in a round that was paired whole comes after the fixed ones.
TEST_F(TablesFixees, TableAjouteeALaMainApresLesTablesFixees) {
  t->apparier_ronde(3, en_refs({{6, 7}, {3, 5}}));
  t->apparier(3, ref(0), ref(1));
  EXPECT_EQ(tables(3), (std::map<int, std::pair<int, int>>{{1, {3, 5}}, {2, {6, 7}}, {3, {0, 1}}}));
}

// Boards the fixed order lacks follow it in FIDE order, whatever order they were paired in.
TEST_F(TablesFixees, TablesAjouteesALaMainEntreEllesDansLOrdreFide) {
  t->apparier_ronde(3, en_refs({{6, 7}}));
  t->apparier(3, ref(3), ref(5));
  t->apparier(3, ref(4), ref(2));
  t->apparier(3, ref(0), ref(1));
  EXPECT_EQ(tables(3),
            (std::map<int, std::pair<int, int>>{{1, {6, 7}}, {2, {0, 1}}, {3, {4, 2}}, {4, {3, 5}}}));
}

// A file paired by an older version, or whose order is unreadable: boards follow the scores as before.
TEST_F(TablesFixees, SansOrdreFixeLesTablesSuiventLesScores) {
  for (const char* valeur : {"", R"({"3": "x", "0": [[1, 2]], "4": [[1]]})"}) {
    SCOPED_TRACE(valeur);
    t->remplacer_appariements({{3, {}}});
    for (const auto& [b, n] : en_refs({{6, 7}, {3, 5}, {0, 1}, {4, 2}})) t->apparier(3, b, n);
    if (*valeur) complement::ecrire(chemin, {{"ordre_tables", complement::Objet::parse(valeur)}});
    complement::retirer(chemin, "tables_figees");  // nor its boards' numbers
    t->load_joueurs();
    EXPECT_EQ(tables(3), RONDE3);
    t->set_resultat(2, ref(1), 2);
    EXPECT_EQ(tables(3), calculees(3));
    EXPECT_NE(tables(3), RONDE3);
    t->set_resultat(2, ref(1), 3);
  }
}

// Unpairing takes the fixed order away, so that the next pairing fixes its own.
TEST_F(TablesFixees, DesappariementRetireLOrdre) {
  t->apparier_ronde(3, en_refs({{6, 7}, {3, 5}, {0, 1}, {4, 2}}));
  t->remplacer_appariements({{3, {}}});
  EXPECT_TRUE(t->appariements(3).empty());
  EXPECT_FALSE(complement::lire(chemin).value("ordre_tables", complement::Objet::object()).contains("3"));
  EXPECT_TRUE(complement::lire(chemin).value("ordre_tables", complement::Objet::object()).contains("2"));
  t->set_resultat(2, ref(1), 2);
  t->remplacer_appariements({{3, en_refs({{0, 1}, {3, 5}, {4, 2}, {6, 7}})}});
  EXPECT_EQ(tables(3), calculees(3));
  t->tout_desapparier();
  EXPECT_FALSE(complement::lire(chemin).contains("ordre_tables"));
}

// An unpairing whose write another program's lock holds up, until it gives up: while it waits (what a
// kill there leaves) and after, the round is paired in the file and its side file keeps the boards' order
// and numbers; once the write goes through, both are gone together.
TEST_F(TablesFixees, DesappariementCoupeGardeLaRondeEtSonOrdreEnsemble) {
  t->apparier_ronde(3, en_refs({{6, 7}, {3, 5}, {0, 1}, {4, 2}}));
  const auto avant = tables(3);
  const auto ronde_de_l_annexe = [&] {
    const auto j = complement::lire(chemin);
    return std::pair{j.value("ordre_tables", complement::Objet::object()).value("3", complement::Objet()),
                     j.value("tables_figees", complement::Objet::object()).value("3", complement::Objet())};
  };
  const auto annexe_avant = ronde_de_l_annexe();
  ASSERT_FALSE(annexe_avant.first.is_null());
  ASSERT_FALSE(annexe_avant.second.is_null());

  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(chemin.c_str(), &autre), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(autre, sqlite3_close);
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::map<int, std::pair<int, int>> vues_pendant;
  std::pair<complement::Objet, complement::Objet> annexe_pendant;
  std::thread pendant([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    vues_pendant = relues(3);
    annexe_pendant = ronde_de_l_annexe();
  });
  EXPECT_ANY_THROW(t->remplacer_appariements({{3, {}}}));
  pendant.join();
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_EQ(vues_pendant, avant);
  EXPECT_EQ(annexe_pendant, annexe_avant);
  EXPECT_EQ(ronde_de_l_annexe(), annexe_avant);
  EXPECT_EQ(relues(3), avant);
  EXPECT_EQ(tables(3), avant);

  t->remplacer_appariements({{3, {}}});
  EXPECT_TRUE(relues(3).empty());
  EXPECT_EQ(ronde_de_l_annexe(), std::pair(complement::Objet(), complement::Objet()));
}

TEST_F(TablesFixees, RemarqueQuandUneRondeSuivanteEstDejaAppariee) {
  t->apparier_ronde(3, en_refs({{6, 7}, {3, 5}, {0, 1}, {4, 2}}));
  struct Cas {
    const char* quoi;
    int ronde;
    int blanc;
    int code;
    std::string remarque;
  };
  const Cas cas[] = {
      {"même score (gain par forfait)", 2, 1, 6, ""},
      {"score changé", 2, 1, 2,
       "la ronde 3 est déjà appariée avec l'ancien score de JOUEUR1 P et de JOUEUR3 P ; les tables ne "
       "changent pas"},
      {"deux rondes suivantes", 1, 0, 2,
       "les rondes 2 et 3 sont déjà appariées avec l'ancien score de JOUEUR0 P et de JOUEUR4 P ; les "
       "tables ne changent pas"},
      {"dernière ronde appariée", 3, 0, 3, ""},
      {"un résultat effacé", 2, 1, 0,
       "la ronde 3 est déjà appariée avec l'ancien score de JOUEUR1 P et de JOUEUR3 P ; les tables ne "
       "changent pas"},
      {"une première saisie n'est pas une correction", 2, 1, 3, ""},
  };
  const auto changer = [&](int ronde, int blanc, int code) {
    const Partie& p = t->joueur(ref(blanc))->parties[static_cast<std::size_t>(ronde)];
    const int noir = *p.adv;
    const int ancien = p.res;
    const std::map<int, double> avant = {{ref(blanc), t->joueur(ref(blanc))->points(ronde)},
                                         {noir, t->joueur(noir)->points(ronde)}};
    t->set_resultat(ronde, ref(blanc), code);
    return remarque_score_change(*t, ronde, avant, ancien);
  };
  for (const Cas& c : cas) EXPECT_EQ(changer(c.ronde, c.blanc, c.code), c.remarque) << c.quoi;
  // A round robin's later rounds follow its schedule, whatever the scores.
  t->set_info("Genre", "ToutesRondes");
  EXPECT_EQ(changer(2, 1, 1), "");
}

}  // namespace
}  // namespace qovi::db
