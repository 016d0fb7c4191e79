// Reading a real Access file and its conversion, checked through the ODBC driver.
#include "fichier/mdb/import_access.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <fstream>

#include "fichier/stockage/acces.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

const fs::path ECHANTILLON = fs::path(REPO_ROOT) / "qovi/testdata/access/DateTestDatabase.mdb";

DateHeure minuit(int a, int m, int j) { return DateHeure{{a, m, j}, 0, 0, 0}; }

std::string contenu(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Shared by the tests of the converted file, the direct reading and the in-place conversion, so
// all three must give the same names, types and values. The type list also pins the mapping done
// by decrire: the three date columns come out as DATETIME and the short text keeps its 255
// characters.
void verifier_echantillon(Connexion& c) {
  auto tables = c.tables();
  // An exact match: a system table let through by the converter would fail here.
  ASSERT_EQ(tables, std::vector<std::string>{"DateTest"});
  std::vector<std::pair<std::string, std::string>> cols;
  for (const auto& d : c.colonnes("DateTest")) cols.emplace_back(d.nom, d.type);
  const std::vector<std::pair<std::string, std::string>> attendues = {
      {"IDCol", "INTEGER"},    {"DateTimeCol", "DATETIME"}, {"DateCol", "DATETIME"},
      {"TimeCol", "DATETIME"}, {"LongTextCol", "TEXT"},     {"ShortTextCol", "TEXT(255)"},
  };
  EXPECT_EQ(cols, attendues);

  auto lignes = c.cursor()
                    .execute(
                        "SELECT IDCol, DateTimeCol, DateCol, TimeCol, LongTextCol, ShortTextCol FROM "
                        "DateTest ORDER BY IDCol")
                    .fetchall();
  // Fatal on a mismatch, because the loop below indexes six rows.
  ASSERT_EQ(lignes.size(), 6u);
  struct Attendu {
    std::int64_t id;
    DateHeure dt, d, t;
    const char* memo;
    const char* texte;
  };
  // Row 3 surrounds Access's day zero, 1899-12-30: 1899-01-01 is day -363 and 1900-01-01 is day 2.
  // Row 5 holds a backslash followed by letters, while row 6 holds a real carriage return and line
  // feed, which must survive unchanged.
  const Attendu attendus[] = {
      {1, minuit(2021, 12, 2), minuit(2021, 12, 2), minuit(2021, 12, 2), "Hello", "Hello"},
      {2, minuit(9999, 1, 1), minuit(9999, 1, 1), minuit(9999, 1, 1), "Year 9999", "Year 1999"},
      {3, minuit(1898, 1, 1), minuit(1899, 1, 1), minuit(1900, 1, 1), "Pre-1900 years", "Pre-1900 years"},
      {4, minuit(632, 1, 1), minuit(633, 1, 1), minuit(634, 1, 1), "Pre-1000 years", "Pre-1000 years"},
      {5, minuit(2021, 12, 2), minuit(2021, 12, 2), minuit(2021, 12, 2), "Escaped new line \\r\\n in field",
       "Escaped new line \\r\\n in field"},
      {6, minuit(2021, 12, 2), minuit(2021, 12, 2), minuit(2021, 12, 2), "New line\r\nin field",
       "No new line"},
  };
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& l = lignes[i];
    const auto& a = attendus[i];
    EXPECT_EQ(l[0], Valeur{a.id});
    EXPECT_EQ(l[1], Valeur{a.dt}) << "ligne " << a.id;
    EXPECT_EQ(l[2], Valeur{a.d}) << "ligne " << a.id;
    EXPECT_EQ(l[3], Valeur{a.t}) << "ligne " << a.id;
    EXPECT_EQ(l[4], Valeur{std::string(a.memo)});
    EXPECT_EQ(l[5], Valeur{std::string(a.texte)});
  }
}

TEST(ImportAccess, ConversionFidele) {
  test::DossierTemporaire dossier;
  fs::path dest = dossier / "converti.dade";
  convertir_access(ECHANTILLON, dest);
  EXPECT_EQ(format_fichier(dest), FormatFichier::Sqlite);
  Connexion c = connect_access(dest, true);
  verifier_echantillon(c);
  EXPECT_THROW(convertir_access(ECHANTILLON, dest), std::runtime_error);  // never over a file
}

TEST(ImportAccess, LectureDirecteEnLectureSeule) {
  Connexion c = connect_access(ECHANTILLON, true);
  verifier_echantillon(c);
  // Opening for writing is refused with its own exception type, which the in-place test expects
  // from Tournoi too.
  EXPECT_THROW(connect_access(ECHANTILLON, false), AccessAConvertir);
}

TEST(ImportAccess, ConversionSurPlaceAvecCopieDeLOriginal) {
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "tournoi fédéral.dade";
  fs::copy_file(ECHANTILLON, chemin);
  EXPECT_THROW(Tournoi t(chemin), AccessAConvertir);
  fs::path copie = convertir_tournoi_access(chemin);
  EXPECT_EQ(copie.parent_path(), dossier / "auto_save");
  // Byte for byte: the saved copy is the Access file itself, not a converted one.
  EXPECT_EQ(contenu(copie), contenu(ECHANTILLON));
  EXPECT_EQ(format_fichier(chemin), FormatFichier::Sqlite);
  Connexion c = connect_access(chemin, false);
  verifier_echantillon(c);
  EXPECT_THROW(convertir_tournoi_access(chemin), std::runtime_error);  // already converted
}

TEST(ImportAccess, FichierQuiNEstPasAccess) {
  test::DossierTemporaire dossier;
  fs::path faux = dossier / "faux.mdb";
  // The right words and extension are not enough to be taken for an Access base.
  std::ofstream(faux) << "Standard Jet DB, mais pas vraiment";
  EXPECT_THROW(convertir_access(faux, dossier / "x.dade"), std::runtime_error);
  EXPECT_FALSE(fs::exists(dossier / "x.dade"));
}

// Cut-short samples: libmdb grows without bound on the first and loops on the second. Each ends within the
// limits in an error for the user, this process untouched and no partial file left.
TEST(ImportAccess, FichiersEndommages) {
  test::DossierTemporaire dossier;
  // Far below the defaults of 300 s and 2 GiB, so that the test ends quickly.
  const LimitesConversion limites{std::chrono::seconds(2), 128ull << 20};
  for (const char* nom : {"access-truncated-149419.mdb", "access-truncated-150793.mdb"}) {
    const fs::path source = ECHANTILLON.parent_path() / nom;
    // Both samples use the same destination, so a file left by the first would make the second
    // fail with another message.
    const fs::path dest = dossier / "converti.dade";
    auto debut = std::chrono::steady_clock::now();
    try {
      convertir_access(source, dest, limites);
      ADD_FAILURE() << nom;
    } catch (const std::runtime_error& e) {
      // Stops at the words common to both messages of echec_conversion, so either limit may be the
      // one that ends the child.
      EXPECT_TRUE(
          std::string(e.what()).starts_with("Fichier Access endommagé : " + source.string() + " (lecture "))
          << e.what();
    }
    // A wide margin over the 2 s limit, which still shows that the child was really stopped.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(10)) << nom;
    EXPECT_FALSE(fs::exists(dest)) << nom;
  }
}

// Row 6's DateTimeCol in the sample holds the double 44532.0 at this offset.
constexpr std::size_t DATE_LIGNE_6 = 0x14e0f;

// A cell that is no date of years 1-9999 refuses the file with the cell named: never a made-up date.
TEST(ImportAccess, DatesHorsLimites) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Cas {
    double valeur;
    std::optional<DateHeure> attendue;
  };
  // The values test the two bounds of texte_date_access. Infinities, NaN and huge numbers are
  // refused by magnitude before any cast. 3e6 passes that bound of 4,000,000 but falls after year
  // 10000, so the year check refuses it. The pairs 2958465 and 2958466, then -693593 and -693594,
  // sit on each side of the last and first accepted days. In the last case 0.75 of a day is 64800
  // s, hence 18:00.
  const Cas cas[] = {
      {nan, std::nullopt},
      {inf, std::nullopt},
      {-inf, std::nullopt},
      {1e300, std::nullopt},
      {-1e300, std::nullopt},
      {-1e18, std::nullopt},
      {3e6, std::nullopt},
      {2958466, std::nullopt},  // 10000-01-01
      {-693594, std::nullopt},  // 0000-12-31
      {2958465, minuit(9999, 12, 31)},
      {-657434, minuit(100, 1, 1)},
      {-693593, minuit(1, 1, 1)},
      {44532.75, DateHeure{{2021, 12, 2}, 18, 0, 0}},
  };
  const std::string original = contenu(ECHANTILLON);
  for (const Cas& c : cas) {
    test::DossierTemporaire dossier;
    std::string octets = original;
    // Overwrites eight bytes in place, so the file's length and every other offset stay the same.
    std::memcpy(octets.data() + DATE_LIGNE_6, &c.valeur, sizeof c.valeur);
    const fs::path source = dossier / "dates.mdb";
    std::ofstream(source, std::ios::binary) << octets;
    const fs::path dest = dossier / "converti.dade";
    if (!c.attendue) {
      try {
        convertir_access(source, dest);
        ADD_FAILURE() << c.valeur;
      } catch (const std::runtime_error& e) {
        // The message is written in the child and comes back through its standard output with exit
        // code 2, so this also checks that echec_conversion passes it on.
        EXPECT_NE(std::string(e.what()).find("table DateTest, colonne DateTimeCol, ligne 6"),
                  std::string::npos)
            << e.what();
      }
      EXPECT_FALSE(fs::exists(dest)) << c.valeur;
      continue;
    }
    convertir_access(source, dest);
    Connexion conn = connect_access(dest, true);
    auto lignes = conn.cursor().execute("SELECT DateTimeCol FROM DateTest WHERE IDCol = 6").fetchall();
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0][0], Valeur{*c.attendue}) << c.valeur;
  }
}

// The variable's path is used without a check, so the failure comes from the launch and must reach
// the caller as a runtime_error. The variable belongs to the whole process and is cleared before
// the test ends, or later conversions would fail as well.
TEST(ImportAccess, ProgrammeDeConversionAbsent) {
  test::DossierTemporaire dossier;
  ::setenv("QOVI_IMPORT_ACCESS", (dossier / "absent").c_str(), 1);
  try {
    convertir_access(ECHANTILLON, dossier / "x.dade");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Conversion Access impossible : programme introuvable : " + (dossier / "absent").string());
  }
  ::unsetenv("QOVI_IMPORT_ACCESS");
  EXPECT_FALSE(fs::exists(dossier / "x.dade"));
}

}  // namespace
}  // namespace qovi::db
