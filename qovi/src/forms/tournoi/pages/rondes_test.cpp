// Round states on real files: the opening round, the question before moving forward, ">>", the
// round to pair, the navigation buttons; a read-only file is never written.
#include "tournoi/pages/rondes.h"

#include <gtest/gtest.h>

#include "departages/essai_tournoi.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using db::test::carte;

// Two players meeting every round; `completes` rounds with a result, then `en_cours` without.
struct Essai : db::test::TournoiEssai {
  Essai(int rondes, int completes, int en_cours = 0)
      : TournoiEssai(rondes, {carte("A", 2000), carte("B", 1900)}) {
    for (int r = 1; r <= completes; ++r) partie(r, 0, 1, 1);
    for (int r = completes + 1; r <= completes + en_cours; ++r) t->apparier(r, ref(0), ref(1));
  }
};

TEST(Rondes, Ouverture) {
  struct Cas {
    int rondes, completes, en_cours, active_avant;
    std::string_view page;
    int active;
  };
  const Cas cas[] = {
      {5, 0, 0, 0, PAGE_JOUEURS, 0},  // nothing paired: the active round is left alone
      {5, 0, 0, 3, PAGE_JOUEURS, 3}, {5, 0, 1, 0, PAGE_RONDES, 1}, {5, 2, 0, 1, PAGE_RONDES, 3},
      {5, 2, 1, 0, PAGE_RONDES, 3},  {3, 3, 0, 1, PAGE_RONDES, 3},  // all played: the last round
  };
  for (const auto& c : cas) {
    Essai e(c.rondes, c.completes, c.en_cours);
    e.t->set_ronde_active(c.active_avant);
    const auto avant = std::filesystem::last_write_time(e.chemin());
    EXPECT_EQ(ouverture(*e.t), c.page) << c.completes << "+" << c.en_cours;
    EXPECT_EQ(e.t->ronde_active(), c.active) << c.completes << "+" << c.en_cours;
    // Opening computes the round; only a command writes it.
    EXPECT_EQ(db::Tournoi(e.chemin(), true).ronde_active(), c.active_avant);
    EXPECT_EQ(std::filesystem::last_write_time(e.chemin()), avant);
    e.t->recharger();  // read again after another program's write: the round shown stays
    EXPECT_EQ(e.t->ronde_active(), c.active);
  }
}

TEST(Rondes, RondeDeLOuvertureEtEcrituresDAilleurs) {
  Essai e(5, 2);
  e.t->set_ronde_active(1);
  ouverture(*e.t);
  ASSERT_EQ(e.t->ronde_active(), 3);
  db::Tournoi(e.chemin()).set_ronde_active(2);  // another program moves the round: its round holds
  e.t->recharger();
  EXPECT_EQ(e.t->ronde_active(), 2);
  ouverture(*e.t);
  e.t->set_ronde_active(4);  // a command writes the round it shows
  e.t->recharger();
  EXPECT_EQ(e.t->ronde_active(), 4);
  EXPECT_EQ(db::Tournoi(e.chemin(), true).ronde_active(), 4);

  // A new reading of the file, as the tab makes after another program's write, takes the kept round.
  db::Tournoi relu(e.chemin());
  relu.reprendre_ronde_gardee(*e.t);
  EXPECT_EQ(relu.ronde_active(), 4);  // written by the command: nothing kept
  e.t->set_ronde_active(1);
  ouverture(*e.t);
  db::Tournoi relu2(e.chemin());
  relu2.reprendre_ronde_gardee(*e.t);
  EXPECT_EQ(relu2.ronde_active(), 3);
  EXPECT_EQ(db::Tournoi(e.chemin(), true).ronde_active(), 1);
}

TEST(Rondes, LectureSeuleJamaisEcrite) {
  Essai e(5, 2);
  const auto avant = std::filesystem::last_write_time(e.chemin());
  db::Tournoi lu(e.chemin(), true);
  EXPECT_EQ(ouverture(lu), PAGE_RONDES);
  EXPECT_EQ(lu.ronde_active(), 3);
  EXPECT_EQ(_ronde_a_apparier(lu, false).ronde, 3);
  definir_ronde_active(lu, 1);
  EXPECT_EQ(lu.ronde_active(), 1);
  EXPECT_EQ(db::Tournoi(e.chemin(), true).info_de("RondeActive"), "0");
  EXPECT_EQ(std::filesystem::last_write_time(e.chemin()), avant);
}

TEST(Rondes, QuestionAvantDAvancer) {
  {
    Essai e(5, 0, 2);  // rounds 1 and 2 unfinished
    e.t->set_ronde_active(2);
    EXPECT_EQ(question_aller_ronde(*e.t, 3),
              "ATTENTION : la ronde 1 n'est pas terminée...\nVoulez-vous quand même aller à la ronde 3 ?");
    EXPECT_EQ(question_aller_ronde(*e.t, 2), std::nullopt);  // the round shown
    EXPECT_EQ(question_aller_ronde(*e.t, 1), std::nullopt);  // backward
    EXPECT_EQ(premiere_ronde_non_terminee(*e.t, 5), 1);
    e.t->set_info("Genre", "ToutesRondes");
    EXPECT_EQ(question_aller_ronde(*e.t, 4), std::nullopt);
  }
  {
    Essai e(5, 2, 1);
    e.t->set_ronde_active(1);
    EXPECT_EQ(question_aller_ronde(*e.t, 3), std::nullopt);  // rounds 1 and 2 finished
    EXPECT_EQ(question_aller_ronde(*e.t, 4),
              "ATTENTION : la ronde 3 n'est pas terminée...\nVoulez-vous quand même aller à la ronde 4 ?");
  }
  {
    Essai e(5, 0, 4);
    e.t->set_ronde_active(5);
    EXPECT_EQ(question_aller_ronde(*e.t, 3), std::nullopt);
  }
}

TEST(Rondes, DerniereRondeIncomplete) {
  struct Cas {
    int rondes, completes, en_cours, attendu;
  };
  const Cas cas[] = {{7, 0, 0, 1}, {7, 3, 0, 4}, {7, 7, 0, 7}, {7, 2, 1, 3}, {7, 0, 1, 1}};
  for (const auto& c : cas) {
    Essai e(c.rondes, c.completes, c.en_cours);
    EXPECT_EQ(derniere_ronde_incomplete(*e.t), c.attendu) << c.completes << "+" << c.en_cours;
  }
}

TEST(Rondes, RondeAApparier) {
  {
    Essai e(5, 0);
    auto r = _ronde_a_apparier(*e.t, true);
    EXPECT_EQ(r.ronde, 1);
    EXPECT_TRUE(r.depuis_zero);
    EXPECT_EQ(e.t->ronde_active(), 1);
    EXPECT_EQ(db::Tournoi(e.chemin(), true).ronde_active(), 0);
  }
  {
    Essai e(7, 2);
    e.t->set_ronde_active(4);
    auto r = _ronde_a_apparier(*e.t, false);  // Joueurs page
    EXPECT_EQ(r.ronde, 3);
    EXPECT_FALSE(r.depuis_zero);
    EXPECT_EQ(e.t->ronde_active(), 3);
    // Shown, not written: the pairing that follows writes it with its boards.
    EXPECT_EQ(db::Tournoi(e.chemin(), true).ronde_active(), 4);
  }
  {
    Essai e(7, 2, 3);
    e.t->set_ronde_active(5);
    EXPECT_EQ(_ronde_a_apparier(*e.t, true).ronde, 5);  // the round shown, paired or not
  }
  {
    Essai e(3, 3);
    e.t->set_ronde_active(1);
    EXPECT_EQ(_ronde_a_apparier(*e.t, false).ronde, 3);
  }
  {
    Essai e(0, 0);
    auto r = _ronde_a_apparier(*e.t, false);
    EXPECT_EQ(r.ronde, 1);
    EXPECT_EQ(e.t->ronde_active(), 0);  // no round 1 to make active
  }
}

TEST(Rondes, Boutons) {
  struct Cas {
    int rondes, active;
    BoutonsRonde attendu;
  };
  const Cas cas[] = {{0, 0, {false, false, false, false}},
                     {5, 0, {false, false, true, true}},
                     {5, 1, {false, false, true, true}},
                     {5, 3, {true, true, true, true}},
                     {5, 5, {true, true, false, true}}};
  for (const auto& c : cas) {
    Essai e(c.rondes, 0);
    if (c.active) e.t->set_ronde_active(c.active);
    EXPECT_EQ(boutons_ronde(*e.t), c.attendu) << c.rondes << "/" << c.active;
  }
}

}  // namespace
}  // namespace qovi::forms
