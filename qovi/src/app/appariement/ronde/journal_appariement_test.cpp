// A pairing leaves the line the entry replay applies: the round's boards as they stand after it.
#include <gtest/gtest.h>

#include "appariement/essai_appariement.h"
#include "appariement/ronde/calcul.h"
#include "export/journal.h"
#include "saisie/saisies.h"

namespace qovi::appariement {
namespace {

class JournalAppariement : public test::EssaiAppariement {
 protected:
  std::vector<db::LigneJournal> lignes(const char* action) const {
    std::vector<db::LigneJournal> r;
    for (const db::LigneJournal& l : db::lire_journal(db::chemin_journal(*t)))
      if (l.action == action) r.push_back(l);
    return r;
  }
};

TEST_F(JournalAppariement, RondeEtComplement) {
  tournoi(5, 6);
  t->apparier(1, ref(0), ref(5));
  reglages("[general]\nengine = interne\n");
  ASSERT_EQ(apparier(*t, 1, true).tables, 2);
  const auto apres = lignes("appariement");
  ASSERT_EQ(apres.size(), 1u);
  EXPECT_EQ(apres[0].ronde, 1);
  // The complement's line holds the board paired before it, so that a copy taken before either gets both.
  EXPECT_EQ(db::texte(apres[0].apres), db::saisies::texte_tables(*t, 1));
  EXPECT_EQ(db::saisies::lire_tables(db::texte(apres[0].apres)).size(), 3u);
  EXPECT_EQ(apres[0].texte, "Appariement de la ronde 1 : 3 tables");
}

// A bye holds no table: the line counts the games, and names the bye as the tab does.
TEST_F(JournalAppariement, LExemptNEstPasUneTable) {
  tournoi(5, 7);
  reglages("[general]\nengine = interne\n");
  ASSERT_EQ(apparier(*t, 1).tables, 4);
  const auto apres = lignes("appariement");
  ASSERT_EQ(apres.size(), 1u);
  EXPECT_EQ(apres[0].texte, "Appariement de la ronde 1 : 3 tables + exempt");
}

}  // namespace
}  // namespace qovi::appariement
