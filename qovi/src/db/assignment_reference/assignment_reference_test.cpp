/*
 * Exercises `lire` and `pour_regles` on files the tests write themselves. The fixture's helpers
 * write a CSV text or build a workbook in a temporary folder and hand back its path, which goes to
 * `lire` directly or through `refus`, which turns a refusal into its message. Accepted references
 * are checked through their resolved codes, their ignored codes and their conflicts. The last test
 * passes parsed rules along with a path, since the rules decide whether the reference is needed at
 * all.
 */
#include "assignment_reference/assignment_reference.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fichier/test_outils.h"
#include "inscriptions/lecture/classeur/classeur_essai.h"

namespace qovi::db::assignment_reference {
namespace {

using Paires = std::vector<std::pair<std::string, std::string>>;
using Textes = std::vector<std::string>;

// Stages, conflicts and bad codes, one case a few lines.
const char* const REFERENCE_CSV =
    "NrFFE;TournoiABC;NoEtape;Nom\n"
    "a12345;a;;Dupont\n"  // lower case accepted
    "A1234;B;;\n"         // bad codes, each line recorded
    "12345;A;;\n"
    "A1234;C;;\n"
    "C00001;;;\n"    // no letter: skipped
    ";A;;\n"         // no code: skipped
    "B00001;A;1;\n"  // the higher stage wins
    "B00001;B;2;\n"
    "B00002;A;2;\n"  // two letters at the highest stage
    "B00002;B;2;\n"
    "B00002;C;1;\n"
    "B00003;A;2;\n"  // one letter twice
    "B00003;A;2;\n"
    "B00004;A;2,5;\n"  // decimal comma
    "B00004;B;2;\n"
    "B00005;A;mots;\n"  // stage 0, then conflict at 0
    "B00005;B;;\n";

// GoogleTest builds a fresh fixture for each test, so a name such as ref.csv can be used in
// several of them without clashing.
class ReferenceTest : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes exactly as given, which the encoding case needs. The unnamed
  // stream is destroyed at the end of its statement, so the file is flushed and closed before its
  // path is returned.
  std::filesystem::path fichier(const std::string& nom, const std::string& contenu) {
    const auto chemin = dossier_ / nom;
    std::ofstream(chemin, std::ios::binary) << contenu;
    return chemin;
  }

  // An empty result means that `lire` accepted the file. Only std::invalid_argument is turned into
  // text; another exception type escapes and fails the test.
  std::string refus(const std::filesystem::path& chemin) {
    try {
      lire(chemin);
      return "";
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
  }

  // A workbook of inline-text cells: rows of cells per sheet.
  std::filesystem::path classeur(const std::string& nom, const std::vector<std::vector<Textes>>& feuilles,
                                 const Textes& noms) {
    std::vector<std::string> xml;
    for (const auto& rangs : feuilles) {
      std::string lignes;
      for (std::size_t r = 0; r < rangs.size(); ++r) {
        lignes += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (std::size_t c = 0; c < rangs[r].size(); ++c) {
          // The reference is one letter and the row number, so a sheet may have at most 26
          // columns: c = 1, r = 2 gives B3.
          const std::string ref = std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1);
          // An empty cell is left out, as a spreadsheet does, and the cells after it keep their
          // own reference and so their column. Texts go in unescaped, so they must hold no XML
          // special characters.
          if (!rangs[r][c].empty())
            lignes += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + rangs[r][c] + "</t></is></c>";
        }
        lignes += "</row>";
      }
      xml.push_back(inscriptions::essai::feuille(lignes));
    }
    const auto chemin = dossier_ / nom;
    inscriptions::essai::ecrire_classeur(chemin, xml, {}, noms);
    return chemin;
  }

  test::DossierTemporaire dossier_;
};

TEST_F(ReferenceTest, CsvEtapesConflitsCodesInvalides) {
  // The upper-case extension is deliberate: ref.CSV has to be read as CSV, not as a workbook.
  const AssignmentReference r = lire(fichier("ref.CSV", REFERENCE_CSV));
  EXPECT_EQ(r.codes(), (Paires{{"A12345", "A"}, {"B00001", "B"}, {"B00003", "A"}, {"B00004", "A"}}));
  // A1234 appears twice because each bad line adds an entry, in file order, without merging
  // duplicates.
  EXPECT_EQ(r.ignores, (Textes{"A1234", "12345", "A1234"}));
  // B00002 has A and B at stage 2, so its C at stage 1 does not settle it. B00003 repeats the same
  // letter at the same stage and is no conflict.
  EXPECT_EQ(r.conflits, (Textes{"B00002", "B00005"}));
  ASSERT_NE(r.lettre("B00001"), nullptr);
  EXPECT_EQ(*r.lettre("B00001"), "B");
  // A conflicting code has no letter, so the lookup gives null just as for a code without an
  // entry.
  EXPECT_EQ(r.lettre("B00002"), nullptr);
}

TEST_F(ReferenceTest, Colonnes) {
  // Headings in any case and spacing; "No Etape" is no stage column: every stage 0, so a conflict.
  const AssignmentReference r =
      lire(fichier("r.csv", " nrffe , TOURNOIABC ,No Etape\nA00001,A,1\nA00001,B,2\nA00002,C,\n"));
  EXPECT_EQ(r.codes(), (Paires{{"A00002", "C"}}));
  EXPECT_EQ(r.conflits, (Textes{"A00001"}));

  EXPECT_EQ(refus(fichier("sans.csv", "NrFFE;Tournoi\nA00001;A\n")), "sans.csv : colonne TournoiABC absente");
  // Both columns are missing here, and the message names NrFFE: that column is looked for first.
  EXPECT_EQ(refus(fichier("rien.csv", "Nom;Prénom\n")), "rien.csv : colonne NrFFE absente");
}

TEST_F(ReferenceTest, FichiersIllisibles) {
  const auto absent = dossier_ / "absent.csv";
  EXPECT_EQ(refus(absent), "référence d'affectation introuvable : " + absent.string());
  // A folder exists but is not a file, and gets the same message as a missing path.
  EXPECT_EQ(refus(dossier_.chemin()), "référence d'affectation introuvable : " + dossier_.chemin().string());
  // Lines holding nothing but separators count as an empty file.
  EXPECT_EQ(refus(fichier("vide.csv", ";;\n\n")), "référence d'affectation illisible : Fichier vide");
  EXPECT_EQ(refus(fichier("latin.csv", "NrFFE;TournoiABC\n\x81\x8d;A\n")),
            "référence d'affectation illisible : Encodage du fichier inconnu");
  // Any extension but .csv is a workbook.
  EXPECT_TRUE(refus(fichier("ref.txt", REFERENCE_CSV)).starts_with("référence d'affectation illisible : "));
}

TEST_F(ReferenceTest, Classeur) {
  // The first sheet has no valid heading and must be passed over; " JOUEURS " is matched despite
  // its case and blanks. The stage "2,5" beats 1, so B00001 gets B, as with the decimal comma in a
  // CSV.
  const auto chemin = classeur("ref.xlsx",
                               {{{"x"}},
                                {{"NrFFE", "TournoiABC", "NoEtape"},
                                 {"a12345", "a", ""},
                                 {"A1234", "B", ""},
                                 {"B00001", "A", "1"},
                                 {"B00001", "B", "2,5"},
                                 {"B00002", "A", ""},
                                 {"B00002", "C", ""}}},
                               {"Résumé", " JOUEURS "});
  const AssignmentReference r = lire(chemin);
  EXPECT_EQ(r.codes(), (Paires{{"A12345", "A"}, {"B00001", "B"}}));
  EXPECT_EQ(r.ignores, (Textes{"A1234"}));
  EXPECT_EQ(r.conflits, (Textes{"B00002"}));

  // Two sheets named Joueurs after simplification: the later one counts.
  const auto deux = classeur(
      "deux.xlsx", {{{"NrFFE", "TournoiABC"}, {"A00001", "A"}}, {{"NrFFE", "TournoiABC"}, {"A00001", "B"}}},
      {"Joueurs", "joueurs"});
  EXPECT_EQ(lire(deux).codes(), (Paires{{"A00001", "B"}}));
}

TEST_F(ReferenceTest, ClasseurSansJoueurs) {
  EXPECT_EQ(refus(classeur("f.xlsx", {{{"NrFFE", "TournoiABC"}}}, {"Feuil1"})),
            "onglet Joueurs absent de la référence d'affectation");
  EXPECT_EQ(refus(classeur("v.xlsm", {{}}, {"Joueurs"})), "onglet « Joueurs » : colonne NrFFE absente");
  // The message quotes the sheet name as it stands, hence the second blank before the closing
  // quote mark.
  EXPECT_EQ(refus(classeur("t.xlsx", {{{"NrFFE", "Tournoi"}}}, {"Joueurs "})),
            "onglet « Joueurs  » : colonne TournoiABC absente");
}

TEST_F(ReferenceTest, PourRegles) {
  using affectation::lire_regles;
  const auto sans_reference = lire_regles({"A; elo > 1", "B"});
  // The path does not exist, yet nothing is thrown: without a `reference` condition the file is
  // not needed.
  EXPECT_EQ(pour_regles(sans_reference, dossier_ / "absent.xlsx"), std::nullopt);
  EXPECT_EQ(pour_regles(sans_reference, ""), std::nullopt);

  auto refus_regles = [&](const std::vector<std::string>& lignes, const std::filesystem::path& chemin) {
    try {
      pour_regles(lire_regles(lignes), chemin);
      return std::string();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
  };
  const auto ref = fichier("ref.csv", REFERENCE_CSV);  // letters A and B; C only on a conflicting code
  EXPECT_EQ(refus_regles({"A; reference = A"}, ""),
            "une règle utilise « reference » mais aucune référence d'affectation n'est indiquée");
  // The ANNULE rule is checked like the others. C does stand in the file, but only on lines that
  // give no code a letter, so it counts as absent.
  EXPECT_EQ(refus_regles({"A; reference = A", "ANNULE; reference = C"}, ref),
            "tournoi absent de la référence d'affectation : C");
  // The missing letters are listed in alphabetical order, not in the order of the rule.
  EXPECT_EQ(refus_regles({"A; reference = D, C"}, ref),
            "tournoi absent de la référence d'affectation : C, D");
  EXPECT_EQ(refus_regles({"A; reference = A"}, dossier_ / "absent.csv"),
            "référence d'affectation introuvable : " + (dossier_ / "absent.csv").string());

  const auto r = pour_regles(lire_regles({"A; reference = a", "B; reference = B"}), ref);
  ASSERT_TRUE(r);
  // The four are A12345, B00001, B00003 and B00004; ignored and conflicting codes are not counted.
  EXPECT_EQ(r->size(), 4u);
}

}  // namespace
}  // namespace qovi::db::assignment_reference
