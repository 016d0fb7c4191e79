// The bar's place in the tab row, and the moves between rounds on real tournament files through a tab
// that records what it is asked.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "departages/essai_tournoi.h"
#include "tournoi/pages/constantes.h"
#include "tournoi/parcours/navigation.h"
#include "tournoi/parcours/placement.h"

namespace qovi::forms {
namespace {

using db::test::carte;

TEST(Placement, BarreAuBoutDeLaRangee) {
  struct Cas {
    Point notebook;
    int largeur_notebook, haut_pages, largeur, hauteur;
    Point attendu;
  };
  const Cas cas[] = {
      {{4, 0}, 800, 24, 300, 22, {502, 1}},    // centred in a 24 px row
      {{4, 0}, 800, 24, 300, 28, {502, 0}},    // taller than the row: at its top, never above
      {{4, 10}, 800, 25, 300, 22, {502, 11}},  // an odd gap rounds down
      {{0, 6}, 400, 30, 180, 22, {218, 10}},
      {{4, 0}, 800, 24, 220, 22, {582, 1}},  // narrower (group hidden): same right edge
  };
  for (const auto& c : cas) {
    EXPECT_EQ(position_barre(c.notebook, c.largeur_notebook, c.haut_pages, c.largeur, c.hauteur), c.attendu)
        << c.largeur_notebook << " " << c.largeur << "x" << c.hauteur;
    const Point p = position_barre(c.notebook, c.largeur_notebook, c.haut_pages, c.largeur, c.hauteur);
    EXPECT_EQ(p.x + c.largeur, c.notebook.x + c.largeur_notebook - 2);
  }
}

TEST(Placement, EtiquetteApresLeDernierOnglet) {
  EXPECT_EQ(position_etiquette({4, 10}, 24, {150, 2, 60, 20}, 16), (Point{4 + 150 + 60 + 18, 14}));
  EXPECT_EQ(position_etiquette({0, 0}, 24, {0, 0, 50, 24}, 30), (Point{68, 0}));
}

// Rounds 1..`completes` with a result, then `en_cours` rounds paired without one.
struct Essai : db::test::TournoiEssai {
  Essai(int rondes, int completes, int en_cours = 0)
      : TournoiEssai(rondes, {carte("A", 2000), carte("B", 1900)}) {
    for (int r = 1; r <= completes; ++r) partie(r, 0, 1, 1);
    for (int r = completes + 1; r <= completes + en_cours; ++r) t->apparier(r, ref(0), ref(1));
  }
};

// Records every call with the active round at that moment; answers the questions from a queue.
class OngletEssai : public OngletRondes {
 public:
  OngletEssai(db::Tournoi& t, std::string page) : t_(t), page_(std::move(page)) {}

  db::Tournoi& t() override { return t_; }
  std::string page() const override { return page_; }
  void montrer_page(std::string_view nom) override {
    page_ = nom;
    noter("page " + page_);
  }
  void changement_ronde() override { noter("changement"); }
  void rafraichir() override { noter("rafraichir"); }
  void differer_focus_joueurs() override { noter("focus"); }
  bool demander(const std::string& question) override {
    questions.push_back(question);
    const bool oui = reponses.empty() ? false : reponses.front();
    if (!reponses.empty()) reponses.pop_front();
    return oui;
  }
  void maj_navigation() override { noter("parcours"); }
  void maj_etat() override { noter("etat"); }

  std::vector<std::string> appels;
  std::vector<std::string> questions;
  std::deque<bool> reponses;

 private:
  void noter(const std::string& quoi) { appels.push_back(quoi + " @" + std::to_string(t_.ronde_active())); }

  db::Tournoi& t_;
  std::string page_;
};

using Appels = std::vector<std::string>;
const std::string RONDES(PAGE_RONDES);
const std::string JOUEURS(PAGE_JOUEURS);

TEST(Navigation, AllerRonde) {
  struct Cas {
    const char* quoi;
    int rondes, completes, en_cours, active;
    std::string page;
    int n;
    std::deque<bool> reponses;
    int active_apres;
    Appels appels;
    int questions;
  };
  const Cas cas[] = {
      {"back to the players",
       7,
       3,
       0,
       3,
       RONDES,
       0,
       {},
       3,
       {"page " + JOUEURS + " @3", "rafraichir @3", "focus @3"},
       0},
      {"next round, all finished", 7, 3, 0, 3, RONDES, 4, {}, 4, {"changement @4"}, 0},
      {"from the players page",
       7,
       3,
       0,
       3,
       JOUEURS,
       2,
       {},
       2,
       {"page " + RONDES + " @2", "changement @2"},
       0},
      {"same round: full refresh", 7, 3, 1, 4, RONDES, 4, {}, 4, {"changement @4"}, 0},
      {"past an unfinished round, No", 7, 0, 2, 2, RONDES, 3, {false}, 2, {"parcours @2"}, 1},
      {"past an unfinished round, Yes", 7, 0, 2, 2, RONDES, 3, {true}, 3, {"changement @3"}, 1},
      {"backwards never asks", 7, 0, 4, 5, RONDES, 3, {}, 3, {"changement @3"}, 0},
  };
  for (const auto& c : cas) {
    Essai e(c.rondes, c.completes, c.en_cours);
    e.t->set_ronde_active(c.active);
    OngletEssai o(*e.t, c.page);
    o.reponses = c.reponses;
    aller_ronde(o, c.n);
    EXPECT_EQ(e.t->ronde_active(), c.active_apres) << c.quoi;
    EXPECT_EQ(o.appels, c.appels) << c.quoi;
    EXPECT_EQ(static_cast<int>(o.questions.size()), c.questions) << c.quoi;
    EXPECT_EQ(db::Tournoi(e.chemin()).ronde_active(), c.active_apres) << c.quoi;  // kept in the file
  }
}

TEST(Navigation, QuestionNommeLaPremiereRondeNonTerminee) {
  Essai e(7, 0, 2);
  e.t->set_ronde_active(2);
  OngletEssai o(*e.t, RONDES);
  aller_ronde(o, 3);
  ASSERT_EQ(o.questions.size(), 1u);
  EXPECT_EQ(o.questions[0],
            "ATTENTION : la ronde 1 n'est pas terminée...\nVoulez-vous quand même aller à la ronde 3 ?");

  e.t->set_info("Genre", "ToutesRondes");  // a round robin: every round is paired in advance
  o.questions.clear();
  aller_ronde(o, 3);
  EXPECT_TRUE(o.questions.empty());
  EXPECT_EQ(e.t->ronde_active(), 3);
}

TEST(Navigation, JoueursPuisSuivante) {
  Essai e(7, 3);
  e.t->set_ronde_active(3);
  OngletEssai o(*e.t, RONDES);
  aller_ronde(o, 0);
  EXPECT_EQ(o.page(), JOUEURS);
  EXPECT_EQ(e.t->ronde_active(), 3);
  ronde_suivante(o);
  EXPECT_EQ(o.page(), RONDES);
  EXPECT_EQ(e.t->ronde_active(), 4);
}

TEST(Navigation, DerniereRonde) {
  struct Cas {
    int rondes, completes, en_cours, active, attendu;
  };
  const Cas cas[] = {
      {7, 0, 0, 0, 1},  // nothing paired
      {7, 3, 0, 1, 4},  // round 3 complete: the round to pair
      {7, 7, 0, 2, 7},  // every round played: the last
      {7, 2, 1, 3, 3},  // round 3 paired, a result missing
  };
  for (const auto& c : cas) {
    Essai e(c.rondes, c.completes, c.en_cours);
    e.t->set_ronde_active(c.active);
    OngletEssai o(*e.t, RONDES);
    derniere_ronde(o);
    EXPECT_EQ(e.t->ronde_active(), c.attendu) << c.completes << "+" << c.en_cours;
    EXPECT_TRUE(o.questions.empty());
  }
}

TEST(Navigation, DerniereRondeDemandeSiUneRondeAnterieureManque) {
  Essai e(7, 0, 3);
  e.t->set_resultat(3, e.ref(0), 1);  // round 3 finished, rounds 1 and 2 not
  e.t->set_ronde_active(1);
  OngletEssai o(*e.t, RONDES);
  o.reponses = {false};
  derniere_ronde(o);
  ASSERT_EQ(o.questions.size(), 1u);
  EXPECT_NE(o.questions[0].find("la ronde 1 n'est pas terminée"), std::string::npos);
  EXPECT_NE(o.questions[0].find("aller à la ronde 4 ?"), std::string::npos);
  EXPECT_EQ(e.t->ronde_active(), 1);
}

TEST(Navigation, RondeAApparier) {
  struct Cas {
    const char* quoi;
    int rondes, completes, en_cours, active;
    std::string page;
    int attendu;
    Appels appels;
    bool sauf_terminee = true;
  };
  const Cas cas[] = {
      {"round 0, nothing complete", 7, 0, 0, 0, JOUEURS, 1, {"changement @1", "etat @1"}},
      // The selector follows the new active round though the lists wait for the pairing.
      {"players page", 7, 2, 1, 4, JOUEURS, 3, {"parcours @3"}},
      {"the round shown, even paired", 7, 2, 3, 5, RONDES, 5, {}},
      // A finished round has nothing to pair: the round after the last complete one is meant.
      {"a finished round shown", 7, 2, 0, 2, RONDES, 3, {"parcours @3"}},
      {"an earlier finished round shown", 7, 3, 1, 1, RONDES, 4, {"parcours @4"}},
      {"the last round shown, finished", 5, 5, 0, 5, RONDES, 5, {}},
      {"the comparison keeps a finished round shown", 7, 2, 0, 2, RONDES, 2, {}, false},
      {"every round complete", 5, 5, 0, 0, RONDES, 5, {"changement @5", "etat @5"}},
      {"already on the round to pair", 7, 2, 0, 3, JOUEURS, 3, {}},
  };
  for (const auto& c : cas) {
    Essai e(c.rondes, c.completes, c.en_cours);
    e.t->set_ronde_active(c.active);
    OngletEssai o(*e.t, c.page);
    EXPECT_EQ(_ronde_a_apparier(o, c.sauf_terminee), c.attendu) << c.quoi;
    EXPECT_EQ(e.t->ronde_active(), c.attendu) << c.quoi;
    EXPECT_EQ(o.appels, c.appels) << c.quoi;
    EXPECT_EQ(o.page(), c.page) << c.quoi;
  }
}

TEST(Navigation, MontrerRondeNeDemandeRien) {
  Essai e(7, 0, 3);
  e.t->set_ronde_active(1);
  OngletEssai o(*e.t, JOUEURS);
  _montrer_ronde(o, 3);
  EXPECT_TRUE(o.questions.empty());
  EXPECT_EQ(o.appels, (Appels{"page " + RONDES + " @3", "changement @3"}));
}

TEST(Navigation, LectureSeuleGardeLaRondeEnMemoire) {
  Essai e(7, 3);
  const auto avant = std::filesystem::last_write_time(e.chemin());
  db::Tournoi lu(e.chemin(), true);
  OngletEssai o(lu, RONDES);
  aller_ronde(o, 2);
  EXPECT_EQ(lu.ronde_active(), 2);
  _montrer_ronde(o, 3);
  EXPECT_EQ(lu.ronde_active(), 3);
  EXPECT_EQ(std::filesystem::last_write_time(e.chemin()), avant);
}

}  // namespace
}  // namespace qovi::forms
