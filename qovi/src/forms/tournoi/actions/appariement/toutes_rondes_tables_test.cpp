// A drawn round robin's boards: each round in the Berger table's order, its FIDE report numbered by the
// draw and accepted round by round by the built `matchloom check --roundrobin`, the standings read back
// from that numbering, and a fixed board given after the pairing taken by the rounds not yet started.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "berger/berger.h"
#include "classement/classement.h"
#include "departages/essai_tournoi.h"
#include "export/trf26.h"
#include "processus.h"
#include "saisie/saisies.h"
#include "tournoi/actions/appariement/essai_matchloom.h"
#include "tournoi/actions/appariement/toutes_rondes.h"

namespace qovi::forms {
namespace {

namespace fs = std::filesystem;

using essai::matchloom;

// FIDE Berger table for 7 or 8 players, (White, Black) by board.
const std::vector<std::vector<std::pair<int, int>>> BERGER_8 = {
    {{1, 8}, {2, 7}, {3, 6}, {4, 5}}, {{8, 5}, {6, 4}, {7, 3}, {1, 2}}, {{2, 8}, {3, 1}, {4, 7}, {5, 6}},
    {{8, 6}, {7, 5}, {1, 4}, {2, 3}}, {{3, 8}, {4, 2}, {5, 1}, {6, 7}}, {{8, 7}, {1, 6}, {2, 5}, {3, 4}},
    {{4, 8}, {5, 3}, {6, 2}, {7, 1}}};
// A draw "Au hasard": the Berger number of the players in rating order.
const std::vector<int> TIRAGE = {5, 2, 8, 1, 7, 3, 6, 4};

std::string lire(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// (start number, name) of the "001" lines, in file order.
std::vector<std::pair<int, std::string>> lignes_joueurs(const std::string& texte) {
  std::vector<std::pair<int, std::string>> l;
  std::istringstream in(texte);
  std::string ligne;
  while (std::getline(in, ligne))
    if (ligne.rfind("001 ", 0) == 0) {
      std::string nom = ligne.substr(14, 33);
      nom.erase(nom.find_last_not_of(' ') + 1);
      l.emplace_back(std::stoi(ligne.substr(4, 4)), nom);
    }
  return l;
}

class TablesToutesRondes : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<db::Fiche> cartes;
    for (int i = 0; i < 8; ++i) cartes.push_back(db::test::carte("J" + std::to_string(i), 2400 - 25 * i));
    e = std::make_unique<db::test::TournoiEssai>(7, cartes);
    e->t->set_info("Genre", "ToutesRondes");
    e->t->set_info("Pairing", "Berger");
    for (int i = 0; i < 8; ++i) numeros[e->ref(i)] = TIRAGE[static_cast<std::size_t>(i)];
    db::berger::ecrire_numeros(*e->t, numeros);
    apparier_tout(*e->t, numeros);
  }

  // The round's boards as Berger numbers, in board order.
  std::vector<std::pair<int, int>> tables(const db::Tournoi& t, int r) const {
    std::vector<std::pair<int, int>> l;
    for (const db::Appariement& a : t.appariements(r))
      l.emplace_back(numeros.at(a.blanc->ref), a.noir ? numeros.at(a.noir->ref) : 0);
    return l;
  }

  // The board label of the game of the player with Berger number `numero`.
  static std::string libelle(const db::Tournoi& t, int r, int ref) {
    for (const db::Appariement& a : t.appariements(r))
      if (a.blanc->ref == ref || (a.noir && a.noir->ref == ref)) return a.no_table;
    return "";
  }

  std::unique_ptr<db::test::TournoiEssai> e;
  std::map<int, int> numeros;  // Ref -> Berger number
};

TEST_F(TablesToutesRondes, LesRondesSuiventLaTableEtLeMoteurRetrouveLeTirage) {
  ASSERT_TRUE(!matchloom().empty() && fs::exists(matchloom()))
      << "matchloom introuvable : MATCHLOOM_PROGRAMME=<chemin du programme>";
  // White wins on the first board, Black on the second, the others drawn.
  std::map<int, double> points;
  for (int r = 1; r <= 7; ++r) {
    EXPECT_EQ(tables(*e->t, r), BERGER_8[static_cast<std::size_t>(r - 1)]) << "ronde " << r;
    const auto apps = e->t->appariements(r);
    for (std::size_t b = 0; b < apps.size(); ++b) {
      const int code = b == 0 ? 3 : b == 1 ? 1 : 2;
      e->t->set_resultat(r, apps[b].blanc->ref, code);
      points[apps[b].blanc->ref] += code == 3 ? 1 : code == 2 ? 0.5 : 0;
      points[apps[b].noir->ref] += code == 1 ? 1 : code == 2 ? 0.5 : 0;
    }
  }
  const db::Tournoi lu(e->t->path(), true);
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(tables(lu, r), BERGER_8[static_cast<std::size_t>(r - 1)]) << r;

  // The export: one line per Berger number, in their order.
  const auto export_trf = lignes_joueurs(lire(db::export_trf26(lu)));
  std::vector<std::pair<int, std::string>> attendu;
  for (int n = 1; n <= 8; ++n)
    for (int i = 0; i < 8; ++i)
      if (TIRAGE[static_cast<std::size_t>(i)] == n) attendu.emplace_back(n, "J" + std::to_string(i) + ", P");
  EXPECT_EQ(export_trf, attendu);

  for (int r = 1; r <= 7; ++r) {
    db::OptionsTrf26 options;
    options.jusqua = r;
    const fs::path trf = e->dossier / ("R" + std::to_string(r) + ".trf");
    std::ofstream(trf, std::ios::binary) << db::latin1(db::texte_trf26(lu, options));
    common3::Commande commande;
    commande.argv = {matchloom(), "check", "--roundrobin", trf.string()};
    commande.delai = std::chrono::seconds(30);
    const auto resultat = common3::lancer(commande);
    EXPECT_TRUE(resultat.reussi()) << "ronde " << r << "\n" << resultat.sortie << resultat.erreurs;
  }

  // The standings read the checker's rows back through the same numbers.
  for (const auto& l : db::calcul_classement(lu, 7, std::vector<std::string>{}).lignes)
    EXPECT_EQ(l.points, points[l.joueur->ref]) << l.joueur->nom_complet();

  // A Swiss keeps its numbers by rating, whatever draw its file holds.
  e->t->set_info("Genre", "Suisse");
  std::vector<int> ordre;
  for (const auto& [n, nom] : lignes_joueurs(db::texte_trf26(db::Tournoi(e->t->path(), true)))) {
    EXPECT_EQ(nom, "J" + std::to_string(n - 1) + ", P");
    ordre.push_back(n);
  }
  EXPECT_EQ(ordre, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(TablesToutesRondes, UneTableFixeDonneeApresLAppariementVautPourLesRondesAVenir) {
  for (int r = 1; r <= 2; ++r)
    for (const db::Appariement& a : e->t->appariements(r)) e->t->set_resultat(r, a.blanc->ref, 2);
  const int ref = e->ref(7);  // Berger number 4: boards 4, 2, 3, 3, 2, 4, 1 of the table
  std::map<int, std::string> avant;
  for (int r = 1; r <= 7; ++r) avant[r] = libelle(*e->t, r, ref);

  struct Cas {
    std::string fixe;
    std::string attendu;  // the label of his game in rounds 3 to 7
  };
  for (const Cas& c : {Cas{"12", "12"}, Cas{"3", "3"}, Cas{"", ""}}) {
    SCOPED_TRACE("table fixe « " + c.fixe + " »");
    db::saisies::modifier_fiche(*e->t, ref, e->t->joueur(ref)->fiche, {{"Fixe", c.fixe}});
    // As the desk shows it and as any program reading the file (the companion, the sheets) finds it.
    const db::Tournoi lu(e->t->path(), true);
    for (const db::Tournoi* t : {static_cast<const db::Tournoi*>(e->t.get()), &lu})
      for (int r = 1; r <= 7; ++r) {
        const std::string attendu = r <= 2 || c.attendu.empty() ? avant[r] : c.attendu;
        EXPECT_EQ(libelle(*t, r, ref), attendu) << "ronde " << r;
        EXPECT_EQ(tables(*t, r), BERGER_8[static_cast<std::size_t>(r - 1)]) << "ronde " << r;
      }
  }
}

// Another program commits round 3's first result while the card's save waits for the lock: round 3 has
// started and keeps its boards, the rounds after it take the fixed board.
TEST_F(TablesToutesRondes, UneTableFixeNeRenumeroteQueLesRondesSansResultatDansLeFichier) {
  for (int r = 1; r <= 2; ++r)
    for (const db::Appariement& a : e->t->appariements(r)) e->t->set_resultat(r, a.blanc->ref, 2);
  const int ref = e->ref(7);
  const std::string avant = libelle(*e->t, 3, ref);
  ASSERT_NE(avant, "12");
  const int blanc = e->t->appariements(3)[0].blanc->ref, noir = e->t->appariements(3)[0].noir->ref;
  const std::string sql =
      "BEGIN IMMEDIATE; UPDATE JOUEUR SET Rd03Res = 3 WHERE Ref = " + std::to_string(blanc) +
      "; UPDATE JOUEUR SET Rd03Res = 1 WHERE Ref = " + std::to_string(noir) + ";";
  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(e->t->path().c_str(), &autre), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(autre, sqlite3_close);
  ASSERT_EQ(sqlite3_exec(autre, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread fin([autre] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_TRUE(db::saisies::modifier_fiche(*e->t, ref, e->t->joueur(ref)->fiche, {{"Fixe", std::string("12")}})
                  .empty());
  fin.join();
  const db::Tournoi lu(e->t->path(), true);
  EXPECT_EQ(lu.joueur(blanc)->parties[3].res, 3);
  EXPECT_EQ(libelle(lu, 3, ref), avant) << "ronde commencée";
  for (int r = 4; r <= 7; ++r) EXPECT_EQ(libelle(lu, r, ref), "12") << "ronde " << r;
}

}  // namespace
}  // namespace qovi::forms
