// The journal line of a cup round's pairing, and the boards' text the replay reads back.
#include <gtest/gtest.h>

#include "coupe/essai_coupe.h"
#include "coupe/ronde.h"
#include "export/journal.h"
#include "saisie/saisies.h"

namespace qovi::db {
namespace {

TEST(JournalAppariement, RondeDeCoupe) {
  test::CoupeEssai c(5);
  ASSERT_EQ(coupe::apparier_ronde(c.t(), 1), 4);
  std::vector<LigneJournal> lignes;
  for (const LigneJournal& l : lire_journal(chemin_journal(c.t())))
    if (l.action == saisies::ACTION_APPARIEMENT) lignes.push_back(l);
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(texte(lignes[0].apres), std::to_string(c.ref(5)) + "-" + std::to_string(c.ref(4)));
}

TEST(JournalAppariement, TablesLuesEtRefusees) {
  EXPECT_EQ(saisies::lire_tables("12-7 3-1"), (std::vector<std::pair<int, int>>{{12, 7}, {3, 1}}));
  EXPECT_TRUE(saisies::lire_tables("").empty());
  for (const char* illisible : {"12", "12-x", "-3", "1-2-3"})
    EXPECT_THROW(saisies::lire_tables(illisible), std::invalid_argument) << illisible;
}

}  // namespace
}  // namespace qovi::db
