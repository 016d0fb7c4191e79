/*
 * Pins the texts shown for points, dates and result codes, and the values that date text is read
 * into. Points and date reading run through tables whose failure message prints the input at
 * fault, while the other tests check single calls. Text dates also go through the display
 * functions, which must recognise them before they can reorder them.
 */
#include "fichier/formats.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qovi::db {
namespace {

TEST(Formats, Points) {
  struct Cas {
    double points;
    const char* texte;
  };
  for (const Cas& c :
       {Cas{0, "0"}, Cas{0.5, "½"}, Cas{1, "1"}, Cas{3.5, "3½"}, Cas{10, "10"}, Cas{2.25, "2.25"}})
    EXPECT_EQ(format_points(c.points), c.texte) << c.points;
  EXPECT_DOUBLE_EQ(points_decimal(3.5), 3.5);
}

TEST(Formats, LectureDesDates) {
  struct Cas {
    const char* texte;
    std::optional<DateOuHeure> attendu;
  };
  // The kind of value counts as much as the day: "1990-02-03" must give a Date, the same day with
  // 00:00:00 a DateHeure at midnight. Fractions of a second are dropped, and 29/02 passes in 2024
  // but not in 2023, which is no leap year.
  const Cas cas[] = {
      {"03/02/1990", Date{1990, 2, 3}},
      {" 3/2/90 ", Date{1990, 2, 3}},
      {"03.02.2024", Date{2024, 2, 3}},
      {"1990-02-03", Date{1990, 2, 3}},
      {"1990-02-03 00:00:00", DateHeure{{1990, 2, 3}, 0, 0, 0}},
      {"2026-12-17T14:30:05.250", DateHeure{{2026, 12, 17}, 14, 30, 5}},
      {"17/12/2026 14:30", DateHeure{{2026, 12, 17}, 14, 30, 0}},
      {"29/02/2024", Date{2024, 2, 29}},
      {"29/02/2023", std::nullopt},
      {"31/04/2024", std::nullopt},
      {"", std::nullopt},
      {"demain", std::nullopt},
      {"12/2024", std::nullopt},
      {"17/12/2026 25:00", std::nullopt},
      {"17/12/2026 14:30x", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(parse_date(c.texte), c.attendu) << c.texte;
}

TEST(Formats, DateHeureLue) {
  EXPECT_EQ(parse_date_heure(""), std::nullopt);
  EXPECT_EQ(parse_date_heure("17/12/2026 09:05"), (DateOuHeure{DateHeure{{2026, 12, 17}, 9, 5, 0}}));
  EXPECT_THROW(parse_date_heure("n'importe quoi"), std::invalid_argument);
}

TEST(Formats, AffichageDesDates) {
  EXPECT_EQ(format_date(nul()), "");
  EXPECT_EQ(format_date(Valeur{DateHeure{{1990, 2, 3}, 0, 0, 0}}), "03/02/1990");
  EXPECT_EQ(format_date(Valeur{Date{2001, 12, 9}}), "09/12/2001");
  EXPECT_EQ(format_date(Valeur{std::string("1990-02-03 00:00:00")}), "03/02/1990");
  EXPECT_EQ(format_date(Valeur{std::string("inconnue")}), "inconnue");
  EXPECT_EQ(format_date_heure(Valeur{std::string("")}), "");
  EXPECT_EQ(format_date_heure(Valeur{std::string("2026-12-17 14:30:00")}), "17/12/2026 14:30");
  EXPECT_EQ(format_date_heure(Valeur{std::string("17/12/2026")}), "17/12/2026");
}

TEST(Formats, Resultats) {
  // The position in the array is the code, so the order of the texts matters.
  const char* attendus[] = {"", "0-1", "1/2", "1-0", "F-1", "F-F", "1-F", "0-0"};
  for (int code = 0; code <= 7; ++code) EXPECT_EQ(res_display(code), attendus[code]);
  // A code past the last known one shows as empty text, like code 0.
  EXPECT_EQ(res_display(9), "");
}

}  // namespace
}  // namespace qovi::db
