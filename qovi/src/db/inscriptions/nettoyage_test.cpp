/*
 * Runs tables of typed cells through nettoyer_code, _booleen, _nombre and lire_date and compares
 * the results with the expected ones. The input is streamed after the comparison, so that a
 * failing row names itself. Some date rows are built on the clock's year and move with it.
 */
#include "inscriptions/nettoyage.h"

#include <gtest/gtest.h>

#include <ctime>

namespace qovi::db::inscriptions {
namespace {

// tm_year counts from 1900, hence the addition; the year is that of local time.
int annee_courante() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_year + 1900;
}

TEST(Nettoyage, Code) {
  using Paire = std::pair<std::string, std::string>;
  // "Z123456" has a digit too many and gives no code. Of two codes the first is kept, and digits
  // of other scripts come out as ASCII.
  const std::vector<std::pair<std::string, Paire>> cas = {
      {"z12345", {"Z12345", ""}},
      {"Z12345 / 123456789", {"Z12345", "123456789"}},
      {"Z 12345", {"Z12345", ""}},
      {"ab12345", {"", ""}},
      {"Z123456", {"", ""}},
      {"A12345 B54321", {"A12345", ""}},
      {"123456 Z12345", {"Z12345", "123456"}},
      {"Z 123456", {"", "123456"}},
      {"z\u0661\u0662\u0663\u0664\u0665 / \u0661\u0662\u0663\u0664\u0665\u0666", {"Z12345", "123456"}},
      {"Z\uFF10\uFF11\uFF12\uFF13\uFF14", {"Z01234", ""}},
      {"0012345678", {"", "12345678"}},
      {"12345678901", {"", ""}},
      {"", {"", ""}},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(nettoyer_code(texte), attendu) << texte;
}

TEST(Nettoyage, Booleen) {
  for (const char* oui : {"Oui", "OUI", "x", "1", "Vrai", "true", " o "})
    EXPECT_EQ(_booleen(oui), true) << oui;
  for (const char* non : {"non", "N", "0", "Faux"}) EXPECT_EQ(_booleen(non), false) << non;
  for (const char* autre : {"", "2", "peut-être"}) {
    EXPECT_EQ(_booleen(autre), std::nullopt) << autre;
    EXPECT_EQ(_booleen(autre, true), true) << autre;
  }
}

TEST(Nettoyage, Nombre) {
  // The expected values have exact binary forms, so EXPECT_EQ can compare the doubles. A point
  // together with a comma makes the whole text unreadable.
  const std::vector<std::pair<std::string, double>> cas = {
      {"12,50", 12.5}, {"1\u00A0234,5", 1234.5}, {"-3", -3.0}, {"12 €", 0.0}, {"1.234,56", 0.0},
      {"", 0.0},       {" 1e2 ", 100.0},         {"+4", 4.0},  {"abc", 0.0},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(_nombre(texte), attendu) << texte;
}

TEST(Nettoyage, Date) {
  const int an = annee_courante();
  const auto dh = [](int a, int m, int j, int h = 0, int mi = 0, int s = 0) {
    return std::optional<DateHeure>(DateHeure{{a, m, j}, h, mi, s});
  };
  // The day comes first even when all parts are short: "10-03-12" is 10 March 2012. The upper
  // bound is the end of the current year, not today, so 31 December passes and the next day does
  // not.
  const std::vector<std::pair<std::string, std::optional<DateHeure>>> cas = {
      {"31/12/2010", dh(2010, 12, 31)},
      {"31-12-2010", dh(2010, 12, 31)},
      {"31.12.2010", dh(2010, 12, 31)},
      {"2010-12-31", dh(2010, 12, 31)},
      {"31/12-2010", dh(2010, 12, 31)},
      {"12/31/2010", std::nullopt},
      {"31/02/2010", std::nullopt},
      {"01/02/1899", std::nullopt},
      {"01/01/" + std::to_string(an + 1), std::nullopt},
      {"31/12/" + std::to_string(an), dh(an, 12, 31)},
      {"01/01/00", dh(2000, 1, 1)},
      {"31/12/99", dh(1999, 12, 31)},
      {"1/2/3", dh(2003, 2, 1)},
      {"10-03-12", dh(2012, 3, 10)},
      {"12/03/2010 14h30", dh(2010, 3, 12, 14, 30)},
      {"2010-03-12T14:30:15.123Z", dh(2010, 3, 12, 14, 30, 15)},
      {"12/03/2010 9h", dh(2010, 3, 12)},
      {"12/03/2010 25:00", std::nullopt},
      {"12/03/20101", dh(2010, 3, 12)},
      {"12032010", std::nullopt},
      {"123/04/2010", std::nullopt},
      {"01/01/0000", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(lire_date(texte), attendu) << texte;
  // Typed values skip the range check: 1850 and 2031 come back unchanged, a plain date at
  // midnight.
  EXPECT_EQ(lire_date(Date{1850, 1, 2}), dh(1850, 1, 2));
  EXPECT_EQ(lire_date(DateHeure{{2031, 1, 2}, 3, 4, 5}), dh(2031, 1, 2, 3, 4, 5));
}

}  // namespace
}  // namespace qovi::db::inscriptions
