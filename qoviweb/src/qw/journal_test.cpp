// The companion's message log: lines, subscribers, and outside texts made safe for one line.
#include <gtest/gtest.h>

#include "journal.h"

namespace qw {
namespace {

TEST(Journal, AbonnesDansLOrdreAvecLaMemeLigne) {
  Journal j;
  std::vector<std::string> recus;
  j.abonner([&](const std::string& niveau, const std::string& ligne) {
    recus.push_back("1 " + niveau + " " + ligne);
  });
  j.abonner([&](const std::string& niveau, const std::string& ligne) {
    recus.push_back("2 " + niveau + " " + ligne);
  });
  j.saisie("Tel  A ronde 1");
  j.info(42);
  // Two messages for two subscribers; the assertion stops the test before recus is indexed if
  // lines are missing.
  ASSERT_EQ(recus.size(), 4u);
  // "1 SAISIE " takes 9 characters, so the 8 of hh:mm:ss start at index 9. Reading the time from
  // the line itself avoids a mismatch if the second changes.
  const std::string heure = recus[0].substr(9, 8);
  EXPECT_EQ(heure.size(), 8u);
  EXPECT_EQ(heure[2], ':');
  EXPECT_EQ(recus[0], "1 SAISIE " + heure + "  Tel  A ronde 1");
  EXPECT_EQ(recus[1], "2 SAISIE " + heure + "  Tel  A ronde 1");
  // The second message may fall in a later second, so only its two ends are checked.
  EXPECT_TRUE(recus[2].starts_with("1 INFO ")) << recus[2];
  EXPECT_TRUE(recus[2].ends_with("  42"));
}

TEST(Journal, ErreurDUnAbonnePasseALAppelant) {
  Journal j;
  int suivants = 0;
  // Subscribed first, so its exception ends the loop before the counting subscriber is reached.
  j.abonner([](const std::string&, const std::string&) { throw std::runtime_error("abonné"); });
  j.abonner([&](const std::string&, const std::string&) { ++suivants; });
  EXPECT_THROW(j.erreur("x"), std::runtime_error);
  EXPECT_EQ(suivants, 0);
  Journal vide;
  EXPECT_NO_THROW(vide.erreur("personne n'écoute"));
}

TEST(Journal, TexteSur) {
  // Accents pass unchanged; each control character, direction mark, line separator or cut UTF-8
  // sequence becomes one U+FFFD.
  const struct {
    std::string entree;
    std::string sortie;
  } cas[] = {
      {"Téléphone de Zoé (qw-0123456789ab)", "Téléphone de Zoé (qw-0123456789ab)"},
      {"a\nb\rc\td",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c\xEF\xBF\xBD"
       "d"},
      {"x\u202Ey\u2066z\u2028", "x\xEF\xBF\xBDy\xEF\xBF\xBDz\xEF\xBF\xBD"},
      {"\x1B[31mrouge", "\xEF\xBF\xBD[31mrouge"},
      {"ok\xC3", "ok\xEF\xBF\xBD"},
  };
  for (const auto& c : cas) EXPECT_EQ(texte_sur(c.entree), c.sortie) << c.entree;
}

}  // namespace
}  // namespace qw
