/*
 * Checks the copy text, the reading of single lines, then whole pastes against a small player
 * base. The first tests need no base and call the text and parsing functions directly. The fixture
 * builds a fresh base in a temporary folder for each of its tests and compares the players found
 * by their Ref. Reasons are compared word for word, so a change of wording in the code or in the
 * identification's notes shows up here.
 */
#include "pasted_players/pasted_players.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "fichier/test_outils.h"
#include "inscriptions/base_essai.h"

namespace qovi::db::pasted_players {
namespace {

// Beyond 2^64: compared as text all along.
constexpr const char* FIDE_LONG = "123456789012345678901234";

// Takes the pairs by value so that they can be moved out; a key given twice keeps its last value.
Fiche fiche(std::vector<std::pair<std::string, Valeur>> valeurs) {
  Fiche f;
  for (auto& [cle, v] : valeurs) f[cle] = std::move(v);
  return f;
}

TEST(PastedPlayersTexte, QuatreColonnes) {
  EXPECT_EQ(texte({}), "");
  // The tab and the line end inside the names must become blanks, or the record would spread over
  // more columns and lines. The FFE code keeps its case in the copy text; only the FIDE id is put
  // in canonical form.
  EXPECT_EQ(texte({fiche({{"NrFFE", std::string("a12345")},
                          {"FideCode", std::string("00123456")},
                          {"Nom", std::string("  DE \tLA  TOUR ")},
                          {"Prenom", std::string("Anne\nMarie")}})}),
            "a12345\t123456\tDE LA TOUR\tAnne Marie");
  // Absent, zero, empty, malformed and all-zero ids each give an empty column, with the tabs still
  // in place.
  const std::vector<Valeur> sans_fide = {Valeur{}, std::int64_t{0}, std::string(""), std::string("12a"),
                                         std::string("000")};
  for (const auto& v : sans_fide)
    EXPECT_EQ(texte({fiche({{"NrFFE", std::int64_t{0}}, {"FideCode", v}, {"Nom", std::string("X")}})}),
              "\t\tX\t");
  // Missing fields keep their columns: each record has three tabs, and the line end stands between
  // records, not after the last.
  EXPECT_EQ(texte({fiche({{"FideCode", std::int64_t{12345678}}}), fiche({{"Nom", std::string("Y")}})}),
            "\t12345678\t\t\r\n\t\tY\t");
}

TEST(PastedPlayersLecture, Cellules) {
  // The tab takes priority, so the ";" stays inside the second cell.
  EXPECT_EQ(_cellules("A12345\tDUPONT;Jean"), (std::vector<std::string>{"A12345", "DUPONT;Jean"}));
  EXPECT_EQ(_cellules("A12345, DUPONT Jean"), (std::vector<std::string>{"A12345", "DUPONT Jean"}));
  EXPECT_EQ(_cellules("A12345;;Jean"), (std::vector<std::string>{"A12345", "", "Jean"}));
  // A no-break space is trimmed like an ordinary one.
  EXPECT_EQ(_cellules("\u00a0A12345 "), (std::vector<std::string>{"A12345"}));
  EXPECT_TRUE(_est_entete({"N° FFE", "Nom"}));
  EXPECT_TRUE(_est_entete({"ID FIDE"}));
  EXPECT_TRUE(_est_entete({"Licence"}));
  EXPECT_FALSE(_est_entete({"A12345"}));
  EXPECT_EQ(_fide("  000123456 "), "123456");
  EXPECT_EQ(_fide(FIDE_LONG), FIDE_LONG);
  EXPECT_EQ(_fide("0"), "");
  // A sign is not a digit, so the whole text is refused rather than read as 5.
  EXPECT_EQ(_fide("-5"), "");

  using L = LigneLue;
  // Covers one to four cells. In "12345678;A12345" the codes are swapped and still land in their
  // own fields. In "A12345;;Jean DE LA TOUR" the empty cell stands for the missing FIDE id, and
  // the name is split by its capitals although the first name comes first.
  const std::vector<std::pair<std::string, L>> cas = {
      {"a12345", {"A12345", "", "", ""}},
      {"A12345;0012345678", {"A12345", "12345678", "", ""}},
      {"12345678;A12345", {"A12345", "12345678", "", ""}},
      {"A12345;DUPONT Jean", {"A12345", "", "DUPONT", "Jean"}},
      {"A12345;DUPONT;Jean", {"A12345", "", "DUPONT", "Jean"}},
      {"A12345;;Jean DE LA TOUR", {"A12345", "", "DE LA TOUR", "Jean"}},
      {"A12345;12345678;DUPONT;Jean", {"A12345", "12345678", "DUPONT", "Jean"}},
  };
  for (const auto& [ligne, attendu] : cas) EXPECT_EQ(lire_ligne(_cellules(ligne)), attendu) << ligne;

  // What the copy text writes reads back the same.
  const Fiche f = fiche({{"NrFFE", std::string("b23456")},
                         {"FideCode", std::int64_t{23456789}},
                         {"Nom", std::string("MARTIN")},
                         {"Prenom", std::string("Paul")}});
  // The code comes back as "B23456" because reading raises it to upper case; the copy text itself
  // holds "b23456".
  EXPECT_EQ(lire_ligne(_cellules(texte({f}))), (L{"B23456", "23456789", "MARTIN", "Paul"}));
}

// A base of four players, made anew for each test. Player 3 has no FIDE id, and player 4 has one
// too long for a 64-bit number.
class PastedPlayersTest : public ::testing::Test {
 protected:
  // APPDATA points into the temporary folder before the base is created and opened.
  void SetUp() override {
    ::setenv("APPDATA", (dossier_ / "appdata").c_str(), 1);
    inscriptions::essai::creer_base_ffe(dossier_ / "Data.sqlite",
                                        {{1, "A12345", "DUPONT", "Jean", "SenM", "12345678"},
                                         {2, "B23456", "MARTIN", "Paul", "SenM", "23456789"},
                                         {3, "C34567", "DE LA TOUR", "Anne"},
                                         {4, "D45678", "GRAND", "Luc", "SenM", FIDE_LONG}},
                                        {});
    // Held in an optional because the file must exist before the base is opened on it.
    base_.emplace(dossier_ / "Data.sqlite");
  }

  Analyse analyse(const std::string& contenu) { return analyser(*base_, contenu); }

  static std::vector<std::int64_t> refs(const std::vector<Fiche>& fiches) {
    std::vector<std::int64_t> r;
    // Each record must hold an integer Ref: the result is dereferenced without a test.
    for (const auto& f : fiches) r.push_back(*entier(champ(f, "Ref")));
    return r;
  }

  test::DossierTemporaire dossier_;
  std::optional<BaseFFE> base_;
};

TEST_F(PastedPlayersTest, LignesSeules) {
  struct Cas {
    std::string ligne;
    std::int64_t ref;  // 0: rejected
    bool code_seul;
    std::string rejet;
  };
  // Each line is a paste of its own, hence "Ligne 1" throughout. `code_seul` is true when a single
  // code was given and nothing else; a second code or a name makes it false. The id ending in 235
  // differs from player 4's in its last digit alone and must not match, which a rounded number
  // would allow. "Z99999;12345678" is refused although its FIDE id is known: a right code does not
  // make up for an unknown one. The line ending in three tabs shows that end tabs survive as empty
  // cells.
  const std::vector<Cas> cas = {
      {"A12345", 1, true, ""},
      {"12345678", 1, true, ""},
      {"a12345", 1, true, ""},
      {"A12345;12345678", 1, false, ""},
      {"12345678;A12345", 1, false, ""},
      {"A12345;DUPONT Jean", 1, false, ""},
      {"A12345;DUPONT;Jean", 1, false, ""},
      {"A12345;;DUPONT Jean", 1, false, ""},
      {"A12345, DUPONT Jean", 1, false, ""},
      {"C34567;Anne DE LA TOUR", 3, false, ""},
      {FIDE_LONG, 4, true, ""},
      {std::string("000") + FIDE_LONG + "\tD45678", 4, false, ""},
      {"A12345;B23456", 0, false, "Ligne 1 (A12345 B23456) : deux codes FFE"},
      {"123;456", 0, false, "Ligne 1 (123 456) : deux codes FIDE"},
      {"A1234", 0, false, "Ligne 1 (A1234) : code mal formé : A1234"},
      {"A123456", 0, false, "Ligne 1 (A123456) : code mal formé : A123456"},
      {"AB12345", 0, false, "Ligne 1 (AB12345) : code mal formé : AB12345"},
      {"123 456", 0, false, "Ligne 1 (123 456) : code mal formé : 123 456"},
      {"0;DUPONT", 0, false, "Ligne 1 (0 DUPONT) : code mal formé : 0"},
      {";DUPONT", 0, false, "Ligne 1 (DUPONT) : ni code FFE ni code FIDE"},
      {"DUPONT Jean", 0, false, "Ligne 1 (DUPONT Jean) : code mal formé : DUPONT Jean"},
      {"A12345;;", 0, false, "Ligne 1 (A12345) : nom manquant"},
      {"A12345\t\t\t", 0, false, "Ligne 1 (A12345) : nom manquant"},
      {"1;2;3;4;5;6", 0, false, "Ligne 1 (1 2 3 4 5 6) : 6 colonnes (4 au plus)"},
      {"Z99999", 0, false, "Ligne 1 (Z99999) : code introuvable dans la base"},
      {"Z99999;12345678", 0, false, "Ligne 1 (Z99999 12345678) : code introuvable dans la base"},
      {"A12345;23456789", 0, false, "Ligne 1 (A12345 23456789) : le code FIDE n'est pas celui de ce joueur"},
      {"123456789012345678901235", 0, false,
       "Ligne 1 (123456789012345678901235) : code introuvable dans la base"},
      // Found by name, but under another code.
      {"Z99999;DUPONT;Jean", 0, false,
       "Ligne 1 (Z99999 DUPONT Jean) : le code FFE n'est pas celui de ce joueur"},
      // Not identified for sure: the identification's note.
      {"A12345;MARTIN Paul", 0, false,
       "Ligne 1 (A12345 MARTIN Paul) : le code ne correspond pas au nom saisi (code d'un autre joueur ?)"},
      {"Z99999;DURAND;Léa", 0, false, "Ligne 1 (Z99999 DURAND Léa) : code introuvable dans la base"},
  };
  for (const auto& c : cas) {
    const Analyse a = analyse(c.ligne);
    // A ref of 0 expects an empty list, not a player numbered 0.
    EXPECT_EQ(refs(a.joueurs), c.ref ? std::vector<std::int64_t>{c.ref} : std::vector<std::int64_t>{})
        << c.ligne;
    EXPECT_EQ(refs(a.code_seul), c.code_seul ? std::vector<std::int64_t>{c.ref} : std::vector<std::int64_t>{})
        << c.ligne;
    // The whole list is compared, so an unexpected extra reason fails as well.
    EXPECT_EQ(a.rejets, c.rejet.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.rejet})
        << c.ligne;
  }
}

TEST_F(PastedPlayersTest, Collage) {
  const Analyse a = analyse("N° FFE;Nom\r\n\r\nA12345;DUPONT Jean\u2028B23456\n  \t \nNrFFE;Nom\nA12345\r\n");
  // Players keep the order of the paste, and one pasted twice is listed twice.
  EXPECT_EQ(refs(a.joueurs), (std::vector<std::int64_t>{1, 2, 1}));
  EXPECT_EQ(refs(a.code_seul), (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(a.rejets, std::vector<std::string>{"Ligne 6 (NrFFE Nom) : code mal formé : NrFFE"});

  // Nothing, blanks only and a header only: no player and no reason either.
  for (const char* rien : {"", "\n \t\r\n", "NrFFE\tFideCode\tNom\tPrenom\r\n"}) {
    const Analyse vide = analyse(rien);
    EXPECT_TRUE(vide.joueurs.empty() && vide.code_seul.empty() && vide.rejets.empty()) << rien;
  }

  // Excerpts and reasons are cut at characters, never inside one.
  std::string long_accents;
  // Two bytes for each character: a cut at 40 bytes would show 20 letters, the cut at 40
  // characters shows 40.
  for (int i = 0; i < 50; ++i) long_accents += "é";
  std::string quarante;
  for (int i = 0; i < 40; ++i) quarante += "é";
  EXPECT_EQ(analyse(long_accents).rejets,
            std::vector<std::string>{"Ligne 1 (" + quarante + ") : code mal formé : " + quarante});
}

TEST_F(PastedPlayersTest, CollageBorne) {
  std::string contenu = "Code\n";
  for (std::size_t i = 0; i < LIGNES_MAX + 5; ++i) contenu += "x\n";
  const Analyse a = analyse(contenu);
  // 2005 lines of data give 2000 reasons, then one for all the rest. ASSERT stops the test here
  // because the next checks index the list.
  ASSERT_EQ(a.rejets.size(), LIGNES_MAX + 1);
  EXPECT_EQ(a.rejets[LIGNES_MAX - 1], fmt::format("Ligne {} (x) : code mal formé : x", LIGNES_MAX + 1));
  EXPECT_EQ(a.rejets.back(), fmt::format("Ligne {} et suivantes : non lues ({} lignes au plus par collage)",
                                         LIGNES_MAX + 2, LIGNES_MAX));
}

}  // namespace
}  // namespace qovi::db::pasted_players
