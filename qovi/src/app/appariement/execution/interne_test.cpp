// The in-process engine on real TRF files: its command line, its pairs and pair file, its record,
// and its failures.
#include "appariement/execution/interne.h"

#include <gtest/gtest.h>

#include "appariement/configuration/constantes.h"
#include "appariement/essai_appariement.h"
#include "export/trf26.h"

namespace qovi::appariement {
namespace {

using test::lire;

TEST(LigneInterne, Mots) {
  const fs::path trf = "/o/E_R1.trf";
  EXPECT_EQ(_ligne_interne({"-p"}, {}, trf),
            (std::vector<std::string>{"tolvane", "-p", "-i", "/o/E_R1.trf", "-b", "utf-8", "-F", "TXT", "-o",
                                      "/o/E_R1.trf.out"}));
  EXPECT_EQ(_ligne_interne({"-p"}, {"-m", "berger"}, trf).size(), 12u);
  const auto controle = _ligne_interne({"-c", "-n", "12"}, {}, trf);
  EXPECT_EQ(std::vector<std::string>(controle.begin() + 1, controle.begin() + 4),
            (std::vector<std::string>{"-c", "-n", "12"}));
}

class Interne : public test::EssaiAppariement {
 protected:
  fs::path trf_ronde_1(int joueurs) {
    tournoi(5, joueurs);
    fs::create_directories(out());
    const auto trf = out() / "Essai_R1_INTERNE.trf";
    db::OptionsTrf26 options;
    options.a_apparier = 1;
    test::ecrire(trf, db::texte_trf26(*t, options));
    return trf;
  }
  std::string erreur(const std::vector<std::string>& options, const fs::path& trf) {
    try {
      _tolvane("INTERNE", options, trf);
      return "";
    } catch (const AppariementError& e) {
      return e.what();
    }
  }
};

TEST_F(Interne, AppariementEtFichierDePaires) {
  const auto trf = trf_ronde_1(5);
  auto [paires, sortie] = _tolvane("INTERNE", {}, trf);
  ASSERT_EQ(paires.size(), 3u);
  EXPECT_EQ(paires.back().second, 0);
  EXPECT_EQ(sortie, fs::path(trf.string() + ".out"));
  std::string attendu = "3\n";
  for (const auto& [b, n] : paires) attendu += std::to_string(b) + " " + std::to_string(n) + "\n";
  EXPECT_EQ(lire(sortie), attendu);
  EXPECT_NE(
      lire(out() / "console.log").find("  INTERNE : @INTERNE -p (code 0)\nTRF : " + trf.string() + "\n"),
      std::string::npos);
}

TEST_F(Interne, OptionsInvalides) {
  const auto trf = trf_ronde_1(4);
  const auto texte = erreur({"-m", "inconnu"}, trf);
  EXPECT_EQ(texte.substr(0, 49), "Options du moteur INTERNE invalides : -m inconnu\n");
  EXPECT_NE(texte.find("Ligne de commande invalide"), std::string::npos) << texte;
  const auto journal = lire(out() / "console.log");
  EXPECT_NE(journal.find("  INTERNE : @INTERNE -p -m inconnu (code 500)\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("Ligne de commande invalide"), std::string::npos);
}

TEST_F(Interne, FichierIllisible) {
  trf_ronde_1(4);
  const auto absent = out() / "absent.trf";
  const auto texte = erreur({}, absent);
  EXPECT_EQ(texte.substr(0, 35), "Echec du moteur INTERNE (code 502) ");
  EXPECT_TRUE(texte.ends_with("\n\nFichier TRF : " + absent.string())) << texte;
  EXPECT_FALSE(fs::exists(absent.string() + ".out"));
}

}  // namespace
}  // namespace qovi::appariement
