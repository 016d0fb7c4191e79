/*
 * Checks the fields lire_ligne_commande fills from valid command lines, then the exact message of
 * each refusal. The accepted forms include "UTF-8" and "TXT" in capitals, since both comparisons
 * ignore case.
 */
#include "commun/commande.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(LigneCommande, CheckerAndPairingForms) {
  const auto l =
      lire_ligne_commande({"-i", "t.trf", "-b", "UTF-8", "-n", "7", "-t", "PTS", "BH/C1", "TPR/U1400"});
  EXPECT_EQ(l.fichier, "t.trf");
  EXPECT_EQ(l.ronde, 7);
  EXPECT_EQ(l.codes, (std::vector<std::string>{"PTS", "BH/C1", "TPR/U1400"}));

  const auto p = lire_ligne_commande(
      {"-c", "-n", "12", "-i", "t.trf", "-b", "utf-8", "-F", "TXT", "-o", "t.trf.out", "-m", "berger"});
  EXPECT_TRUE(p.controle);
  EXPECT_FALSE(p.appariement);
  EXPECT_EQ(p.ronde, 12);
  EXPECT_EQ(p.sortie, "t.trf.out");
  EXPECT_EQ(p.systeme, "berger");
  // Without -t the optional stays disengaged, which is not the same as an empty list.
  EXPECT_FALSE(p.codes);
}

TEST(LigneCommande, CodesStopAtTheNextOption) {
  const auto l = lire_ligne_commande({"-t", "PTS", "ABH", "-n", "3"});
  EXPECT_EQ(l.codes, (std::vector<std::string>{"PTS", "ABH"}));
  EXPECT_EQ(l.ronde, 3);
  // A bare -t must give an engaged, empty list; a disengaged optional would not compare equal to
  // the empty vector.
  EXPECT_EQ(lire_ligne_commande({"-t"}).codes, std::vector<std::string>{});
}

TEST(LigneCommande, Refusals) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> table = {
      {{"-q"}, "option inconnue : « -q »"},
      {{"fichier.trf"}, "argument inattendu : « fichier.trf »"},
      {{"-i"}, "valeur manquante après -i"},
      {{"-n", "-1"}, "numéro de ronde invalide : « -1 »"},
      {{"-n", "3a"}, "numéro de ronde invalide : « 3a »"},
      {{"-b", "latin-1"}, "codage non pris en charge : « latin-1 »"},
      {{"-F", "XML"}, "format non pris en charge : « XML »"},
  };
  for (const auto& [mots, message] : table) {
    try {
      lire_ligne_commande(mots);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining rows still run.
      ADD_FAILURE() << message;
    } catch (const Erreur& e) {
      // The whole text is compared, so rewording a message in the parser means changing its row
      // here.
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
}  // namespace tolvane
