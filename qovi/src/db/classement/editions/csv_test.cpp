#include "classement/editions/csv.h"

#include <gtest/gtest.h>

#include "export/editions/pages_test_outils.h"
#include "fichier/test_outils.h"

namespace qovi::db {
namespace {

TEST(ChampCsv, GuillemetsSeulementAuBesoin) {
  const std::vector<std::pair<std::string, std::string>> cas{
      {"Dupont", "Dupont"},
      {"", ""},
      {"Club;B", "\"Club;B\""},
      {"Fox\"trot", "\"Fox\"\"trot\""},
      {"deux\nlignes", "\"deux\nlignes\""},
      {"2,5", "2,5"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(champ_csv(texte), attendu) << texte;
}

TEST(ChampCsv, TexteQuiSeLiraitCommeUneFormule) {
  const std::vector<std::pair<std::string, std::string>> cas{
      {"=SOMME(A1)", "'=SOMME(A1)"},
      {"+33 6", "'+33 6"},
      {"@cmd", "'@cmd"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"-x", "'-x"},
      {"-2,5", "-2,5"},  // a negative number stays a number
      {"-", "-"},
      {"=a;b", "\"'=a;b\""},
      {"a=b", "a=b"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(champ_csv(texte), attendu) << texte;
}

TEST(EcrireCsv, BomPointVirguleEtCrLf) {
  test::DossierTemporaire d;
  const auto chemin = d / "a.csv";
  ecrire_csv(chemin, {{"Pl", "Nom"}, {"1", "A;B"}});
  EXPECT_EQ(test::lire_octets(chemin), "\xEF\xBB\xBFPl;Nom\r\n1;\"A;B\"\r\n");
  EXPECT_THROW(ecrire_csv(d / "absent" / "a.csv", {}), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace qovi::db
