// The event-site documents of a real tournament file, and their value encodings.
#include "publication/documents/publication.h"

#include <fmt/format.h>
#include <fstream>
#include <set>
#include <gtest/gtest.h>

#include "brislog/json_ligne.h"
#include "fichier/test_outils.h"
#include "publication/documents/ecriture_document.h"
#include "saisie/numerotation.h"
#include "web/chiffre/chiffre.h"

namespace qovi::db::publication {
namespace {

namespace fs = std::filesystem;

// Three players are added in the order C, A, B, and r keeps their Refs in that order. The
// documents number players by Ref from 0, so r[0], r[1] and r[2] are expected at indexes 0, 1 and
// 2, not in the order of their names. Each has a phone, and the tournament has a password, so that
// there are private data to keep out of one document and to find in the other.
class DocumentTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  std::unique_ptr<Tournoi> t;
  std::vector<int> r;
  void SetUp() override {
    creer_tournoi(dossier / "t.dade", {{"Nom", "Open"}, {"NbrRondes", "4"}, {"FTPPassword", "secret"}});
    t = std::make_unique<Tournoi>(dossier / "t.dade");
    for (const char* nom : {"C", "A", "B"})
      r.push_back(t->ajouter_joueur({{"Nom", std::string(nom)},
                                     {"Cat", std::string("SenF")},
                                     {"Tel", std::string("01")},
                                     {"Elo", std::int64_t{1500}}}));
  }
};

// Round 1 holds a game and an exempt player, round 2 is unpaired and round 3 is paired. An entry
// of "rondes" is the table, the index of the first player, the index of the second and the result:
// [1, 2, 0, 3] is table 1, r[2] against r[0], result 3. The exempt player has null for an
// opponent. The gap at round 2 ends publication, so one round is expected.
TEST_F(DocumentTest, RondesHorsEtIndex) {
  t->apparier(1, r[2], r[0]);
  t->set_resultat(1, r[2], 3);
  t->apparier(1, r[1], EXEMPT_REF);
  t->joker(r[0], 2, 2);
  t->apparier(3, r[0], r[1]);  // after an unpaired round 2: not published
  auto d = json_tournoi_v2(*t, "tag", 2, "", "qovi ?");
  // Players by Ref: indexes 0, 1, 2 for r[0], r[1], r[2].
  EXPECT_EQ(d["rondes"], Document::parse("[[[1, 2, 0, 3], [2, 1, null, 6]]]"));
  // The joker of r[0] belongs to round 2, which is not published, so it must not show up here
  // either.
  EXPECT_EQ(d["hors"], Document::array());
  // The category "SenF" is split into "Sen" and the sex "F", since no Sexe field was given.
  EXPECT_EQ(d["joueurs"][0]["sexe"], "F");
  EXPECT_EQ(d["joueurs"][0]["cat"], "Sen");
  // The private phone must be missing as a key, not merely blank. The Ref is for the complete
  // document alone, where it ties a player to the private complement.
  EXPECT_FALSE(d["joueurs"][0].contains("ref"));
  EXPECT_FALSE(d["joueurs"][0].contains("Tel"));
  EXPECT_FALSE(d.contains("info_plus"));
  // The same tournament with `complet` gains the Refs and the INFO variables, but the password
  // stays out even then.
  auto complet = json_tournoi_v2(*t, "tag", 2, "", "qovi ?", true);
  EXPECT_EQ(complet["joueurs"][1]["ref"], r[1]);
  EXPECT_EQ(complet["info_plus"]["Nom"], "Open");
  EXPECT_FALSE(complet["info_plus"].contains("FTPPassword"));
}

// r[2] is exempt in round 1 and unpaired in round 2, where it has a joker. Round 2 is published
// this time because a pair exists in it, so the joker is listed. The exemption is part of the
// pairings of round 1 and must not be listed a second time.
TEST_F(DocumentTest, HorsAppariement) {
  t->apparier(1, r[0], r[1]);
  t->apparier(1, r[2], EXEMPT_REF);
  t->apparier(2, r[0], r[1]);
  t->joker(r[2], 2, 2);
  EXPECT_EQ(json_tournoi_v2(*t, "t", 1, "", "p")["hors"], Document::parse("[[2, 2, 2]]"));
}

// One player is given each kind of value: an amount as text, an amount as a real, a text with
// spaces around it and a text of spaces only. Another is left with a blank phone and a zero
// payment, which both count as empty, so that player gets no entry at all.
TEST_F(DocumentTest, ComplementPrive) {
  t->modifier_joueur(r[1], {{"InscriptionDu", std::string("12.50")},
                            {"EMail", std::string(" a@b.fr ")},
                            {"InscriptionRegle", 15.0},
                            {"Adresse", std::string("   ")}});
  t->modifier_joueur(r[2], {{"Tel", std::string("   ")}, {"InscriptionRegle", 0.0}});
  t->set_info("FTPLogin", " jdupont ");
  // Without a password, info_plus can be compared as plain text. An encrypted value is checked
  // through decryption in MotDePasseFtpChiffre instead.
  t->set_info("FTPPassword", "");  // empty: left out
  auto p = json_prive_v2(*t, "tag", "qovi ?");
  // The keys are compared as a list because the document keeps insertion order, and that order is
  // part of what is expected.
  std::vector<std::string> cles;
  for (const auto& [cle, v] : p.items()) cles.push_back(cle);
  EXPECT_EQ(cles, (std::vector<std::string>{"format", "prg", "maj", "tag", "prive", "info_plus", "joueurs"}));
  EXPECT_EQ(p["prive"], true);
  EXPECT_EQ(p["info_plus"].dump(), R"({"FTPLogin":"jdupont"})");
  ASSERT_EQ(p["joueurs"].size(), 2u);  // the third player has nothing private left
  // Comparing the dumped text checks the order of the fields, the absence of any other field and
  // the form of the numbers at once: 15.0 must come out as 15 and "12.50" as 12.5, while the blank
  // address leaves no key.
  EXPECT_EQ(p["joueurs"][0].dump(), fmt::format(R"({{"ref":{},"Tel":"01"}})", r[0]));
  EXPECT_EQ(
      p["joueurs"][1].dump(),
      fmt::format(R"({{"ref":{},"Tel":"01","EMail":"a@b.fr","InscriptionRegle":15,"InscriptionDu":12.5}})",
                  r[1]));
}

// The test holds for builds with and without the encryption pieces: pieces_du_build tells which
// case applies, by throwing when they are unavailable.
TEST_F(DocumentTest, MotDePasseFtpChiffre) {
  namespace chiffre = common3::web::chiffre;
  try {
    chiffre::pieces_du_build();
  } catch (const chiffre::ChiffrementIndisponible&) {
    // Without the pieces the complement is refused, never written with the password in the clear.
    EXPECT_THROW(json_prive_v2(*t, "tag", "qovi ?"), chiffre::ChiffrementIndisponible);
    return;
  }
  // The conversion to std::string throws if the key is missing or not a text, so a dropped
  // password fails here.
  const std::string valeur = json_prive_v2(*t, "tag", "qovi ?")["info_plus"]["FTPPassword"];
  EXPECT_TRUE(valeur.starts_with(chiffre::PREFIXE));
  // The prefix alone would not prove that the value can be read back, hence the round trip to the
  // password of SetUp.
  EXPECT_EQ(chiffre::dechiffrer(valeur), "secret");
}

// Titles are trimmed and completed, " WG " giving "WGM", and an unknown one gives an empty text.
// An explicit Sexe wins over the letter in the category: r[0] is "SenF" but "m" makes it "M". With
// the category emptied and no Sexe, r[1] has no sex. No round is paired, dated or numbered, so the
// optional parts must be absent rather than empty.
TEST_F(DocumentTest, CartesEtEntete) {
  t->modifier_joueur(r[0], {{"FideTitre", std::string(" WG ")}, {"Sexe", std::string("m")}});
  t->modifier_joueur(r[1], {{"FideTitre", std::string("x")}, {"Cat", std::string("")}});
  auto d = json_tournoi_v2(*t, "tag", 2, "", "qovi ?");
  EXPECT_EQ(d["joueurs"][0]["titre"], "WGM");
  EXPECT_EQ(d["joueurs"][0]["sexe"], "M");
  EXPECT_EQ(d["joueurs"][1]["titre"], "");
  EXPECT_EQ(d["joueurs"][1]["sexe"], "");
  EXPECT_EQ(d["couleur"], "");
  EXPECT_EQ(d["info"]["type"], "suisse");
  EXPECT_FALSE(d["info"].contains("horaires"));
  EXPECT_FALSE(d["info"].contains("table_prefixe"));
  EXPECT_FALSE(d.contains("classement"));
  EXPECT_FALSE(d.contains("fictifs"));
}

TEST_F(DocumentTest, Tables) {
  // This hook is a static member of Tournoi, so it stays set for the tests that run later in the
  // same process.
  Tournoi::reglage_tables = numerotation::reglage_tables;
  // The format "A999" is expected to be published as the prefix "A" and a width of 3, one for each
  // 9.
  numerotation::definir(t->path(), "A999", std::int64_t{1});
  t->apparier(1, r[0], r[1]);
  auto d = json_tournoi_v2(*t, "tag", 2, "#102030", "qovi ?");
  EXPECT_EQ(d["info"]["table_prefixe"], "A");
  EXPECT_EQ(d["info"]["table_largeur"], 3);
  EXPECT_EQ(d["rondes"][0][0].size(), 4u);  // the table's number is the format's: not repeated
  EXPECT_EQ(d["couleur"], "#102030");
}

// The ratings lie on either side of EloBase1: 1700 above 1600, and 1500 twice below it. Each
// player's row has one value per round of the seven, or is null when no published round gives
// points.
TEST(DocumentFictifs, PointsDesRondesPubliees) {
  test::DossierTemporaire dossier;
  creer_tournoi(dossier / "t.dade", {{"NbrRondes", "7"}, {"Pairing", "HaleySoft"}, {"EloBase1", "1600"}});
  Tournoi t(dossier / "t.dade");
  int haut = t.ajouter_joueur({{"Nom", std::string("H")}, {"Elo", std::int64_t{1700}}});
  int bas = t.ajouter_joueur({{"Nom", std::string("B")}, {"Elo", std::int64_t{1500}}});
  int exempt = t.ajouter_joueur({{"Nom", std::string("E")}, {"Elo", std::int64_t{1500}}});
  t.apparier(1, haut, bas);
  t.apparier(1, exempt, EXEMPT_REF);
  auto d = json_tournoi_v2(t, "tag", 1, "", "p");
  // Only round 1 is published: round 2's points are not looked at.
  EXPECT_EQ(common3::ligne_json(d["fictifs"]), "[[1.0, 0, 0, 0, 0, 0, 0], null, null]");
  // Publishing round 2 adds 1.0 for the top player and 0.5 for the two others. The exempt player
  // of round 1 is not paired in round 2 and still gets the 0.5, so the points follow the published
  // round and not the player's own pairing.
  t.apparier(2, bas, haut);
  d = json_tournoi_v2(t, "tag", 1, "", "p");
  EXPECT_EQ(common3::ligne_json(d["fictifs"]),
            "[[1.0, 1.0, 0, 0, 0, 0, 0], [0, 0.5, 0, 0, 0, 0, 0], [0, 0.5, 0, 0, 0, 0, 0]]");
}

// Round 1 is complete, with a result and an exemption, while round 2 is paired without a result.
// The standings must therefore be those of round 1, although two rounds are paired.
TEST_F(DocumentTest, Classement) {
  t->apparier(1, r[0], r[1]);
  t->set_resultat(1, r[0], 3);
  t->apparier(1, r[2], EXEMPT_REF);
  t->apparier(2, r[1], r[2]);
  auto d = json_tournoi_v2(*t, "tag", 2, "", "qovi ?");
  ASSERT_TRUE(d.contains("classement")) << d.dump();
  EXPECT_EQ(d["classement"]["ronde"], 1);
  const auto& lignes = d["classement"]["lignes"];
  ASSERT_EQ(lignes.size(), 3u);
  std::set<int> index;
  for (const auto& l : lignes) {
    index.insert(l[0].get<int>());
    EXPECT_TRUE(l[1].is_number_float()) << l.dump();  // points are reals, even whole
    // A row is the player's index, the points, then one value for each published tie-break.
    EXPECT_EQ(l.size(), 2 + d["classement"]["departages"].size());
    // Index 1 is r[1], which lost to r[0] in round 1, so its zero must be written as a real too.
    if (l[0] == 1) {
      EXPECT_EQ(l[1].dump(), "0.0");
    }
  }
  // Three rows and three distinct indexes mean that each player appears exactly once. The order of
  // the rows is not checked.
  EXPECT_EQ(index, (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace qovi::db::publication

namespace qovi::db::publication {
namespace {

// The document of a small played tournament, written as the event site receives it, against the
// reference file of the test data (the build time blanked).
TEST(DocumentSite, FichierDeReference) {
  // The address and the password are filled so that the comparison would show them if they entered
  // the public document. Accents in the names and the place exercise the text encoding.
  test::DossierTemporaire dossier;
  creer_tournoi(dossier / "t.dade", {{"Nom", "Open d'été"},
                                     {"NbrRondes", "3"},
                                     {"Homologation", "12345"},
                                     {"DateDebut", "09/03/2024"},
                                     {"DateRd1", "09/03/2024 14:00"},
                                     {"Lieu", "Besançon"},
                                     {"FTPPassword", "secret"}});
  Tournoi t(dossier / "t.dade");
  std::vector<int> r;
  // The first element is spelled as a std::pair to give the list its element type, which the
  // braces after it cannot do.
  for (auto [nom, elo] : {std::pair{"DUPONT", 1800}, {"ÉMERY", 1700}, {"MARTIN", 1600}})
    r.push_back(t.ajouter_joueur({{"Nom", std::string(nom)},
                                  {"Prenom", std::string("Zoé")},
                                  {"Elo", std::int64_t{elo}},
                                  {"Fide", std::string("F")},
                                  {"Cat", std::string("SenF")},
                                  {"FideTitre", std::string("wf")},
                                  {"Adresse", std::string("12 rue des Lilas")}}));
  t.apparier(1, r[0], r[1]);
  t.set_resultat(1, r[0], 2);
  t.apparier(1, r[2], EXEMPT_REF);
  // Round 2 has a pair without a result and a joker, so the reference also covers an unfinished
  // round and a result outside the pairings.
  t.apparier(2, r[2], r[0]);
  t.joker(r[1], 2, 2);
  auto chemin =
      ecrire(dossier.chemin(), json_tournoi_v2(t, "Open A", 1, "#102030", "qovi 1.0"), "t_Open_A.json");
  std::ifstream f(chemin, std::ios::binary);
  std::string texte{std::istreambuf_iterator<char>(f), {}};
  // The searched text is 8 characters long, so debut is the first character of the time, and 19 is
  // the length of a date and time to the second. The replacement has the same length.
  const auto debut = texte.find("\"maj\": \"") + 8;
  texte.replace(debut, 19, "AAAA-MM-JJTHH:MM:SS");
  // Both files are read as binary, so that line ends and encoding are compared byte for byte.
  std::ifstream ref(std::string(REPO_ROOT) + "/qovi/src/db/publication/testdata/t_Open_A.json",
                    std::ios::binary);
  EXPECT_EQ(texte, std::string(std::istreambuf_iterator<char>(ref), {}));
}

}  // namespace
}  // namespace qovi::db::publication
