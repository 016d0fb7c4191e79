#include "inscriptions/lecture/lecture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <system_error>

#include "fichier/test_outils.h"

namespace qovi::db::inscriptions {
namespace {

using test::DossierTemporaire;

class LectureTest : public ::testing::Test {
 protected:
  std::filesystem::path ecrire(const std::string& nom, const std::string& octets) {
    const auto chemin = dossier_ / nom;
    std::ofstream(chemin, std::ios::binary) << octets;
    return chemin;
  }
  Table lire(const std::string& octets, const std::string& nom = "inscrits.csv") {
    return lire_fichier(ecrire(nom, octets));
  }
  std::string refus(const std::string& octets, const std::string& nom = "inscrits.csv") {
    try {
      lire(octets, nom);
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    return "(accepté)";
  }
  DossierTemporaire dossier_;
};

using Colonnes = std::vector<std::string>;

TEST_F(LectureTest, EncodagesEtMarqueDOrdre) {
  EXPECT_EQ(lire("\xEF\xBB\xBFNom;Club\nDupont;Metz\n").colonnes, (Colonnes{"Nom", "Club"}));
  const Table t = lire("Nom;Pr\xE9nom\nL\xE9on;\x80\n");
  EXPECT_EQ(t.colonnes, (Colonnes{"Nom", "Prénom"}));
  EXPECT_EQ(t.lignes[0].at("Prénom"), "€");
  EXPECT_EQ(refus("Nom;Pr\xE9nom\n\x81\n"), "Encodage du fichier inconnu");
}

TEST_F(LectureTest, SeparateurDevineSurLaPremiereLigne) {
  struct Cas {
    std::string texte;
    Colonnes colonnes;
  };
  const std::vector<Cas> cas = {
      {"a;b,c\n", {"a", "b,c"}},
      {"a,b,c;d\n", {"a", "b", "c;d"}},
      {"a b\n", {"a b"}},
      {"a\tb\n", {"a", "b"}},
      {"\nx,y;z\n", {"x,y", "z"}},
      // Separators inside quotes count: split on semicolons, so the quoted text holds the comma.
      {"\"a;b;c\",d\n", {"a;b;c,d"}},
  };
  for (const auto& c : cas) EXPECT_EQ(lire(c.texte).colonnes, c.colonnes) << c.texte;
}

TEST_F(LectureTest, ChampEntreGuillemets) {
  const Table t = lire("Nom;Note\r\nDupont;\"a;b\r\nc \"\"d\"\"\"\r\n");
  ASSERT_EQ(t.lignes.size(), 1u);
  // The line break is a blank: no imported value carries one.
  EXPECT_EQ(t.lignes[0].at("Note"), "a;b  c \"d\"");
}

TEST_F(LectureTest, LignesVidesEtFichierVide) {
  const Table t = lire("\n ; \nNom;Prénom\n\nDupont;Jean\n;;\n  \nMartin;Luc\n\n");
  EXPECT_EQ(t.colonnes, (Colonnes{"Nom", "Prénom"}));
  ASSERT_EQ(t.lignes.size(), 2u);
  EXPECT_EQ(t.lignes[1].at("Nom"), "Martin");
  EXPECT_EQ(refus("\n;;\n  \n\t\n"), "Fichier vide");
}

TEST_F(LectureTest, EntetesNommesEtLargeur) {
  const Table t = lire("Nom;;Prénom;Prénom;;\nDupont;x;Jean;J;perdu;perdu\nMartin\n");
  EXPECT_EQ(t.colonnes, (Colonnes{"Nom", "colonne 2", "Prénom", "Prénom (2)"}));
  EXPECT_EQ(t.lignes[0],
            (Ligne{{"Nom", "Dupont"}, {"colonne 2", "x"}, {"Prénom", "Jean"}, {"Prénom (2)", "J"}}));
  EXPECT_EQ(t.lignes[1], (Ligne{{"Nom", "Martin"}, {"colonne 2", ""}, {"Prénom", ""}, {"Prénom (2)", ""}}));
}

TEST_F(LectureTest, ValeursRogneesEtSansControles) {
  const Table t = lire("Nom;Club\n\xC2\xA0 Dupont\x01\t; Metz\xE2\x80\xA8Nord \n");
  EXPECT_EQ(t.lignes[0].at("Nom"), "Dupont");
  EXPECT_EQ(t.lignes[0].at("Club"), "Metz Nord");
}

TEST_F(LectureTest, FichiersAbsents) {
  EXPECT_THROW(lire_fichier(dossier_ / "absent.csv"), std::system_error);
  try {
    lire_fichier(dossier_ / "absent.xlsx");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Classeur illisible : ")) << e.what();
  }
}

TEST_F(LectureTest, JsonParExtensionOuPremierCaractere) {
  EXPECT_TRUE(refus("", "vide.csv").starts_with("JSON incorrect : "));
  EXPECT_TRUE(refus("Nom;Club\n", "liste.json").starts_with("JSON incorrect : "));
  EXPECT_EQ(lire("  [{\"Nom\": \"Dupont\"}]", "liste.txt").colonnes, (Colonnes{"Nom"}));
  // A .xls file is not a workbook here: its text is read like any other.
  EXPECT_EQ(lire("Nom\nDupont\n", "ancien.XLS").colonnes, (Colonnes{"Nom"}));
}

TEST_F(LectureTest, JsonAplati) {
  const Table t =
      lire(R"([{"Nom": "  Dupont ", "custom": {"Code FFE": "K12345", "vide": {}}}, 3])", "a.json");
  EXPECT_EQ(t.colonnes, (Colonnes{"Nom", "custom.Code FFE"}));
  ASSERT_EQ(t.lignes.size(), 1u);
  EXPECT_EQ(t.lignes[0].at("Nom"), "  Dupont ");
}

TEST_F(LectureTest, JsonObjetEtSonPremierTableau) {
  const Table t = lire(R"({"total": 2, "items": [{"a": 1}, {"b": 2}], "autres": [{"c": 3}]})", "a.json");
  EXPECT_EQ(t.colonnes, (Colonnes{"a", "b"}));
  EXPECT_EQ(t.lignes, (std::vector<Ligne>{{{"a", "1"}}, {{"b", "2"}}}));

  const Table textes = lire(R"({"noms": ["x", "y"], "items": [{"a": 1}]})", "a.json");
  EXPECT_TRUE(textes.colonnes.empty());
  EXPECT_TRUE(textes.lignes.empty());

  const Table seul = lire(R"({"Nom": "Dupont"})", "a.json");
  EXPECT_EQ(seul.lignes, (std::vector<Ligne>{{{"Nom", "Dupont"}}}));
  EXPECT_TRUE(lire("[]", "a.json").lignes.empty());
}

TEST_F(LectureTest, JsonValeursEnTexte) {
  const Table t = lire(
      R"([{"n": null, "v": true, "f": false, "i": 3, "r": 4.0, "d": 12.5, "g": 123456789012345678901234567890,
           "t": [1, null, "a", {"x": 1}, [2]], "o": [{"x": 1}], "s": "a\nb", "n": "double"}])",
      "a.json");
  const Ligne attendu = {{"n", "double"},
                         {"v", "True"},
                         {"f", "False"},
                         {"i", "3"},
                         {"r", "4.0"},
                         {"d", "12.5"},
                         {"g", "123456789012345678901234567890"},
                         {"t", "1, None, a"},
                         {"o", ""},
                         {"s", "a b"}};
  EXPECT_EQ(t.lignes[0], attendu);
  // A repeated member keeps its first place.
  EXPECT_EQ(t.colonnes.front(), "n");
}

}  // namespace
}  // namespace qovi::db::inscriptions
