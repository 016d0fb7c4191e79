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

// Every first character a spreadsheet reads as the start of a formula, as a text and as a number: a
// text is always guarded, a number only when it is not a plain numeral.
TEST(ChampCsv, TexteQuiSeLiraitCommeUneFormule) {
  struct Cas {
    std::string cellule;
    std::string texte, nombre;
  };
  const std::vector<Cas> cas{
      {"=SOMME(A1)", "'=SOMME(A1)", "'=SOMME(A1)"},
      {"+33 6", "'+33 6", "'+33 6"},
      {"+3", "'+3", "'+3"},
      {"@cmd", "'@cmd", "'@cmd"},
      {"\tx", "'\tx", "'\tx"},
      {"\rx", "\"'\rx\"", "\"'\rx\""},
      {"-x", "'-x", "'-x"},
      {"-2+3", "'-2+3", "'-2+3"},
      {"-1+1+cmd|' /C calc'!A0", "'-1+1+cmd|' /C calc'!A0", "'-1+1+cmd|' /C calc'!A0"},
      {"-2,5", "'-2,5", "-2,5"},
      {"-12", "'-12", "-12"},
      {"-1.5", "'-1.5", "-1.5"},
      {"-2,", "'-2,", "'-2,"},
      {"-", "-", "-"},  // how an empty value is shown
      {"=a;b", "\"'=a;b\"", "\"'=a;b\""},
      {"a=b", "a=b", "a=b"},
      {"12", "12", "12"},
      {"2,5", "2,5", "2,5"},
      {"", "", ""},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(champ_csv(c.cellule), c.texte) << c.cellule;
    EXPECT_EQ(champ_csv(c.cellule, true), c.nombre) << c.cellule;
  }
}

TEST(EcrireCsv, BomPointVirguleEtCrLf) {
  test::DossierTemporaire d;
  const auto chemin = d / "a.csv";
  ecrire_csv(chemin, {{"Pl", "Nom", "Diff"}, {"1", "A;B", CelluleCsv::nombre("-12")}, {"-2+3", "", "-12"}});
  EXPECT_EQ(test::lire_octets(chemin), "\xEF\xBB\xBFPl;Nom;Diff\r\n1;\"A;B\";-12\r\n'-2+3;;'-12\r\n");
  EXPECT_THROW(ecrire_csv(d / "absent" / "a.csv", {}), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace qovi::db
